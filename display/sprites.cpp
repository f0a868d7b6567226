// The craft sprites of the close-up viewscreen: the docked ship, or the
// command module beside the lander once they fly apart. Each shape is a
// turtle macro filled white inside its grey outline.
#include <string_view>

#include "display/services.h"
#include "display/viewscreens.h"

namespace {
constexpr std::string_view shipOutlineMacro = "c0 u5 c7 f5 d15 f5 l8 h2 g2 l8 e5 u15 e5";
constexpr std::string_view shipFlameMacro = "c15 d19 c4 f2 g2 h2 e2 c12 d1 f g h e";
constexpr std::string_view comModOutlineMacro = "ta90 c7 r5 d15 f5 l8 h2 g2 l8 e5 u15 r5";
constexpr std::string_view landerOutlineMacro = "c0 u3 c7 f5 d2 l10 u2 e5";
constexpr std::string_view landerFlameMacro = "c15 d5 c4 f2 g2 h2 e2 c12 d1 f g h e";

// The box cleared under the sprite, 35 x 35 about the centre.
constexpr int spriteHalfBox = 17;

// Each macro runs behind turnPrefix(heading); as every one starts with a
// letter, that is the prefix's turn and then the macro.
void drawTurned(std::int16_t heading, std::string_view macro) {
    drawTurnedMacro(static_cast<std::int16_t>(heading - 90), macro);
}

void drawDockedShip(std::int16_t heading, std::int16_t engineOn) {
    setPixel(spriteCentreX, spriteCentreY, viewColour::spriteOutline);
    drawTurned(heading, shipOutlineMacro);
    floodFill(spriteCentreX, spriteCentreY, viewColour::spriteBody, viewColour::spriteOutline);
    if (engineOn == 1) drawTurned(heading, shipFlameMacro);
}

// The command module lies at its true offset from the lander, always with
// its docking face to the left; it never shows a flame on its own.
void drawSeparatedCraft(std::int16_t heading, std::int16_t engineOn) {
    const double px = (game.comMod.x - game.lander.x) * closeUpScale + spriteCentreX;
    const double py = (game.comMod.y - game.lander.y) * closeUpScale + spriteCentreY;
    setPixel(px, py, viewColour::spriteOutline);
    drawMacro(comModOutlineMacro);
    floodFill(px + 5, py, viewColour::spriteBody, viewColour::spriteOutline);

    setPixel(spriteCentreX, spriteCentreY, viewColour::spriteOutline);
    drawTurned(heading, landerOutlineMacro);
    floodFill(spriteCentreX, spriteCentreY, viewColour::spriteBody, viewColour::spriteOutline);
    if (engineOn == 1) drawTurned(heading, landerFlameMacro);
}
}  // namespace

std::string turnPrefix(std::int16_t heading) {
    return "ta" + integerText(static_cast<std::int16_t>(heading - 90));
}

void drawCraftSprite(std::int16_t heading, std::int16_t engineOn) {
    fillBox(spriteCentreX - spriteHalfBox, spriteCentreY - spriteHalfBox, spriteCentreX + spriteHalfBox,
            spriteCentreY + spriteHalfBox, viewColour::background);
    if (game.separationStage != SeparationStage::Separated)
        drawDockedShip(heading, engineOn);
    else
        drawSeparatedCraft(heading, engineOn);
}
