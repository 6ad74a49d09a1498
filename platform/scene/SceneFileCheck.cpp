/*
 * Runs the scene reader and keeps its problem lines, dropping the description it built.
 */
#include "platform/scene/SceneFileCheck.h"

#include "platform/scene/SceneReader.h"

namespace rd {

std::vector<std::string> checkSceneFile(const std::filesystem::path& file, const std::string& sceneName) {
    return SceneReader::read(file, sceneName).problems;
}

} // namespace rd
