// The texture manager. Textures are numbered consecutively from 1 in the order they are made, and are never freed;
// 0 means none.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "video/color.h"

struct TextureOptions {
    bool mipmap = false;
    bool alpha = false;
};

// The texture of these pixels: width x height palette indices (one byte a pixel) or RGBA (four), top row first. The
// same identifier with the same pixels gives the same number again. A picture without pixels gives 0.
int GL_LoadTexture(std::string_view identifier, int width, int height, std::span<const std::uint8_t> data,
                   TextureOptions options, int bytes_per_pixel);
int GL_LoadTexture(std::string_view identifier, int width, int height, std::span<const Color> pixels,
                   TextureOptions options);

// The first of a run of numbers, for textures whose owner fills them through the two functions below.
int GL_ReserveTextures(int count);

// Replaces a reserved texture, with linear filters and no mipmaps. Both sizes must be powers of two.
void GL_UploadTexture(int texture, int width, int height, std::span<const Color> pixels, bool alpha);

// Replaces whole rows of it, from `top` down.
void GL_UpdateTextureRows(int texture, int width, int top, std::span<const Color> rows);

// Whether a number, which may come from outside, is that of a texture.
bool GL_IsTexture(int texture);

// The longest side a texture may have: the power of two that "gl_max_size" allows, and at most 1024.
int GL_MaxTextureSize();

// Registers "gl_max_size" and the filter commands.
void GL_InitTextures();
