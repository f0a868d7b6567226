/*
 * Encodes the screen in memory through libpng's simplified write API: the palette of the screen's
 * mode becomes the colour map, and the pixels go in as they are, as indices into it.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <vector>

std::string pngOfScreen(const Framebuffer& screen) {
    const int colours = paletteSize(screen.mode);
    std::vector<png_byte> colourMap;
    for (int i = 0; i < colours; ++i) {
        const Rgb& c = palette(screen.mode)[static_cast<std::size_t>(i)];
        colourMap.insert(colourMap.end(), {c.r, c.g, c.b});
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(screen.width);
    image.height = static_cast<png_uint_32>(screen.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours);
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    std::string bytes;
    for (int pass = 0; pass < 2; ++pass) {
        if (png_image_write_to_memory(&image, pass == 0 ? nullptr : bytes.data(), &size, 0, screen.pixels.data(),
                                      screen.width, colourMap.data()) == 0) {
            png_image_free(&image);
            return {};
        }
        // After the first pass this makes room for the picture; after the second it sets the
        // length to what libpng reports as written.
        bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}
