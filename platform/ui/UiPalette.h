#pragma once

#include "platform/core/Math.h"

namespace rd {

// The colours of the game's interface: warm yellows and oranges on deep blue panels. Widgets
// that the scene gives no pictures of their own are drawn in these.
struct UiPalette {
    static constexpr Color kSun{1.0f, 0.820f, 0.400f, 1};        // #ffd166 highlights, knobs
    static constexpr Color kAmber{0.973f, 0.588f, 0.118f, 1};    // #f8961e buttons, fills
    static constexpr Color kEmber{0.953f, 0.447f, 0.173f, 1};    // #f3722c button edges
    static constexpr Color kNight{0.078f, 0.129f, 0.239f, 1};    // #14213d field backgrounds
    static constexpr Color kDeepBlue{0.114f, 0.208f, 0.341f, 1}; // #1d3557 panels, tracks
    static constexpr Color kSteel{0.220f, 0.333f, 0.490f, 1};    // #38557d outlines, switched off
    static constexpr Color kCream{0.945f, 0.980f, 0.933f, 1};    // #f1faee text
    static constexpr Color kMist{0.620f, 0.690f, 0.780f, 1};     // #9eb0c7 placeholder text
};

} // namespace rd
