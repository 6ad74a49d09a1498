#pragma once

#include <string>

namespace rd {

// The absolute path ("/Canvas/Panel") that a reference written in scene data means, seen from
// the object at `ownerPlace`: absolute paths stay, "./X" and "../X" steps apply to the owner.
std::string absoluteScenePath(const std::string& ownerPlace, const std::string& path);

} // namespace rd
