/*
 * Keeps the player's name and avatar in step between the preference store, the edit panel and the
 * menu's header. start fills the header, opening the panel loads the stored values into it, and
 * picking an avatar changes only the panel. OnSave is the one step that stores the player's
 * choices, after which the header is drawn again from the store.
 */
#include "game/menus/PlayerProfile.h"

#include "game/menus/ProfilePictures.h"
#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"

#include <string>

RD_COMPONENT(PlayerProfile) {
    type.field("playerAvatar", &PlayerProfile::playerAvatar)
        .field("avatars", &PlayerProfile::avatars)
        .field("defaultAvatar", &PlayerProfile::defaultAvatar)
        .field("highlighters", &PlayerProfile::highlighters)
        .field("nameInputField", &PlayerProfile::nameInputField)
        .field("profileCanvas", &PlayerProfile::profileCanvas)
        .field("avatarSelected", &PlayerProfile::avatarSelected)
        .field("playerName", &PlayerProfile::playerName)
        .field("playerImage", &PlayerProfile::playerImage)
        .operation("OnPlayerProfileClick", &PlayerProfile::OnPlayerProfileClick)
        .operation("OnAvatarClick", &PlayerProfile::OnAvatarClick)
        .operation("OnSave", &PlayerProfile::OnSave)
        .operation("OnCloseProfile", &PlayerProfile::OnCloseProfile);
    type.check([](const PlayerProfile& p, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {
            {"playerAvatar", bool(p.playerAvatar)},     {"defaultAvatar", bool(p.defaultAvatar)},
            {"nameInputField", bool(p.nameInputField)}, {"profileCanvas", bool(p.profileCanvas)},
            {"playerName", bool(p.playerName)},         {"playerImage", bool(p.playerImage)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(rd::format("{} is not set", field));
        if (p.avatars.empty()) problems.push_back("avatars lists no pictures");
        // Marks and avatars are paired by position, as one index is used for both lists.
        if (p.highlighters.size() != p.avatars.size())
            problems.push_back(rd::format("highlighters has {} marks for {} avatars", p.highlighters.size(),
                                          p.avatars.size()));
        for (std::size_t i = 0; i < p.highlighters.size(); ++i)
            if (!p.highlighters[i])
                problems.push_back(rd::format("highlighters entry {} names no object", i));
    });
}

namespace {
rd::PreferenceStore& prefs() {
    return rd::PreferenceStore::current();
}
// Tells a profile the player has saved from the default values that start writes.
bool profileSaved() {
    return prefs().getInt("FirstTime") != 0;
}
} // namespace

void PlayerProfile::start() {
    if (profileSaved()) {
        showStoredProfile();
        return;
    }
    // Runs on each start until the first save, so the store holds a name and an avatar index even
    // if the panel is never opened.
    prefs().setString("name", ProfilePictures::kDefaultName);
    prefs().setInt("avatar", ProfilePictures::kNoAvatar);
    nameInputField->setText(ProfilePictures::kDefaultName);
    playerAvatar->setSprite(defaultAvatar);
    playerName->setText(ProfilePictures::kDefaultName);
    playerImage->setSprite(defaultAvatar);
}

void PlayerProfile::OnPlayerProfileClick() {
    profileCanvas->setActive(true);
    // With nothing saved yet, the panel keeps the name and picture that start gave it.
    if (!profileSaved()) return;
    nameInputField->setText(ProfilePictures::shownName());
    const int stored = prefs().getInt("avatar");
    markOnly(stored);
    playerAvatar->setSprite(pictureOf(stored));
    // Carries the stored choice over, so that saving without a new pick keeps it: with avatar 2
    // stored, changing only the name writes 2 again.
    avatarSelected = stored;
}

// A preview only: the choice waits in avatarSelected, and the header keeps its old picture until
// OnSave.
void PlayerProfile::OnAvatarClick(int no) {
    avatarSelected = no;
    markOnly(no);
    playerAvatar->setSprite(pictureOf(no));
}

void PlayerProfile::OnSave() {
    prefs().setInt("avatar", avatarSelected);
    const std::string& typed = nameInputField->text;
    // An empty field is stored as the default name.
    prefs().setString("name", typed.empty() ? std::string(ProfilePictures::kDefaultName) : typed);
    // From here on start and the panel read the stored profile in place of the defaults.
    prefs().setInt("FirstTime", 1);
    profileCanvas->setActive(false);
    // Comes after the writes, because it reads the store and not the panel.
    showStoredProfile();
}

void PlayerProfile::OnCloseProfile() {
    OnSave();
}

void PlayerProfile::showStoredProfile() {
    playerName->setText(ProfilePictures::shownName());
    playerImage->setSprite(pictureOf(prefs().getInt("avatar")));
}

// Every mark off, then the one of `index` on, if there is one.
void PlayerProfile::markOnly(int index) {
    for (const auto& mark : highlighters)
        if (mark) mark->setActive(false);
    // With 6 marks, 0 to 5 switch one on, while 99 leaves them all off.
    if (index >= 0 && index < static_cast<int>(highlighters.size()) && highlighters[index])
        highlighters[static_cast<std::size_t>(index)]->setActive(true);
}

// Returns a reference to a member of this component, so it must not be kept across a change to
// avatars.
const rd::Asset<rd::Sprite>& PlayerProfile::pictureOf(int index) const {
    const auto* picture = ProfilePictures::pictureAt(avatars, index);
    return picture ? *picture : defaultAvatar;
}
