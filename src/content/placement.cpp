// The rooms, the doors between them, the containers, decorations, the levers and Wilhelm's
// notebook, and where everything lies when a new game starts.

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/catalogue.hpp"
#include "content/texts.hpp"
#include "core/room_codes.hpp"

namespace cellbound::content {

// Runs once on a fresh world, after create_catalogue, since it appends rooms and would add a
// second set if repeated. The order inside matters: doors take pointers to rooms, locks take
// pointers to keys, and the sides at the end take pointers to all of them. The 17 rooms are joined
// by 16 doors without a loop, so there is one route between any two rooms and each door is the
// sole link to what lies behind it.
void build_rooms_and_place(World& world, const Catalogue& c) {
  // Rooms: code, name, shrines, text.
  const auto add_room = [&](std::int64_t code, std::string name,
                            std::map<Side, std::string> shrines, std::string_view text) {
    auto area = std::make_unique<Area>();
    area->name = std::move(name);
    area->code = code;
    area->shrines = std::move(shrines);
    area->text = std::string(text);
    // The move leaves area null, so the pointer to return has to be fetched from the stored
    // element. It stays valid while more rooms are added, because growing the list moves the
    // owning pointers and not the rooms themselves.
    world.rooms.push_back(std::move(area));
    return world.rooms.back().get();
  };
  const std::map<Side, std::string> no_shrine;
  // clang-format off
  Area* const cell =                add_room(room::cell,                "Cell",                no_shrine,                            texts::cell);
  Area* const hallway =             add_room(room::hallway,             "Hallway",             no_shrine,                            texts::hallway);
  Area* const long_gone =           add_room(room::long_gone,           "Long gone",           no_shrine,                            texts::long_gone);
  Area* const stash =               add_room(room::stash,               "Stash",               no_shrine,                            texts::stash);
  Area* const armory =              add_room(room::armory,              "Armory",              no_shrine,                            texts::armory);
  Area* const yard =                add_room(room::yard,                "Yard",                no_shrine,                            texts::yard);
  // The shrine is entered under the same side on which its decoration is placed in the table of
  // sides, North for shrine_room_seven. Elfride's quarters follow the same pattern, so a shrine
  // that moves to another wall has to be changed in both places.
  Area* const sanctuary =           add_room(room::sanctuary,           "Sanctuary",           {{Side::North, "temple_shrine"}},     texts::sanctuary);
  Area* const mechanum =            add_room(room::mechanum,            "Mechanum",            no_shrine,                            texts::mechanum);
  Area* const corridor =            add_room(room::corridor,            "Corridor",            no_shrine,                            texts::corridor);
  Area* const nursery =             add_room(room::nursery,             "Nursery",             no_shrine,                            texts::nursery);
  Area* const wilhelms_quarters =   add_room(room::wilhelms_quarters,   "Wilhelms quarters",   no_shrine,                            texts::wilhelms_quarters);
  Area* const elfrides_quarters =   add_room(room::elfrides_quarters,   "Elfrides quarters",   {{Side::North, "elfrides_shrine"}},   texts::elfrides_quarters);
  Area* const hunger =              add_room(room::hunger,              "Hunger",              no_shrine,                            texts::hunger);
  Area* const riddle =              add_room(room::riddle,              "Riddle",              no_shrine,                            texts::riddle);
  Area* const the_stance =          add_room(room::the_stance,          "The Stance",          no_shrine,                            texts::the_stance);
  Area* const siegfrieds_quarters = add_room(room::siegfrieds_quarters, "Siegfrieds quarters", no_shrine,                            texts::siegfrieds_quarters);
  Area* const wheel =               add_room(room::wheel,               "Wheel",               no_shrine,                            texts::wheel);
  // clang-format on

  // Doors: code, room a and its side, room b and its side, description, locked, key, breakable,
  // door hp, code lock, code. A null key means that no key exists for the door.
  constexpr Side north = Side::North, west = Side::West, east = Side::East, south = Side::South;
  // Typed as Item* so that one name serves as the missing key of both doors and containers.
  Item* const none = nullptr;
  constexpr YesNo yes = YesNo::Yes, no = YesNo::No;
  const auto door = [&](std::int64_t code, Area* room_a, Side part_room_a, Area* room_b,
                        Side part_room_b, std::string description, YesNo locked, Item* key,
                        YesNo breakable, Number door_hp, YesNo codelocked, std::string keycode) {
    // The constructor wants both rooms first and then both sides, while a row pairs each room with
    // its side. This only creates the door and puts it in no room: the table of sides has to list
    // it in both rooms, on the sides given here. Door one is north in the cell and south in the
    // hallway, so it appears in the first list of the cell and in the last list of the hallway.
    // The final argument is left empty for every door; door_eight is given its lever positions
    // further down.
    return world.add_fixture<Door>("Door", code, room_a, room_b, part_room_a, part_room_b, locked,
                                   key, std::move(description), breakable, door_hp, codelocked,
                                   std::move(keycode), std::nullopt);
  };
  // clang-format off
  Door* const door_one =      door(1,  cell,       north, hallway,             south, "A door.",             yes, none,       yes, 3,           no,  "");
  Door* const door_two =      door(2,  hallway,    west,  long_gone,           east,  "A door.",             no,  none,       no,  9999999,     no,  "");
  // The keycode is text, so it keeps its exact digits and length. A door without a code lock has
  // an empty string here.
  Door* const door_three =    door(3,  hallway,    east,  stash,               west,  "A door.",             yes, none,       no,  999999999,   yes, "417");
  Door* const door_four =     door(4,  hallway,    north, armory,              south, "A door.",             no,  none,       no,  3,           no,  "");
  // The key is carried by the statue, which stands on the same side of the armory as this door, so
  // it can be had before the door is passed.
  Door* const door_five =     door(5,  armory,     north, yard,                south, "A gate.",             yes, c.gate_key, no,  999999999,   no,  "");
  Door* const door_six =      door(6,  yard,       west,  sanctuary,           east,  "A wooden door.",      no,  none,       no,  3,           no,  "");
  Door* const door_seven =    door(7,  yard,       east,  mechanum,            west,  "A wooden door.",      no,  none,       no,  3,           no,  "");
  // Locked, with no key, no code and no way to break it, so the lever positions assigned below are
  // the one means of opening that its data offers. Without them nothing beyond the Mechanum could
  // be reached.
  Door* const door_eight =    door(8,  mechanum,   north, corridor,            south, "A steel door.",       yes, none,       no,  999999999,   no,  "");
  Door* const door_nine =     door(9,  corridor,   north, nursery,             south, "A wooden door.",      no,  none,       no,  3,           no,  "");
  Door* const door_ten =      door(10, nursery,    east,  elfrides_quarters,   west,  "A wooden door.",      no,  none,       no,  3,           no,  "");
  Door* const door_eleven =   door(11, nursery,    north, hunger,              south, "A wooden door.",      no,  none,       no,  3,           no,  "");
  // Here locked is no while codelocked is yes; doors three and fourteen have yes for both. The two
  // flags are separate values and one cannot be derived from the other.
  Door* const door_twelve =   door(12, nursery,    west,  wilhelms_quarters,   east,  "A wooden door.",      no,  none,       no,  99999999999, yes, "583");
  Door* const door_thirteen = door(13, hunger,     north, riddle,              south, "A wooden door.",      no,  none,       no,  99999999999, no,  "");
  Door* const door_fourteen = door(14, riddle,     north, the_stance,          south, "A shiny steel door.", yes, none,       no,  99999999999, yes, "98");
  Door* const door_fifteen =  door(15, the_stance, north, siegfrieds_quarters, south, "A wooden door.",      no,  none,       no,  99999999999, no,  "");
  // The door hangs in the cell, but its key lies in Siegfried's lockbox. The way there leads
  // through doors 1, 4, 5, 7, 8, 9, 11, 13, 14 and 15, so the key must not be moved behind this
  // door, where nobody could fetch it.
  Door* const last_door =     door(16, cell,       south, wheel,               north, "A stone door.",       yes, c.end_key,  no,  99999999999, no,  "");
  // clang-format on

  // The steel door opens when the Mechanum's levers stand at these positions.
  LeverMap lever_act;
  // The loop is bounded by the lever map, so texts::lever_targets must have at least as many
  // entries; a shorter list would be read past its end.
  for (std::size_t i = 0; i < lever_act.size(); ++i) {
    lever_act[i] = std::string(texts::lever_targets[i]);
  }
  // The door receives a copy, so this has to follow the loop; later changes to the local map would
  // not reach it.
  door_eight->lever_act = lever_act;

  // Containers: kind, locked, key required, key, content, description. Only the chest is
  // created full; the others are filled below, with the rest of the placement.
  constexpr LockState locked = LockState::Locked, unlocked = LockState::Unlocked;
  // clang-format off
  Container* const prisoners_chest =        world.add_fixture<Container>("chest",         unlocked, no,  none,           std::vector<Item*>{c.wooden_baton, c.worn_boots, c.iron_leggings, c.rusty_breastplate}, "A wooden chest.");
  // The key to this cupboard starts in Wilhelm's own inventory, put there by equip_beings. The
  // empty vector is written out with its type because a bare pair of braces cannot be deduced
  // through add_fixture.
  Container* const wilhelms_cupboard =      world.add_fixture<Container>("cupboard",      locked,   yes, c.wilhelms_key, std::vector<Item*>{},                                                                  "Wilhelms private cupboard.");
  Container* const elfrides_cupboard =      world.add_fixture<Container>("cupboard",      unlocked, no,  none,           std::vector<Item*>{},                                                                  "Elfrides private cupboard.");
  Container* const elfrides_weapon_locker = world.add_fixture<Container>("weapon locker", unlocked, no,  none,           std::vector<Item*>{},                                                                  "Weapon locker.");
  Container* const siegfrieds_lockbox =     world.add_fixture<Container>("lockbox",       unlocked, no,  none,           std::vector<Item*>{},                                                                  "Siegfrieds lockbox.");
  // clang-format on

  // Decorations: kind, description, text.
  const auto decoration = [&](std::string kind, std::string description, std::string_view text) {
    // The text is copied into a string of the decoration's own. As with doors, the new object is
    // in no room until the table of sides lists it.
    return world.add_fixture<Decoration>(std::move(kind), std::move(description),
                                         std::string(text));
  };
  // clang-format off
  Decoration* const mural_room_six =         decoration("Mural",       "Large mural.",                  texts::mural);
  Decoration* const shrine_room_seven =      decoration("Shrine",      "A marble altar.",               texts::temple_shrine);
  Decoration* const beetle_scratchings =     decoration("Scratchings", "Scratchings on the wall.",      texts::beetle_poem);
  Decoration* const room_three_scratchings = decoration("Scratchings", "Scratchings on the wall.",      texts::ravings);
  Decoration* const alphabet_poster =        decoration("Painting",    "A framed drawing on the wall.", texts::alphabet_poster);
  Decoration* const siegfrieds_pyramid =     decoration("Drawing",     "An engraving on the wall.",     texts::pyramid);
  Decoration* const siegfrieds_window =      decoration("Window",      "A small window aperture.",      texts::window);
  Decoration* const elfrides_shrine =        decoration("Shrine",      "A bench and a pillow.",         texts::elfrides_shrine);
  // clang-format on

  // The levers in the Mechanum; all four start down.
  Mechanism* const prisoners_mech = world.add_fixture<Mechanism>(
      "levers", "A peculiar looking set of levers.", std::string(texts::levers));

  // Wilhelm's notebook, pages 1 to 5.
  std::map<std::int64_t, std::string> pages;
  for (std::size_t i = 0; i < texts::notebook_pages.size(); ++i) {
    // The array counts from 0 and the pages from 1: index 0 becomes page 1 and index 4 becomes
    // page 5. The cast turns the unsigned index into the signed type of the map's key.
    pages[static_cast<std::int64_t>(i) + 1] = std::string(texts::notebook_pages[i]);
  }
  // The notebook is added as an item, not as a fixture, and has no field in the catalogue. It is
  // created after all of the catalogue's items, and this local pointer is what places it in the
  // room below.
  Readable* const wilhelms_notebook = world.add_item<Readable>(
      "Notebook", 1, "Wilhelms notebook", 0.1, 25, "A small, dusty notebook.", std::move(pages));

  // What the containers hold, in order.
  wilhelms_cupboard->content = {c.ysmeras_thinking_cap, c.bag_of_nuts, c.old_cheese};
  // Assigning replaces the whole list, here the empty one from creation. Each of these items
  // stands in a single container and on no room side.
  elfrides_cupboard->content = {c.elfrides_boots};
  elfrides_weapon_locker->content = {c.twin_dagger_a, c.twin_dagger_b, c.katana, c.flail};
  // The key to the last door.
  siegfrieds_lockbox->content = {c.end_key};

  // Every side of every room: North, West, East, South. A door stands in both of its rooms.
  using L = std::initializer_list<Entry>;
  // The lists run North, West, East, South, not clockwise. Objects of different types can share a
  // list because each pointer converts to an Entry. The lists live only until the call ends, which
  // is enough because the entries are copied into the room's events here.
  const auto sides = [](Area* area, L north_side, L west_side, L east_side, L south_side) {
    area->events[Side::North] = north_side;
    area->events[Side::West] = west_side;
    area->events[Side::East] = east_side;
    area->events[Side::South] = south_side;
  };
  // A short name for the one item that is repeated in the Sanctuary's row.
  Item* const water = c.well_water;
  // clang-format off
  sides(cell,                {door_one},                                      {c.stone},                                   {c.old_blanket},                {last_door});
  sides(hallway,             {door_four},                                     {door_two},                                  {door_three},                   {door_one});
  // The body lies beside the ring on the south side. It is placed like a living being, and
  // equip_beings sets its status to dead.
  sides(long_gone,           {room_three_scratchings},                        {beetle_scratchings},                        {door_two},                     {c.dead_prisoner, c.ring_of_strength});
  sides(stash,               {prisoners_chest},                               {door_three},                                {},                             {});
  // Entries keep the order in which they are written. Wherever a being and a door share a side,
  // the being comes first: the statue before door five here, then Wilhelm, Elfride, the third
  // slave and Siegfried before theirs.
  sides(armory,              {c.statue, door_five},                           {},                                          {mural_room_six},               {door_four});
  sides(yard,                {},                                              {door_six},                                  {door_seven},                   {door_five});
  // Five entries but one item: the same pointer is listed five times. A change to the water itself
  // shows in all five, and taking one portion away means removing one entry, not destroying the
  // item.
  sides(sanctuary,           {shrine_room_seven},                             {water, water, water, water, water},         {door_six},                     {});
  sides(mechanum,            {door_eight},                                    {door_seven},                                {},                             {prisoners_mech});
  sides(corridor,            {door_nine},                                     {},                                          {c.heal_forty},                 {door_eight});
  sides(nursery,             {door_eleven},                                   {c.wilhelm, door_twelve},                    {c.elfride, door_ten},          {door_nine});
  sides(wilhelms_quarters,   {wilhelms_notebook},                             {alphabet_poster},                           {door_twelve},                  {wilhelms_cupboard});
  sides(elfrides_quarters,   {elfrides_shrine},                               {door_ten},                                  {elfrides_weapon_locker},       {elfrides_cupboard});
  // The north side holds three entries: the slave, the door onward and, last, the amulet.
  sides(hunger,              {c.unnamed3, door_thirteen, c.amulet_of_precision}, {c.unnamed1},                             {c.unnamed2},                   {door_eleven});
  sides(riddle,              {door_fourteen},                                 {},                                          {siegfrieds_pyramid},           {door_thirteen});
  sides(the_stance,          {c.siegfried, door_fifteen},                     {},                                          {},                             {door_fourteen});
  sides(siegfrieds_quarters, {siegfrieds_lockbox},                            {siegfrieds_window},                         {},                             {door_fifteen});
  // The last door is all there is in this room, and the other three sides are given empty lists
  // rather than left out.
  sides(wheel,               {last_door},                                     {},                                          {},                             {});
  // clang-format on

  // The objects that rules of the game name.
  world.hero = c.the_hero;
  // These are second pointers to objects that already stand in the rooms, not copies. If one of
  // those objects is ever replaced by a new one, the pointer here has to be changed with it.
  world.door_twelve = door_twelve;
  world.door_eight = door_eight;
  // The levers and door_eight are not linked to each other; the wanted positions are stored in the
  // door alone.
  world.prisoners_mech = prisoners_mech;
  // The same item that fills the west side of the Sanctuary. Water made later by create_well_water
  // is a different object and does not update this pointer by itself.
  world.well_water = c.well_water;
}

}  // namespace cellbound::content
