#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

#include <vector>

// The main menu's profile panel: the player types a name and picks one avatar from a row of
// pictures; save (or close, which saves the same way) stores both and shows them in the menu's
// header. Until the first save ("FirstTime" 0) the profile is "Player3245" with the default
// picture. An avatar index outside `avatars` (99: none chosen) never picks a picture or a mark.
class PlayerProfile : public rd::Component {
public:
    rd::Ref<rd::UiImage> playerAvatar;
    std::vector<rd::Asset<rd::Sprite>> avatars;
    rd::Asset<rd::Sprite> defaultAvatar;
    std::vector<rd::Ref<rd::GameObject>> highlighters;
    rd::Ref<rd::InputField> nameInputField;
    rd::Ref<rd::GameObject> profileCanvas;
    int avatarSelected = 0;
    rd::Ref<rd::Label> playerName;
    rd::Ref<rd::UiImage> playerImage;

    void OnPlayerProfileClick();
    void OnAvatarClick(int no);
    void OnSave();
    void OnCloseProfile();

    void start() override;

private:
    void showStoredProfile();
    void markOnly(int index);
    const rd::Asset<rd::Sprite>& pictureOf(int index) const;
};
