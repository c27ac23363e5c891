// The server's direct effects on the player on this machine, carried out by the client's layers.
#include "host/own_player.h"

#include "client/client.h"
#include "core/cmd.h"
#include "effects/particles.h"
#include "effects/sparks.h"
#include "effects/static_effects.h"
#include "effects/weather.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/screen_state.h"
#include "server/local_player.h"
#include "server/server.h"

namespace {

class OwnPlayer final : public LocalPlayer {
public:
    bool Exists() const override { return true; }

    void PrepareForMap(std::string_view) override {
        scr.center.time_left = 0;
        CL_ClearStaticFX();
        R_ClearFlares();
    }
    void Reconnect() override { Cmd_ExecuteLine("reconnect", CommandSource::Local); }
    void Disconnect() override { CL_Disconnect(); }

    void SetNoClip(bool on) override { noclip_anglehack = on; }

    void DustPuff(Vec3 origin) override { Part_DustPuff(origin); }
    void CircleFlash(Vec3 origin) override { Part_CircleFlash(origin); }
    void RedLine(Vec3 start, Vec3 end) override { Part_RedLine(start, end); }
} own_player;

// The map's name is the server's, and the particles are the player's.
void Part_PointFileCmd() {
    if (sv.active) Part_LoadPointFile(sv.name);
}

}  // namespace

void Host_IntroduceLocalPlayer() {
    SV_SetLocalPlayer(&own_player);
    Cmd_AddCommand("pointfile", Part_PointFileCmd);
}
