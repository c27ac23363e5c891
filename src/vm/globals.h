// The globals that every program keeps in the same places, by name.
#pragma once

#include <span>

#include "vm/edict.h"

inline constexpr int kFixedGlobalWords = 92;
inline constexpr int kReturnWord = 1;
inline constexpr int kMaxParms = 8;
inline constexpr int kSpawnParmCount = 16;

constexpr int ParmWord(int parm) { return 4 + 3 * parm; }

// The functions of "progs.dat" that the server runs, as the globals that hold them.
enum class EntryPoint {
    StartFrame = 83,
    PlayerPreThink,
    PlayerPostThink,
    ClientKill,
    ClientConnect,
    PutClientInServer,
    ClientDisconnect,
    SetNewParms,
    SetChangeParms,
};

// A view of one program's globals.
struct ProgramGlobals {
    float* words = nullptr;

    float& time() const { return words[31]; }
    float& frametime() const { return words[32]; }
    float& force_retouch() const { return words[33]; }
    float& deathmatch() const { return words[35]; }
    float& coop() const { return words[36]; }
    float& serverflags() const { return words[38]; }
    float& total_secrets() const { return words[39]; }
    float& total_monsters() const { return words[40]; }
    float& found_secrets() const { return words[41]; }
    float& killed_monsters() const { return words[42]; }
    std::span<float, kSpawnParmCount> spawn_parms() const {
        return std::span<float, kSpawnParmCount>(words + 43, kSpawnParmCount);
    }
    void set_mapname(TextOrString name) const { words[34] = PR_StringToWord(name.string); }

    Vec3& forward() const { return VectorAt(words + 59); }
    Vec3& up() const { return VectorAt(words + 62); }
    Vec3& right() const { return VectorAt(words + 65); }

    float& trace_allsolid() const { return words[68]; }
    float& trace_startsolid() const { return words[69]; }
    float& trace_fraction() const { return words[70]; }
    float& trace_plane_dist() const { return words[77]; }
    float& trace_inopen() const { return words[79]; }
    float& trace_inwater() const { return words[80]; }
    Vec3& trace_endpos() const { return VectorAt(words + 71); }
    Vec3& trace_plane_normal() const { return VectorAt(words + 74); }

    edict_t& self() const { return PR_EntityFromWord(self_word()); }
    edict_t& other() const { return PR_EntityFromWord(other_word()); }
    edict_t& trace_entity() const { return PR_EntityFromWord(words[78]); }
    edict_t& msg_entity() const { return PR_EntityFromWord(words[81]); }
    void set_self(const edict_t& entity) const { self_word() = PR_EntityToWord(entity); }
    void set_other(const edict_t& entity) const { other_word() = PR_EntityToWord(entity); }
    void set_trace_entity(const edict_t& entity) const { words[78] = PR_EntityToWord(entity); }
    void set_msg_entity(const edict_t& entity) const { words[81] = PR_EntityToWord(entity); }
    float& self_word() const { return words[28]; }
    float& other_word() const { return words[29]; }

    func_t entry_point(EntryPoint entry) const { return {WordToBits(words[static_cast<int>(entry)])}; }
};

// Those of the current program, which is "progs.dat" whenever a server runs and no other program is being called.
extern ProgramGlobals pr_globals;

// Puts self and other back as they were, for engine code that runs game logic in the middle of other game logic.
class SelfOtherGuard {
public:
    SelfOtherGuard() = default;
    SelfOtherGuard(const SelfOtherGuard&) = delete;
    SelfOtherGuard& operator=(const SelfOtherGuard&) = delete;
    ~SelfOtherGuard() {
        // A program that has been unloaded in the meantime has nothing left to restore.
        if (pr_globals.words != words_) return;
        pr_globals.self_word() = self_;
        pr_globals.other_word() = other_;
    }

private:
    const float* words_ = pr_globals.words;
    float self_ = pr_globals.self_word();
    float other_ = pr_globals.other_word();
};
