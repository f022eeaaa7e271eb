#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/next.hpp"
#include "core/ui.hpp"
#include "world/game.hpp"

namespace cellbound {

// Where a list of items leads next.
enum class Then { RoomScreen, ThisSide };

// How one list of items reads and answers. Every list the hero picks from is this one screen
// with its own layout: the side's items, the items behind a fixture, a container's content and
// what a dead being left.
struct ItemListLayout {
  std::optional<std::string_view> text_above = std::nullopt;  // the side's text, when it leads
  std::string_view heading = "You find the following items:\n";
  bool clears = true;  // false: the screen was cleared by the menu that leads here
  // The number shown for the list's first entry: 0 numbers items by their list position (the
  // fixture before them holds the lower numbers), 1 counts them from one.
  std::int64_t number_of_first = 0;
  std::int64_t lowest_number = 0;  // the lowest number taken; the highest is the list's end
  // Only the texts "0" to "19" typed exactly are numbers, and one that names no item is not a
  // refusal but the invalid-command fallback.
  bool exact_up_to_19 = false;
  std::string_view dashes = "--------------";
  std::string_view exit_line = "(M) Main menu";
  std::string_view exit_key = "m";
  Then on_exit = Then::RoomScreen;
  std::string_view refusal = not_valid;  // shown on a cleared screen
  std::string_view zero_refusal = {};    // when set, a typed 0 is refused below the list with it
  bool pause_after_pick_up = false;      // a second Enter on the same screen
  Then after_pick_up = Then::ThisSide;
  Then after_overburdened = Then::ThisSide;
  Then after_no_space = Then::ThisSide;
};

Next item_list_screen(Game& game, SideList& list, const ItemListLayout& layout);
Next item_list_screen(Game& game, std::vector<Item*>& list, const ItemListLayout& layout);

}  // namespace cellbound
