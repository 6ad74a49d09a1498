#pragma once

#include "platform/scene/SceneDescription.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Reads a scene file into a checked description: JSON parsed, template libraries included,
// templates expanded, every component type, field, value, reference and asset checked. Safe to
// run on the loading thread. Problems name the file, the place in it and the reason.
class SceneReader {
public:
    struct Result {
        SceneDescription scene;
        std::vector<std::string> problems;
        bool ok() const { return problems.empty(); }
    };

    static Result read(const std::filesystem::path& file, const std::string& sceneName);
    // Reads a JSON file; on failure `problem` says where ("file:line:column: reason").
    // The file must be a regular file of at most AssetFile::kMaxBytes, nested at most
    // AssetFile::kMaxJsonDepth deep.
    static bool readJson(const std::filesystem::path& file, nlohmann::json& out, std::string& problem);
    // The same for text already read; `fileName` starts the problem.
    static bool parseJson(std::string_view text, const std::string& fileName, nlohmann::json& out,
                          std::string& problem);
    // Expands one template (with this scene's library) into an object description.
    static bool expandTemplate(const TemplateLibrary& library, const std::string& name, ObjectDesc& out,
                               std::vector<std::string>& problems);
};

} // namespace rd
