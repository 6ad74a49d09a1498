/*
 * Makes a uniquely named folder in the system's temporary directory and reads and writes whole
 * files as raw bytes. Failures throw, except during removal.
 */
#include "StoreFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

StoreFolder::StoreFolder() {
    std::string pattern = (fs::temp_directory_path() / "raildrive-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder from " + pattern);
    path_ = pattern;
}

StoreFolder::~StoreFolder() {
    // The overload taking an error code reports failure without throwing a filesystem error, which
    // would end the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::string> StoreFolder::names() const {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(path_))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

std::vector<std::string> StoreFolder::setAsideNames() const {
    std::vector<std::string> result;
    // The order from names() is kept, so the result needs no sorting.
    for (auto& name : names())
        if (name.starts_with("preferences.db.damaged-")) result.push_back(name);
    return result;
}

std::string StoreFolder::bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void StoreFolder::writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}
