#include "platform/services/ServiceSettings.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rd;

namespace {

ServiceSettings parse(const std::string& text, std::vector<std::string>& problems) {
    return ServiceSettings::parse(text, "settings.json", problems);
}

} // namespace

TEST(ServiceSettings, TheShippedFileLoadsWithoutProblems) {
    Log::setEcho(false);
    Log::clearHistory();
    const auto settings =
        ServiceSettings::load(std::filesystem::path(RAILDRIVE_ASSETS_DIR) / "settings.json");
    Log::setEcho(true);
    EXPECT_EQ(Log::lines(), std::vector<std::string>{});
    EXPECT_EQ(settings.packageIdentifier, "com.raildrive.game");
    EXPECT_EQ(settings.platform, DevicePlatform::Desktop);
    EXPECT_EQ(settings.adAccountSignature.size(), 32u);
    EXPECT_EQ(settings.accountPolicyLinks.size(), 4u);
    EXPECT_EQ(settings.productPage(settings.packageIdentifier),
              "https://play.google.com/store/apps/details?id=com.raildrive.game");
}

TEST(ServiceSettings, MissingKeysKeepTheirDefaults) {
    std::vector<std::string> problems;
    const auto settings = parse(R"({"ads": {"interstitialLoadSeconds": 0.25}, "application": {}})", problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    ServiceSettings expected;
    expected.adTimings.interstitialLoadSeconds = 0.25;
    EXPECT_EQ(settings.adTimings, expected.adTimings);
    EXPECT_EQ(settings.packageIdentifier, expected.packageIdentifier);
    EXPECT_EQ(settings.developerPage, expected.developerPage);
    EXPECT_EQ(settings.adAccountSignature, "") << "no account is built in";
}

TEST(ServiceSettings, EveryGroupIsRead) {
    std::vector<std::string> problems;
    const auto settings = parse(R"({
        "application": {"packageIdentifier": "org.example.trains", "platform": "IPhone"},
        "store": {"developerPage": "https://store.example/dev?id=Me",
                  "productPagePrefix": "https://store.example/app?id="},
        "ads": {"accountSignature": "ffffffffffffffffffffffffffffffff", "testMode": false,
                "initialiseSeconds": 0, "rewardedVideoSeconds": 7},
        "consent": {"privacyPolicy": "https://p.example/", "termsOfUse": "https://t.example/",
                    "accounts": [{"privacyPolicy": "https://p1.example/", "termsOfUse": "https://t1.example/"}]}
    })",
                                problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(settings.packageIdentifier, "org.example.trains");
    EXPECT_EQ(settings.platform, DevicePlatform::IPhone);
    EXPECT_EQ(settings.productPage("org.example.trains"), "https://store.example/app?id=org.example.trains");
    EXPECT_EQ(settings.developerPage, "https://store.example/dev?id=Me");
    EXPECT_EQ(settings.adAccountSignature, "ffffffffffffffffffffffffffffffff");
    EXPECT_FALSE(settings.adTestMode);
    EXPECT_EQ(settings.adTimings.initialiseSeconds, 0);
    EXPECT_EQ(settings.adTimings.rewardedVideoSeconds, 7);
    EXPECT_EQ(settings.policyLinks, (PolicyLinks{"https://p.example/", "https://t.example/"}));
    EXPECT_EQ(settings.accountPolicyLinks,
              (std::vector<PolicyLinks>{{"https://p1.example/", "https://t1.example/"}}));
}

