// The game told for listening (--screen-reader): the whole seeded game, the map in each part of
// the prison, and every clue a puzzle needs, as a player with a screen reader hears them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/box_drawing.hpp"
#include "console/forwarding_console.hpp"
#include "console/screen_reader_console.hpp"
#include "content/texts.hpp"
#include "content/world_content.hpp"
#include "core/area.hpp"
#include "core/room_codes.hpp"
#include "items/item.hpp"
#include "program/play.hpp"
#include "support/lines.hpp"
#include "support/scripted_console.hpp"
#include "support/test_files.hpp"
#include "world/game.hpp"

namespace cellbound::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Passes everything on but the drawings, which it leaves out, as if they were not there.
class DrawingsAside final : public ForwardingConsole {
 public:
  using ForwardingConsole::ForwardingConsole;
  // The wrapped console tells the pause in its own way, and words_of later removes both forms.
  void pause() override { inner().pause(); }
  // The callback is never called, so nothing is shown in the drawing's place either.
  void drawing(std::string_view, const std::function<std::string()>&) override {}
};

// A game on a scripted terminal, told for listening or not.
struct Played {
  // With drawings, the game talks to the reader or the terminal directly; without them, it talks
  // to aside, which wraps the same choice. The casts give both branches of each conditional the
  // common type Console&, since the two console classes are not convertible to each other.
  Played(std::vector<std::string> lines, bool listened, bool drawings = true)
      : terminal(std::move(lines)),
        reader(terminal, true),
        aside(listened ? static_cast<Console&>(reader) : terminal),
        game(drawings ? (listened ? static_cast<Console&>(reader) : terminal) : aside, random,
             build_world()) {}

  void run(Next from = next::NamePrompt{}) { cellbound::run(game, std::move(from)); }
  // Everything shown, a screen after a line break where the window was cleared.
  std::string heard() const {
    // The terminal echoes the lines it feeds, so the typed moves are part of this text too.
    std::string all;
    for (const std::string& screen : terminal.screens()) all += screen + "\n";
    return all;
  }

  // Members are built in this order, whatever the constructor's list says. The reader refers to
  // the terminal, aside to one of those two, and the game to a console and the random source, so
  // the game must stay last.
  ScriptedConsole terminal;
  ScreenReaderConsole reader;
  DrawingsAside aside;
  // The recorded moves win only with the draws of seed 1; another seed would make the fights run
  // differently from the script.
  SeededRandom random{1};
  Game game;
};

TEST(ScreenReaderGameTest, TheSeededWholeGameReachesTheEndingWithNothingAListenerMustSitThrough) {
  Played played(seed_one_moves(), true);
  played.run();
  // Nothing left over means that the game did not end before the script did.
  EXPECT_EQ(played.terminal.lines_left(), 0u);
  EXPECT_TRUE(played.game.hero().alive());
  const std::string heard = played.heard();
  // The scripted console starts with one screen and adds one at each clear, so a single screen
  // proves that no clear reached it.
  EXPECT_EQ(played.terminal.screens().size(), 1u) << "nothing is ever cleared";
  EXPECT_EQ(played.terminal.size_requests(), 0);
  const std::vector<std::string> lines = lines_of(heard);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "You have completed the game. Congratulations!"),
            2);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\x1b\f"), std::string::npos) << line;
    // A line like "+--+" fails here, while an empty line passes because it is excluded first.
    const bool decoration_only =
        !line.empty() && line.find_first_not_of("-=+_|'. \t") == std::string::npos;
    EXPECT_FALSE(decoration_only) << line;
    // Looks for four equal characters in a row. Letters are exempt, so "----" fails and "aaaa"
    // does not; spaces and digits count as runs too. Writing the bound as at + 3 < size keeps
    // lines shorter than four out of the loop without an unsigned subtraction that could wrap.
    for (std::size_t at = 0; at + 3 < line.size(); ++at) {
      const auto c = static_cast<unsigned char>(line[at]);
      const bool run =
          line[at + 1] == line[at] && line[at + 2] == line[at] && line[at + 3] == line[at];
      EXPECT_FALSE(run && std::isalpha(c) == 0) << "a run in: " << line;
    }
  }
  EXPECT_THAT(heard, Not(HasSubstr("\u2694")));
  EXPECT_THAT(heard, HasSubstr("\nBlow: Ann hit "));
  EXPECT_THAT(heard, Not(HasSubstr("\n>")));
  EXPECT_THAT(heard, HasSubstr("\nMap of discovered areas\n"
                               "This map shows the part of the prison around the room Cell.\n"));
  EXPECT_THAT(heard, HasSubstr("\nYou are here: Cell.\nPress Enter.\n"));
  // Item descriptions, attributes and the notebook's code said plainly.
  EXPECT_THAT(heard, Not(HasSubstr("LVL:")));
  EXPECT_THAT(heard, HasSubstr(" (level 1, damage 4, no additional effects, weight 2 kg)"));
  EXPECT_THAT(heard, HasSubstr("\nStrength: \t\t12\n"));
  EXPECT_THAT(heard, HasSubstr("the code: 692 255 978 202 081 855."));
}

