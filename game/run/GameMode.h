#pragma once

// The game mode kept under "CurrentMode": 0 career, 1 racing, 2 endless. Readers test it in
// fixed shapes: greater than 1 is endless, 0 is career, 1 is racing, not 0 is racing or endless.
constexpr int kCareerMode = 0;
constexpr int kRacingMode = 1;
constexpr int kEndlessMode = 2;

// The stored mode, read one way by the whole game. The store is a file on the player's disk and
// may hold anything: a value outside 0 to 2 plays as career, with one error line for it.
int storedGameMode();

bool isEndlessMode(int mode);    // mode > 1
bool isLevelBasedMode(int mode); // mode < 2
