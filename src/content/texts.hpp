#pragma once

// The narrative texts of the world: room texts, encounter texts, the texts of the decorations and
// the lever mechanism, the pages of Wilhelm's notebook, and the lever targets of the steel door.
// Paragraphs carry their own line breaks, so no line is longer than 100 characters and the
// console of 110 columns never wraps a word; a narrower window has them fitted to its width.

#include <array>
#include <string_view>

namespace cellbound::texts {

// Room texts, shown on the first visit of each room and again on "R". The Wheel's text is also
// the ending of the game.
extern const std::string_view cell;
extern const std::string_view hallway;
extern const std::string_view long_gone;
extern const std::string_view stash;
extern const std::string_view armory;
extern const std::string_view yard;
extern const std::string_view sanctuary;
extern const std::string_view mechanum;
extern const std::string_view corridor;
extern const std::string_view nursery;
extern const std::string_view wilhelms_quarters;
extern const std::string_view elfrides_quarters;
extern const std::string_view hunger;
extern const std::string_view riddle;
extern const std::string_view the_stance;
extern const std::string_view siegfrieds_quarters;
extern const std::string_view wheel;

// Encounter texts, shown when the hero approaches a living being.
extern const std::string_view statue_encounter;
extern const std::string_view wilhelm_encounter;
extern const std::string_view elfride_encounter;
extern const std::string_view siegfried_encounter;
extern const std::string_view unnamed1_encounter;
extern const std::string_view unnamed2_encounter;
extern const std::string_view unnamed3_encounter;

// Decoration texts.
extern const std::string_view mural;            // Armory: holds the code of the Stash door.
extern const std::string_view temple_shrine;    // Sanctuary altar.
extern const std::string_view beetle_poem;      // Long gone: holds the lever targets.
extern const std::string_view ravings;          // Long gone: the dying prisoner's scratchings.
extern const std::string_view alphabet_poster;  // Wilhelms quarters: key to the notebook.
extern const std::string_view pyramid;          // Riddle: holds the code of the steel door.
extern const std::string_view window;           // Siegfrieds quarters.
extern const std::string_view elfrides_shrine;  // Elfrides quarters.

// The text of the lever mechanism in the Mechanum; it ends with a line break.
extern const std::string_view levers;

// Wilhelm's notebook, pages 1 to 5: a line break, the date line, a line break and the entry.
extern const std::array<std::string_view, 5> notebook_pages;

// Target positions of the steel door's levers One, Two, Three and Four, each "Up", "Down",
// "Right" or "Left". The beetle poem names them in this order.
extern const std::array<std::string_view, 4> lever_targets;

}  // namespace cellbound::texts
