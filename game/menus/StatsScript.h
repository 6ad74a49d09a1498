#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

#include <vector>

// The profile's name and avatar and the coin balance, read-only, for the header of any scene.
// It shows what was stored when its scene started and nothing later. For an avatar index outside
// `avatars` (99 before the first save) the image keeps the picture the scene gave it.
class StatsScript : public rd::Component {
public:
    std::vector<rd::Asset<rd::Sprite>> avatars;
    rd::Ref<rd::Label> playerName;
    rd::Ref<rd::UiImage> playerImage;
    rd::Ref<rd::Label> CoinsText;

    // Shows what is stored now; the scene's start does it once.
    void Refresh();

    void start() override;
};
