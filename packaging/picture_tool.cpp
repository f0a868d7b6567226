// Cuts a rectangle out of one of the game's palette PNGs and scales it up by
// a whole factor, pixel for pixel (nearest neighbour), keeping the palette:
// the README's pictures and the desktop icon are made this way from the
// screens the headless host writes.
//
//   kestraval_picture IN OUT [--crop X Y W H] [--scale N] [--clear INDEX]
//
// --scale is 1 to 16; --clear makes one palette colour fully transparent
// (the icon's black sky).
#include <png.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> indices;   // one palette index a pixel, row-major
    std::vector<png_byte> colourMap;  // RGBA, four bytes a colour
    int colours = 0;
};

// Enough for a 256-pixel icon from a 32-pixel square.
constexpr int maxScale = 16;

struct Request {
    std::string in, out;
    int x = 0, y = 0, width = -1, height = -1;
    int scale = 1;
    std::optional<int> clear;
};

std::optional<Picture> readPicture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.indices.resize(PNG_IMAGE_SIZE(image));
    picture.colourMap.resize(PNG_IMAGE_COLORMAP_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, picture.indices.data(), 0, picture.colourMap.data());
    picture.colours = static_cast<int>(image.colormap_entries);
    png_image_free(&image);
    if (!read) return std::nullopt;
    return picture;
}

bool writePicture(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(picture.colours);
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.indices.data(), picture.width,
                                                 picture.colourMap.data()) != 0;
    png_image_free(&image);
    return written;
}

Picture cropAndScale(const Picture& source, const Request& request) {
    Picture result;
    result.width = request.width * request.scale;
    result.height = request.height * request.scale;
    result.colourMap = source.colourMap;
    result.colours = source.colours;
    result.indices.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x) {
            const int sx = request.x + x / request.scale, sy = request.y + y / request.scale;
            result.indices[static_cast<std::size_t>(y * result.width + x)] =
                source.indices[static_cast<std::size_t>(sy * source.width + sx)];
        }
    if (request.clear && *request.clear < result.colours)
        result.colourMap[static_cast<std::size_t>(*request.clear) * 4 + 3] = 0;
    return result;
}

bool readNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Reads the numbers that follow an option; false if any is missing or not a number.
bool readNumbers(const std::vector<std::string_view>& args, std::size_t& i, std::vector<int*> values) {
    for (int* value : values)
        if (++i >= args.size() || !readNumber(args[i], *value)) return false;
    return true;
}

std::optional<Request> parseRequest(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() < 2) return std::nullopt;
    Request request;
    request.in = args[0];
    request.out = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string_view option = args[i];
        int clear = 0;
        bool ok = false;
        if (option == "--crop") {
            ok = readNumbers(args, i, {&request.x, &request.y, &request.width, &request.height});
        } else if (option == "--scale") {
            ok = readNumbers(args, i, {&request.scale}) && request.scale >= 1 && request.scale <= maxScale;
        } else if (option == "--clear") {
            ok = readNumbers(args, i, {&clear}) && clear >= 0;
            request.clear = clear;
        }
        if (!ok) return std::nullopt;
    }
    return request;
}

// The whole picture when no rectangle was asked for; false when the
// rectangle does not lie inside it.
bool fitRectangle(Request& request, const Picture& picture) {
    if (request.width < 0) {
        request.width = picture.width - request.x;
        request.height = picture.height - request.y;
    }
    return request.x >= 0 && request.y >= 0 && request.x < picture.width && request.y < picture.height &&
           request.width > 0 && request.height > 0 && request.width <= picture.width - request.x &&
           request.height <= picture.height - request.y;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Request> request = parseRequest(argc, argv);
    if (!request) {
        std::fputs("usage: kestraval_picture IN OUT [--crop X Y W H] [--scale N] [--clear INDEX]\n", stderr);
        return 2;
    }
    const std::optional<Picture> picture = readPicture(request->in);
    if (!picture) {
        std::fprintf(stderr, "kestraval_picture: cannot read %s\n", request->in.c_str());
        return 1;
    }
    if (!fitRectangle(*request, *picture)) {
        std::fprintf(stderr, "kestraval_picture: the rectangle lies outside %s\n", request->in.c_str());
        return 2;
    }
    if (!writePicture(request->out, cropAndScale(*picture, *request))) {
        std::fprintf(stderr, "kestraval_picture: cannot write %s\n", request->out.c_str());
        return 1;
    }
    return 0;
}
