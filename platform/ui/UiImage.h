#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace rd {

enum class FillMethod : int { Horizontal, Vertical, Radial };
enum class FillOrigin : int { Left, Right, Bottom, Top };

// A picture or a plain coloured rectangle of the interface, filling its RectTransform; known
// to scene data as "Image". The colour tints the sprite (white shows it as it is) and its
// opacity fades it. `fillAmount` shows part of it: across from the origin side, up, or swept
// round the centre. A sprite with edges (nine-slice) keeps its corners at any size.
// `raycastTarget` makes it catch the pointer wherever it is visible.
class UiImage : public Component {
public:
    Color color{1, 1, 1, 1};
    Asset<Sprite> sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false; // fit the sprite's shape inside the rectangle
    bool raycastTarget = true;

    void setSprite(Asset<Sprite> picture) { sprite = std::move(picture); }
    void setFillAmount(float amount) { fillAmount = clamp01(amount); }
    void setAlpha(float alpha) { color.a = clamp01(alpha); }
};

} // namespace rd
