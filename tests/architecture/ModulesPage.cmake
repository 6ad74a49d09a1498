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
