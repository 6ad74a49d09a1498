/*
 * Runs a slideshow as a chain of routines: start() launches the first ChangeSprites(), and each
 * run changes one picture and launches the next. counter carries the place in sprites from run to
 * run. The chain ends for good when sprites is found empty after the waits.
 */
#include "game/ui/ImageSwap.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <string>

RD_COMPONENT(ImageSwap) {
    type.field("sprites", &ImageSwap::sprites)
        .field("framesPerSecond", &ImageSwap::framesPerSecond)
        .field("image", &ImageSwap::image)
        .field("ChangeRate", &ImageSwap::ChangeRate)
        .field("counter", &ImageSwap::counter)
        .operation("ChangeSprites", &ImageSwap::ChangeSprites);
    type.check([](const ImageSwap& swap, std::vector<std::string>& problems) {
        if (swap.sprites.empty())
            problems.push_back("sprites holds no picture; the slideshow needs at least one");
        if (!swap.image) problems.push_back("image names no image to show the pictures on");
    });
}

namespace {
// How long the image shows black between two pictures, in game seconds.
constexpr double kBlinkSeconds = 0.1;
} // namespace

void ImageSwap::start() {
    if (sprites.empty()) {
        rd::Log::error(describe() + ": the slideshow has no pictures in sprites, so it stays still");
        return;
    }
    startRoutine(ChangeSprites());
}

rd::Routine ImageSwap::ChangeSprites() {
    ++counter;
    // With three pictures the counter goes 1, 2, 0, 1 from its default of 0, so sprites[1] is the
    // first one set here.
    if (counter < 0 || counter >= static_cast<int>(sprites.size())) counter = 0;
    // The index is chosen before this wait, so meanwhile counter names the coming picture.
    co_await rd::waitSeconds(ChangeRate);
    image->color = rd::Color{0, 0, 0, 1};
    co_await rd::waitSeconds(kBlinkSeconds);
    if (sprites.empty()) co_return;                                              // emptied meanwhile
    if (counter < 0 || counter >= static_cast<int>(sprites.size())) counter = 0; // set meanwhile
    image->setSprite(sprites[static_cast<std::size_t>(counter)]);
    image->color = rd::Color{1, 1, 1, 1};
    startRoutine(ChangeSprites());
}
