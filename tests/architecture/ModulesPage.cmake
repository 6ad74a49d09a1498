# cmake -DMODULES=<build>/modules.txt -DPAGE=docs/architecture.md -P ModulesPage.cmake
# The page's list of modules (the block between the "modules:begin" and "modules:end" marks) is
# the one the build makes, line for line: a module added, removed or given another use changes
# both.
file(READ "${MODULES}" built)
file(READ "${PAGE}" page)
string(FIND "${page}" "<!-- modules:begin -->" begin)
string(FIND "${page}" "<!-- modules:end -->" end)
if(begin EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "${PAGE}: the list of modules is missing (<!-- modules:begin --> ... <!-- modules:end -->)")
endif()
math(EXPR from "${begin} + 22")
math(EXPR length "${end} - ${from}")
string(SUBSTRING "${page}" ${from} ${length} listed)
string(REGEX REPLACE "```[a-z]*\n?" "" listed "${listed}")
string(STRIP "${listed}" listed)
string(STRIP "${built}" built)
if(NOT listed STREQUAL built)
  message(FATAL_ERROR "${PAGE}: the list of modules differs from the build's; the build has:\n${built}\n"
                      "the page has:\n${listed}")
endif()
message(STATUS "the page lists the modules as the build makes them")

# The browser's module is built by the browser build alone, so the desktop's list has no line
# for it: the page names it in its table as platform/web/CMakeLists.txt makes it.
if(WEB_MODULE)
  file(READ "${WEB_MODULE}" web)
  if(NOT web MATCHES "rd_module\\(web USES ([a-z_ ]+) SOURCES")
    message(FATAL_ERROR "${WEB_MODULE}: no rd_module(web USES ... SOURCES ...) found")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" web_uses)
  string(REGEX REPLACE "([a-z_]+)" "rd_\\1" web_uses "${web_uses}")
  set(web_line "rd_web: ${web_uses}")
  string(FIND "${page}" "`${web_line}`" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE}: the table's row for the browser's module must name it as the build makes it: `${web_line}`")
  endif()
endif()
