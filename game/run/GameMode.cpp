#include "game/run/GameMode.h"

bool isEndlessMode(int mode) {
    return mode > 1;
}
bool isLevelBasedMode(int mode) {
    return mode < 2;
}
