#pragma once

#include "platform/ui/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// Where the interface's pictures come from, by name: pictures made in code and added here,
// picture files `sprites/NAME.png` among the game's assets, and the built-in shapes that the
// interface needs everywhere. The built-in shapes are white (an image's colour tints them),
// except the coin, which has its own gold.
class SpriteLibrary {
public:
    // "RoundedPanel", "RoundedSmall" (nine-sliced), "Circle", "Ring", "Arrow" (pointing right),
    // "Lock", "Star", "Coin", "Check", "Cross".
    static const std::vector<std::string>& builtInNames();

    // The sprite of that name, looked for in the order above; nothing, with the reason in
    // `error`, when there is none or its file cannot be read.
    static std::shared_ptr<const Sprite> find(std::string_view name, std::string* error = nullptr);
    // Whether find would give something; builds nothing, so the scene loader may ask it.
    static bool exists(std::string_view name);
    // Makes a picture made in code available under a name, in place of any other of that name.
    static void add(const std::string& name, std::shared_ptr<const Sprite> sprite);
    static void remove(const std::string& name);
};

} // namespace rd
