/*
 * Keeps a folder in the page's memory file system and copies it to and from IndexedDB. mount()
 * creates the folder's path, puts IDBFS on it and starts a read that finishes later, so callers
 * poll ready(). From then on syncIfChanged() compares a signature of the folder with the last one
 * and passes a change on to the JavaScript half. Both halves meet in Module.raildriveStorage,
 * which mount() creates.
 */
#include "platform/web/WebStorage.h"

#include "platform/core/Format.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <system_error>

namespace rd {
namespace {

// clang-format off
EM_JS(void, mountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    var at = "";
    path.split("/").filter(function(part) { return part.length > 0; }).forEach(function(part) {
        at += "/" + part;
        try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
    var storage = { ready: false, syncing: false, again: false, warned: false };
    Module.raildriveStorage = storage;
    storage.sync = function() {
        // A sync makes IndexedDB match the folder, deletions included, so one started before the
        // read has finished would wipe the saved game with a folder still empty.
        if (!storage.ready) return;
        // Requests during a running sync collapse into one flag: three of them lead to one further
        // sync, which picks up all their changes.
        if (storage.syncing) { storage.again = true; return; }
        storage.syncing = true;
        FS.syncfs(false, function(error) {
            storage.syncing = false;
            if (error && !storage.warned) {
                storage.warned = true;
                err("storage: cannot save to the browser's storage (" + error + "); progress may not survive a reload");
            }
            if (storage.again) { storage.again = false; storage.sync(); }
        });
    };
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        err("storage: the browser's storage cannot be used (" + e + "); progress lasts until the tab closes");
        storage.ready = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) err("storage: cannot read the saved game from the browser's storage (" + error + "); starting afresh");
        storage.ready = true;
    });
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") storage.sync();
    });
    window.addEventListener("pagehide", function() { storage.sync(); });
});

EM_JS(int, folderReady, (), {
    return Module.raildriveStorage && Module.raildriveStorage.ready ? 1 : 0;
});

EM_JS(void, syncFolder, (), {
    if (Module.raildriveStorage) Module.raildriveStorage.sync();
});
// clang-format on

} // namespace

void WebStorage::mount(const std::filesystem::path& folder) {
    folder_ = folder;
    mountFolder(folder.string().c_str());
}

bool WebStorage::ready() const {
    return folderReady() != 0;
}

// The names, sizes and change times of the folder's files: a commit of the store changes its
// file (or its journal), a written analytics line the journal's size.
std::string WebStorage::signature() const {
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        struct stat info {};
        if (stat(entry.path().c_str(), &info) != 0) continue;
        text += format("{}:{}:{}.{};", entry.path().filename().string(), info.st_size, info.st_mtim.tv_sec,
                       info.st_mtim.tv_nsec);
    }
    return text;
}

void WebStorage::syncIfChanged() {
    std::string now = signature();
    // synced_ starts empty, so the first call that finds a file asks for a sync, while an empty or
    // unreadable folder asks for none.
    if (now == synced_) return;
    synced_ = std::move(now);
    syncFolder();
}

} // namespace rd
