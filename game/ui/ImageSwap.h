#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

#include <vector>

// A slideshow on one image: each picture stays ChangeRate seconds of game time, then the image
// blinks black for a tenth of a second and comes back with the next picture.
class ImageSwap : public rd::Component {
public:
    std::vector<rd::Asset<rd::Sprite>> sprites;
    float framesPerSecond = 0;
    rd::Ref<rd::UiImage> image;
    int ChangeRate = 3;
    int counter = 0;

    // One picture change; it starts the next one itself.
    rd::Routine ChangeSprites();

    void start() override;
};
