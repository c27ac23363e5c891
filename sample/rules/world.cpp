// The level itself, its markers and its ornaments, and the small helpers that all the rules use.
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

const Function<void(Float first, Float last)> AdvanceFrame{"AdvanceFrame"};

void DefineHelpers() {
    Define(AtMost, [](Float value, Float limit) {
        If(value > limit, [&] { Return(limit); });
        return value;
    });

    Define(SpawnAt, [](const Vector& origin, const String& model) {
        const Entity entity = Spawn();
        SetModel(entity, model);
        SetSize(entity, Vec3{}, Vec3{});
        SetOrigin(entity, origin);
        return entity;
    });

    Define(AdvanceFrame, [](Float first, const Float& last) {
        self->frame += 1;
        If(self->frame < first || self->frame > last, [&] { self->frame = first; });
    });
}

// The engine runs the function that is named like an entity's class, with the entity as self.
void DefineLevel() {
    Define("worldspawn", [] {
        for (const char* name : sound::kAll) PrecacheSound(name);
        for (const char* name : {model::kPlayer, model::kEmberlock, model::kEmber, model::kBlast}) PrecacheModel(name);

        // A letter for each tenth of a second: 'a' is dark and 'm' is the light as it was compiled.
        LightStyle(0, "m");
        LightStyle(1, "mnmlmonmlkmnomlmnkm");
        LightStyle(2, "hhiijkklmnoppqqqqpponmlkkjii");
    });

    for (const char* marker : {"info_player_start", "info_player_deathmatch", "info_intermission", "teleport_target"}) {
        Define(marker, [] {});
    }

    // Its work was done when the map was compiled.
    Define("light", [] { Remove(self); });
}

// Static entities are sent to each client once, and take no slot afterwards.
void DefineProps() {
    Define("prop_brazier", [] {
        const Vector coals = self->origin + Vec3{0, 0, kBrazierHeight};
        AmbientSound(coals, sound::kHum, 0.35f, 3);
        MakeStatic(SpawnAt(coals, PrecacheModel(model::kBrazierFlame)));
        SetModel(self, PrecacheModel(model::kBrazier));
        MakeStatic(self);
    });

    Define("prop_crystal", [] {
        SetModel(self, PrecacheModel(model::kCrystal));
        MakeStatic(self);
    });
}

}  // namespace

void Play(const Entity& source, Channel channel, const char* sound) { Sound(source, channel, sound, 1, 1); }

void ThinkIn(const Entity& thinker, FloatIn seconds, CallbackIn think) {
    thinker->think = think;
    thinker->nextthink = now + seconds;
}

Float Has(const Entity& entity, Flag flag) { return entity->flags & flag; }

Float IsLivePlayer(const Entity& entity) { return Has(entity, Flag::Client) && entity->health > 0; }

Vector CenterOf(const Entity& entity) { return (entity->absmin + entity->absmax) / 2; }

void Advance(Clip clip) { AdvanceFrame(clip.first, clip.last()); }

void DefineWorld() {
    DefineHelpers();
    DefineLevel();
    DefineProps();
}

}  // namespace sample::rules
