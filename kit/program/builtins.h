// The engine's builtins that rules commonly need. Any other is declared the same way, by its number.
#pragma once

#include "kit/program/program.h"

namespace kit::program::builtin {

// Mathematics.
inline const Function<void(Vector angles)> MakeVectors{"MakeVectors", 1};  // Sets globals.forward, right and up.
// Fills the same three globals as MakeVectors, but from a direction instead of angles.
inline const Function<void(Vector forward)> VectorVectors{"VectorVectors", 432};
inline const Function<Float()> Random{"Random", 7};  // 0 to 1, both included.
inline const Function<Vector()> RandomVector{"RandomVector", 90};
// A zero vector comes back as zero, so there is no need to test for it first.
inline const Function<Vector(Vector)> Normalize{"Normalize", 9};
inline const Function<Float(Vector)> Length{"Length", 12};
// In degrees, counted from the x axis toward y: (0, 1, 0) gives 90. A vector with no horizontal
// part gives 0.
inline const Function<Float(Vector)> VectorToYaw{"VectorToYaw", 13};
// Pitch counts upward here, so (0, 0, 1) gives 90, while MakeVectors looks down for a positive
// pitch. Negate the pitch before passing it on.
inline const Function<Vector(Vector)> VectorToAngles{"VectorToAngles", 51};
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
inline const Function<Float(Float)> Round{"Round", 36};
// Rounds down, so -1.5 gives -2. Because Random can return 1, Floor(Random() * 4) can be 4; an
// index made this way needs a limit.
inline const Function<Float(Float)> Floor{"Floor", 37};
inline const Function<Float(Float)> Ceil{"Ceil", 38};
inline const Function<Float(Float)> Abs{"Abs", 43};
inline const Function<Float(Float)> NormalizeAngle{"NormalizeAngle", 102};
inline const Function<Float(Float, Float)> AngleDifference{"AngleDifference", 179};

// Entities.
inline const Function<Entity()> Spawn{"Spawn", 14};
// The entity's slot is used again for later spawns, so clear other entities' references to it.
inline const Function<void(Entity)> Remove{"Remove", 15};
// Also updates the engine's records of where the entity is. Writing the origin field alone does
// not, and touches and traces would go by the old place.
inline const Function<void(Entity, Vector)> SetOrigin{"SetOrigin", 2};
// The model must have been precached. This also sets the entity's bounds, so a SetSize of one's
// own has to come after it.
inline const Function<void(Entity, String)> SetModel{"SetModel", 3};
inline const Function<void(Entity, Vector mins, Vector maxs)> SetSize{"SetSize", 4};
// Hands the entity to the clients as scenery and frees it on the server. It can't be changed or
// removed afterwards.
inline const Function<void(Entity)> MakeStatic{"MakeStatic", 69};
inline const Function<void(Entity from, Entity to)> CopyEntity{"CopyEntity", 400};
inline const Function<Entity(Entity)> NextEntity{"NextEntity", 47};
// Start from the world and pass in each result to get the next; the world comes back when there
// are no more.
inline const Function<Entity(Entity after, AnyField, String)> Find{"Find", 18};
// Links its results through their chain fields, ending at the world. Another chain search inside
// the loop relinks them, so read the next entity before making one.
inline const Function<Entity(Vector origin, Float radius)> FindInRadius{"FindInRadius", 22};
inline const Function<Entity(AnyField, String)> FindChain{"FindChain", 402};
inline const Function<Entity(AnyField, Float)> FindChainFloat{"FindChainFloat", 403};
inline const Function<Float(Float category)> CountEntities{"CountEntities", 91};
inline const Function<Float(Entity, Float)> MatchTarget{"MatchTarget", 180};
inline const Function<void(Entity inflictor, Entity attacker, Float damage, Entity ignore, Callback hurt)> RadiusDamage{
    "RadiusDamage", 103};

// Sight and movement.
inline const Function<void(Vector start, Vector end, Float ignore_monsters, Entity ignore)> TraceLine{"TraceLine", 16};
// Returns one of the engine's negative contents codes, such as -1 for empty space and -2 for
// solid.
inline const Function<Float(Vector)> PointContents{"PointContents", 41};
// Looks from self, and returns the world if there is no client that it might see.
inline const Function<Entity()> VisibleClient{"VisibleClient", 17};
inline const Function<Float(Entity target, Entity viewer)> CanSee{"CanSee", 100};
inline const Function<Float(Entity target)> SelfCanSee{"SelfCanSee", 101};
// Starts from globals.forward, so call MakeVectors with the shooter's view angles first.
inline const Function<Vector(Entity, Float speed)> AutoAim{"AutoAim", 44};
// Moves self, and returns 0 without moving it if the step is blocked or self is not on the ground,
// flying or swimming.
inline const Function<Float(Float yaw, Float distance)> WalkMove{"WalkMove", 32};
inline const Function<Float(Float distance)> MoveTowardGoal{"MoveTowardGoal", 67};
// Turns self toward its ideal yaw by no more than its yaw speed, so a full turn takes repeated
// calls.
inline const Function<void()> TurnTowardIdealYaw{"TurnTowardIdealYaw", 49};
// Lowers self by up to 256 units. It returns 0 if there is no floor within that distance.
inline const Function<Float()> DropToFloor{"DropToFloor", 34};
inline const Function<Float(Entity)> CheckBottom{"CheckBottom", 40};

// The level.
inline const Function<String(String)> PrecacheSound{"PrecacheSound", 19};
inline const Function<String(String)> PrecacheModel{"PrecacheModel", 20};
inline const Function<String(String)> PrecacheFile{"PrecacheFile", 68};
// A new sound replaces the one on the same entity and channel, except on channel 0, which looks
// for a free one. Volume runs from 0 to 1, and an attenuation of 0 is heard everywhere.
inline const Function<void(Entity, Float channel, String sample, Float volume, Float attenuation)> Sound{"Sound", 8};
// Plays for the rest of the level and can't be stopped, so the sample should loop.
inline const Function<void(Vector origin, String sample, Float volume, Float attenuation)> AmbientSound{"AmbientSound",
                                                                                                        74};
inline const Function<void(String sample, Float channel, Float volume)> LocalSound{"LocalSound", 177};
// Each letter lasts a tenth of a second, from a (dark) through m (normal) to z, and the pattern
// repeats: "mmaa" blinks every 0.4 seconds.
inline const Function<void(Float style, String pattern)> LightStyle{"LightStyle", 35};
// The colour is a palette index, varied within its group of eight: 73 gives shades from 72 to 79,
// the lighter half of Blood. A count of 255 makes an explosion instead.
inline const Function<void(Vector origin, Vector direction, Float color, Float count)> Particles{"Particles", 48};
inline const Function<void(Vector start, Vector end, Vector color)> ColoredLine{"ColoredLine", 117};
// The switch comes later, not within the call, so the statements after it still run.
inline const Function<void(String map)> ChangeLevel{"ChangeLevel", 70};
// Copies what was saved for the client into the spawn parm globals, so read them after this call.
inline const Function<void(Entity client)> LoadSpawnParms{"LoadSpawnParms", 78};
// The shirt's ramp times 16, plus the trousers' ramp: Blood over Brass is 4 * 16 + 6 = 70.
inline const Function<void(Entity client, Float colors)> SetColors{"SetColors", 401};

// Printing. Most take further strings and join them.
inline const Function<void(String)> BroadcastPrint{"BroadcastPrint", 23};
// A call carries at most eight arguments, so seven strings fit after the client.
inline const Function<void(Entity client, String)> ClientPrint{"ClientPrint", 24};
inline const Function<void(Entity client, String)> CenterPrint{"CenterPrint", 73};
inline const Function<void(String)> DeveloperPrint{"DeveloperPrint", 25};
inline const Function<void(String)> ConsolePrint{"ConsolePrint", 178};
inline const Function<void(String)> Error{"Error", 10};
inline const Function<void(String)> ObjectError{"ObjectError", 11};
inline const Function<void(Entity)> PrintEntity{"PrintEntity", 31};
inline const Function<void()> PrintEntities{"PrintEntities", 28};
inline const Function<void()> TraceOn{"TraceOn", 29};
inline const Function<void()> TraceOff{"TraceOff", 30};

// Texts. A result lasts until the next one, unless Keep copies it.
inline const Function<String(Float)> FloatToString{"FloatToString", 26};
inline const Function<String(Vector)> VectorToString{"VectorToString", 27};
inline const Function<Float(String)> StringToFloat{"StringToFloat", 84};
inline const Function<Vector(String)> StringToVector{"StringToVector", 85};
inline const Function<Float(String)> StringLength{"StringLength", 81};
inline const Function<String(String)> Concatenate{"Concatenate", 82};
inline const Function<String(String, Float start, Float length)> Substring{"Substring", 83};
inline const Function<Float(String text, String prefix)> StartsWith{"StartsWith", 92};
inline const Function<String(String)> Keep{"Keep", 79};
inline const Function<void(String)> Release{"Release", 80};

// Files.
inline const Function<Float(String name, Float mode)> OpenFile{"OpenFile", 86};
inline const Function<void(Float)> CloseFile{"CloseFile", 87};
inline const Function<String(Float)> ReadLine{"ReadLine", 88};
inline const Function<void(Float, String)> WriteText{"WriteText", 89};
inline const Function<String(String file, String section, String key)> SectionKey{"SectionKey", 112};

// The console.
inline const Function<Float(String)> CvarValue{"CvarValue", 45};
inline const Function<String(String)> CvarString{"CvarString", 97};
inline const Function<void(String name, String value)> SetCvar{"SetCvar", 72};
inline const Function<void(String name, Float value)> SetCvarValue{"SetCvarValue", 176};
inline const Function<void(String name, String value)> RegisterCvar{"RegisterCvar", 93};
// Only queues the text; the command runs after the rules have returned. It needs a newline at its
// end.
inline const Function<void(String)> LocalCommand{"LocalCommand", 46};
inline const Function<void(String)> RunCommand{"RunCommand", 175};
inline const Function<void(Entity client, String)> StuffCommand{"StuffCommand", 21};
inline const Function<void(Entity client, String)> ClientCommand{"ClientCommand", 96};
inline const Function<void(String name)> RegisterCommand{"RegisterCommand", 173};
inline const Function<Float(String)> CheckExtension{"CheckExtension", 99};
inline const Function<Float(Float index)> ClientStat{"ClientStat", 182};

// Messages, each to a SendTo.
inline const Function<void(Float, Float)> WriteByte{"WriteByte", 52};
inline const Function<void(Float, Float)> WriteChar{"WriteChar", 53};
inline const Function<void(Float, Float)> WriteShort{"WriteShort", 54};
inline const Function<void(Float, Float)> WriteLong{"WriteLong", 55};
inline const Function<void(Float, Float)> WriteCoord{"WriteCoord", 56};
inline const Function<void(Float, Float)> WriteAngle{"WriteAngle", 57};
inline const Function<void(Float, String)> WriteString{"WriteString", 58};
inline const Function<void(Float, Entity)> WriteEntity{"WriteEntity", 59};

// Temporary entities.
inline const Function<void(Vector)> TempGunshot{"TempGunshot", 418};
inline const Function<void(Vector)> TempSpike{"TempSpike", 419};
inline const Function<void(Vector)> TempSuperSpike{"TempSuperSpike", 420};
inline const Function<void(Vector)> TempExplosion{"TempExplosion", 421};
inline const Function<void(Vector)> TempTarExplosion{"TempTarExplosion", 422};
inline const Function<void(Vector)> TempLavaSplash{"TempLavaSplash", 425};
inline const Function<void(Vector)> TempTeleport{"TempTeleport", 426};
// With 240 and 8 the explosion runs through the eight TealGlow shades.
inline const Function<void(Vector, Float first_color, Float color_count)> TempColoredExplosion{"TempColoredExplosion",
                                                                                               427};
// The beam belongs to the entity: a new one from the same entity replaces the old, so a steady
// beam is made by sending it again and again.
inline const Function<void(Entity, Vector start, Vector end)> TempLightning1{"TempLightning1", 428};
inline const Function<void(Entity, Vector start, Vector end)> TempLightning2{"TempLightning2", 429};
inline const Function<void(Entity, Vector start, Vector end)> TempBeam{"TempBeam", 431};

// Pictures on every client's screen, or on one's.
inline const Function<void(String tag, String picture, Float x, Float y, Float anchor)> ShowPicture{"ShowPicture", 104};
inline const Function<void(String tag)> HidePicture{"HidePicture", 105};
inline const Function<void(String tag, Float x, Float y, Float anchor)> MovePicture{"MovePicture", 106};
inline const Function<void(String tag, String picture)> ChangePicture{"ChangePicture", 107};
// Six of the eight possible arguments; the client goes into parameter word 4 + 3 * 5 = 19.
inline const Function<void(String tag, String picture, Float x, Float y, Float anchor, Entity client)> ShowPictureTo{
    "ShowPictureTo", 108};
inline const Function<void(String tag, Entity client)> HidePictureTo{"HidePictureTo", 109};
inline const Function<void(String tag, Float x, Float y, Float anchor, Entity client)> MovePictureTo{"MovePictureTo",
                                                                                                     110};
inline const Function<void(String tag, String picture, Entity client)> ChangePictureTo{"ChangePictureTo", 111};

}  // namespace kit::program::builtin
