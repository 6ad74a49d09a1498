/*
 * Replaces a file's contents in one step by writing a temporary file and renaming it over the
 * target. The bytes are flushed before the rename, so the new name does not come to refer to data
 * that has not reached the disk.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/Format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rd {

namespace {

// write() may take only part of the bytes, so it repeats with the rest. A call interrupted by a
// signal is retried, and a result of zero counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp() replaces the X characters in the string itself, so afterwards it holds the real
    // name.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = format("cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // mkstemp() makes the file readable by its owner alone; this opens it to other readers. Each
    // step runs only if the one before it succeeded.
    bool ok = fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    // Kept now because close() may change errno.
    const int writeErrno = errno;
    // close() stands first so that the descriptor is released even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), file.c_str()) == 0) {
        if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
            fsync(dir); // the rename itself survives a power cut
            ::close(dir);
        }
        return true;
    }
    error = format("cannot write {}: {}", file.string(), std::strerror(ok ? errno : writeErrno));
    ::unlink(temporary.c_str());
    return false;
}

} // namespace rd
