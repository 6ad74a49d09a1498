// The scene reader with includes and templates, and the building of what it accepts. The input
// is a scene file, then for each zero byte a template file that the scene may include, named
// "lib1.json", "lib2.json" and so on.
#include "FuzzEngine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto scenes = fuzz::scratch() / "scenes";
    fuzz::writeFile(scenes / "scenes.json", R"({"scenes": ["Fuzz"]})");
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        const auto zero = std::min(input.find('\0', start), input.size());
        const std::string name = part == 0 ? "Fuzz.json" : "lib" + std::to_string(part) + ".json";
        fuzz::writeFile(scenes / name,
                        input.substr(std::min(start, input.size()), zero - std::min(start, input.size())));
        start = zero + 1;
    }

    auto& engine = fuzz::engine(fuzz::scratch());
    const auto read = rd::SceneReader::read(scenes / "Fuzz.json", "Fuzz");
    for (const auto& problem : read.problems)
        fuzz::requireOneLineAbout(problem, scenes.string());
    if (!read.ok()) return 0;
    for (const auto& [name, unused] : read.scene.templates->templates) {
        rd::ObjectDesc desc;
        std::vector<std::string> problems;
        rd::SceneReader::expandTemplate(*read.scene.templates, name, desc, problems);
    }
    std::string error;
    if (engine.scenes().readBuildList(error) && engine.scenes().switchNow("Fuzz", error))
        engine.frame(1.0 / 60);
    rd::Log::clearHistory();
    return 0;
}
