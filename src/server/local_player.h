// What the server does directly to a player on the same machine, without a message. The default is nobody, as on a
// dedicated server; the host derives from it.
#pragma once

#include <string_view>

#include "core/vec3.h"
#include "net/protocol.h"

// The pointer with which a player works the picture models, in screen units.
struct PointerState {
    float x = 0;
    float y = 0;
    bool first_button = false;
    bool second_button = false;
};

class LocalPlayer {
public:
    virtual ~LocalPlayer() = default;

    virtual bool Exists() const { return false; }
    virtual bool RecordsDemo() const { return false; }

    // A map is about to spawn.
    virtual void PrepareForMap(std::string_view /*name*/) {}

    // The server is changing its map, or going away.
    virtual void Reconnect() {}
    virtual void Disconnect() {}

    virtual void SetNoClip(bool /*on*/) {}
    virtual PointerState Pointer() const { return {}; }

    // On the automatic channel of no entity. The volume runs from 0 to 1.
    virtual void PlaySound(std::string_view /*sample*/, Vec3 /*origin*/, float /*volume*/, float /*attenuation*/) {}

    // The sound at that place in the precache list.
    virtual void StartSound(SoundSource, int /*sound*/, Vec3 /*origin*/, float /*volume*/, float /*attenuation*/) {}

    virtual void CenterPrint(std::string_view /*text*/) {}

    virtual void ParticleEffect(Vec3 /*origin*/, Vec3 /*direction*/, int /*color*/, int /*count*/) {}
    virtual void JaggedLine(Vec3 /*start*/, Vec3 /*end*/) {}
    virtual void DustPuff(Vec3 /*origin*/) {}
    virtual void CircleFlash(Vec3 /*origin*/) {}
    virtual void RedLine(Vec3 /*start*/, Vec3 /*end*/) {}
};

// Null restores the default. The object must outlive its use.
void SV_SetLocalPlayer(LocalPlayer* player);
LocalPlayer& SV_LocalPlayer();
