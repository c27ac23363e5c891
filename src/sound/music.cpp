// Tracker music through libmikmod, which renders on the main thread into a queue of the audio device.
#include "sound/music.h"

#include <mikmod.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <utility>

#include "core/console.h"
#include "core/paths.h"
#include "platform/audio.h"
#include "sound/variables.h"

namespace {

constexpr int kMusicRate = 44100;
constexpr int kMaxModuleChannels = 128;
constexpr int kFullModuleVolume = 128;
constexpr size_t kRenderAhead = kMusicRate / 4;

// The end of a module is noticed between pieces, so short ones keep the gap before it repeats short.
constexpr size_t kPieceFrames = 256;

struct {
    bool started = false;  // The library.
    MODULE* module = nullptr;
    std::string wanted;                           // The name that "playmod" gave.
    std::unique_ptr<platform::AudioQueue> queue;  // Null until a module plays, and without a device.
} music;

MODULE* LoadModule(const std::string& name) {
    const std::optional<Bytes> file = COM_ReadGameFile("soundtrack/" + name);
    if (!file || file->empty() || file->size() > INT_MAX) return nullptr;
    constexpr bool kSeekHiddenPatterns = false;
    const std::string_view bytes = AsText(*file);
    return Player_LoadMem(bytes.data(), static_cast<int>(bytes.size()), kMaxModuleChannels, kSeekHiddenPatterns);
}

void FreeModule() {
    if (music.module) Player_Free(std::exchange(music.module, nullptr));
}

void Render() {
    std::array<platform::AudioFrame, kPieceFrames> piece;
    while (music.queue && music.queue->QueuedFrames() < kRenderAhead && Player_Active()) {
        VC_WriteBytes(reinterpret_cast<SBYTE*>(piece.data()), sizeof piece);
        music.queue->Append(piece);
    }
}

void S_StartModule(const std::string& name) {
    FreeModule();
    Con_Printf("name is %s/soundtrack/%s\n", com_gamedir.c_str(), name.c_str());
    music.module = LoadModule(name);
    if (!music.module) music.module = LoadModule(smodname.string);
    if (!music.module) return;

    if (music.module->songname) Con_Print(music.module->songname);
    if (!music.queue) music.queue = platform::AudioQueue::Open(kMusicRate);
    Player_Start(music.module);
    S_ApplyModuleVolume();
    Render();
}

}  // namespace

void S_InitMusic() {
    MikMod_RegisterDriver(&drv_nos);  // The driver that outputs nothing leaves the rendering to us.
    MikMod_RegisterAllLoaders();
    md_mixfreq = kMusicRate;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_MUSIC | DMODE_INTERP;
    music.started = MikMod_Init("") == 0;
    if (!music.started) Con_Printf("Could not initialize mikmod, reason: %s\n", MikMod_strerror(MikMod_errno));
}

void S_ShutdownMusic() {
    if (!music.started) return;
    FreeModule();
    MikMod_Exit();
    music = {};
}

void S_PlayModule(std::string_view name) {
    if (!music.started) return;
    S_StopModule();
    music.wanted = name;
    S_StartModule(music.wanted);
}

void S_StopModule() {
    if (music.module) Player_Stop();
    if (music.queue) music.queue->Clear();
}

void S_ResetModule() {
    music.wanted.clear();
    S_StopModule();
}

void S_ApplyModuleVolume() {
    const int volume = std::clamp(ToInt(smodvolume.value * kFullModuleVolume), 0, kFullModuleVolume);
    if (music.module) Player_SetVolume(static_cast<SWORD>(volume));
}

void S_UpdateMusic() {
    if (!music.module) return;
    if (Player_Active()) return Render();
    S_StartModule(music.wanted);
}
