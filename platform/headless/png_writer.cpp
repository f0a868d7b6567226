#include "platform/headless/png_writer.h"

#include <png.h>

#include <vector>

bool writePng(const std::string& path, const Framebuffer& screen) {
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
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, screen.pixels.data(), screen.width, colourMap.data()) != 0;
    png_image_free(&image);
    return written;
}
