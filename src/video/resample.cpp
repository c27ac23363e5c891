// Picture scaling in 16.16 fixed point.
#include "video/resample.h"

#include <algorithm>

namespace {

// Scales a picture by working out, for each output column and row, which two source pixels it lies
// between and how far along, then blending across into two row buffers and down between them. The
// column samples are computed once and shared by all rows. Halving for mipmaps is separate: it
// averages blocks of four pixels in place.
constexpr int kFractionBits = 16;

// Where an output pixel falls in the source: between two pixels, of which the second is the first again at the edge.
struct Sample {
    std::size_t first;
    std::size_t second;
    int fraction;
};

// The step is rounded down before it is multiplied, so a position stays inside the source. From 3
// pixels to 4 the step is 196608 / 4 = 49152; index 3 gives 147456, which is first 2, second held
// at 2, fraction 16384.
Sample SampleAt(int index, int in_size, int out_size) {
    const std::int64_t position = index * ((std::int64_t{in_size} << kFractionBits) / out_size);
    const std::size_t first = position >> kFractionBits;
    return {first, std::min<std::size_t>(first + 1, in_size - 1), static_cast<int>(position & 0xFFFF)};
}

Color Mix(Color from, Color to, int fraction) {
    const auto mix = [=](int a, int b) { return static_cast<std::uint8_t>(a + ((b - a) * fraction >> kFractionBits)); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

void GL_ResampleRow(const Color* in, std::span<const Sample> columns, Color* out) {
    for (const Sample& column : columns) *out++ = Mix(in[column.first], in[column.second], column.fraction);
}

Color Average(Color a, Color b, Color c, Color d) {
    const auto quarter = [](int sum) { return static_cast<std::uint8_t>(sum >> 2); };
    return {quarter(a.r + b.r + c.r + d.r), quarter(a.g + b.g + c.g + d.g), quarter(a.b + b.b + c.b + d.b),
            quarter(a.a + b.a + c.a + d.a)};
}

}  // namespace

std::vector<Color> GL_ResampleTexture(std::span<const Color> in, int in_width, int in_height, int out_width,
                                      int out_height) {
    std::vector<Sample> columns(out_width);
    for (int x = 0; x < out_width; ++x) columns[x] = SampleAt(x, in_width, out_width);

    std::vector<Color> out;
    out.reserve(columns.size() * out_height);
    std::vector<Color> upper(out_width);
    std::vector<Color> lower(out_width);
    Sample held = {SIZE_MAX, SIZE_MAX, 0};
    for (int y = 0; y < out_height; ++y) {
        const Sample row = SampleAt(y, in_height, out_height);
        // SIZE_MAX matches no row, so the first pass fills both buffers. After that the old lower
        // row is reused as the upper one if it is the row needed, as when scaling up.
        if (row.first != held.first) {
            upper.swap(lower);
            if (row.first != held.second) GL_ResampleRow(&in[row.first * in_width], columns, upper.data());
            GL_ResampleRow(&in[row.second * in_width], columns, lower.data());
            held = row;
        }
        for (int x = 0; x < out_width; ++x) out.push_back(Mix(upper[x], lower[x], row.fraction));
    }
    return out;
}

void GL_MipMap(std::span<Color> pixels, int width, int height) {
    const int right = width > 1 ? 1 : 0;
    const int below = height > 1 ? width : 0;
    // Writing never overtakes reading, because each block is read before its one pixel is stored.
    Color* out = pixels.data();
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const Color* in = &pixels[y * width + x];
            *out++ = Average(in[0], in[right], in[below], in[below + right]);
        }
    }
}
