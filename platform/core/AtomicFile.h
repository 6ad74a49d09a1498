#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rd {

// Writes a whole file so that a reader, a crash or a full disk never leaves half of it: the
// bytes go to a temporary file beside it, are flushed to the disk, and the temporary file is
// renamed over the old one (and the folder flushed). On failure the old file stays as it was,
// no temporary file is left, and `error` says why.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

} // namespace rd
