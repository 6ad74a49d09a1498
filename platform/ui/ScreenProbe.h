#pragma once

#include <string>

namespace rd {

// What the running game shows, asked in the script runner's words by a tool outside the game
// (the browser page, for its test and for a developer at its console). A condition's VALUE
// (text:/Canvas/Hud/Speed, pref:Coins, scene, active:TARGET, …) answers with its value as text;
// place:TARGET with where that element lies on the screen, "x y width height" in screen pixels
// from the top-left corner. A question it cannot answer gets "error: " and the reason.
class ScreenProbe {
public:
    static std::string answer(const std::string& question);
};

} // namespace rd
