/*
 * Stores byte strings in an on-disk cache and checks that they come back only under the kind, name
 * and recipe they were written with. The tests give each cache a scratch folder, write through the
 * cache and read back through it. The damage test also rewrites the entry's file between a write
 * and a read, so it depends on the byte layout of an entry. Expected messages are counted in the
 * log history, which all tests share, so it is cleared shortly before the calls under test.
 */
#include "platform/core/ContentCache.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folder is emptied before use, so entries of an earlier run cannot turn an expected miss into
// a hit. Each caller needs its own name, or it would delete another test's files.
fs::path scratch(const std::string& name) {
    const fs::path dir = fs::path(RAILDRIVE_BUILD_DIR) / "tmp" / "content-cache" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary: it closes at the end of the statement, so the bytes are in the file
// before the cache next reads it.
void overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST(ContentCache, KeepsBytesForTheirRecipeOnly) {
    rd::ContentCache cache;
    cache.setFolder(scratch("keeps"));
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats. Zero bytes and
    // line ends are therefore among the samples, and text handling or a stop at the first zero
    // would show.
    std::string samples(300000, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<char>(i * 7);
    cache.write("sounds", "horn", "horn v1", samples);
    cache.write("sounds", "quiet", "quiet v1", "");

    EXPECT_EQ(cache.read("sounds", "horn", "horn v1"), samples);
    EXPECT_EQ(cache.read("sounds", "quiet", "quiet v1"), "") << "an empty entry is an entry";
    EXPECT_FALSE(cache.read("sounds", "horn", "horn v2")) << "another recipe made something else";
    EXPECT_FALSE(cache.read("pictures", "horn", "horn v1")) << "kinds keep apart";
    EXPECT_FALSE(cache.read("sounds", "bell", "bell v1"));
    EXPECT_EQ(cache.read("sounds", "horn", "horn v1"), samples) << "a miss of another recipe keeps the entry";

    cache.write("sounds", "horn", "horn v2", "new");
    EXPECT_EQ(cache.read("sounds", "horn", "horn v2"), "new") << "a new recipe replaces the entry";
    EXPECT_FALSE(cache.read("sounds", "horn", "horn v1"));
}

// Every way an entry can be damaged: it is never handed out, it is removed, and writing it
// again makes it good.
TEST(ContentCache, DamagedEntryIsRemovedAndNeverTrusted) {
    const std::string bytes = "the samples of a horn, long enough to be cut in the middle";
    const std::string recipe = "horn v1";
    // For "horn v1", seven characters, headEnd is 8 + 4 + 7 = 19 and dataStart is 35. The length
    // takes bytes 19 to 26 and the checksum 27 to 34; the offsets used in the cases below rest on
    // this.
    const std::size_t headEnd = 8 + 4 + recipe.size(); // magic, recipe length, recipe
    const std::size_t dataStart = headEnd + 16;        // length and checksum
    const std::vector<std::pair<std::string, std::function<std::string(std::string)>>> damages{
        {"empty file", [](std::string) { return std::string(); }},
        {"magic only", [](std::string e) { return e.substr(0, 8); }},
        {"cut inside the recipe", [&](std::string e) { return e.substr(0, headEnd - 3); }},
        {"cut inside the checksum", [&](std::string e) { return e.substr(0, headEnd + 12); }},
        {"last byte missing", [](std::string e) { return e.substr(0, e.size() - 1); }},
        {"a byte more", [](std::string e) { return e + "x"; }},
        {"a byte of the samples changed",
         [&](std::string e) {
             // This turns the 'a' of "samples" into 'A'. The size of the file stays right, so only
             // the checksum can give the change away.
             e[dataStart + 5] ^= 0x20;
             return e;
         }},
        {"the checksum changed",
         [&](std::string e) {
             e[headEnd + 9] ^= 1;
             return e;
         }},
        {"the length changed",
         [&](std::string e) {
             e[headEnd] ^= 1;
             return e;
         }},
        {"a recipe length past the end",
         [](std::string e) {
             // Sets the first and last of the four length bytes, so the length is huge in either
             // byte order: 7 becomes 0x7f00007f.
             e[8] = '\x7f';
             e[11] = '\x7f';
             return e;
         }},
        {"another kind of file",
         [](std::string e) {
             e[0] = 'X';
             return e;
         }},
    };
    rd::ContentCache cache;
    cache.setFolder(scratch("damaged"));
    const fs::path file = cache.fileOf("sounds", "horn");
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        cache.write("sounds", "horn", recipe, bytes);
        // Shows that the fresh entry was good, so the miss further down comes from the damage
        // alone.
        ASSERT_EQ(cache.read("sounds", "horn", recipe), bytes);
        overwrite(file, damage(contents(file)));
        rd::Log::clearHistory();
        EXPECT_FALSE(cache.read("sounds", "horn", recipe));
        EXPECT_FALSE(fs::exists(file)) << "set aside so that the next launch makes it again";
        EXPECT_EQ(rd::Log::countContaining("is damaged"), 1u);
        cache.write("sounds", "horn", recipe, bytes);
        EXPECT_EQ(cache.read("sounds", "horn", recipe), bytes);
    }
}

TEST(ContentCache, FolderThatCannotBeWrittenIsNotUsedAndSaysSoOnce) {
    const fs::path dir = scratch("unwritable");
    // A plain file stands where a parent folder is needed, so creating the cache folder fails
    // whatever the user's rights are.
    overwrite(dir / "not-a-folder", "a file where the cache would go");
    rd::ContentCache cache;
    cache.setFolder(dir / "not-a-folder" / "raildrive");
    // Cleared after setFolder, so the one line counted below has to come from the reads and
    // writes.
    rd::Log::clearHistory();
    EXPECT_FALSE(cache.read("sounds", "horn", "v1"));
    cache.write("sounds", "horn", "v1", "samples");
    cache.write("pictures", "coin", "v1", "pixels");
    EXPECT_FALSE(cache.enabled());
    EXPECT_FALSE(cache.read("sounds", "horn", "v1"));
    EXPECT_EQ(rd::Log::countContaining("content cache: cannot write"), 1u);

    rd::ContentCache off; // no folder given
    off.write("sounds", "horn", "v1", "samples");
    EXPECT_FALSE(off.read("sounds", "horn", "v1"));
}

TEST(ContentCache, NamesStayInsideTheFolder) {
    const fs::path dir = scratch("names");
    rd::ContentCache cache;
    cache.setFolder(dir / "cache");
    for (const char* name : {"../escape", "/etc/passwd", "..", "a/b", ""}) {
        SCOPED_TRACE(name);
        const fs::path file = cache.fileOf("sounds", name);
        // The direct parent is compared, so a slash in a name may not even make a subfolder.
        // Joining an absolute path such as "/etc/passwd" unchanged would drop the cache folder
        // altogether.
        EXPECT_EQ(file.parent_path(), dir / "cache" / "sounds");
        cache.write("sounds", name, "v1", name);
        EXPECT_EQ(cache.read("sounds", name, "v1"), name);
    }
    EXPECT_FALSE(fs::exists(dir / "escape.bin"));
}
