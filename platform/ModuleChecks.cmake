# Checks made when the build is configured, after the modules and the game exist.

# Every source file of the engine layer and the game is in the list of its folder's
# CMakeLists.txt: a file that none lists would be left out of the program without a word, and
# so would the component types it registers.
file(GLOB_RECURSE present CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/game/*.cpp)
# The browser's backend is built by the browser build alone, and it stands in for a few of the
# desktop's files (RAILDRIVE_OTHER_PLATFORM_SOURCES).
if(NOT EMSCRIPTEN)
  list(FILTER present EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/platform/web/")
endif()
get_property(other_platform GLOBAL PROPERTY RAILDRIVE_OTHER_PLATFORM_SOURCES)
if(other_platform)
  list(REMOVE_ITEM present ${other_platform})
endif()
foreach(target IN LISTS RAILDRIVE_MODULES ITEMS game)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE source)
    list(REMOVE_ITEM present ${source})
  endforeach()
endforeach()
if(present)
  list(TRANSFORM present REPLACE "^${PROJECT_SOURCE_DIR}/" "")
  string(REPLACE ";" "\n  " unlisted "${present}")
  message(FATAL_ERROR "source files that no CMakeLists.txt lists (add each to the SOURCES of "
                      "its folder's CMakeLists.txt):\n  ${unlisted}")
endif()

# The modules and what each uses, bottom up, as the build has them: docs/architecture.md
# shows the same list, and the test `architecture_modules` compares the two.
get_property(uses GLOBAL PROPERTY RAILDRIVE_MODULE_USES)
list(JOIN uses "\n" uses)
file(WRITE ${PROJECT_BINARY_DIR}/modules.txt "${uses}\n")