// The words of a rendering, its decoration and the words that only stand for decoration set
// aside: the marks around headings, the symbols and what they read as, the ">" of a pause and
// what it says instead, the brackets around a number. The abbreviations of an item's
// description count as the words they are said as, case aside, and digits split into groups as
// the number they make.
std::vector<std::string> words_of(const std::string& text) {
  static const std::vector<std::string> said_for_decoration = {
      "Press Enter.", "Type it and press Enter: ", "Blow: ", "Blocked: ", "Death: ", "Side "};
  static const std::vector<std::pair<std::string, std::string>> abbreviations = {
      {"(LVL: ", "(level "},     {"DMG: ", "damage "}, {"ARM: ", "armour "},
      {"BC: ", "block chance "}, {"FX: ", ""},         {" W: ", " weight "}};
  static const std::vector<std::string> marks = {"\u2694", "\u26e8", "\u2020", "\u2302", "-",
                                                 "=",      "+",      ">",      "[",      "]"};
  const auto digits_only = [](const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
  };
  std::vector<std::string> words;
  for (std::string line : lines_of(text)) {
    // Each phrase is removed at most once, and only from the start of the line as it then stands.
    // The list order matters: "Blow: Blocked: " loses both, but "Blocked: Blow: " would keep its
    // second part.
    for (const std::string& said : said_for_decoration) {
      if (line.starts_with(said)) line.erase(0, said.size());
    }
    for (const auto& [short_form, long_form] : abbreviations) {
      // The search restarts from the beginning after each replacement, which ends because no long
      // form contains its short form. "(LVL: 1, DMG: 4" becomes "(level 1, damage 4", the wording
      // the listener gets.
      for (std::size_t at; (at = line.find(short_form)) != std::string::npos;) {
        line.replace(at, short_form.size(), long_form);
      }
    }
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      // Passes repeat until one removes nothing, because a mark can hide another that comes
      // earlier in the list: "[-5" loses "[" in the first pass and "-" only in the second. A word
      // made of marks alone ends up empty and is skipped below.
      for (bool stripped = true; stripped && !word.empty();) {
        stripped = false;
        for (const std::string& mark : marks) {
          if (word.starts_with(mark)) word.erase(0, mark.size()), stripped = true;
          if (word.ends_with(mark)) word.erase(word.size() - mark.size()), stripped = true;
        }
      }
      // The cast matters for the bytes of non-ASCII characters: where char is signed they are
      // negative, which tolower does not accept.
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (word.empty()) continue;
      // Joins "692", "255" and "978" into "692255978", since the length so far stays a multiple of
      // three. The new word need only begin with a digit, so a last group such as "855." still
      // joins, and its full stop then ends the number. Separate numbers that happen to fit this
      // pattern are joined as well, by the same rule in both renderings.
      const bool next_group = !words.empty() && digits_only(words.back()) &&
                              words.back().size() % 3 == 0 && std::isdigit(word[0]) != 0;
      if (next_group) {
        words.back() += word;
      } else {
        words.push_back(word);
      }
    }
  }
  return words;
}

