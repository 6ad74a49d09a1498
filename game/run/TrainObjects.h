#pragma once

#include "platform/core/Ref.h"

#include <vector>

namespace rd {
class GameObject;
}

// The scene objects that make up one train set, for the train change.
struct TrainObjects {
    std::vector<rd::Ref<rd::GameObject>> trainObjs;
};
