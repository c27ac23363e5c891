/*
 * Computes the checksum a byte at a time from a table built at compile time, where each entry is
 * one byte carried through eight shifts. An empty block gives 0xffff.
 */
#include "core/crc.h"

#include <array>

namespace {

constexpr uint16_t kPolynomial = 0x1021;

constexpr auto kTable = [] {
    std::array<uint16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        auto crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc << 1 ^ (crc & 0x8000 ? kPolynomial : 0));
        table[byte] = crc;
    }
    return table;
}();

}  // namespace

uint16_t CRC_OfBlock(ByteSpan block) {
    uint16_t crc = 0xffff;
    for (const uint8_t byte : block) crc = static_cast<uint16_t>(crc << 8 ^ kTable[crc >> 8 ^ byte]);
    return crc;
}
