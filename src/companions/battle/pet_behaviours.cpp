// The behaviours that the companions' layouts name.

#include "companions/battle/shooting_pet.h"

namespace {

using enum ShootingPet::ShotTurn;

// Fixes the shot turn as a template argument, so that each behaviour can be constructed without
// arguments although its base demands a turn.
template <typename Base, ShootingPet::ShotTurn TURN>
struct Behaviour : Base {
    Behaviour() : Base(TURN) {}
};

using BabySeed = Behaviour<ShootingPet, Mirrored>;
using Bluely = BabySeed;
using Chipy = BabySeed;
using HermitCrab = BabySeed;
using Kagoru = BabySeed;
using Phoenix = BabySeed;
using Pipo = BabySeed;
using Starfish = BabySeed;

using Golem = Behaviour<ShootingPet, Reversed>;
using FlameGolem = Golem;
using ForestWorm = Golem;
using Rockworm = Golem;

using Scout = Behaviour<TurningPet, Mirrored>;
using Plinky = Behaviour<TurningPet, Along>;

// Aliases of one behaviour are the same type, so Bluely and BabySeed differ only in the name
// registered. A new companion that fights like an existing one needs just an alias and a line
// here.
REGISTER_COMPONENT(BabySeed);
REGISTER_COMPONENT(Bluely);
REGISTER_COMPONENT(Chipy);
REGISTER_COMPONENT(FlameGolem);
REGISTER_COMPONENT(ForestWorm);
REGISTER_COMPONENT(Golem);
REGISTER_COMPONENT(HermitCrab);
REGISTER_COMPONENT(Kagoru);
REGISTER_COMPONENT(Phoenix);
REGISTER_COMPONENT(Pipo);
REGISTER_COMPONENT(Plinky);
REGISTER_COMPONENT(Rockworm);
REGISTER_COMPONENT(Scout);
REGISTER_COMPONENT(Starfish);

}  // namespace
