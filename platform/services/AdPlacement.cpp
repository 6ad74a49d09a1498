/*
 * Checks a placement name against the `all` array by exact, case-sensitive comparison.
 */
#include "platform/services/AdPlacement.h"

#include <algorithm>

namespace rd {

bool AdPlacement::isKnown(std::string_view placement) {
    return std::find(all.begin(), all.end(), placement) != all.end();
}

} // namespace rd
