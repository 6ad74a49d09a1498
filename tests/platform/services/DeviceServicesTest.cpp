#include "platform/services/DeviceServices.h"

#include "platform/core/Log.h"
#include "support/WaitFor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rd;

namespace {

class DeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearHistory();
        device.setUrlLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override { Log::setEcho(true); }

    DeviceServices device{ServiceSettings{}};
    std::vector<std::string> opened;
};

} // namespace

TEST_F(DeviceServicesTest, OnlyCleanHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string address;
        bool opens;
    };
    const std::vector<Case> cases{
        {"https://play.google.com/store/apps/details?id=com.raildrive.game", true},
        {"http://raildrive.example/privacy-policy", true},
        {"HTTPS://raildrive.example/terms?lang=en#top", true},
        {"https://raildrive.example:8443/a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://raildrive.example/a page", false},
        {"-https://raildrive.example/", false},
        {"--help", false},
        {"https://raildrive.example/\nrm", false},
        {"ftp://raildrive.example/file", false},
        {"mailto:someone@raildrive.example", false},
        {"https://", false},
        {"https:raildrive.example", false},
        {"https://user:secret@raildrive.example/", false},
        {"raildrive.example/privacy", false},
        {"", false},
        {std::string("https://raildrive.example/\0evil", 32), false},
    };
    for (const auto& c : cases) {
        Log::clearHistory();
        opened.clear();
        EXPECT_EQ(device.openUrl(c.address), c.opens) << c.address;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{})
            << c.address;
        EXPECT_EQ(Log::countContaining("refused to open"), c.opens ? 0u : 1u) << c.address;
    }
}

TEST_F(DeviceServicesTest, TheRefusalSaysWhy) {
    device.openUrl("file:///etc/passwd");
    device.openUrl("https://raildrive.example/a page");
    device.openUrl("--help");
    EXPECT_EQ(Log::countContaining("only http and https addresses are opened, not \"file:\""), 1u);
    EXPECT_EQ(Log::countContaining("the address does not parse (at character 28)"), 1u);
    EXPECT_EQ(Log::countContaining("\"--help\" in the browser: the address does not start with http"), 1u);
}

TEST_F(DeviceServicesTest, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open early on the search path writes down the arguments it was given.
    const auto folder = std::filesystem::temp_directory_path() / "raildrive-xdg-open";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto record = folder / "arguments";
    {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
               << record.string() << ".part' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    DeviceServices real{ServiceSettings{}};
    const std::string address = "https://raildrive.example/$(touch%20pwned);x?a=1&b='2'";
    EXPECT_TRUE(real.openUrl(address));
    setenv("PATH", oldPath.c_str(), 1);

    // The launcher runs as its own process: wait until it has written what it was given.
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(record); }, pauseBriefly,
                        "the launcher to record its arguments"));
    real.update();
    std::ifstream in(record);
    std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(arguments, "1|" + address + "|");
    std::filesystem::remove_all(folder);
}

TEST_F(DeviceServicesTest, VibrationGoesToTheHandlerOrTheLog) {
    device.vibrate();
    EXPECT_EQ(Log::countContaining("device: vibrate"), 1u);
    int rumbles = 0;
    device.setVibrationHandler([&] { ++rumbles; });
    device.vibrate();
    EXPECT_EQ(rumbles, 1);
    EXPECT_EQ(Log::countContaining("device: vibrate"), 1u);
}

TEST_F(DeviceServicesTest, TheSleepTimeoutKeepsOnlyMeaningfulValues) {
    EXPECT_EQ(device.sleepTimeout(), DeviceServices::kSystemSleepSetting);
    device.setSleepTimeout(DeviceServices::kNeverSleep);
    EXPECT_EQ(device.sleepTimeout(), DeviceServices::kNeverSleep);
    device.setSleepTimeout(30);
    EXPECT_EQ(device.sleepTimeout(), 30);
    device.setSleepTimeout(-7);
    EXPECT_EQ(device.sleepTimeout(), 30);
    EXPECT_EQ(Log::countContaining("refused the screen sleep timeout -7"), 1u);
}

TEST_F(DeviceServicesTest, QuittingIsARequestForTheMainLoop) {
    EXPECT_FALSE(device.quitRequested());
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
}

TEST_F(DeviceServicesTest, IdentityComesFromTheSettings) {
    EXPECT_EQ(device.platform(), DevicePlatform::Desktop);
    EXPECT_EQ(device.packageIdentifier(), "com.raildrive.game");
    ServiceSettings phone;
    phone.platform = DevicePlatform::Android;
    phone.packageIdentifier = "com.raildrive.phone";
    const DeviceServices android(phone);
    EXPECT_EQ(android.platform(), DevicePlatform::Android);
    EXPECT_EQ(android.packageIdentifier(), "com.raildrive.phone");
}
