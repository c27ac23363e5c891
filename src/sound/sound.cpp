// The sound system's start and end, precaching, and the update that keeps the mix ahead of the device.
#include "sound/sound.h"

#include <algorithm>

#include "core/args.h"
#include "core/console.h"
#include "scene/client_state.h"
#include "sound/channels.h"
#include "sound/commands.h"
#include "sound/mixer.h"
#include "sound/music.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "sound/variables.h"

namespace {

constexpr int64_t kSmallHeap = 8 * 1024 * 1024;

// The sound clock starts over beyond this, long before it could overflow.
constexpr int kLatestSoundTime = 1 << 30;

struct {
    int wraps = 0;  // Of the play position round the ring.
    int last_position = 0;
} sound_clock;

bool MayMix() { return SNDDMA_IsRunning() && !SNDDMA_IsBlocked(); }

// The frames played so far.
int S_GetSoundTime() {
    const int position = SNDDMA_GetPosition();
    if (position < sound_clock.last_position) {
        ++sound_clock.wraps;
        if (S_PaintedTime() > kLatestSoundTime) {
            sound_clock.wraps = 0;
            S_SetPaintedTime(kRingFrames);
            S_StopAllSounds(true);
        }
    }
    sound_clock.last_position = position;
    return sound_clock.wraps * kRingFrames + position;
}

// There may be another device by now. If not, the game goes on in silence.
void S_RestartOutput() {
    Con_Printf("S_TransferStereo16: DS::Lock Sound Buffer Failed\n");
    S_Shutdown();
    SNDDMA_Start();
}

void S_MixAhead() {
    if (!MayMix()) return;
    if (SNDDMA_IsRingLost()) return S_RestartOutput();
    S_UpdateMusic();

    const int now = S_GetSoundTime();
    S_SetPaintedTime(std::max(S_PaintedTime(), now));
    const int lead = std::clamp(ToInt(static_cast<float>(dma.speed) * snd_mixahead.value), 0, kRingFrames);
    S_PaintMix(now + lead);
    SNDDMA_SubmitBlocks(S_PaintedTime() - now);
}

}  // namespace

void S_Init(int64_t heap_size) {
    Con_Printf("\nSound Initialization\n");
    if (COM_CheckParm("-nosound")) return;

    S_RegisterCommands();
    S_RegisterVariables();
    S_InitMusic();
    if (heap_size < kSmallHeap) {
        Cvar_Set(loadas8bit, "1");
        Con_Printf("loading all sounds as 8bit\n");
    }
    S_InitSoundTable();
    if (!SNDDMA_Start()) return;

    Con_Printf("Sound sampling rate: %i\n", dma.speed);
    S_PrecacheAmbients();
    S_StopAllSounds(true);
}

void S_Shutdown() {
    S_ShutdownMusic();
    SNDDMA_Stop();
}

sfx_t* S_PrecacheSound(std::string_view name) {
    if (!SNDDMA_IsRunning() || nosound.on()) return nullptr;
    sfx_t* const sound = &S_FindName(name);
    if (snd_precache.on()) S_LoadSound(sound);
    return sound;
}

void S_TouchSound(std::string_view name) {
    if (SNDDMA_IsRunning()) Cache_Check(S_FindName(name).cache);
}

void S_LocalSound(std::string_view name) { S_StartSound(cl.viewentity, kAnyChannel, S_PrecacheSound(name), {}, 1, 1); }

void S_StopAllSounds(bool clear) {
    if (!SNDDMA_IsRunning()) return;
    S_StopModule();
    S_ClearChannels();
    if (clear) S_ClearBuffer();
}

// Two ears tell only left from right, so the other axes go unused.
void S_Update(Vec3 origin, Vec3 /*forward*/, Vec3 right, Vec3 /*up*/) {
    if (!MayMix()) return;
    S_PlaceListener(origin, right);
    if (snd_show.on()) {
        Con_Printf("----(%i)----\n", static_cast<int>(std::ranges::count_if(S_Channels(), &channel_t::audible)));
    }
    S_MixAhead();
}

void S_ExtraUpdate() {
    if (!snd_noextraupdate.on()) S_MixAhead();
}
