#pragma once

#include "platform/core/Asset.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

// What the profile's screens share: the name a profile shows, and the avatar picture of a stored
// index.
namespace ProfilePictures {

// The name given to a player who has not typed one.
inline constexpr const char* kDefaultName = "Player3245";
// The stored avatar of a profile that has not chosen one yet.
inline constexpr int kNoAvatar = 99;

// The stored name, or the default name when the stored one is empty: a profile accepted on the
// consent screen before it was ever saved has an empty name, and a header never shows nothing.
std::string shownName();

// The picture at `index` of `pictures`, or nothing for an index outside the list (99, or a store
// written by hand).
const rd::Asset<rd::Sprite>* pictureAt(const std::vector<rd::Asset<rd::Sprite>>& pictures, int index);

} // namespace ProfilePictures
