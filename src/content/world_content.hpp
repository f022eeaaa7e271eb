#pragma once

#include <memory>

#include "world/world.hpp"

namespace cellbound {

// The whole world as a new game starts it: every being, item, room, door and fixture,
// placed on the rooms' sides, the beings carrying their starting items.
std::unique_ptr<World> build_world();

}  // namespace cellbound
