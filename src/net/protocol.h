// The game protocol: the codes, bits, limits and defaults on which a server and its clients agree.
//
// A message is a code byte followed by its fields, little-endian. A "coord" is a short in eighths of a unit, an
// "angle" a byte in 256ths of a turn. Demos store the same stream, so nothing here can change without breaking them.
#pragma once

#include <cstdint>

inline constexpr int kProtocolVersion = 15;

// Limits.
inline constexpr int kMaxReliableMessage = 64000;  // bytes
inline constexpr int kMaxDatagram = 8000;          // bytes of an unreliable message
inline constexpr int kMaxSignonMessage = 32768;    // bytes of baselines, static entities and static sounds
inline constexpr int kMaxClients = 16;
inline constexpr int kMaxEntities = 2048;
inline constexpr int kMaxModels = 256;  // an index travels as a byte, and 0 means none
inline constexpr int kMaxSounds = 256;
inline constexpr int kMaxLightStyles = 64;
inline constexpr int kMaxStats = 255;
inline constexpr int kMaxPlayerName = 31;  // characters that a scoreboard keeps

// Messages from the server. A code byte with kUpdateMarker set is an entity update instead.
enum ServerCode : std::uint8_t {
    svc_bad = 0,
    svc_nop = 1,
    svc_disconnect = 2,
    svc_updatestat = 3,      // byte Stat, long value
    svc_version = 4,         // long protocol version
    svc_setview = 5,         // short entity
    svc_sound = 6,           // byte SoundField bits, their bytes, short SoundSource, byte sound, 3 coords
    svc_time = 7,            // float server time
    svc_print = 8,           // string
    svc_stufftext = 9,       // string for the client's command buffer
    svc_setangle = 10,       // 3 angles
    svc_serverinfo = 11,     // long version, byte clients, byte GameType, string title, models, "", sounds, ""
    svc_lightstyle = 12,     // byte style, string pattern
    svc_updatename = 13,     // byte slot, string name
    svc_updatefrags = 14,    // byte slot, short frags
    svc_clientdata = 15,     // short ClientDataBit bits, then their fields
    svc_stopsound = 16,      // short SoundSource
    svc_updatecolors = 17,   // byte slot, byte top x 16 + bottom
    svc_particle = 18,       // 3 coords, 3 chars direction, byte count, byte colour
    svc_damage = 19,         // byte saved, byte taken, 3 coords source
    svc_spawnstatic = 20,    // bytes model, frame, colormap and skin, then 3 x (coord, angle)
    svc_spawnbaseline = 22,  // short entity, then as svc_spawnstatic
    svc_temp_entity = 23,    // byte TempEntity, then its fields
    svc_setpause = 24,       // byte paused
    svc_signonnum = 25,      // byte SignonStage
    svc_centerprint = 26,    // string
    svc_killedmonster = 27,
    svc_foundsecret = 28,
    svc_spawnstaticsound = 29,  // 3 coords, bytes sound, volume and attenuation
    svc_intermission = 30,
    svc_finale = 31,   // string
    svc_cdtrack = 32,  // byte track, byte loop track
    svc_sellscreen = 33,
    svc_cutscene = 34,           // string
    svc_showlmp = 35,            // string tag, string picture, short x, short y
    svc_hidelmp = 36,            // string tag
    svc_skybox = 37,             // string name
    svc_changefov = 38,          // byte degrees
    svc_rexec = 39,              // string that the client executes at once
    svc_showlmp_anchored = 41,   // byte HudAnchor, then as svc_showlmp
    svc_showelement = 42,        // as svc_showlmp_anchored, then byte HudKind, shorts count, dx and dy
    svc_movelmp = 43,            // string tag, byte HudAnchor, short x, short y
    svc_updatelmp = 44,          // string tag, string picture
    svc_spawnstatic_alpha = 45,  // as svc_spawnstatic, then byte alpha (0 is opaque)
};

// Messages from a client.
enum ClientCode : std::uint8_t {
    clc_nop = 1,
    clc_disconnect = 2,
    clc_move = 3,       // float time, 3 angles (floats under "impaim"), 3 shorts move, byte MoveButton, byte impulse
    clc_stringcmd = 4,  // string
};

enum MoveButton : std::uint8_t {
    kButtonAttack = 1 << 0,
    kButtonJump = 1 << 1,
    kButton3 = 1 << 2,
    kButton4 = 1 << 3,
    kButton5 = 1 << 4,
    kButton6 = 1 << 5,
    kButton7 = 1 << 6,
    kButton8 = 1 << 7,
};

