/*
 * Turns the screen into a PNG and stores it under a name made from the local time. The picture
 * first goes to a temporary name in the same folder, then numbered names are tried in turn until
 * one is free, so pictures taken within one second, or by two processes, do not replace each
 * other.
 */
#include "platform/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/png_writer.h"
#include "platform/local_calendar.h"
#include "platform/safe_file.h"
#include "platform/user_folders.h"

std::string screenshotName(const std::tm& when, int n) {
    char name[64];
    std::strftime(name, sizeof name, "kestraval-%Y%m%d-%H%M%S", &when);
    std::string text(name);
    // The first picture of a second has no number; the second ends in "-2.png".
    if (n > 1) text += "-" + std::to_string(n);
    return text + ".png";
}

// The picture is written whole under a temporary name and then named anew
// with the first free name: an existing picture is never replaced.
ScreenshotResult saveScreenshot(const Framebuffer& screen, const std::string& folder, std::time_t now) {
    ScreenshotResult result;
    if (!makeFolders(folder, result.why)) return result;
    const std::tm local = localCalendarTime(now);
    const std::string temporary = temporaryNameFor(folder + "/" + screenshotName(local, 1));
    const std::string png = pngOfScreen(screen);
    const FileProblem problem = png.empty() ? FileProblem("cannot make the picture") : writeWholeFile(temporary, png);
    if (problem) {
        result.why = *problem;
        std::remove(temporary.c_str());
        return result;
    }
    // Only a taken name leads to the next number, up to 999; another failure would likely repeat,
    // so it ends the search.
    for (int n = 1; n < 1000 && !result.saved; ++n) {
        const std::string path = folder + "/" + screenshotName(local, n);
        std::string why;
        const Naming naming = nameAnew(temporary, path, why);
        if (naming == Naming::Named) {
            result.saved = true;
            result.path = path;
        } else if (naming == Naming::Failed) {
            result.why = path + ": " + why;
            break;
        }
    }
    if (!result.saved && result.why.empty()) result.why = "too many pictures of this second in " + folder;
    // Once named, the temporary name is already gone and this does nothing; otherwise it clears
    // up.
    std::remove(temporary.c_str());
    return result;
}
