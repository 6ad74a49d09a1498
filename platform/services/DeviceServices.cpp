/*
 * Provides vibration, sleep timeout and web page opening for the desktop build. An address is
 * checked first and then passed to launcher_, which by default starts xdg-open as a child process.
 * The child's id is kept in launchers_ until update() or the destructor finds that it has
 * finished.
 */
#include "platform/services/DeviceServices.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/services/WebAddress.h"

#include <algorithm>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace rd {

DeviceServices::DeviceServices(const ServiceSettings& settings)
    : packageIdentifier_(settings.packageIdentifier), platform_(settings.platform) {
    // An empty launcher selects the xdg-open default.
    setUrlLauncher({});
}

DeviceServices::~DeviceServices() {
    collectFinishedLaunchers();
}

void DeviceServices::vibrate() {
    if (vibrationHandler_)
        vibrationHandler_();
    else
        Log::info("device: vibrate (no rumble device to pass it to)");
}

void DeviceServices::setSleepTimeout(int seconds) {
    // -2 and -1 are the two special values and 0 upwards are seconds, so -3 is the first value
    // refused; the previous setting then stays.
    if (seconds < kSystemSleepSetting) {
        Log::error(
            rd::format("device: refused the screen sleep timeout {}: expected seconds, {} for never or {} "
                       "for the system's setting",
                       seconds, kNeverSleep, kSystemSleepSetting));
        return;
    }
    sleepTimeout_ = seconds;
}

bool DeviceServices::openUrl(std::string_view address) {
    // Checking here, before the launcher, covers replacement launchers as well.
    if (const auto problem = WebAddress::problemWith(address)) {
        Log::error(rd::format("device: refused to open \"{}\" in the browser: {}", address, *problem));
        return false;
    }
    return launcher_(std::string(address));
}

void DeviceServices::setUrlLauncher(UrlLauncher launcher) {
    if (launcher)
        launcher_ = std::move(launcher);
    else
        launcher_ = [this](const std::string& address) { return launchWithXdgOpen(address); };
}

void DeviceServices::update() {
    collectFinishedLaunchers();
}

bool DeviceServices::launchWithXdgOpen(const std::string& address) {
    // The address is one argument of its own; no shell ever sees it.
    std::string program = "xdg-open";
    // argv takes non-const pointers, hence a local copy.
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, not errno.
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::error(
            rd::format("device: cannot start xdg-open to open \"{}\": {}", address, std::strerror(error)));
        return false;
    }
    launchers_.push_back(child);
    Log::info(rd::format("device: opening \"{}\" in the browser", address));
    return true;
}

void DeviceServices::collectFinishedLaunchers() {
    std::erase_if(launchers_, [](pid_t child) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs, which keeps its entry. A finished child
        // gives its id and an error gives -1; both remove the entry.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

} // namespace rd