enum class GameType : std::uint8_t { Cooperative = 0, Deathmatch = 1 };

// How far a client has come into the game. The server announces each stage but the last, which the first entity
// update stands for.
enum SignonStage : int {
    kSignonNone = 0,
    kSignonServerInfo = 1,  // answered with "prespawn"
    kSignonBaselines = 2,   // answered with the name, the colours and "spawn"
    kSignonSpawned = 3,     // answered with "begin"
    kSignonComplete = 4,
};

// What an entity update carries; a field left out has its baseline's value. The code byte holds bits 0-7, and each
// "more" bit announces the next byte of bits. The entity number follows, then the fields in the order listed here.
enum UpdateBit : std::uint32_t {
    kUpdateMarker = 1 << 7,
    kUpdateMore1 = 1 << 0,
    kUpdateMore2 = 1 << 15,
    kUpdateMore3 = 1 << 23,
    kUpdateLongEntity = 1 << 14,  // the entity number is a short, not a byte
    kUpdateStep = 1 << 5,         // no field: the entity moves by steps and is not interpolated

    kUpdateModel = 1 << 10,      // byte
    kUpdateFrame = 1 << 6,       // byte, the low one
    kUpdateColormap = 1 << 11,   // byte
    kUpdateSkin = 1 << 12,       // byte
    kUpdateEffects = 1 << 13,    // byte
    kUpdateOriginX = 1 << 1,     // coord
    kUpdatePitch = 1 << 8,       // angle
    kUpdateOriginY = 1 << 2,     // coord
    kUpdateYaw = 1 << 4,         // angle
    kUpdateOriginZ = 1 << 3,     // coord
    kUpdateRoll = 1 << 9,        // angle
    kUpdateAlpha = 1 << 17,      // float
    kUpdateScale = 1 << 16,      // float
    kUpdateGlowSize = 1 << 18,   // float
    kUpdateGlowRed = 1 << 19,    // float
    kUpdateGlowGreen = 1 << 20,  // float
    kUpdateGlowBlue = 1 << 21,   // float
    kUpdateFrameHigh = 1 << 22,  // byte
};
inline constexpr UpdateBit kUpdateOrigin[3] = {kUpdateOriginX, kUpdateOriginY, kUpdateOriginZ};
inline constexpr UpdateBit kUpdateAngle[3] = {kUpdatePitch, kUpdateYaw, kUpdateRoll};

// This glow size says that the red glow field holds a numbered effect instead of a colour.
inline constexpr float kGlowSizeNumberedEffect = -1;

// The effects word of an entity. An update carries its low byte; model scripts can set the rest.
enum EffectBit : int {
    kEffectFlies = 1 << 0,
    kEffectMuzzleFlash = 1 << 1,  // lasts one server frame
    kEffectBrightLight = 1 << 2,
    kEffectDimLight = 1 << 3,
    kEffectExpendable = 1 << 4,  // the first to give up its slot when the entities run out
    kEffectBlueFire = 1 << 5,
    kEffectFlame = 1 << 6,
    kEffectEngineFire = 1 << 7,
    kEffectFireSmoke = 1 << 10,
    kEffectSparks = 1 << 11,
};

// What svc_clientdata carries, in this order; punch and velocity alternate axis by axis. It always ends with short
// health and the bytes ammunition, shells, nails, rockets, cells and active weapon.
enum ClientDataBit : std::uint16_t {
    kClientViewHeight = 1 << 0,  // char
    kClientIdealPitch = 1 << 1,  // char
    kClientPunchPitch = 1 << 2,  // char
    kClientVelocityX = 1 << 5,   // char, in steps of kVelocityStep
    kClientPunchYaw = 1 << 3,
    kClientVelocityY = 1 << 6,
    kClientPunchRoll = 1 << 4,
    kClientVelocityZ = 1 << 7,
    kClientItems = 1 << 9,         // long, present whatever the bit says
    kClientOnGround = 1 << 10,     // no field
    kClientInWater = 1 << 11,      // no field
    kClientWeaponFrame = 1 << 12,  // byte
    kClientArmor = 1 << 13,        // byte
    kClientWeaponModel = 1 << 14,  // byte
};
inline constexpr ClientDataBit kClientPunch[3] = {kClientPunchPitch, kClientPunchYaw, kClientPunchRoll};
inline constexpr ClientDataBit kClientVelocity[3] = {kClientVelocityX, kClientVelocityY, kClientVelocityZ};
inline constexpr int kDefaultViewHeight = 22;
inline constexpr int kVelocityStep = 16;

