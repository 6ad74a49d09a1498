#pragma once

// The game mode kept under "CurrentMode". Readers test it in fixed shapes: greater than 1 is
// endless, 0 is career, 1 is racing, and not 0 is racing or endless.
enum class GameMode : int { Career = 0, Racing = 1, Endless = 2 };

bool isEndlessMode(int mode);    // mode > 1
bool isLevelBasedMode(int mode); // mode < 2
