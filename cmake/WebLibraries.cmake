# The browser build's libraries, under the names the desktop's packages give them, so that the
# modules' own CMakeLists.txt link the same targets on both.
#
# - Built for wasm by tools/deps --web into its cache folder (RAILDRIVE_WEB_DEPS): SDL2,
#   SDL2_ttf with FreeType, Bullet, SQLite. There is no source of the desktop's address parser
#   to build: platform/web checks addresses with the browser's own.
# - From the toolchain itself: OpenAL (on WebAudio), OpenGL ES 3.0 (WebGL 2).
# - Header-only, from the desktop's Debian packages as they are: fmt, nlohmann-json, CLI11, glm,
#   stb; each folder is linked into one include folder of its own, since the toolchain must not
#   see the rest of the machine's /usr/include.
# - The shims for the toolchain's older C++ library and for the GL loader's header, in
#   platform/web/shims, first on the include path of everything built here.

if(DEFINED ENV{RAILDRIVE_WEB_DEPS})
  set(default_deps "$ENV{RAILDRIVE_WEB_DEPS}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(default_deps "$ENV{XDG_CACHE_HOME}/raildrive/web")
else()
  set(default_deps "$ENV{HOME}/.cache/raildrive/web")
endif()
set(RAILDRIVE_WEB_DEPS "${default_deps}" CACHE PATH "Where tools/deps --web built the browser build's libraries")
set(web_prefix "${RAILDRIVE_WEB_DEPS}/prefix")
if(NOT EXISTS "${web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build's libraries are not in ${web_prefix}: run tools/deps --web first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${web_prefix}")
list(APPEND CMAKE_PREFIX_PATH "${web_prefix}")

# What every part of the game is compiled and linked with.
set(web_flags -fwasm-exceptions)
add_compile_options(${web_flags})
# The coroutine shim maps std:: onto the library's std::experimental, which this compiler finds
# with a warning each time.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${web_flags})
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/platform/web/shims")
set(RAILDRIVE_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall)

set(host_include "${PROJECT_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(folder fmt nlohmann CLI glm stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/deps")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${host_include}/${folder}" SYMBOLIC)
endforeach()
include_directories(AFTER SYSTEM "${host_include}")

function(web_interface target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEFINES;LIBRARIES;LINK")
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}" INTERFACE_LINK_OPTIONS "${arg_LINK}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED)
web_interface(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
web_interface(nlohmann_json::nlohmann_json)
web_interface(CLI11::CLI11)
web_interface(PkgConfig::EPOXY)
web_interface(PkgConfig::OPENAL LINK -lopenal)

set(web_lib "${web_prefix}/lib")
set(sdl_include "${web_prefix}/include/SDL2")
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${web_lib}/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${sdl_include}")
add_library(SDL2_ttf::SDL2_ttf STATIC IMPORTED)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES IMPORTED_LOCATION "${web_lib}/libSDL2_ttf.a"
  INTERFACE_INCLUDE_DIRECTORIES "${sdl_include}" INTERFACE_LINK_LIBRARIES "${web_lib}/libfreetype.a;SDL2::SDL2")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${web_lib}/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_prefix}/include")
set(BULLET_INCLUDE_DIRS "${web_prefix}/include/bullet")
set(BULLET_LIBRARIES "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")

# The two fonts the game draws its text with, cut down to the letters it can show (Latin, the
# punctuation, arrows and a few symbols), so that the data file stays small.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(RAILDRIVE_WEB_FONTS_DIR "${PROJECT_BINARY_DIR}/fonts")
set(web_fonts "")
foreach(font DejaVuSans DejaVuSans-Bold)
  set(cut "${RAILDRIVE_WEB_FONTS_DIR}/${font}.ttf")
  add_custom_command(OUTPUT "${cut}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${RAILDRIVE_WEB_FONTS_DIR}"
    COMMAND ${PYFTSUBSET} "/usr/share/fonts/truetype/dejavu/${font}.ttf" --output-file=${cut}
      "--unicodes=U+0020-007E,U+00A0-024F,U+2000-206F,U+20AC,U+2190-21FF,U+2212,U+25A0-25FF,U+2605-2606,U+2713-2717"
      --layout-features=* --no-hinting
    DEPENDS "/usr/share/fonts/truetype/dejavu/${font}.ttf" "${CMAKE_CURRENT_LIST_FILE}"
    COMMENT "Cutting down the font ${font} for the browser"
    VERBATIM)
  list(APPEND web_fonts "${cut}")
endforeach()
add_custom_target(raildrive_web_fonts ALL DEPENDS ${web_fonts})
