// What the server does directly to a player on the same machine, without a message. The default is nobody, as on a
// dedicated server; the host derives from it.
#pragma once

#include <string_view>

#include "core/vec3.h"

class LocalPlayer {
public:
    virtual ~LocalPlayer() = default;

    virtual bool Exists() const { return false; }

    // A map is about to spawn; later, the old one's memory has gone and the new one's entities are next.
    virtual void PrepareForMap(std::string_view /*name*/) {}
    virtual void ClearMapEffects() {}

    // The server is changing its map, or going away.
    virtual void Reconnect() {}
    virtual void Disconnect() {}

    virtual void SetNoClip(bool /*on*/) {}

    // On the automatic channel of no entity. The volume runs from 0 to 1.
    virtual void PlaySound(std::string_view /*sample*/, Vec3 /*origin*/, float /*volume*/, float /*attenuation*/) {}

    virtual void DustPuff(Vec3 /*origin*/) {}
    virtual void CircleFlash(Vec3 /*origin*/) {}
    virtual void RedLine(Vec3 /*start*/, Vec3 /*end*/) {}
};

// Null restores the default. The object must outlive its use.
void SV_SetLocalPlayer(LocalPlayer* player);
LocalPlayer& SV_LocalPlayer();
