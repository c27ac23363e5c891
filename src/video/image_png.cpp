// PNG files, through the PNG library.
//
// The library reports an error by a long jump. So the functions that set the jump's target hold nothing that has a
// destructor, and their callers own whatever must be released.
#include <png.h>

#include <algorithm>
#include <string>

#include "core/bytes.h"
#include "core/console.h"
#include "core/guards.h"
#include "video/image.h"

namespace {

// The library's own handlers would write to standard error.
[[noreturn]] void Fail(png_structp codec, png_const_charp) { png_longjmp(codec, 1); }
// Warnings are dropped and the library carries on; errors go to Fail and end the call.
void Ignore(png_structp, png_const_charp) {}

// Called back by the library, which expects exactly count bytes. On a short file png_error jumps
// to the last setjmp, so the copy below runs only with the full amount in hand.
void ServeBytes(png_structp codec, png_bytep into, size_t count) {
    ByteReader& in = *static_cast<ByteReader*>(png_get_io_ptr(codec));
    const ByteSpan data = in.Take(static_cast<int64_t>(count));
    if (!in.ok()) png_error(codec, "the file ends early");
    std::copy(data.begin(), data.end(), into);
}

// The library hands over the encoded file in pieces of its own choosing, so each is added at the
// end. The vector belongs to Image_EncodePNG and is released there even after a jump.
void CollectBytes(png_structp codec, png_bytep data, size_t count) {
    Bytes& file = *static_cast<Bytes*>(png_get_io_ptr(codec));
    file.insert(file.end(), data, data + count);
}

// Stops before the pixels, so that the caller can check depth and size first. The reader stays
// registered with the codec and must outlive ReadRows too, which reads on from the same place.
bool ReadHeader(png_structp codec, png_infop info, ByteReader& in) {
    if (setjmp(png_jmpbuf(codec))) return false;
    png_set_read_fn(codec, &in, ServeBytes);
    png_read_info(codec, info);
    return true;
}

bool ReadRows(png_structp codec, png_infop info, Image& image) {
    // A jump target dies with the function that set it, so the one from ReadHeader cannot serve
    // here.
    if (setjmp(png_jmpbuf(codec))) return false;
    // These three steps bring grey, palette and true colour files to four bytes a pixel; 255 makes
    // a picture without alpha opaque.
    png_set_expand(codec);
    png_set_gray_to_rgb(codec);
    png_set_filler(codec, 255, PNG_FILLER_AFTER);
    // An interlaced file takes several passes, and each must be given the same rows again, because
    // a pass fills in only some of the pixels.
    const int passes = png_set_interlace_handling(codec);
    png_read_update_info(codec, info);
    // The row size, valid after the update above, must match a row of the image, or png_read_row
    // would write past it.
    if (png_get_rowbytes(codec, info) != image.width * sizeof(Color)) return false;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < image.height; ++y) png_read_row(codec, &image.at(0, y).r, nullptr);
    }
    png_read_end(codec, nullptr);
    return true;
}

bool Write(png_structp codec, png_infop info, const Image& image, Bytes& file) {
    if (setjmp(png_jmpbuf(codec))) return false;
    // The flush does nothing but must be given: without one the library would use its default,
    // which takes the pointer to the vector for a FILE.
    png_set_write_fn(codec, &file, CollectBytes, [](png_structp) {});
    png_set_IHDR(codec, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(codec, info);
    // Here the filler works the other way: the fourth byte of each Color is skipped, so alpha is
    // not stored.
    png_set_filler(codec, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height; ++y) png_write_row(codec, &image.pixels[static_cast<size_t>(y) * image.width].r);
    png_write_end(codec, nullptr);
    return true;
}

}  // namespace

std::optional<Image> Image_LoadPNG(ByteSpan file, std::string_view name) {
    png_structp codec = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png_create_info_struct(codec);
    const ScopeExit release([&] { png_destroy_read_struct(&codec, &info, nullptr); });
    ByteReader in(file);
    if (!info || !ReadHeader(codec, info, in)) return std::nullopt;
    // Depth is counted per channel, or per index in a palette file, so 16-bit as well as 1, 2 and
    // 4-bit files stop here.
    if (png_get_bit_depth(codec, info) != 8) {
        Con_Printf("Bad png color depth: %s\n", std::string(name).c_str());
        return std::nullopt;
    }

    std::optional<Image> image = Image_Create(png_get_image_width(codec, info), png_get_image_height(codec, info));
    if (!image || !ReadRows(codec, info, *image)) return std::nullopt;
    return image;
}

Bytes Image_EncodePNG(const Image& image) {
    png_structp codec = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png_create_info_struct(codec);
    const ScopeExit release([&] { png_destroy_write_struct(&codec, &info); });
    Bytes file;
    if (!info || !Write(codec, info, image, file)) return {};
    return file;
}
