#include "platform/app/CommandLine.h"
#include "platform/web/WebApplication.h"

// The game in a browser page: the page's arguments (Module.arguments) are the command line's.
int main(int argc, char** argv) {
    std::optional<int> exitCode;
    const rd::CommandLine cl = rd::CommandLine::parse(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    return rd::WebApplication::run(cl);
}
