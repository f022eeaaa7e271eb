/*
 * Builds a new game's world: one catalogue is created, then used to place things and equip beings.
 */
#include "content/world_content.hpp"

#include "content/catalogue.hpp"

namespace cellbound {

std::unique_ptr<World> build_world() {
  auto world = std::make_unique<World>();
  const content::Catalogue catalogue = content::create_catalogue(*world);
  content::build_rooms_and_place(*world, catalogue);
  content::equip_beings(catalogue);
  return world;
}

}  // namespace cellbound
