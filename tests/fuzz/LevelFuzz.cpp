// The level-file reader.
#include "FuzzEngine.h"
#include "game/run/LevelPlan.h"

// The reader takes a path, so each input first replaces the same file. Refusing the input is fine;
// only the problem's form is checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "level.json";
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    LevelPlan plan;
    if (const auto problem = LevelPlan::read(file.string(), plan))
        fuzz::requireOneLineAbout(*problem, file.string());
    return 0;
}
