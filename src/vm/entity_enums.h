// The meanings of the numbers that game logic keeps in entity fields.
#pragma once

// A field can hold any number, so a switch over one of these needs a default.
enum class MoveType : int {
    None = 0,
    Walk = 3,
    Step = 4,  // Monsters: they fall, and otherwise move only when game logic steps them.
    Fly = 5,
    Toss = 6,
    Push = 7,  // Doors and lifts.
    NoClip = 8,
    FlyMissile = 9,
    Bounce = 10,
    BounceMissile = 11,
    Follow = 12,
    AttractToPoint = 13,
    AttractToEntity = 14,
    Attach = 15,
    SurfaceWalk = 16,
    Hover = 19,  // On a ladder.
};

enum class Solid : int {
    Not = 0,
    Trigger = 1,
    Box = 2,
    SlideBox = 3,
    Brush = 4,
    Corpse = 5,  // A box that passes through sliding boxes and other corpses.
};

enum class EntityFlag : int {
    Fly = 1,
    Swim = 2,
    Client = 8,
    InWater = 16,
    Monster = 32,
    GodMode = 64,
    NoTarget = 128,
    Item = 256,
    OnGround = 512,
    PartialGround = 1024,  // The floor was pulled away, so the entity may stand where it is not fully supported.
    WaterJump = 2048,
};

// The effect bits that the server itself looks at.
enum class EntityEffect : int {
    Flies = 1,
    MuzzleFlash = 2,
    DimLight = 8,     // Spared when a full table has to give up a moving entity.
    Expendable = 16,  // The first to go when the table is full.
};

enum class SpawnFlag : int {
    NotEasy = 256,
    NotMedium = 512,
    NotHard = 1024,
    NotDeathmatch = 2048,
};

enum class TakeDamage : int { No = 0, Yes = 1, Aim = 2 };

// Marks the engine-coded entities that clients draw in a way of their own.
enum class SpecialKind : int { None = 0, Spark = 53, Floating = 55, Glass = 56, Ice = 57, WaterWall = 58 };

// Fields that the engine uses when "progs.dat" declares them.
enum class OptionalField {
    ChatTime,
    Target1,
    Target2,
    Target3,
    Target4,
    Target5,
    Button3,
    Button4,
    Button5,
    Button6,
    Button7,
    Button8,
    AmmoShells1,
    AmmoNails1,
    AmmoLavaNails,
    AmmoRockets1,
    AmmoMultiRockets,
    AmmoCells1,
    AmmoPlasma,
    NoDrawToClient,
    DrawOnlyToClient,
    Alpha,
    RenderAmt,
    Scale,
    GlowSize,
    GlowRed,
    GlowGreen,
    GlowBlue,
    Items2,
    Gravity,
    GravityOrg,
    AutoAnimagic,
    AutoAnimagicLowFrame,
    TargetName,
    ThDie,
    Count,
};
