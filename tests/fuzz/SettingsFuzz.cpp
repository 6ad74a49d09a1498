// The settings reader.
#include "FuzzEngine.h"
#include "platform/services/ServiceSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The parser takes the bytes directly, so no file is written; settings.json is just the name each
// problem must mention. The parsed result is not used.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    rd::ServiceSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json",
                               problems);
    for (const auto& problem : problems)
        fuzz::requireOneLineAbout(problem, "settings.json");
    return 0;
}
