// WAD files: the one WAD2 of 2D pictures, and the WAD3 texture collections that maps name.
#pragma once

#include <optional>
#include <string_view>

#include "core/bytes.h"

// Palette indices, row by row, inside the data they were found in.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    ByteSpan pixels;
};

// Four bytes a pixel, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    Bytes pixels;
};

// A picture lump or an LMP file; none when its size is negative or the pixels are cut short.
std::optional<IndexedPicture> W_ParsePicture(ByteSpan data);

// A missing or damaged file is fatal, and so is asking for a lump that it lacks.
void W_LoadWadFile(std::string_view name);
ByteSpan W_GetLumpData(std::string_view name);

// Adds a WAD3 file's textures; of two with one name the newer holds. Trouble is a console line.
void W_LoadTextureWadFile(std::string_view name, bool complain);
std::optional<RgbaImage> W_GetTexture(std::string_view name);

// `lump` begins with a texture header and may run on past the texture's palette. None when it is damaged.
std::optional<RgbaImage> W_Wad3TextureToRGBA(ByteSpan lump);
