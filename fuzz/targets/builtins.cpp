// Whatever game logic can do to a server, without the odds against a spoilt program getting that far. An input is a
// run of steps, each of which calls a builtin or sets a field or a global. Then the game goes on for a few frames.
#include "vm/builtins.h"

#include <limits>

#include "fuzz/engine.h"
#include "fuzz/target.h"
#include "kit/bytes.h"
#include "server/clients.h"
#include "server/world.h"
#include "tests/support/test_level.h"

namespace {

enum class Step : uint8_t { Call, SetField, SetGlobal, Link, Count };
enum class Value : uint8_t { Entity, Text, Number, Extreme, Vector, Function, Bits, Spelt, Count };

constexpr int kArguments = 6;
constexpr int kEntities = 8;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kExtremes[] = {kInfinity,
                               -kInfinity,
                               std::numeric_limits<float>::quiet_NaN(),
                               3e38f,
                               -3e38f,
                               1e-40f,
                               2147483648.0f,
                               -2147483648.0f,
                               65536,
                               4096,
                               512,
                               256,
                               0.5f,
                               0.01f};
constexpr const char* kTexts[] = {
    "",      "a.mdl",     "a.wav",     "*1",         "hall",   "progs/fx_lux.mdl", "player",
    "skill", "../escape", "notes.txt", "%s%n\\\"\n", "kill\n", "maps/hall.bsp"};

template <typename Enum>
Enum Choose(ByteReader& in) {
    return static_cast<Enum>(in.U8() % static_cast<int>(Enum::Count));
}

edict_t& ReadEntity(ByteReader& in) { return pr_edicts.records[in.U8() % kEntities % pr_edicts.count]; }

// One word, or the three of a vector.
std::vector<float> ReadValue(ByteReader& in) {
    const auto small = [&] { return static_cast<float>(in.I8()); };
    switch (Choose<Value>(in)) {
        case Value::Entity: return {PR_EntityToWord(ReadEntity(in))};
        case Value::Text: return {PR_StringToWord(PR_LevelString(kTexts[in.U8() % std::size(kTexts)]))};
        case Value::Number: return {small()};
        case Value::Extreme: return std::vector(3, kExtremes[in.U8() % std::size(kExtremes)]);
        case Value::Vector: return {small(), small(), small()};
        case Value::Function: return {BitsToWord(in.I8())};
        case Value::Spelt: return {PR_StringToWord(PR_LevelString(in.Name(in.U8() % 32)))};
        default: return {in.F32()};
    }
}

void Store(const std::vector<float>& value, float* words, int first, int count) {
    std::copy_n(value.begin(), std::min<size_t>(value.size(), count - first), words + first);
}

void CallBuiltin(ByteReader& in) {
    const int number = in.U16() % pr_numbuiltins;
    for (int i = 0; i < kArguments; ++i) Store(ReadValue(in), pr_globals.words, ParmWord(i), kFixedGlobalWords);
    PR_ExecuteProgram(func_t{-number});
}

// The machine lets no statement write to the world of a running game.
void SetField(ByteReader& in) {
    const edict_t& entity = ReadEntity(in);
    const int word = in.U8() % pr_edicts.field_words;
    const std::vector<float> value = ReadValue(in);
    if (!entity.is_world()) Store(value, entity.words, word, pr_edicts.field_words);
}

void RunStep(ByteReader& in) {
    switch (Choose<Step>(in)) {
        case Step::Call: return CallBuiltin(in);
        case Step::SetField: return SetField(in);
        case Step::Link: return SV_LinkEdict(ReadEntity(in), true);
        default:
            const int word = in.U8() % kFixedGlobalWords;
            return Store(ReadValue(in), pr_globals.words, word, kFixedGlobalWords);
    }
}

// An error ends a step and not the input, since most made-up calls are wrong.
void RunSteps(ByteSpan input) {
    pr_globals.set_self(pr_edicts.records[1]);
    for (ByteReader in(input); in.ok() && in.remaining() > 0 && sv.active;) Survives([&] { RunStep(in); });
}

bool Run(ByteSpan input) {
    ResetEngine();
    SpawnServer(kLevelName);
    for (int i = 0; i < 2; ++i) test_level::AddEntity({-48, 64.0f * i - 32, 25}, MoveType::Step, Solid::SlideBox);
    Survives([&] { PlayOnServer([&] { RunSteps(input); }); });
    return true;
}

// Calls of every builtin, each with the commonest kinds of first argument.
FuzzSeeds Seeds() {
    constexpr int kBuiltinsASeed = 4;
    FuzzSeeds seeds;
    kit::Writer out;
    for (int number = 1, count = 0; number < pr_numbuiltins; ++number) {
        if (!pr_builtins[number]) continue;
        for (const Value first : {Value::Entity, Value::Text, Value::Number}) {
            out.U8(static_cast<int>(Step::Call)).I16(number).U8(static_cast<int>(first)).U8(1);
            const Value rest = first == Value::Number ? Value::Number : Value::Text;
            for (int i = 1; i < kArguments; ++i) out.U8(static_cast<int>(rest)).U8(i);
        }
        if (++count % kBuiltinsASeed != 0) continue;
        seeds.push_back({"up_to_" + std::to_string(number), std::exchange(out, {}).bytes()});
    }
    seeds.push_back({"last", out.bytes()});
    return seeds;
}

const AddFuzzTarget kTarget({.name = "builtins", .max_length = 512, .start = StartServer, .seeds = Seeds, .run = Run});

}  // namespace
