// The window's changed rows: drawing only them over the picture last shown
// gives the picture drawn whole; needs no display.
#ifdef KESTRAVAL_WINDOW

#include "platform/window/changed_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "tests/blank_picture.h"

namespace {

void setPixel(Framebuffer& screen, int x, int y, std::uint8_t index) {
    screen.pixels[static_cast<std::size_t>(y * screen.width + x)] = index;
}

std::set<int> flagged(const std::vector<bool>& rows) {
    std::set<int> set;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y]) set.insert(static_cast<int>(y));
    }
    return set;
}

std::set<int> allOf(int height) {
    std::set<int> set;
    for (int y = 0; y < height; ++y) set.insert(y);
    return set;
}

// A 16 x 10 picture with index 3 in rows 2 and 7, index 9 in row 4, the
// rest 0; each case changes it and names the rows that differ then.
TEST(ShownPicture, FindsTheRowsOfChangedPixelsAndColours) {
    struct Case {
        const char* what;
        void (*change)(Framebuffer&, Colours&);
        std::set<int> rows;
    };
    const Case cases[] = {
        {"nothing", [](Framebuffer&, Colours&) {}, {}},
        {"one pixel", [](Framebuffer& s, Colours&) { setPixel(s, 15, 5, 1); }, {5}},
        {"a pixel set as it was", [](Framebuffer& s, Colours&) { setPixel(s, 0, 4, 9); }, {}},
        {"pixels in the first and last rows",
         [](Framebuffer& s, Colours&) {
             setPixel(s, 0, 0, 7);
             setPixel(s, 3, 9, 7);
         },
         {0, 9}},
        {"a colour in use", [](Framebuffer&, Colours& c) { c[3] ^= 0x000100; }, {2, 7}},
        {"two colours in use", [](Framebuffer&, Colours& c) { c[3] = c[9] = 0xff102030; }, {2, 4, 7}},
        {"a colour nobody uses", [](Framebuffer&, Colours& c) { c[200] = 0xffffffff; }, {}},
        {"the background colour", [](Framebuffer&, Colours& c) { c[0] = 0xff000001; }, allOf(10)},
        {"the mode", [](Framebuffer& s, Colours&) { s.mode = ScreenMode::HiRes16; }, allOf(10)},
        {"the height", [](Framebuffer& s, Colours&) { s.height = 9; }, allOf(9)},
        {"the width", [](Framebuffer& s, Colours&) { s.width = 15; }, allOf(10)},
    };
    for (const Case& c : cases) {
        Framebuffer screen = blankPicture(ScreenMode::LowRes256, 16, 10);
        for (int x : {1, 2}) {
            setPixel(screen, x, 2, 3);
            setPixel(screen, x, 7, 3);
        }
        setPixel(screen, 0, 4, 9);
        Colours colours = argbPalette(screen.mode);
        ShownPicture shown;
        EXPECT_EQ(flagged(shown.changedRows(screen, colours)), allOf(10)) << c.what << ": the first picture";
        c.change(screen, colours);
        EXPECT_EQ(flagged(shown.changedRows(screen, colours)), c.rows) << c.what;
        EXPECT_EQ(flagged(shown.changedRows(screen, colours)), std::set<int>{}) << c.what << ": shown again";
        shown.forget();
        EXPECT_EQ(flagged(shown.changedRows(screen, colours)), allOf(screen.height)) << c.what << ": forgotten";
    }
}

struct Scaling {
    ScreenMode mode;
    int sourceWidth, sourceHeight, width, height;
    bool sharp;
    int borderX, borderY;  // around the picture in the output
};

std::ostream& operator<<(std::ostream& out, const Scaling& s) {
    return out << s.sourceWidth << "x" << s.sourceHeight << " to " << s.width << "x" << s.height
               << (s.sharp ? " sharp" : " nearest") << " in borders " << s.borderX << "," << s.borderY;
}

// The output with the picture drawn whole at the borders' offset; the
// borders keep a colour of their own.
class Output {
public:
    static constexpr std::uint32_t border = 0x12345678;

    explicit Output(const Scaling& s)
        : pitch(s.width + 2 * s.borderX + 3),
          offset(static_cast<std::size_t>(s.borderY * pitch + s.borderX)),
          pixels(static_cast<std::size_t>(pitch * (s.height + 2 * s.borderY)), border) {}

