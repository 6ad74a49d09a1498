#pragma once

#include "platform/ui/BuiltInPicture.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Where the interface's pictures come from, by name: pictures made in code and added here,
// picture files `sprites/NAME.png` among the game's assets, and the built-in shapes that the
// interface needs everywhere. The built-in shapes are white (an image's colour tints them),
// except the coin, which has its own gold. Next to them come the game's own drawn pictures
// (game/content/pictures), each set added from a static initialiser in its own source file:
//
//   [[maybe_unused]] const bool registered =
//       rd::SpriteLibrary::addPictures(rd::SpriteLibrary::kIconPlace, IconPictures::list);
//
// Built-in pictures are made on first use and kept.
class SpriteLibrary {
public:
    // Where each of the game's sets comes among the built-in pictures (and on the picture sheet).
    static constexpr int kAvatarPlace = 10;
    static constexpr int kRewardPlace = 20;
    static constexpr int kIllustrationPlace = 30;
    static constexpr int kFacePlace = 40;
    static constexpr int kIconPlace = 50;

    // Adds a set of drawn pictures at `place`; the list is asked for when a picture is first
    // wanted. Returns true, for a static initialiser to keep. `recipesVersion` is a text that
    // changes whenever any picture of the set would come out otherwise (the game passes a hash
    // of their source): with it, the pictures are kept in the content cache (ContentCache.h)
    // and read back from it on the next launch; without it they are drawn on every launch.
    static bool addPictures(int place, std::function<std::vector<BuiltInPicture>()> list,
                            std::string recipesVersion = {});

    struct PictureSize {
        int width = 0, height = 0;
    };

    // "RoundedPanel", "RoundedSmall" (nine-sliced), "Circle", "Ring", "Arrow" (pointing right),
    // "Lock", "Star", "Coin", "Check", "Cross", then the drawn pictures in lower snake case
    // ("avatar_0" … "avatar_5", "reward_coins", "icon_pause", …).
    static const std::vector<std::string>& builtInNames();
    // The size in pixels of a built-in picture, without making it; nothing for other names.
    static std::optional<PictureSize> builtInSize(std::string_view name);

    // The sprite of that name, looked for in the order above; nothing, with the reason in
    // `error`, when there is none or its file cannot be read.
    static std::shared_ptr<const Sprite> find(std::string_view name, std::string* error = nullptr);
    // Whether find would give something; builds nothing, so the scene loader may ask it.
    static bool exists(std::string_view name);
    // Forgets the built-in pictures made so far, so that the next find makes them again (or
    // reads them from the content cache): what a fresh launch does.
    static void forgetMade();
    // Makes a picture made in code available under a name, in place of any other of that name.
    static void add(const std::string& name, std::shared_ptr<const Sprite> sprite);
    static void remove(const std::string& name);
};

} // namespace rd
