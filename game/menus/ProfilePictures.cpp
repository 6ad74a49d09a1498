/*
 * Reads the stored name and looks up pictures by index, with a fallback for each.
 */
#include "game/menus/ProfilePictures.h"

#include "platform/prefs/PreferenceStore.h"

namespace ProfilePictures {

std::string shownName() {
    std::string name = rd::PreferenceStore::current().getString("name");
    return name.empty() ? kDefaultName : name;
}

const rd::Asset<rd::Sprite>* pictureAt(const std::vector<rd::Asset<rd::Sprite>>& pictures, int index) {
    // With 6 pictures, 5 is the last valid index; 6 and -1 give null.
    if (index < 0 || index >= static_cast<int>(pictures.size())) return nullptr;
    return &pictures[static_cast<std::size_t>(index)];
}

} // namespace ProfilePictures
