/*
 * Gives models one shared set of opaque colours as compile-time constants, with two helpers that
 * derive further colours from them. Channels run red, green, blue, alpha, from 0 to 1. Nothing
 * here holds state: shade and mix return a new colour and do not limit its channels to that range.
 */
#pragma once

#include "platform/core/Math.h"

namespace rd {

// The game's colours: warm, slightly sun-bleached paint, timber and stone, so that every
// procedural model sits in the same picture.
class Palette {
public:
    static constexpr Color cream{0.95f, 0.89f, 0.74f, 1};
    static constexpr Color red{0.80f, 0.21f, 0.15f, 1};
    static constexpr Color darkRed{0.55f, 0.13f, 0.12f, 1};
    static constexpr Color orange{0.93f, 0.50f, 0.17f, 1};
    static constexpr Color yellow{0.96f, 0.76f, 0.20f, 1};
    static constexpr Color teal{0.15f, 0.50f, 0.50f, 1};
    static constexpr Color blue{0.18f, 0.33f, 0.58f, 1};
    static constexpr Color skyBlue{0.42f, 0.63f, 0.80f, 1};
    static constexpr Color green{0.20f, 0.42f, 0.26f, 1};
    static constexpr Color lime{0.55f, 0.70f, 0.25f, 1};
    static constexpr Color maroon{0.47f, 0.14f, 0.17f, 1};
    static constexpr Color white{0.93f, 0.92f, 0.89f, 1};
    static constexpr Color charcoal{0.17f, 0.17f, 0.19f, 1};
    // Stays above zero, which matters to shade because it multiplies: a factor of 2 lifts red from
    // 0.10 to 0.20, while a zero would stay black at any factor.
    static constexpr Color black{0.10f, 0.10f, 0.11f, 1};
    static constexpr Color steel{0.52f, 0.53f, 0.55f, 1};
    static constexpr Color silver{0.74f, 0.75f, 0.76f, 1};
    static constexpr Color brass{0.83f, 0.64f, 0.27f, 1};
    static constexpr Color rust{0.55f, 0.30f, 0.18f, 1};
    static constexpr Color wood{0.52f, 0.35f, 0.22f, 1};
    static constexpr Color darkWood{0.36f, 0.24f, 0.16f, 1};
    static constexpr Color glass{0.20f, 0.28f, 0.36f, 1};
    static constexpr Color terracotta{0.74f, 0.35f, 0.22f, 1};
    static constexpr Color slate{0.36f, 0.38f, 0.44f, 1};
    static constexpr Color stone{0.66f, 0.61f, 0.54f, 1};
    static constexpr Color darkStone{0.50f, 0.46f, 0.41f, 1};
    static constexpr Color concrete{0.72f, 0.70f, 0.66f, 1};
    static constexpr Color asphalt{0.25f, 0.25f, 0.27f, 1};
    static constexpr Color grass{0.45f, 0.63f, 0.28f, 1};
    static constexpr Color darkGrass{0.32f, 0.50f, 0.22f, 1};
    static constexpr Color leaf{0.30f, 0.55f, 0.22f, 1};
    static constexpr Color pine{0.16f, 0.38f, 0.22f, 1};
    static constexpr Color bark{0.42f, 0.29f, 0.20f, 1};
    // The lit lamps have a channel at the full 1.0, so shade with a factor above 1 takes them
    // straight out of range.
    static constexpr Color lampWarm{1.0f, 0.92f, 0.62f, 1};
    static constexpr Color lampRed{1.0f, 0.16f, 0.10f, 1};
    static constexpr Color lampGreen{0.20f, 1.0f, 0.45f, 1};
    static constexpr Color lampOff{0.16f, 0.14f, 0.13f, 1};

    // The colour a little lighter or darker, for bands and shading on one paint.
    static Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
    // Blends in a straight line, alpha included: t = 0 gives a, t = 1 gives b, and values outside
    // that run on past either end. Red mixed with cream at 0.5 has a red channel of 0.80 + 0.15 *
    // 0.5 = 0.875.
    static Color mix(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

} // namespace rd
