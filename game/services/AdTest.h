#pragma once

#include "platform/core/Component.h"

// Marks the ad test bench's scene; it has no fields and does nothing.
class AdTest : public rd::Component {};
