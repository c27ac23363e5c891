// The input of a live target is a script. Its steps are parted by a separator, so that a byte which the fuzzer adds to
// one step leaves the others as they are. Any bytes make a valid step: one that is too short goes on with zeros.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "core/bytes.h"

inline constexpr uint8_t kStepSeparator = 0xF5;

class Step {
public:
    explicit Step(ByteSpan bytes) : in_(bytes) {}

    bool AtEnd() const { return in_.remaining() == 0; }
    uint8_t Byte() { return in_.U8(); }
    int16_t Short() {
        const int low = Byte();
        return static_cast<int16_t>(low | Byte() << 8);
    }
    ByteSpan Take(size_t most) { return in_.Take(std::min(most, in_.remaining())); }
    ByteSpan Rest() { return Take(in_.remaining()); }

    size_t Below(size_t count) { return (count > 256 ? static_cast<uint16_t>(Short()) : Byte()) % count; }
    const auto& OneOf(const auto& choices) { return choices[Below(std::size(choices))]; }

    // Mostly one of the numbers at which arithmetic goes wrong.
    float Float();

    // One of the texts, or a few bytes of the step's own.
    std::string Text(std::span<const std::string> texts);

private:
    ByteReader in_;
};

std::vector<Step> SplitScript(ByteSpan script);
Bytes JoinScript(const std::vector<Bytes>& steps);

// Numbers as a console line spells them, from the plain to the infinite.
std::vector<std::string> NumberWords();
