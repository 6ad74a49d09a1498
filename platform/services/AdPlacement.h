#pragma once

#include <array>
#include <string_view>

namespace rd {

// The placements configured on the ad service for this game. The game shows its ads at the first
// five; the ad test bench uses the default one. Any other name is unknown to the service.
struct AdPlacement {
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view SelectionScene = "SelectionScene";
    static constexpr std::string_view OnPause = "OnPause";
    static constexpr std::string_view OnSuccess = "OnSuccess";
    static constexpr std::string_view OnFailure = "OnFailure";
    static constexpr std::string_view Default = "DefaultPlacement";

    static constexpr std::array<std::string_view, 6> all{MainMenu,  SelectionScene, OnPause,
                                                         OnSuccess, OnFailure,      Default};

    static bool isKnown(std::string_view placement);
};

} // namespace rd
