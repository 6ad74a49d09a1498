#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rd {

// Reads and checks a scene file without building it (what `raildrive validate` does first):
// each problem names the file, the place in it and the reason; none when the file is sound.
std::vector<std::string> checkSceneFile(const std::filesystem::path& file, const std::string& sceneName);

} // namespace rd
