#pragma once

// What the fuzz targets share: a headless engine over a scratch assets folder in memory-backed
// storage, made once per process, with the log kept quiet.
#include "platform/engine/Engine.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// A folder of this process under /dev/shm (or the temporary folder), with a scenes/ folder.
const std::filesystem::path& scratch();
// Writes bytes to a file, replacing it.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// The engine over `assets`, made on the first call.
rd::Engine& engine(const std::filesystem::path& assets);
// A reader's problem is one line that names the file it is about: anything else stops the
// run as a finding (with the problem on the error output).
void requireOneLineAbout(std::string_view problem, std::string_view file);

} // namespace fuzz
