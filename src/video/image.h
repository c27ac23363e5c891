// External pictures: how they are found, read and written, and the picture in the window.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "video/color.h"

struct cvar_t;

// Top row first, and never empty when it comes from a reader.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Four bytes a pixel: red, green, blue, alpha.
    std::span<const std::uint8_t> bytes() const;
    bool HasAlpha() const;
    void FlipRows();
};

// No reader accepts a longer side.
inline constexpr int kMaxImageSide = 8192;

// Opaque black; none when a side is below 1 or above kMaxImageSide.
std::optional<Image> Image_Create(std::int64_t width, std::int64_t height);

// The renderer registers it.
extern cvar_t gl_themefolder;

// Names the map whose own folder is searched first. Called before a map is loaded, by server and client alike.
void Image_SetMapName(std::string_view name);

// Finds a picture by its logical name, whatever its extension: in the map's folder and the theme folder, under each
// name variant, as TGA, JPG, PCX or PNG.
std::optional<Image> loadimage(std::string_view path, bool complain);

struct ImageOptions {
    bool complain = false;
    bool mipmap = false;
};

// The texture of what loadimage finds, or 0.
int GL_LoadImageTexture(std::string_view path, ImageOptions options = {});

// The readers. The name is for their messages.
std::optional<Image> LoadTGA(std::span<const std::uint8_t> file, std::string_view name);
std::optional<Image> Image_LoadPCX(std::span<const std::uint8_t> file, std::string_view name);
std::optional<Image> Image_LoadJPG(std::span<const std::uint8_t> file, std::string_view name);
std::optional<Image> Image_LoadPNG(std::span<const std::uint8_t> file, std::string_view name);

// The writers give the bytes of a 24-bit file, or none when the picture cannot be encoded.
std::vector<std::uint8_t> Image_EncodeTGA(const Image& image);
std::vector<std::uint8_t> Image_EncodeJPG(const Image& image);
std::vector<std::uint8_t> Image_EncodePNG(const Image& image);

// The whole window as drawn so far, opaque. A presented frame is gone, so read it before VID_EndFrame.
Image GL_ReadScreen();
