// The game's own screen saved as a picture in the player's pictures folder,
// under a name of its own: kestraval-YYYYMMDD-HHMMSS.png, with -2, -3, ...
// added when that one exists. An existing picture is never overwritten.
#pragma once

#include <ctime>
#include <string>

#include "display/framebuffer.h"

struct ScreenshotResult {
    bool saved = false;
    std::string path;  // where it went, when saved
    std::string why;   // why not, when not
};

// The name for a picture taken at local time `when`, the `n`th of that
// second (1 for the first).
std::string screenshotName(const std::tm& when, int n);

// Saves the screen (640 x 480 or 320 x 200, in its mode's palette) into
// `folder`, which is made when missing.
ScreenshotResult saveScreenshot(const Framebuffer& screen, const std::string& folder, std::time_t now);
