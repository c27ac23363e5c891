// Things that players collect. Each row of the table becomes a class name.
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

constexpr float kReturnSeconds = 20;  // In multiplayer.

struct Pickup {
    std::string classname;
    const char* model;
    Field<Float> stock;  // The player's field that it fills,
    float amount;
    float limit;  // and how far.
    const char* sound;
    const char* message;
};

const Procedure PickupReturns{"PickupReturns"};

void DefinePickup(const Pickup& pickup) {
    // Each row needs a touch function of its own, as the field, amount, limit and message are
    // written into it.
    const Procedure touch = Define(pickup.classname + "_touch", [&] {
        // This refers to the player's own field, so the assignment below changes the player.
        const auto stock = other[pickup.stock];
        // A player already at the limit leaves the item lying. With room for 4, a cask of 10 adds
        // 4.
        If(!IsLivePlayer(other) || stock >= pickup.limit, [] { Return(); });
        stock = AtMost(stock + pickup.amount, pickup.limit);
        ClientPrint(other, pickup.message);
        StuffCommand(other, "bf\n");  // A flash of the screen.
        Play(other, Channel::Any, pickup.sound);

        If(globals.deathmatch || globals.coop, [] {
            self->solid = Solidity::Not;
            // Hides the item but leaves `model` set, from which PickupReturns brings it back.
            self->model_index = 0;
            ThinkIn(self, kReturnSeconds, PickupReturns);
        }).Else([] { Remove(self); });
    });

    Define(pickup.classname, [&] {
        self->flags = Flag::Item;
        self->solid = Solidity::Trigger;
        self->touch = touch;
        SetModel(self, PrecacheModel(pickup.model));
        SetSize(self, Splat(-12), Splat(12));
    });
}

}  // namespace

void DefinePickups() {
    // One function serves all the rows, since the model is read from the entity and the size is
    // the same. SetSize follows SetModel, which would otherwise leave the model's own bounds.
    Define(PickupReturns, [] {
        self->solid = Solidity::Trigger;
        SetModel(self, self->model);
        SetSize(self, Splat(-12), Splat(12));
        Play(self, Channel::Any, sound::kChime);
    });

    const Pickup all[] = {
        {"pickup_health", model::kTonic, fields.health, 25, kFullHealth, sound::kHealth, "A warming tonic\n"},
        {"pickup_ammo", model::kEmberCask, fields.shells, 10, kMostEmbers, sound::kPickup, "A cask of embers\n"},
        {"pickup_armor", model::kShield, fields.armor, 50, kFullArmor, sound::kPickup, "A keeper's shield\n"},
    };
    for (const Pickup& pickup : all) DefinePickup(pickup);
}

}  // namespace sample::rules
