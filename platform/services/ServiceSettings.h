#pragma once

#include "platform/services/DevicePlatform.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// How long the stand-in ad service takes for each step, in real seconds.
struct AdTimings {
    double initialiseSeconds = 0.5;        // from initialise() to the initialisation-success event
    double interstitialLoadSeconds = 2.0;  // from a load request to an interstitial on hand
    double rewardedVideoLoadSeconds = 3.0; // the same for a rewarded video
    double interstitialSeconds = 5.0;      // an interstitial's run before it may be closed
    double rewardedVideoSeconds = 5.0;     // a rewarded video's countdown to its reward
    bool operator==(const AdTimings&) const = default;
};

// The two pages that the consent screen links to.
struct PolicyLinks {
    std::string privacyPolicy;
    std::string termsOfUse;
    bool operator==(const PolicyLinks&) const = default;
};

// The values that the game leaves to whoever ships it: store addresses, the ad-service account,
// the application's identity and the stand-in services' timings. They are read from
// settings.json in the assets folder; a key the file lacks, or holds a bad value for, keeps the
// default written here.
struct ServiceSettings {
    std::string packageIdentifier = "com.raildrive.game";
    DevicePlatform platform = DevicePlatform::Desktop;

    // The publisher's page on the store, opened by the "more games" button.
    std::string developerPage = "https://play.google.com/store/apps/developer?id=RailDrive+Games&hl=en&gl=US";
    // The store's product page address up to and including "id="; the package identifier follows.
    std::string productPagePrefix = "https://play.google.com/store/apps/details?id=";

    // The ad-service account: empty, or 32 lowercase hexadecimal digits. Never built in.
    std::string adAccountSignature;
    bool adTestMode = true;
    AdTimings adTimings;

    // The consent screen's own links, and those of the publisher accounts 1, 2, ... in order; an
    // account without an entry keeps the screen's own links.
    PolicyLinks policyLinks;
    std::vector<PolicyLinks> accountPolicyLinks;

    // The store page of the application with this package identifier.
    std::string productPage(std::string_view packageIdentifier) const;

    // Reads the file. Each problem (no file, bad JSON, a wrong or unknown key) is written to the
    // log as one error line naming the file, the key and the reason.
    static ServiceSettings load(const std::filesystem::path& file);
    // The same from text already read; problems are appended to `problems` instead.
    static ServiceSettings parse(std::string_view text, std::string_view fileName,
                                 std::vector<std::string>& problems);
};

} // namespace rd
