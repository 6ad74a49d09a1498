#pragma once

#include "platform/services/DevicePlatform.h"
#include "platform/services/ServiceSettings.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace rd {

// The device's own services as the desktop build provides them: vibration, the screen's sleep
// timeout, quitting, opening a web page, and the application's identity.
class DeviceServices {
public:
    // Opens one address that has already been checked; true when it was handed over.
    using UrlLauncher = std::function<bool(const std::string& address)>;
    using VibrationHandler = std::function<void()>;

    // Sleep timeouts are seconds, or one of these.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    explicit DeviceServices(const ServiceSettings& settings);
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // A gamepad rumble when the window layer has set a handler; otherwise one log line.
    void vibrate();
    void setVibrationHandler(VibrationHandler handler) { vibrationHandler_ = std::move(handler); }

    // Kept for the window layer, which applies it to the screensaver. Values below
    // kSystemSleepSetting are refused with a log line.
    void setSleepTimeout(int seconds);
    int sleepTimeout() const { return sleepTimeout_; }

    // The main loop ends the game once it sees the request.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens an http or https page in the desktop's browser through xdg-open, started directly
    // without a shell. Anything else is refused with one error line. True when it was handed on;
    // whether a browser showed it is not known.
    bool openUrl(std::string_view address);
    // Replaces the launcher (tests, or another desktop); an empty one brings xdg-open back.
    void setUrlLauncher(UrlLauncher launcher);

    const std::string& packageIdentifier() const { return packageIdentifier_; }
    DevicePlatform platform() const { return platform_; }

    // Collects launchers that have finished, so none is left as a zombie process.
    void update();

private:
    bool launchWithXdgOpen(const std::string& address);
    void collectFinishedLaunchers();

    std::string packageIdentifier_;
    DevicePlatform platform_;
    VibrationHandler vibrationHandler_;
    UrlLauncher launcher_;
    int sleepTimeout_ = kSystemSleepSetting;
    bool quitRequested_ = false;
    std::vector<pid_t> launchers_;
};

} // namespace rd
