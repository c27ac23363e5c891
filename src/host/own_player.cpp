// The server's direct effects on the player on this machine, carried out by the client's layers.
#include "host/own_player.h"

#include <algorithm>

#include "client/client.h"
#include "client/mouse.h"
#include "core/cmd.h"
#include "effects/explosions.h"
#include "effects/sparks.h"
#include "effects/static_effects.h"
#include "effects/weather.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/screen_state.h"
#include "server/local_player.h"
#include "server/server.h"
#include "sound/sound.h"
#include "ui/keys.h"
#include "video/draw.h"
#include "vm/globals.h"

namespace {

class OwnPlayer final : public LocalPlayer {
public:
    bool Exists() const override { return true; }
    bool RecordsDemo() const override { return cls.demorecording; }

    void PrepareForMap(std::string_view name) override {
        Draw_LoadMapshot(name);
        scr.center.time_left = 0;
        CL_ClearStaticFX();
        R_ClearFlares();
    }
    void Reconnect() override { Cmd_ExecuteLine("reconnect", CommandSource::Local); }

    // When a level change fails, the loading screen is already up and no map will come to end it.
    void Disconnect() override {
        CL_Disconnect();
        SCR_EndLoading();
    }

    void SetNoClip(bool on) override { noclip_anglehack = on; }
    PointerState Pointer() const override {
        const auto [x, y] = IN_PointerPosition();
        return {static_cast<float>(x), static_cast<float>(y), Key_IsDown(kKeyMouse1), Key_IsDown(kKeyMouse1 + 1)};
    }

    void PlaySound(std::string_view sample, Vec3 origin, float volume, float attenuation) override {
        S_StartSound(kNoSoundEntity, kAutoChannel, S_PrecacheSound(sample), origin, volume, attenuation);
    }
    void StartSound(SoundSource source, int sound, Vec3 origin, float volume, float attenuation) override {
        S_StartSound(source.entity, source.channel, cl.sound_precache[sound], origin, volume, attenuation);
    }

    void CenterPrint(std::string_view text) override { SCR_CenterPrint(text); }

    void ParticleEffect(Vec3 origin, Vec3 direction, int color, int count) override {
        Part_GenericEffect(origin, direction, color, count);
    }
    void JaggedLine(Vec3 start, Vec3 end) override { CL_JaggedParticleLine(start, end); }
    void DustPuff(Vec3 origin) override { Part_DustPuff(origin); }
    void CircleFlash(Vec3 origin) override { Part_CircleFlash(origin); }
    void RedLine(Vec3 start, Vec3 end) override { Part_RedLine(start, end); }
} own_player;

// Turns the game logic's "self" if that is a player. Between frames it is often whatever thought last, and then the
// player on this machine is meant.
void SCR_Rotate90_f() {
    if (!sv.active || !cls.signed_on()) return;
    const auto is_self = [](const client_t& client) { return &client.edict() == &pr_globals.self(); };
    const bool self_plays = std::ranges::any_of(svs.clients(), is_self);
    const edict_t& self = self_plays ? pr_globals.self() : svs.clients().front().edict();
    float& yaw = self.view_angles()[kYaw];
    yaw += 90;
    if (yaw > 360) yaw -= 360;
    self.angles()[kYaw] = yaw;
    self.fix_angle() = 1;
}

}  // namespace

void Host_IntroduceLocalPlayer() {
    SV_SetLocalPlayer(&own_player);
    Cmd_AddCommand("rotate90", SCR_Rotate90_f);
}
