/*
 * Turns JSON settings text into a ServiceSettings in which every field has a value, whatever the
 * text holds. load reads the file and logs the problems; parse starts from the built-in defaults,
 * checks the text as a whole, then lets one function per group copy its values in. These functions
 * share one SettingsReader, which overwrites a field only after its value has passed a type check
 * and, for texts, a TextCheck. A value that fails adds a line to the caller's problem list
 * instead, and so does text that does not parse.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/scene/AssetFile.h"
#include "platform/services/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace rd {
namespace {

using nlohmann::json;

// A check on one text value: why it is wrong, or nothing.
using TextCheck = std::function<std::optional<std::string>(const std::string&)>;

// Renders a value for a problem line. The replace handler matters because dump would otherwise
// throw on text that is not valid UTF-8. The cut keeps a large list or object from flooding the
// line: 200 bytes of JSON become the first 60 and three dots.
std::string shown(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

bool isIdentifierSegment(std::string_view segment) {
    // The empty test must come first, since front() needs a character. The cast is needed because
    // isalpha is undefined for negative values, which a plain char above 127 can be.
    if (segment.empty() || !std::isalpha(static_cast<unsigned char>(segment.front()))) return false;
    return std::all_of(segment.begin(), segment.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Walks the text from dot to dot and asks for at least two good segments. "com.raildrive.game"
// counts three and passes, "game" ends with one and fails, and "com." fails on the empty segment
// after its dot.
std::optional<std::string> packageIdentifierProblem(const std::string& text) {
    std::size_t segments = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // For the last segment dot is npos, so the count is huge; substr cuts it down to the rest
        // of the text.
        const std::string_view segment = std::string_view(text).substr(start, dot - start);
        if (!isIdentifierSegment(segment)) break;
        ++segments;
        if (dot == std::string::npos) {
            if (segments >= 2) return std::nullopt;
            break;
        }
        start = dot + 1;
    }
    return "expected a package identifier of dotted names such as \"com.raildrive.game\"";
}

std::optional<std::string> accountSignatureProblem(const std::string& text) {
    const bool lowercaseHex = std::all_of(
        text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (text.empty() || (text.size() == 32 && lowercaseHex)) return std::nullopt;
    return "expected 32 lowercase hexadecimal digits, or an empty text for no account";
}

std::optional<std::string> webPageProblem(const std::string& text) {
    return WebAddress::problemWith(text);
}

std::optional<std::string> optionalWebPageProblem(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return WebAddress::problemWith(text);
}

// Checks the address in the form in which it will be opened: the prefix is only part of one, so a
// sample identifier is appended before the test that web pages go through.
std::optional<std::string> productPagePrefixProblem(const std::string& text) {
    if (!text.ends_with("id="))
        return "expected an address that ends in \"id=\", before the package identifier";
    return WebAddress::problemWith(text + "com.raildrive.game");
}

std::optional<std::string> platformProblem(const std::string& text) {
    if (devicePlatformFromName(text)) return std::nullopt;
    return "expected one of Android, IPhone, Desktop";
}

// Reads values out of the parsed file, keeping the defaults of whatever is missing or wrong and
// noting each problem with the file name and the key's full path.
class SettingsReader {
public:
    SettingsReader(std::string_view fileName, std::vector<std::string>& problems)
        : fileName_(fileName), problems_(problems) {}

    void problem(std::string_view key, std::string_view reason) {
        // Keys and values quoted here come from the file and may hold line breaks, while a problem
        // is meant to be a single log line.
        problems_.push_back(oneLine(rd::format("{}: {}: {}", fileName_, key, reason)));
    }

    // The group's object, or null when it is missing (no problem) or not an object (a problem).
    // Keys that the group does not know are reported, since they are most likely misspelt.
    const json* group(const json& parent, std::string_view path,
                      std::initializer_list<std::string_view> known) {
        const auto found = parent.find(std::string(lastName(path)));
        if (found == parent.end()) return nullptr;
        if (!found->is_object()) {
            problem(path, rd::format("expected an object of settings, got {}", shown(*found)));
            return nullptr;
        }
        reportUnknownKeys(*found, path, known);
        // Points into the parsed tree, so the root must stay alive and unchanged while the group
        // is being read.
        return &*found;
    }

    void reportUnknownKeys(const json& object, std::string_view path,
                           std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            // An empty path marks the top level: a stray "sound" there is reported as "sound", one
            // inside ads as "ads.sound".
            problem(path.empty() ? key : rd::format("{}.{}", path, key), "unknown key, ignored");
        }
    }

    // Writes to out only when the value exists, is a string and passes check, so the default
    // already in out survives any failure. seconds and flag keep the same rule.
    void text(const json* group, std::string_view path, std::string& out, const TextCheck& check) {
        const json* value = member(group, path);
        if (value == nullptr) return;
        if (!value->is_string()) {
            problem(path, rd::format("expected a text, got {}", shown(*value)));
            return;
        }
        const std::string candidate = value->get<std::string>();
        if (const auto reason = check(candidate)) {
            problem(path, rd::format("{}, got {}", *reason, shown(*value)));
            return;
        }
        out = candidate;
    }

    void seconds(const json* group, std::string_view path, double& out) {
        const json* value = member(group, path);
        if (value == nullptr) return;
        // The type test must come first, because get<double>() throws on a value such as a text.
        // Whole numbers and fractions both pass, and so does 0; -1 is reported.
        if (!value->is_number() || value->get<double>() < 0) {
            problem(path, rd::format("expected a number of seconds, 0 or more, got {}", shown(*value)));
            return;
        }
        out = value->get<double>();
    }

    void flag(const json* group, std::string_view path, bool& out) {
        const json* value = member(group, path);
        if (value == nullptr) return;
        if (!value->is_boolean()) {
            problem(path, rd::format("expected true or false, got {}", shown(*value)));
            return;
        }
        out = value->get<bool>();
    }

    // Null stands for a missing list and for a value of another type; only the latter adds a
    // problem.
    const json* array(const json* group, std::string_view path) {
        const json* value = member(group, path);
        if (value == nullptr) return nullptr;
        if (!value->is_array()) {
            problem(path, rd::format("expected a list, got {}", shown(*value)));
            return nullptr;
        }
        return value;
    }

private:
    // Lets one full path serve both the lookup and the report: "ads.testMode" is looked up as
    // "testMode", and "consent.accounts[1].termsOfUse" as "termsOfUse".
    static std::string_view lastName(std::string_view path) {
        const std::size_t dot = path.rfind('.');
        return dot == std::string_view::npos ? path : path.substr(dot + 1);
    }

    // A null group yields null for any key, so the functions below can read a missing group
    // without testing for it, and its fields keep their defaults.
    static const json* member(const json* group, std::string_view path) {
        if (group == nullptr) return nullptr;
        const auto found = group->find(std::string(lastName(path)));
        return found == group->end() ? nullptr : &*found;
    }

    // Both are borrowed: the name's text and the problem list must outlive the reader. In load,
    // the temporary from file.string() lasts until parse has returned.
    std::string_view fileName_;
    std::vector<std::string>& problems_;
};

void readApplication(SettingsReader& reader, const json& root, ServiceSettings& settings) {
    const json* group = reader.group(root, "application", {"packageIdentifier", "platform"});
    reader.text(group, "application.packageIdentifier", settings.packageIdentifier, packageIdentifierProblem);
    // Starts as the name of the platform already set, so that a missing or rejected key converts
    // back to that same platform below.
    std::string platform(devicePlatformName(settings.platform));
    reader.text(group, "application.platform", platform, platformProblem);
    settings.platform = devicePlatformFromName(platform).value_or(settings.platform);
}

void readStore(SettingsReader& reader, const json& root, ServiceSettings& settings) {
    const json* group = reader.group(root, "store", {"developerPage", "productPagePrefix"});
    reader.text(group, "store.developerPage", settings.developerPage, webPageProblem);
    reader.text(group, "store.productPagePrefix", settings.productPagePrefix, productPagePrefixProblem);
}

void readAds(SettingsReader& reader, const json& root, ServiceSettings& settings) {
    const json* group =
        reader.group(root, "ads",
                     {"accountSignature", "testMode", "initialiseSeconds", "interstitialLoadSeconds",
                      "rewardedVideoLoadSeconds", "interstitialSeconds", "rewardedVideoSeconds"});
    reader.text(group, "ads.accountSignature", settings.adAccountSignature, accountSignatureProblem);
    reader.flag(group, "ads.testMode", settings.adTestMode);
    AdTimings& timings = settings.adTimings;
    reader.seconds(group, "ads.initialiseSeconds", timings.initialiseSeconds);
    reader.seconds(group, "ads.interstitialLoadSeconds", timings.interstitialLoadSeconds);
    reader.seconds(group, "ads.rewardedVideoLoadSeconds", timings.rewardedVideoLoadSeconds);
    reader.seconds(group, "ads.interstitialSeconds", timings.interstitialSeconds);
    reader.seconds(group, "ads.rewardedVideoSeconds", timings.rewardedVideoSeconds);
}

// Begins with empty links, not with those in the settings, so a page that is missing or rejected
// comes out empty. The path carries the account's index into the problem lines.
PolicyLinks readPolicyLinks(SettingsReader& reader, const json* group, std::string_view path) {
    PolicyLinks links;
    reader.text(group, rd::format("{}.privacyPolicy", path), links.privacyPolicy, optionalWebPageProblem);
    reader.text(group, rd::format("{}.termsOfUse", path), links.termsOfUse, optionalWebPageProblem);
    return links;
}

void readConsent(SettingsReader& reader, const json& root, ServiceSettings& settings) {
    const json* group = reader.group(root, "consent", {"privacyPolicy", "termsOfUse", "accounts"});
    // Leaves both link fields at their defaults; a group of the wrong type has already been
    // reported by the reader.
    if (group == nullptr) return;
    settings.policyLinks = readPolicyLinks(reader, group, "consent");
    const json* accounts = reader.array(group, "consent.accounts");
    if (accounts == nullptr) return;
    // A list in the file replaces the earlier one as a whole, even when it is empty.
    settings.accountPolicyLinks.clear();
    // Position i holds the links of account i + 1, so each turn must add exactly one element.
    // Problem lines show the position: account 1 appears as "consent.accounts[0]".
    for (std::size_t i = 0; i < accounts->size(); ++i) {
        const std::string path = rd::format("consent.accounts[{}]", i);
        const json& entry = (*accounts)[i];
        if (!entry.is_object()) {
            reader.problem(path, rd::format("expected an object with privacyPolicy and termsOfUse, got {}",
                                            shown(entry)));
            settings.accountPolicyLinks.emplace_back(); // keeps the numbering of the accounts after it
            continue;
        }
        reader.reportUnknownKeys(entry, path, {"privacyPolicy", "termsOfUse"});
        settings.accountPolicyLinks.push_back(readPolicyLinks(reader, &entry, path));
    }
}

// Every error of the JSON library is caught here (its place comes from AssetFile::jsonProblem).
bool parsed(std::string_view text, json& root) {
    try {
        // The assignment happens only once the whole text has parsed, so root is unchanged on
        // failure.
        root = json::parse(text);
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

} // namespace

// Joining the two is enough because productPagePrefixProblem accepts only prefixes that end in
// "id=", so nothing has to be put between them.
std::string ServiceSettings::productPage(std::string_view packageId) const {
    return productPagePrefix + std::string(packageId);
}

// Goes from the whole to the parts. Text that is not JSON, or not an object, ends with one problem
// and all defaults; after that, a bad value costs only its own field, list entry or group.
ServiceSettings ServiceSettings::parse(std::string_view text, std::string_view fileName,
                                       std::vector<std::string>& problems) {
    ServiceSettings settings;
    SettingsReader reader(fileName, problems);
    json root;
    // The order matters: text that tooDeep rejects never reaches the JSON parser.
    if (AssetFile::tooDeep(text) || !parsed(text, root)) {
        problems.push_back(
            rd::format("{}:{}", fileName, AssetFile::jsonProblem(text).value_or("1:1: malformed JSON")));
        return settings;
    }
    // Text such as [] or 3 is valid JSON and gets past the parser, but has no keys to look up.
    if (!root.is_object()) {
        problems.push_back(
            rd::format("{}: expected an object of settings groups, got {}", fileName, shown(root)));
        return settings;
    }
    reader.reportUnknownKeys(root, "", {"application", "store", "ads", "consent"});
    readApplication(reader, root, settings);
    readStore(reader, root, settings);
    readAds(reader, root, settings);
    readConsent(reader, root, settings);
    return settings;
}

// Gives its caller no sign of failure other than the log: an unreadable file yields the defaults
// and one error line.
ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
    std::vector<std::string> problems;
    ServiceSettings settings;
    std::string text, problem;
    if (!AssetFile::readText(file, text, problem))
        problems.push_back(rd::format("{}: {}, so the built-in defaults apply", file.string(), problem));
    else
        settings = parse(text, file.string(), problems);
    // Both branches only collect, so this one loop logs whatever was found, in the order of
    // discovery.
    for (const auto& problem : problems)
        Log::error(problem);
    return settings;
}

} // namespace rd