    std::uint32_t* picture() { return pixels.data() + offset; }
    const std::vector<std::uint32_t>& all() const { return pixels; }

    const int pitch;

private:
    std::size_t offset;
    std::vector<std::uint32_t> pixels;
};

// Rows of one colour in both pictures, some pixels and palette entries
// changed at random, runs of rows changed, and rounds with no change.
void changeAtRandom(Framebuffer& screen, Colours& colours, std::mt19937& random, int round) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int pixels = round % 4 == 3 ? 0 : 1 + below(6);
    for (int i = 0; i < pixels; ++i) {
        setPixel(screen, below(screen.width), below(screen.height), static_cast<std::uint8_t>(below(256)));
    }
    if (round % 3 == 1) colours[static_cast<std::size_t>(below(round % 2 == 0 ? 256 : 8))] = 0xff000000u | (random() & 0xffffff);
    if (round % 5 == 2) {
        const int from = below(screen.height), count = 1 + below(4);
        for (int y = from; y < std::min(from + count, screen.height); ++y) {
            for (int x = 0; x < screen.width; ++x) setPixel(screen, x, y, static_cast<std::uint8_t>(round));
        }
    }
}

TEST(ChangedRows, DrawingOnlyThemOverTheLastPictureGivesThePictureDrawnWhole) {
    const Scaling scalings[] = {
        {ScreenMode::LowRes256, 320, 200, 640, 400, false, 0, 40},   // whole multiples, borders above and below
        {ScreenMode::LowRes256, 320, 200, 640, 480, false, 0, 0},    // rows 2.4 times
        {ScreenMode::HiRes16, 640, 480, 1280, 960, false, 0, 32},    // scale 2 on 1280 x 1024
        {ScreenMode::HiRes16, 640, 480, 1440, 1080, true, 240, 0},   // sharp on 1920 x 1080
        {ScreenMode::LowRes256, 320, 200, 1440, 1080, true, 240, 0},
        {ScreenMode::LowRes256, 320, 200, 1000, 750, true, 12, 9},   // no whole scale at all
        {ScreenMode::HiRes16, 640, 480, 641, 481, true, 1, 1},       // just over 1, every row blended
        {ScreenMode::HiRes16, 640, 480, 613, 459, false, 5, 3},      // shrunk
        {ScreenMode::LowRes256, 320, 200, 977, 733, false, 2, 7},
    };
    for (const Scaling& s : scalings) {
        std::mt19937 random(12345);
        Framebuffer screen = blankPicture(s.mode, s.sourceWidth, s.sourceHeight);
        for (int y = 0; y < s.sourceHeight; ++y) {
            for (int x = 0; x < s.sourceWidth; ++x) setPixel(screen, x, y, static_cast<std::uint8_t>(random() % 6 * (y % 7 != 0)));
        }
        Colours colours = argbPalette(s.mode);
        const PictureScaler scaler(s.sourceWidth, s.sourceHeight, s.width, s.height, s.sharp);
        ShownPicture shown;
        Output updated(s);
        scaleRowSpans(scaler, screen, colours, changedOutputRows(scaler, shown.changedRows(screen, colours)),
                      updated.picture(), updated.pitch);
        for (int round = 0; round < 12; ++round) {
            changeAtRandom(screen, colours, random, round);
            const std::vector<bool> changed = shown.changedRows(screen, colours);
            const std::vector<RowSpan> spans = changedOutputRows(scaler, changed);
            scaleRowSpans(scaler, screen, colours, spans, updated.picture(), updated.pitch);
            Output whole(s);
            scaleRowSpans(scaler, screen, colours, allOutputRows(scaler), whole.picture(), whole.pitch);
            ASSERT_TRUE(updated.all() == whole.all()) << s << ", round " << round;
            // Rows drawn again only where their source rows changed: each
            // source row shows in at most its share of the output and one
            // blended row either side.
            int drawn = 0;
            for (const RowSpan& span : spans) drawn += span.last - span.first;
            const int share = (s.height + s.sourceHeight - 1) / s.sourceHeight + 2;
            EXPECT_LE(drawn, share * static_cast<int>(flagged(changed).size())) << s << ", round " << round;
        }
    }
}

}  // namespace

#endif
