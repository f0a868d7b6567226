// The picture written into a window's surface, row by row, through SDL's
// dummy video driver (no display): after each picture the surface holds
// that picture drawn whole, black round it.
#ifdef KESTRAVAL_WINDOW

#include "platform/sdl/window_surface.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <tuple>
#include <vector>

#include "tests/blank_picture.h"

namespace {

class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 700, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_TRUE(WindowSurface::writes(window)) << "the dummy driver's surface is in a format not written";
    }
    void TearDown() override {
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    SDL_Surface& surface() { return *SDL_GetWindowSurface(window); }

    // The surface as 0xRRGGBB, whatever its order of channels.
    std::vector<std::uint32_t> shown() {
        SDL_Surface& s = surface();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < s.h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s.pixels) + y * s.pitch);
            for (int x = 0; x < s.w; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(row[x], s.format, &r, &g, &b);
                pixels.push_back(std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b);
            }
        }
        return pixels;
    }

    // The picture drawn whole at the place the window gives it, black round it.
    std::vector<std::uint32_t> drawnWhole(const Framebuffer& screen, PresentationMode mode) {
        const int width = surface().w, height = surface().h;
        const PixelRect area = mode == PresentationMode::sharp
                                   ? presentationRect(width, height)
                                   : wholeScaleRect(screen.width, screen.height, width, height);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0xff000000u);
        const PictureScaler scaler(screen.width, screen.height, area.width, area.height,
                                   mode == PresentationMode::sharp);
        scaler.scaleRows(screen, argbPalette(screen.mode), 0, area.height,
                         pixels.data() + area.y * width + area.x, width);
        for (std::uint32_t& p : pixels) p &= 0xffffff;
        return pixels;
    }

    SDL_Window* window = nullptr;
};

void scatter(Framebuffer& screen, std::mt19937& random, int count) {
    for (int i = 0; i < count; ++i) {
        const auto x = random() % static_cast<unsigned>(screen.width), y = random() % static_cast<unsigned>(screen.height);
        screen.pixels[y * static_cast<unsigned>(screen.width) + x] = static_cast<std::uint8_t>(random() % 16);
    }
}

// Pictures of both screen modes in turn, each changed a little a few times;
// a mode change moves the whole-scale picture and must clear its old place.
TEST_F(DummyWindow, EachPictureShownWholeAfterChangesAndModeChanges) {
    for (const PresentationMode mode : {PresentationMode::whole, PresentationMode::sharp}) {
        WindowSurface drawing(window, mode, false);
        std::mt19937 random(7);
        for (const auto& [screenMode, width, height] :
             {std::tuple{ScreenMode::HiRes16, 640, 480}, {ScreenMode::LowRes256, 320, 200},
              {ScreenMode::HiRes16, 640, 480}, {ScreenMode::LowRes256, 320, 200}}) {
            Framebuffer screen = blankPicture(screenMode, width, height);
            scatter(screen, random, 5000);
            for (int step = 0; step < 4; ++step) {
                ASSERT_TRUE(drawing.present(screen));
                ASSERT_TRUE(shown() == drawnWhole(screen, mode))
                    << (mode == PresentationMode::sharp ? "sharp " : "whole ") << width << "x" << height << " step "
                    << step;
                scatter(screen, random, 3);
            }
        }
    }
}

// A surface whose pixels were lost is drawn whole only when told; the
// switch that always draws whole needs no telling.
TEST_F(DummyWindow, ALostPictureIsDrawnWholeAgain) {
    struct Case {
        bool told, alwaysWhole, restored;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        WindowSurface drawing(window, PresentationMode::whole, c.alwaysWhole);
        std::mt19937 random(3);
        Framebuffer screen = blankPicture(ScreenMode::LowRes256, 320, 200);
        scatter(screen, random, 2000);
        ASSERT_TRUE(drawing.present(screen));
        SDL_FillRect(&surface(), nullptr, SDL_MapRGB(surface().format, 1, 2, 3));
        if (c.told) drawing.pictureLost();
        ASSERT_TRUE(drawing.present(screen));
        EXPECT_EQ(shown() == drawnWhole(screen, PresentationMode::whole), c.restored)
            << "told " << c.told << ", always whole " << c.alwaysWhole;
    }
}

}  // namespace

#endif