// The top of the item bits holds the field "items2" where the game logic declares it, and else the server flags.
inline constexpr int kItems2Shift = 23;
inline constexpr int kServerFlagsShift = 28;

// The stats that the engine knows. Game logic is free to use the other numbers below kMaxStats.
enum Stat : std::uint8_t {
    kStatHealth = 0,
    kStatFrags = 1,
    kStatWeaponModel = 2,
    kStatAmmo = 3,
    kStatArmor = 4,
    kStatWeaponFrame = 5,
    kStatShells = 6,
    kStatNails = 7,
    kStatRockets = 8,
    kStatCells = 9,
    kStatActiveWeapon = 10,
    kStatTotalSecrets = 11,
    kStatTotalMonsters = 12,
    kStatSecrets = 13,
    kStatMonsters = 14,
};

// The optional bytes of svc_sound.
enum SoundField : std::uint8_t {
    kSoundVolume = 1 << 0,
    kSoundAttenuation = 1 << 1,  // times kAttenuationScale
};
inline constexpr int kDefaultSoundVolume = 255;
inline constexpr float kDefaultSoundAttenuation = 1;
inline constexpr int kAttenuationScale = 64;
inline constexpr int kChannelsPerEntity = 8;

// An entity and one of its sound channels, which share a short on the wire.
struct SoundSource {
    int entity = 0;
    int channel = 0;

    static constexpr SoundSource Unpack(std::uint16_t packed) {
        return {packed / kChannelsPerEntity, packed % kChannelsPerEntity};
    }
    constexpr int Pack() const { return entity * kChannelsPerEntity + channel; }
};

// The direction of svc_particle travels in these fractions of a unit.
inline constexpr int kParticleDirectionScale = 16;

// The types of svc_temp_entity. The body is 3 coords of position unless a comment says otherwise; a beam's body is
// short entity, 3 coords start, 3 coords end. Any other type is for the client's effect program to read.
enum class TempEntity : std::uint8_t {
    Spike = 0,
    SuperSpike = 1,
    GunShot = 2,
    Explosion = 3,
    TarExplosion = 4,
    Bolt1 = 5,  // beam
    Bolt2 = 6,  // beam
    WizSpike = 7,
    KnightSpike = 8,
    Bolt3 = 9,  // beam
    LavaSplash = 10,
    Teleport = 11,
    Explosion2 = 12,  // position, byte first colour, byte colour count
    Beam = 13,        // beam
    Snow = 14,        // mins, maxs, short count
    Rain = 15,        // mins, maxs, short count
    Plasma = 16,
    RailTrail = 17,  // start, end, angles, all in coords
    CustomFx = 18,   // origin, colour, velocity, then bytes count, texture, bounce, size, life and one unused
    ExplosionSmall = 19,
    ExplosionSmall2 = 20,
    ExplosionSmall3 = 21,
    AlienExplosion = 22,
    Trails = 46,      // as RailTrail
    StarBeam = 47,    // beam
    CustomBeam = 48,  // beam, byte BeamStyle bits, string model
    StaticFx = 49,    // byte version, origin, a second vector, then bytes type, subtype, life, value and extra
    Implosion = 50,
    StaticFog = 51,
    ParticleBlast = 52,  // origin, velocity, colour, byte count, byte spread
};

enum BeamStyle : std::uint8_t {
    kBeamIrregular = 1 << 0,
    kBeamShortSegments = 1 << 1,
    kBeamNoRoll = 1 << 2,
};

inline constexpr int kStaticFxVersion = 1;
inline constexpr int kStaticFxValueScale = 100;

// The point of the screen from which a HUD position is measured. Other codes count as TopLeft.
enum class HudAnchor : std::uint8_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    Center = 4,
    TopCenter = 5,
    BottomCenter = 6,
    CenterLeft = 7,
    CenterRight = 8,
};

// Added on the wire to a HUD coordinate that is measured from the centre.
inline constexpr int kHudCenterOffset = 8000;

constexpr bool CentersX(HudAnchor anchor) {
    return anchor == HudAnchor::Center || anchor == HudAnchor::TopCenter || anchor == HudAnchor::BottomCenter;
}
constexpr bool CentersY(HudAnchor anchor) {
    return anchor == HudAnchor::Center || anchor == HudAnchor::CenterLeft || anchor == HudAnchor::CenterRight;
}

// How a HUD element is drawn. Other codes count as Picture.
enum class HudKind : std::uint8_t {
    Picture = 0,
    Row = 1,  // count copies, each dx and dy further
    Text = 2,
    PercentAlpha = 3,  // a picture whose alpha is count / 100
    ValueAlpha = 4,    // a picture whose alpha is the element's value
};
