# cmake -DINCLUDE_ROOT=<build>/include -P PublicHeaders.cmake
# The public headers of the modules (the ones the modules above see) show none of the wrapped
# libraries: those stay private to the module that wraps them. The math types are glm's, by
# design, and the only exception.
file(GLOB headers "${INCLUDE_ROOT}/*/platform/*/*.h")
set(wrapped "fmt/|nlohmann/|SDL|btBullet|LinearMath/|AL/|epoxy/|sqlite3|CLI/|uriparser/|stb/|gtest/")
set(found "")
foreach(header IN LISTS headers)
  if(header MATCHES "-own/")
    continue()
  endif()
  file(STRINGS "${header}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<(${wrapped})")
  if(lines)
    string(REGEX REPLACE "^.*/include/[^/]+/" "" shown "${header}")
    list(APPEND found "${shown}: ${lines}")
  endif()
endforeach()
if(found)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "public headers that show a wrapped library (make them private headers of "
                      "their module, or keep the library inside the .cpp):\n  ${found}")
endif()
list(LENGTH headers count)
message(STATUS "${count} headers checked")
