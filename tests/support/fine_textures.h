// Maps with faces that span more texels than the kit ever gives one: it cuts them small enough for a lightmap block.
#pragma once

#include <bit>
#include <cstdint>

#include "kit/bytes.h"

// Multiplies every texture axis of a compiled map, offsets included, so that each face spans `factor` times as many
// texels. Only for a map without light data, whose faces have no samples that would then be too few.
inline kit::Bytes WithFinerTextures(kit::Bytes bsp, float factor) {
    constexpr size_t kTexinfoLumpEntry = 4 + 6 * 8;
    constexpr size_t kTexinfoSize = 40;
    constexpr size_t kAxisFloats = 8;
    const auto word_at = [&](size_t position) {
        uint32_t word = 0;
        for (int i = 3; i >= 0; --i) word = word << 8 | bsp.at(position + i);
        return word;
    };
    const size_t first = word_at(kTexinfoLumpEntry);
    const size_t records = word_at(kTexinfoLumpEntry + 4) / kTexinfoSize;
    for (size_t position = first; position < first + records * kTexinfoSize; position += kTexinfoSize) {
        for (size_t place = position; place < position + kAxisFloats * 4; place += 4) {
            const uint32_t scaled = std::bit_cast<uint32_t>(std::bit_cast<float>(word_at(place)) * factor);
            for (int i = 0; i < 4; ++i) bsp.at(place + i) = static_cast<uint8_t>(scaled >> (8 * i));
        }
    }
    return bsp;
}
