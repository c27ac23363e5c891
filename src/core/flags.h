// A set of bits, named by an enum class whose values are the masks.
#pragma once

#include <cstdint>
#include <initializer_list>

template <typename Bit>
class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(Bit bit) : bits_(static_cast<uint32_t>(bit)) {}
    constexpr Flags(std::initializer_list<Bit> bits) {
        for (const Bit bit : bits) set(bit);
    }

    // For words that come from a file, a packet or game logic.
    static constexpr Flags FromBits(uint32_t bits) { return static_cast<Bit>(bits); }
    constexpr uint32_t bits() const { return bits_; }

    // Whether any of these bits is set.
    constexpr bool has(Flags any) const { return (bits_ & any.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }

    constexpr void set(Flags which, bool on = true) { bits_ = on ? bits_ | which.bits_ : bits_ & ~which.bits_; }
    constexpr void clear(Flags which) { set(which, false); }

    friend constexpr Flags operator|(Flags a, Flags b) {
        a.set(b);
        return a;
    }
    constexpr bool operator==(const Flags&) const = default;

private:
    uint32_t bits_ = 0;
};
