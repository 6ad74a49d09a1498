# rd_module(<concern> [USES <concern>...] SOURCES <file>... [PRIVATE_HEADERS <file>...])
#
# Makes platform/<concern> the object library rd_<concern>. A module uses only the modules
# named after USES (and what those use in turn), and they must already exist: the modules are
# made bottom up in platform/CMakeLists.txt, so the build has no cycles.
#
# Each module's headers are reached as "platform/<concern>/X.h" through an include folder that
# holds that module's public headers alone (<build>/include/<concern>/platform/<concern>, links
# to the sources). A module's compiler sees only its own headers and the public ones of the
# modules below it, so a header of a module above is "No such file or directory" at once. The
# PRIVATE_HEADERS (those that show a wrapped library's types) are seen by the module itself and
# by the tests only.
#
# Object libraries, not archives: every object file goes into the program, so a component type
# or an engine system that registers itself from a static initialiser in its own source file is
# always there, without a registration call per module. The programs link the whole list
# (RAILDRIVE_MODULES below).
set(RAILDRIVE_INCLUDE_ROOT "${PROJECT_BINARY_DIR}/include")

function(rd_module concern)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;SOURCES;PRIVATE_HEADERS")
  set(target rd_${concern})
  set(uses "")
  foreach(used IN LISTS arg_USES)
    if(NOT TARGET rd_${used})
      message(FATAL_ERROR "platform/${concern} uses platform/${used}, which is not below it: "
                          "platform/CMakeLists.txt makes the modules bottom up")
    endif()
    list(APPEND uses rd_${used})
  endforeach()
  add_library(${target} OBJECT ${arg_SOURCES})
  # Its own sources see the whole folder; the modules above, only its public headers.
  rd_linked_folder(own ${concern}-own platform/${concern} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY RAILDRIVE_MODULE_OWN_HEADERS "${own}")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS arg_PRIVATE_HEADERS)
    if(NOT header IN_LIST headers)
      message(FATAL_ERROR "platform/${concern}: there is no private header ${header}")
    endif()
  endforeach()
  if(arg_PRIVATE_HEADERS)
    list(REMOVE_ITEM headers ${arg_PRIVATE_HEADERS})
  endif()
  set(public "${RAILDRIVE_INCLUDE_ROOT}/${concern}")
  file(REMOVE_RECURSE "${public}")
  file(MAKE_DIRECTORY "${public}/platform/${concern}")
  foreach(header IN LISTS headers)
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${public}/platform/${concern}/${header}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE "${own}" INTERFACE "${public}")
  target_link_libraries(${target} PUBLIC ${uses} PRIVATE raildrive_warnings)
  set_property(GLOBAL APPEND PROPERTY RAILDRIVE_MODULES ${target})
  string(REPLACE ";" " " used_text "${uses}")
  set_property(GLOBAL APPEND PROPERTY RAILDRIVE_MODULE_USES "${target}: ${used_text}")
endfunction()

# rd_linked_folder(<variable> <name> <path> <source folder>): makes <build>/include/<name>, which
# holds nothing but <source folder> linked in as <path>, and sets <variable> to it. A target with
# that folder on its include path reaches the sources' headers as "<path>/X.h".
function(rd_linked_folder variable name path folder)
  set(root "${RAILDRIVE_INCLUDE_ROOT}/${name}")
  cmake_path(GET path PARENT_PATH parent)
  file(MAKE_DIRECTORY "${root}/${parent}")
  file(CREATE_LINK "${folder}" "${root}/${path}" SYMBOLIC)
  set(${variable} "${root}" PARENT_SCOPE)
endfunction()
