/*
 * Turns a reference path into an absolute one by text alone, without looking whether an object
 * exists there.
 */
#include "platform/scene/ScenePath.h"

#include <sstream>
#include <vector>

namespace rd {

std::string absoluteScenePath(const std::string& ownerPlace, const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::vector<std::string> parts;
    std::stringstream owner(ownerPlace);
    for (std::string p; std::getline(owner, p, '/');)
        if (!p.empty()) parts.push_back(p);
    std::stringstream relative(path);
    for (std::string p; std::getline(relative, p, '/');) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            // A step above the root is ignored: seen from "/A", "../../B" gives "/B".
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(p);
        }
    }
    std::string out;
    for (const auto& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

} // namespace rd
