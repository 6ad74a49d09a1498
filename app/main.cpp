/*
 * Turns the command line into one action and one exit code. Parsing may already settle the run;
 * otherwise each tool command writes to the standard streams and returns without starting the
 * game, and only Play goes on to the application.
 */
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DesktopEntryCommand.h"
#include "platform/app/PrefsCommand.h"
#include "platform/app/ValidateCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::optional<int> exitCode;
    const rd::CommandLine cl = rd::CommandLine::parse(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    // A command without a case here would leave the switch and start the game, as Play does.
    switch (cl.command) {
    case rd::CommandLine::Command::Validate:
        return rd::ValidateCommand::run(cl.resolvedAssetsDir(), std::cout);
    case rd::CommandLine::Command::PrefsShow:
        return rd::PrefsCommand::show(cl.resolvedDataDir(), std::cout);
    case rd::CommandLine::Command::PrefsSet:
        return rd::PrefsCommand::set(cl.resolvedDataDir(), cl.prefKey, cl.prefKind, cl.prefValue, std::cerr);
    case rd::CommandLine::Command::DesktopEntry:
        return rd::DesktopEntryCommand::run(rd::DesktopEntryCommand::defaultDataHome(), std::cout, std::cerr);
    case rd::CommandLine::Command::Play:
        break;
    }
    return rd::Application::run(cl);
}