TEST(ScreenReaderGameTest, BothRenderingsOfTheSeededWholeGameSayTheSameWords) {
  // Drawings are left out of both games, since a picture and its telling do not share their words.
  // Moves and seed are the same, so any other difference comes from the rendering.
  Played looked(seed_one_moves(), false, false);
  Played listened(seed_one_moves(), true, false);
  looked.run();
  listened.run();
  const std::vector<std::string> seen = words_of(looked.heard());
  const std::vector<std::string> heard = words_of(listened.heard());
  // Two empty or very short games would also agree with each other; this makes sure there is a
  // whole game to compare.
  ASSERT_GT(seen.size(), 10000u);
  // Stops at the first difference or at the end of the shorter list. Both iterators must therefore
  // reach their ends: if only one does, the other rendering has words to spare.
  const auto [at_seen, at_heard] =
      std::mismatch(seen.begin(), seen.end(), heard.begin(), heard.end());
  const auto context = [](const std::vector<std::string>& words, auto at) {
    std::string text;
    // The step back is cut to the words there are, so a difference at the third word shows two
    // words before it rather than starting ahead of the list.
    for (auto it = at - std::min<std::ptrdiff_t>(8, at - words.begin());
         it != words.end() && it != at + 8; ++it) {
      text += (it == at ? "[" : "") + *it + (it == at ? "] " : " ");
    }
    return text;
  };
  EXPECT_TRUE(at_seen == seen.end() && at_heard == heard.end())
      << "seen:  " << context(seen, at_seen) << "\nheard: " << context(heard, at_heard);
}

// One map to be told: the hero stands in hero_room, the rooms in visited are marked as seen, and
// sentences must be heard as one unbroken block.
struct MapCase {
  std::int64_t hero_room;
  std::vector<std::int64_t> visited;
  std::string sentences;
};

TEST(ScreenReaderGameTest, TheMapInEachPartOfThePrisonIsToldInSentencesNamingTheHerosRoom) {
  // The expected names do not follow the order in which rooms are marked: the first case marks the
  // cell first and hears it last. The second marks the armory too, yet its sentences never name
  // it.
  const MapCase cases[] = {
      {room::stash,
       {room::cell, room::hallway, room::stash},
       "This map shows the part of the prison around the room Cell.\n"
       "Visited rooms here: Hallway, Stash and Cell.\n"
       "East of Hallway: Stash.\n"
       "South of Hallway: Cell.\n"
       "You are here: Stash.\n"},
      {room::sanctuary,
       {room::cell, room::armory, room::yard, room::sanctuary},
       "This map shows the part of the prison around the room Yard.\n"
       "Visited rooms here: Yard and Sanctuary.\n"
       "South of Yard: a room that is not on this map.\n"
       "East of Sanctuary: Yard.\n"
       "You are here: Sanctuary.\n"},
      {room::riddle,
       {room::hunger, room::riddle},
       "This map shows the part of the prison around the room Hunger.\n"
       "Visited rooms here: Riddle and Hunger.\n"
       "South of Riddle: Hunger.\n"
       "South of Hunger: a room that is not on this map.\n"
       "You are here: Riddle.\n"},
  };
  for (const MapCase& c : cases) {
    // The one empty line answers the map's "Press Enter."; the room is shown after it, and the run
    // ends when the input is used up.
    Played played({""}, true);
    played.game.state.active_room = &played.game.world->room(c.hero_room);
    // Room codes count from 1 and the flags from 0, so code 1 sets r[0].
    for (const std::int64_t code : c.visited) played.game.visited.r[code - 1] = true;
    played.run(next::Map{});
    // Matching the text as one piece, up to the room's name after the blank line, also shows that
    // leaving the map leads back to the hero's room.
    EXPECT_THAT(played.heard(), HasSubstr("Map of discovered areas\n" + c.sentences +
                                          "Press Enter.\n\n" + played.game.room().name + "\n"));
    EXPECT_THAT(played.heard(), Not(HasSubstr("|")));
  }
}

