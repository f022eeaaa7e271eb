#pragma once

#include <array>
#include <string>

#include "core/room_codes.hpp"
#include "map/map_pictures.hpp"

namespace cellbound {

// The map picture in sentences, one a line, for a player who listens rather than looks: the part
// of the prison it shows, its visited rooms, which of them lie south and east of which (north is
// up in the picture), the rooms it does not draw whose walls it shows, and where the hero is. It
// names no room that the picture leaves out.
std::string map_sentences(const MapLayout& layout, int hero_room_code);

// The sentences for the picture that map_picture draws; empty when it draws none.
std::string map_in_words(int room_code, const std::array<bool, room::count>& visited);

}  // namespace cellbound
