// String handles. A positive one leads into a program's string table, a negative one to a text of the engine's.
#include "vm/strings.h"

#include <algorithm>
#include <deque>

#include "core/text.h"
#include "vm/program.h"

namespace {

constexpr int32_t kOffsetMask = (1 << kStringOffsetBits) - 1;
// A program that makes copies and never frees them is stopped here, rather than by the machine's memory.
constexpr size_t kMaxZoneStrings = 1 << 17;

// The complement of a negative handle is an index times kPoolCount, plus the pool.
enum class Pool { Level, Buffer, Zone, Kept };
constexpr int kPoolCount = 4;

// Copies of texts, each kept once.
struct TextPool {
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> indices;
    std::vector<std::string_view> texts;  // The keys of indices.
};

struct ZoneString {
    const progset_t* owner = nullptr;
    bool live = false;
    std::string text;
};

struct {
    TextPool level;
    TextPool kept;  // Those of the client's programs, which outlive every level.

    std::unordered_map<const char*, size_t> buffer_indices;
    std::vector<const char*> buffers;

    std::deque<ZoneString> zone;
    std::vector<size_t> zone_vacancies;

    char temp[kMaxTempString + 1] = {};
} pools;

string_t Handle(Pool pool, size_t index) {
    return {~(static_cast<int32_t>(index) * kPoolCount + static_cast<int>(pool))};
}
Pool PoolOf(int32_t handle) { return Pool{~handle % kPoolCount}; }
size_t IndexOf(int32_t handle) { return ~handle / kPoolCount; }

bool IsLiveZoneString(int32_t handle) {
    return handle < 0 && PoolOf(handle) == Pool::Zone && IndexOf(handle) < pools.zone.size() &&
           pools.zone[IndexOf(handle)].live;
}

void Vacate(size_t index) {
    pools.zone[index] = {};
    pools.zone_vacancies.push_back(index);
}

std::optional<std::string_view> FindEngineString(int32_t handle) {
    const size_t index = IndexOf(handle);
    if (PoolOf(handle) == Pool::Level && index < pools.level.texts.size()) return pools.level.texts[index];
    if (PoolOf(handle) == Pool::Kept && index < pools.kept.texts.size()) return pools.kept.texts[index];
    if (PoolOf(handle) == Pool::Buffer && index < pools.buffers.size()) return pools.buffers[index];
    if (IsLiveZoneString(handle)) return pools.zone[index].text;
    return std::nullopt;
}

// Makes a plain offset say that it belongs to `owner`. The current program needs that only when it is not the one
// that entity fields belong to.
int32_t Qualify(int32_t handle, const progset_t* owner) {
    if (handle <= 0 || handle > kOffsetMask) return handle;
    const auto tag = std::find(kProgsets.begin(), kProgsets.end(), owner) - kProgsets.begin() + 1;
    return handle | static_cast<int32_t>(tag) << kStringOffsetBits;
}

bool SharesEntityStrings() { return !pr_current || pr_current->owner == &pr_progs; }

}  // namespace

std::optional<std::string_view> PR_FindString(const Program* program, int32_t handle) {
    if (handle == 0) return "";
    if (handle < 0) return FindEngineString(handle);

    if (const size_t tag = handle >> kStringOffsetBits) {
        program = tag <= kProgsets.size() ? kProgsets[tag - 1]->program.get() : nullptr;
    }
    const size_t offset = handle & kOffsetMask;
    if (!program || offset >= program->strings.size()) return std::nullopt;
    return program->strings.c_str() + offset;
}

std::string_view PR_String(string_t string) {
    const std::optional<std::string_view> text = PR_FindString(pr_progs.program.get(), string.handle);
    if (!text) PR_ProgramError("bad string value %i", string.handle);
    return *text;
}

string_t PR_StringFromWord(float word) {
    return {SharesEntityStrings() ? WordToBits(word) : Qualify(WordToBits(word), pr_current->owner)};
}

float PR_StringToWord(string_t string) {
    return BitsToWord(SharesEntityStrings() ? string.handle : Qualify(string.handle, &pr_progs));
}

string_t PR_LevelString(std::string_view text) {
    const Pool pool = pr_current && PR_IsClientProgset(pr_current->owner) ? Pool::Kept : Pool::Level;
    TextPool& texts = pool == Pool::Kept ? pools.kept : pools.level;
    auto entry = texts.indices.find(text);
    if (entry == texts.indices.end()) {
        entry = texts.indices.emplace(text, texts.texts.size()).first;
        texts.texts.push_back(entry->first);
    }
    return Handle(pool, entry->second);
}

void PR_FreeLevelStrings() {
    pools.level.texts.clear();
    pools.level.indices.clear();
}

string_t PR_BufferString(const char* buffer) {
    const auto [entry, is_new] = pools.buffer_indices.try_emplace(buffer, pools.buffers.size());
    if (is_new) pools.buffers.push_back(buffer);
    return Handle(Pool::Buffer, entry->second);
}

string_t PR_TempString(std::string_view text) {
    // The text may be a part of the buffer itself.
    const std::string_view kept = text.substr(0, kMaxTempString);
    std::char_traits<char>::move(pools.temp, kept.data(), kept.size());
    pools.temp[kept.size()] = '\0';
    return PR_BufferString(pools.temp);
}

string_t PR_ZoneString(std::string_view text) {
    if (pools.zone_vacancies.empty()) {
        if (pools.zone.size() == kMaxZoneStrings) PR_ProgramError("too many zone strings");
        pools.zone_vacancies.push_back(pools.zone.size());
        pools.zone.emplace_back();
    }
    const size_t index = pools.zone_vacancies.back();
    pools.zone_vacancies.pop_back();
    pools.zone[index] = {.owner = pr_current ? pr_current->owner : nullptr, .live = true, .text = std::string(text)};
    return Handle(Pool::Zone, index);
}

void PR_FreeZoneString(string_t string) {
    if (!string) return;
    if (!IsLiveZoneString(string.handle)) PR_ProgramError("freed a string that is not a zone string");
    Vacate(IndexOf(string.handle));
}

void PR_FreeZoneStringsOf(const progset_t& owner) {
    for (size_t index = 0; index < pools.zone.size(); ++index) {
        if (pools.zone[index].owner == &owner) Vacate(index);
    }
}
