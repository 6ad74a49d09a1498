/*
 * Finds sprites by name in a fixed order: those added by code, then a png file in the assets
 * directory, then the built-in pictures. Built-ins are made on first request, either by sampling
 * shape functions or by the makers of the sets that addPictures collects, and those with a recipe
 * pass through the content cache too. The list of built-ins is put together once, on first use, so
 * sets have to be added before that. One mutex guards the maps of added, made and loaded sprites.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/core/Asset.h"
#include "platform/core/ContentCache.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PictureFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

namespace rd {
namespace {

// A shape answers, for a point of the unit square (y down, as picture rows run), the colour
// there; transparent outside.
using Shape = std::function<Color(Vec2)>;

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr int kSamples = 4; // per axis: 16 samples a pixel smooth the edges

// Paints a shape into a square picture, averaging samples with their opacity so that edges
// fade instead of darkening.
Image rasterise(int size, const Shape& shape) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the middles of a 4 by 4 grid inside the pixel: 0.125, 0.375,
                    // 0.625 and 0.875 of its width.
                    const Vec2 p{(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size};
                    const Color c = shape(p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const float n = kSamples * kSamples;
            // With 4 of 16 samples opaque white, r / a is 4 / 4 and a / n is 0.25: full white at a
            // quarter opacity. A pixel that no sample hit has a sum of zero to divide by, hence
            // the clear colour.
            image.setPixel(x, y, a > 0 ? Color{r / a, g / a, b / a, a / n} : kClear);
        }
    return image;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The projection onto the line is clamped to the segment's ends, which gives thick strokes
    // round caps. The two ends must differ, or the division is by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

bool insideRoundedBox(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    // The box is shrunk by the radius, and a point is inside when it lies within the radius of
    // that smaller box. For the unit box and radius 0.375, the corner (0, 0) is 0.375 off on both
    // axes, about 0.53 away and so outside, while (0, 0.5) is exactly 0.375 away and inside.
    const Vec2 half = (max - min) * 0.5f - Vec2(radius);
    const Vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}

bool insidePolygon(Vec2 p, const std::vector<Vec2>& corners) {
    bool inside = false;
    // Counts the edges crossed by a ray going right from the point; an odd count means inside.
    // Starting j at the last corner closes the outline.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 a = corners[i], b = corners[j];
        // The first test also rules out horizontal edges, so b.y - a.y is not zero when the
        // division is reached.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::vector<Vec2> starCorners(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // Corners stand 36 degrees apart, outer and inner in turn. Since y runs down, -90 degrees
        // puts the first tip at the top.
        const float angle = glm::radians(-90.0f + 36.0f * float(i));
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return corners;
}

Color where(bool inside, Color c = kWhite) {
    return inside ? c : kClear;
}

Sprite roundedPanel(int size, float radiusPixels, float pixelsPerUnit) {
    const float r = radiusPixels / float(size);
    Image picture = rasterise(size, [r](Vec2 p) { return where(insideRoundedBox(p, Vec2(0), Vec2(1), r)); });
    // Two pixels more than the radius keep the whole curve and its smoothed edge in the corners
    // that do not stretch. A 96 pixel panel with radius 36 has edges of 38 and a middle of 20 left
    // to stretch.
    const float edge = radiusPixels + 2;
    return Sprite(std::move(picture), Vec4(edge), pixelsPerUnit);
}

Sprite circle() {
    // Stopping short of 0.5 leaves about 2.5 of the 128 pixels clear on each side, room for the
    // smoothed edge.
    return Sprite(rasterise(128, [](Vec2 p) { return where(glm::length(p - Vec2(0.5f)) <= 0.48f); }));
}

Sprite ring() {
    return Sprite(rasterise(128, [](Vec2 p) {
        const float d = glm::length(p - Vec2(0.5f));
        return where(d <= 0.48f && d >= 0.37f);
    }));
}

Sprite arrow() {
    const std::vector<Vec2> head{{0.50f, 0.16f}, {0.90f, 0.50f}, {0.50f, 0.84f}};
    return Sprite(rasterise(128, [head](Vec2 p) {
        // The shaft runs on to 0.56, past the head's back edge at 0.50, so the two overlap without
        // a seam.
        const bool shaft = p.x >= 0.12f && p.x <= 0.56f && std::abs(p.y - 0.5f) <= 0.11f;
        return where(shaft || insidePolygon(p, head));
    }));
}

Sprite lock() {
    return Sprite(rasterise(128, [](Vec2 p) {
        const bool body = insideRoundedBox(p, {0.18f, 0.44f}, {0.82f, 0.92f}, 0.08f);
        const float d = glm::length(p - Vec2(0.5f, 0.44f));
        const bool arch = p.y <= 0.44f && d <= 0.25f && d >= 0.15f;
        // The legs continue the arch's band, 0.15 to 0.25 from the middle, and overlap both arch
        // and body so that no gap opens at 0.44.
        const bool legs = p.y > 0.40f && p.y <= 0.48f && std::abs(std::abs(p.x - 0.5f) - 0.20f) <= 0.05f;
        const bool keyhole = glm::length(p - Vec2(0.5f, 0.62f)) <= 0.065f ||
                             (std::abs(p.x - 0.5f) <= 0.03f && p.y >= 0.62f && p.y <= 0.79f);
        return where((body && !keyhole) || arch || legs);
    }));
}

Sprite star() {
    // The centre lies below the middle because a star reaches further up than down: its top tip is
    // at 0.06 and its lower tips at about 0.91.
    const auto corners = starCorners({0.5f, 0.53f}, 0.47f, 0.19f);
    return Sprite(rasterise(128, [corners](Vec2 p) { return where(insidePolygon(p, corners)); }));
}

Sprite coin() {
    const Color rim{0.878f, 0.604f, 0.118f, 1}; // #e09a1e
    const Color face{1.0f, 0.784f, 0.239f, 1};  // #ffc83d
    const Color shine{1.0f, 0.878f, 0.541f, 1}; // #ffe08a
    const auto corners = starCorners({0.5f, 0.52f}, 0.23f, 0.095f);
    return Sprite(rasterise(128, [=](Vec2 p) {
        const float d = glm::length(p - Vec2(0.5f));
        // The tests run from the outside in, and each relies on the ones before it having
        // returned; in another order the rim would swallow the rings within it.
        if (d > 0.48f) return kClear;
        if (d > 0.40f) return rim;
        if (d > 0.37f) return shine;
        return insidePolygon(p, corners) ? shine : face;
    }));
}

Sprite check() {
    return Sprite(rasterise(128, [](Vec2 p) {
        // Both strokes share the point (0.40, 0.74), where their round caps merge into a smooth
        // corner.
        const float d = std::min(distanceToSegment(p, {0.18f, 0.52f}, {0.40f, 0.74f}),
                                 distanceToSegment(p, {0.40f, 0.74f}, {0.82f, 0.28f}));
        return where(d <= 0.075f);
    }));
}

Sprite cross() {
    return Sprite(rasterise(128, [](Vec2 p) {
        const float d = std::min(distanceToSegment(p, {0.22f, 0.22f}, {0.78f, 0.78f}),
                                 distanceToSegment(p, {0.78f, 0.22f}, {0.22f, 0.78f}));
        return where(d <= 0.07f);
    }));
}

// A built-in picture: its size in pixels, how it is made and, for the game's drawn pictures,
// everything that decides its pixels (empty: not kept in the content cache).
struct Maker {
    int width = 0, height = 0;
    std::function<Sprite()> make;
    std::string recipe;
};

// The game's sets of drawn pictures, as they were added.
struct PictureSet {
    int place;
    std::function<std::vector<BuiltInPicture>()> list;
    std::string recipesVersion;
};

std::string recipeOf(const BuiltInPicture& picture, const std::string& version) {
    // An empty recipe keeps the picture out of the cache. The text cannot show a change in the
    // drawing code itself, so such a change needs a new version, or the cached picture would still
    // match.
    if (version.empty()) return {};
    return format("{} {}x{} units={} border={},{},{},{} ppu={} recipes={}", picture.name, picture.width,
                  picture.height, picture.unitsAcross, picture.border.x, picture.border.y, picture.border.z,
                  picture.border.w, picture.pixelsPerUnit, version);
}

// A sprite as the cache keeps it: its size, its slicing and its pixels.
struct StoredSprite {
    // Copied to and from bytes as raw memory, so the order and size of these fields are the stored
    // format; the pixels follow directly.
    std::uint32_t width, height;
    float border[4];
    float pixelsPerUnit;
};

std::string bytesOf(const Sprite& sprite) {
    const Vec4 b = sprite.border();
    const StoredSprite head{std::uint32_t(sprite.width()),
                            std::uint32_t(sprite.height()),
                            {b.x, b.y, b.z, b.w},
                            sprite.pixelsPerUnit()};
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    const auto& pixels = sprite.picture().pixels();
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return bytes;
}

// Nothing unless the bytes are a whole sprite of the size the recipe makes.
std::optional<Sprite> spriteOf(const std::string& bytes, const Maker& maker) {
    StoredSprite head{};
    if (bytes.size() < sizeof head) return std::nullopt;
    // Copied out rather than read through a cast pointer, since the string's bytes need not be
    // aligned for the struct.
    std::memcpy(&head, bytes.data(), sizeof head);
    // Settles the exact length before the pixels are copied: a 128 by 128 picture must bring 65536
    // bytes after the head. The product is taken in size_t, so large stored sizes do not overflow
    // an int.
    if (int(head.width) != maker.width || int(head.height) != maker.height ||
        bytes.size() - sizeof head != std::size_t(head.width) * head.height * 4)
        return std::nullopt;
    Image picture(maker.width, maker.height);
    std::memcpy(picture.pixels().data(), bytes.data() + sizeof head, bytes.size() - sizeof head);
    return Sprite(std::move(picture), {head.border[0], head.border[1], head.border[2], head.border[3]},
                  head.pixelsPerUnit);
}

// Read from the content cache when it holds this recipe's picture, else made and kept there.
Sprite made(const std::string& name, const Maker& maker) {
    if (maker.recipe.empty()) return maker.make();
    // A cached entry that spriteOf turns down is treated like a missing one: the picture is made
    // again and written under the same name and recipe.
    if (auto bytes = ContentCache::shared().read("pictures", name, maker.recipe))
        if (auto sprite = spriteOf(*bytes, maker)) return std::move(*sprite);
    Sprite sprite = maker.make();
    ContentCache::shared().write("pictures", name, maker.recipe, bytesOf(sprite));
    return sprite;
}

std::vector<PictureSet>& pictureSets() {
    // Local to the function so that it exists whenever addPictures is called, even from another
    // file's static initialiser.
    static std::vector<PictureSet> sets;
    return sets;
}

// The plain white shapes, then the drawn pictures in the order of their sets.
const std::vector<std::pair<std::string, Maker>>& builtInList() {
    static const std::vector<std::pair<std::string, Maker>> list = [] {
        std::vector<std::pair<std::string, Maker>> l{
            // Drawn at one and a half times the canvas size so that corners stay crisp when scaled up.
            {"RoundedPanel", {96, 96, [] { return roundedPanel(96, 36, 1.5f); }, {}}},
            {"RoundedSmall", {48, 48, [] { return roundedPanel(48, 15, 1.5f); }, {}}},
            {"Circle", {128, 128, circle, {}}},
            {"Ring", {128, 128, ring, {}}},
            {"Arrow", {128, 128, arrow, {}}},
            {"Lock", {128, 128, lock, {}}},
            {"Star", {128, 128, star, {}}},
            {"Coin", {128, 128, coin, {}}},
            {"Check", {128, 128, check, {}}},
            {"Cross", {128, 128, cross, {}}},
        };
        // Sorts a copy; the stable sort keeps sets with the same place in the order they were
        // added.
        auto sets = pictureSets();
        std::stable_sort(sets.begin(), sets.end(),
                         [](const auto& a, const auto& b) { return a.place < b.place; });
        // The inner vector is a temporary, so each maker's lambda holds its own copy of the
        // picture.
        for (const PictureSet& set : sets)
            for (const BuiltInPicture& picture : set.list())
                l.push_back({picture.name,
                             {picture.width, picture.height, [picture] { return picture.make(); },
                              recipeOf(picture, set.recipesVersion)}});
        return l;
    }();
    return list;
}

const std::map<std::string, const Maker*, std::less<>>& builtIns() {
    static const std::map<std::string, const Maker*, std::less<>> byName = [] {
        std::map<std::string, const Maker*, std::less<>> m;
        for (const auto& [name, maker] : builtInList())
            m.emplace(name, &maker);
        return m;
    }();
    return byName;
}

// The maps share ownership with callers, so a sprite still in use outlives its removal here.
struct Library {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> added;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> made;  // built-in shapes
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> files; // by full path
};

Library& library() {
    static Library l;
    return l;
}

std::filesystem::path fileOf(std::string_view name) {
    const Engine* engine = Engine::current();
    // A name with either kind of slash gets an empty path, as does every name while there is no
    // engine; fileExists answers false for it.
    if (!engine || name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return {};
    return engine->options().assetsDir / "sprites" / (std::string(name) + ".png");
}

bool fileExists(const std::filesystem::path& path) {
    // The error code overload makes a failed file query count as "no file" instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Only the initialiser matters: it hooks the library into asset lookup by name before the program
// asks for sprites.
[[maybe_unused]] const bool registered = [] {
    AssetProvider<Sprite>::exists() = [](std::string_view name) { return SpriteLibrary::exists(name); };
    AssetProvider<Sprite>::load() = [](std::string_view name) { return SpriteLibrary::find(name); };
    return true;
}();

} // namespace

// Has to run before the built-in list is first used, since a set added later is not picked up. The
// constant result lets a static initialiser make the call.
bool SpriteLibrary::addPictures(int place, std::function<std::vector<BuiltInPicture>()> list,
                                std::string recipesVersion) {
    pictureSets().push_back({place, std::move(list), std::move(recipesVersion)});
    return true;
}

const std::vector<std::string>& SpriteLibrary::builtInNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, maker] : builtInList())
            n.push_back(name);
        return n;
    }();
    return names;
}

std::optional<SpriteLibrary::PictureSize> SpriteLibrary::builtInSize(std::string_view name) {
    // Answers from the maker's declared size, without drawing the picture.
    const auto it = builtIns().find(name);
    if (it == builtIns().end()) return std::nullopt;
    return PictureSize{it->second->width, it->second->height};
}

std::shared_ptr<const Sprite> SpriteLibrary::find(std::string_view name, std::string* error) {
    auto& l = library();
    // Held while a file is read or a picture drawn, so two threads do not make the same sprite
    // twice. The mutex is not recursive: a picture's make function must not call back into find,
    // exists, add or remove.
    std::lock_guard lock(l.mutex);
    if (auto it = l.added.find(name); it != l.added.end()) return it->second;
    // The file is looked for on each call, ahead of the built-ins, so one that appears later takes
    // over even from a shape already made.
    if (const auto path = fileOf(name); fileExists(path)) {
        const std::string key = path.string();
        if (auto it = l.files.find(key); it != l.files.end()) return it->second;
        std::string problem;
        auto picture = PictureFile::read(path, &problem);
        if (!picture) {
            // An unreadable file ends the search instead of falling back to a built-in of that
            // name. The failure is not remembered, so the next call reads the file again.
            Log::error(problem);
            if (error) *error = problem;
            return nullptr;
        }
        auto sprite = std::make_shared<const Sprite>(std::move(*picture));
        // Kept under the full path from here on, so later edits to the file are not seen.
        l.files.emplace(key, sprite);
        return sprite;
    }
    if (auto it = l.made.find(name); it != l.made.end()) return it->second;
    if (auto shape = builtIns().find(name); shape != builtIns().end()) {
        auto sprite = std::make_shared<const Sprite>(made(shape->first, *shape->second));
        l.made.emplace(std::string(name), sprite);
        return sprite;
    }
    if (error)
        *error = format(
            "no sprite named '{}' (not added by the game, no file sprites/{}.png, not a built-in shape)",
            name, name);
    return nullptr;
}

bool SpriteLibrary::exists(std::string_view name) {
    auto& l = library();
    std::lock_guard lock(l.mutex);
    // A file counts by being there, without being read, so find can still return null for a name
    // that exists here.
    return l.added.count(name) || builtIns().count(name) || fileExists(fileOf(name));
}

void SpriteLibrary::add(const std::string& name, std::shared_ptr<const Sprite> sprite) {
    auto& l = library();
    std::lock_guard lock(l.mutex);
    // A null sprite withdraws the name, so the map holds no empty entries and find can return what
    // it meets.
    if (sprite)
        l.added[name] = std::move(sprite);
    else
        l.added.erase(name);
}

void SpriteLibrary::forgetMade() {
    auto& l = library();
    std::lock_guard lock(l.mutex);
    // The next find makes each built-in again, or reads it back from the content cache if it has a
    // recipe. Added sprites and loaded files stay.
    l.made.clear();
}

void SpriteLibrary::remove(const std::string& name) {
    auto& l = library();
    std::lock_guard lock(l.mutex);
    // Uncovers a file or built-in picture of the same name, if there is one; an unknown name
    // changes nothing.
    l.added.erase(name);
}

} // namespace rd
