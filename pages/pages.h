// The pages outside the flight and the questions inside it.
#pragma once

void showTitleScreen();
void showHelpPages();
[[noreturn]] void showCreditsScreen();

// Asks the restart (kind 0) or end-game (any other kind) question and sets
// `confirmed` to 1 when the answer is "y" or "Y".
void confirmPrompt(double kind, double& confirmed);
