#pragma once

#include <filesystem>
#include <string>

namespace rd {

// The data folder (the store, the analytics journal) on the browser's IndexedDB, so that
// progress survives closing the tab. The folder is read back from IndexedDB once before the
// game starts; after that, every frame that changed a file there is followed by a sync, and so
// is the page being hidden (switching tabs, closing it, a phone's home button). Syncs never
// overlap: one asked for while another runs follows it.
class WebStorage {
public:
    // Mounts the folder and starts reading it back.
    void mount(const std::filesystem::path& folder);
    // The folder has been read back (or could not be: the game then runs with a fresh one).
    bool ready() const;
    // After a frame: starts a sync when a file in the folder changed since the last one.
    void syncIfChanged();

private:
    std::string signature() const;

    std::filesystem::path folder_;
    std::string synced_;
};

} // namespace rd