TEST(ServiceSettings, BadValuesAreNamedByFileKeyAndReasonAndKeepTheirDefaults) {
    struct Case {
        std::string json;
        std::string problem;
    };
    const std::vector<Case> cases{
        {R"({"application": {"packageIdentifier": "raildrive"}})",
         "settings.json: application.packageIdentifier: expected a package identifier"},
        {R"({"application": {"packageIdentifier": "com..raildrive"}})", "application.packageIdentifier"},
        {R"({"application": {"platform": "Windows"}})",
         "settings.json: application.platform: expected one of Android, IPhone, Desktop, got \"Windows\""},
        {R"({"store": {"developerPage": "file:///home"}})",
         "settings.json: store.developerPage: only http and https addresses are opened"},
        {R"({"store": {"productPagePrefix": "https://store.example/app"}})",
         "settings.json: store.productPagePrefix: expected an address that ends in \"id=\""},
        {R"({"ads": {"accountSignature": "ABCDEF"}})",
         "settings.json: ads.accountSignature: expected 32 lowercase hexadecimal digits"},
        {R"({"ads": {"testMode": "yes"}})",
         "settings.json: ads.testMode: expected true or false, got \"yes\""},
        {R"({"ads": {"interstitialLoadSeconds": -1}})",
         "settings.json: ads.interstitialLoadSeconds: expected a number of seconds, 0 or more, got -1"},
        {R"({"ads": {"rewardedVideoSeconds": "5"}})",
         "settings.json: ads.rewardedVideoSeconds: expected a number"},
        {R"({"ads": 3})", "settings.json: ads: expected an object of settings, got 3"},
        {R"({"ads": {"interstitalSeconds": 3}})", "settings.json: ads.interstitalSeconds: unknown key"},
        {R"({"adverts": {}})", "settings.json: adverts: unknown key"},
        {R"({"ads": {"test\nMode": true}})", R"(settings.json: ads.test\nMode: unknown key)"},
        {R"x({"consent": {"privacyPolicy": "javascript:alert(1)"}})x",
         "settings.json: consent.privacyPolicy: only http"},
        {R"({"consent": {"accounts": {}}})", "settings.json: consent.accounts: expected a list"},
        {R"({"consent": {"accounts": [{"privacyPolicy": 5}]}})",
         "settings.json: consent.accounts[0].privacyPolicy: expected a text, got 5"},
        {R"({"consent": {"accounts": ["https://p.example/"]}})",
         "settings.json: consent.accounts[0]: expected an object"},
        // Files that do not parse: the place, and never an escaping library error.
        {R"({"ads": {"testMode": true,}})", "settings.json:1:27: malformed JSON: syntax error"},
        {"{\n  \"ads\": {\"initialiseSeconds\": 1e400}}",
         "settings.json:2:32: malformed JSON: number overflow parsing '1e400'"},
        {R"({"ads": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}",
         "settings.json:1:72: malformed JSON: nested more than 64 levels deep"},
        {R"([1, 2])", "settings.json: expected an object of settings groups"},
        {"", "settings.json:1:1: malformed JSON"},
    };
    const ServiceSettings defaults;
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const auto settings = parse(c.json, problems);
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(settings.packageIdentifier, defaults.packageIdentifier) << c.json;
        EXPECT_EQ(settings.platform, defaults.platform) << c.json;
        EXPECT_EQ(settings.developerPage, defaults.developerPage) << c.json;
        EXPECT_EQ(settings.productPagePrefix, defaults.productPagePrefix) << c.json;
        EXPECT_EQ(settings.adAccountSignature, defaults.adAccountSignature) << c.json;
        EXPECT_EQ(settings.adTestMode, defaults.adTestMode) << c.json;
        EXPECT_EQ(settings.adTimings, defaults.adTimings) << c.json;
        EXPECT_EQ(settings.policyLinks, defaults.policyLinks) << c.json;
    }
}

TEST(ServiceSettings, AnAccountWithABadEntryKeepsTheNumberingOfTheOthers) {
    std::vector<std::string> problems;
    const auto settings =
        parse(R"({"consent": {"accounts": [7, {"privacyPolicy": "https://p2.example/"}]}})", problems);
    ASSERT_EQ(settings.accountPolicyLinks.size(), 2u);
    EXPECT_EQ(settings.accountPolicyLinks[0], PolicyLinks{});
    EXPECT_EQ(settings.accountPolicyLinks[1].privacyPolicy, "https://p2.example/");
}

TEST(ServiceSettings, AMissingFileIsReportedAndTheDefaultsApply) {
    Log::setEcho(false);
    Log::clearHistory();
    const auto settings = ServiceSettings::load("/nonexistent/raildrive/settings.json");
    Log::setEcho(true);
    EXPECT_EQ(Log::countContaining("/nonexistent/raildrive/settings.json: cannot be read"), 1u);
    EXPECT_EQ(settings.packageIdentifier, ServiceSettings{}.packageIdentifier);
}
