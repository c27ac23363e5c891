// A program file written out number by number, so that the engine is not checked only against the kit's builder.
#pragma once

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "kit/bytes.h"

// Serializes a program image from public fields that a test can alter freely, as Build checks none
// of them. Build fills two writers side by side: one collects an offset and a count for each table
// while the other gathers the tables' bytes, and the two are joined at the end. Names are byte
// offsets into strings.
struct RawProgram {
    struct Function {
        int first_statement = 0, parm_start = 0, locals = 0, name = 0, parm_count = 0, parm_size = 0;
    };

    static constexpr int kMainName = 1, kApple = 6, kPear = 12, kOtherApple = 17;

    int version = 6;
    int definitions_crc = 5927;
    int field_words = 105;
    std::vector<std::array<int, 4>> statements = {{0, 0, 0, 0}};
    std::vector<std::array<int, 3>> global_defs, field_defs;  // Type, word and name.
    std::vector<Function> functions = {{}, {.first_statement = 1, .name = kMainName}};
    // The explicit length keeps the embedded zero bytes; without it the text would end at the
    // first one. The name constants are offsets into this text, so they must follow any change to
    // it.
    std::string strings{"\0Main\0apple\0pear\0apple\0", 23};
    std::vector<int32_t> globals = std::vector<int32_t>(120);

    kit::Bytes Build() const {
        kit::Writer header, tables;
        // The header is 15 four-byte words: version, checksum, six offset and count pairs, and
        // field_words, hence 60. Call this before writing a table's bytes, while tables.size() is
        // still its start.
        const auto table = [&](size_t count) { header.I32(60 + tables.size()).I32(count); };
        header.I32(version).I32(definitions_crc);
        table(statements.size());
        for (const auto& [op, a, b, c] : statements) tables.I16(op).I16(a).I16(b).I16(c);
        for (const auto& defs : {global_defs, field_defs}) {
            table(defs.size());
            for (const auto& [type, word, name] : defs) tables.I16(type).I16(word).I32(name);
        }
        table(functions.size());
        for (const Function& f : functions) {
            tables.I32(f.first_statement).I32(f.parm_start).I32(f.locals).I32(0).I32(f.name).I32(0).I32(f.parm_count);
            for (int parm = 0; parm < 8; ++parm) tables.U8(f.parm_size);
        }
        table(strings.size());
        tables.Text(strings);
        table(globals.size());
        for (const int32_t word : globals) tables.I32(word);
        return header.I32(field_words).Raw(tables.bytes()).bytes();
    }
};

// Gives the float's bit pattern, not its rounded value, for storing in globals: 1.0f becomes
// 0x3F800000.
constexpr int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }
