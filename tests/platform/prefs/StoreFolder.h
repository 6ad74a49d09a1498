#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A scratch folder for one test's store files, removed with everything in it at the end.
class StoreFolder {
public:
    StoreFolder();
    ~StoreFolder();
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path store() const { return path_ / "preferences.db"; }
    // File names in the folder, sorted.
    std::vector<std::string> names() const;
    // Names that start with the store's set-aside prefix, sorted.
    std::vector<std::string> setAsideNames() const;

    static std::string bytesOf(const std::filesystem::path& file);
    static void writeBytes(const std::filesystem::path& file, std::string_view bytes);

private:
    std::filesystem::path path_;
};