// Where each clue is read, and what the puzzle needs from it.
struct ClueCase {
  const char* clue;
  std::int64_t room;
  // Input from the clue's room onwards; an empty string is Enter alone.
  std::vector<std::string> typed;
  std::vector<std::string> heard;  // lines the listener must hear, in this order
};

std::vector<std::string> lines_of_text(std::string_view text) { return lines_of(text); }

TEST(ScreenReaderGameTest, EveryClueOfThePuzzlesCanBeHeard) {
  std::vector<std::string> notebook;
  for (const std::string_view page : texts::notebook_pages) {
    for (const std::string& line : lines_of(page)) {
      if (line.empty()) continue;
      // The code is heard in groups of three digits.
      const std::string code = "692255978202081855";
      // A line without the code is expected unchanged. In the line with it, only the eighteen
      // digits are swapped for the grouped form, and the words on either side stay as they are.
      const std::size_t at = line.find(code);
      notebook.push_back(at == std::string::npos ? line
                                                 : line.substr(0, at) + "692 255 978 202 081 855" +
                                                       line.substr(at + code.size()));
    }
  }
  std::vector<std::string> engraving;
  for (const std::string& line : lines_of(boxes_in_words(texts::pyramid))) {
    if (!line.empty()) engraving.push_back(line);
  }
  // The expected lines come from the same function that turns boxes into words, so an empty result
  // would leave nothing to look for and the case would pass unheard. This requires at least one
  // line that tells what a box holds.
  ASSERT_THAT(engraving, Contains(HasSubstr("holds")));
  const ClueCase cases[] = {
      {"the mural's number words", room::armory, {"3", ""}, lines_of_text(texts::mural)},
      {"the beetle's way on the scratchings",
       room::long_gone,
       {"2", ""},
       lines_of_text(texts::beetle_poem)},
      {"the alphabet", room::wilhelms_quarters, {"2", ""}, lines_of_text(texts::alphabet_poster)},
      {"the notebook's code",
       room::wilhelms_quarters,
       {"i", "9", "r", "", "", "", "", "", "m"},
       notebook},
      // Whatever numbers the engraving holds: they are told box by box (see boxes_in_words).
      {"the engraving's boxes", room::riddle, {"3", ""}, engraving},
      {"the levers' positions",
       room::mechanum,
       {"4", "b"},
       {"(1) Lever one - Down", "(2) Lever two - Down", "(3) Lever three - Down",
        "(4) Lever four - Down"}},
  };
  for (const ClueCase& c : cases) {
    SCOPED_TRACE(c.clue);
    // A new game for each clue, so that no case depends on what an earlier one typed or changed.
    Played played(c.typed, true);
    played.game.state.active_room = &played.game.world->room(c.room);
    played.game.visited.r[c.room - 1] = true;
    // Every case gets the notebook in Carry1, though only one types its way to it. Were no item to
    // carry this name, the slot would stay as it was and the notebook's case would fail on its
    // first missing line.
    for (const auto& item : played.game.world->items) {
      if (item->name == "Wilhelms notebook") played.game.hero().inventory[Carry1] = item.get();
    }
    played.run(next::Room{c.room});
    std::vector<std::string> heard = lines_of(played.heard());
    auto at = heard.begin();
    for (const std::string& line : c.heard) {
      // The search goes on from the last match, so the lines must come in order, but others may
      // stand between them. Whole lines are compared: a clue line with extra words around it does
      // not count.
      at = std::find(at, heard.end(), line);
      // A missing line ends the test at once, since the iterator is then at the end and later
      // lines could not be found either.
      ASSERT_NE(at, heard.end()) << "not heard: " << line << "\n" << played.heard();
    }
  }
}

}  // namespace
}  // namespace cellbound::testing
