/*
 * Gives the fuzz targets their common ground: a scratch folder, a file writer, one engine per
 * process and a check on problem texts. A target puts its input in the folder or hands it straight
 * to a reader, then passes each reported problem to the check, which aborts on a malformed one.
 */
#include "FuzzEngine.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fuzz {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        const auto folder = base / ("raildrive-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "scenes");
        return folder;
    }();
    return dir;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// Only the first call's folder counts; later calls return the same engine whatever they pass.
rd::Engine& engine(const std::filesystem::path& assets) {
    // Never destroyed: the engine outlives the registries that static destruction takes down first.
    static rd::Engine* running = nullptr;
    if (!running) {
        rd::Log::setEcho(false);
        rd::EngineOptions options;
        options.assetsDir = assets;
        options.useDataDir = false;
        running = new rd::Engine(options);
    }
    return *running;
}

void requireOneLineAbout(std::string_view problem, std::string_view file) {
    if (problem.find(file) != std::string_view::npos &&
        problem.find_first_of("\n\r") == std::string_view::npos)
        return;
    std::fprintf(stderr, "a problem that is not one line about %.*s: %.*s\n", static_cast<int>(file.size()),
                 file.data(), static_cast<int>(problem.size()), problem.data());
    std::abort();
}

} // namespace fuzz
