// Parsing a saved game's bytes: the same JSON as a plain parse for a good file, and whatever no
// saved game holds refused as soon as it is read, with a short, safe reason.
#include "saves/json/save_parser.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "saves/save_limits.hpp"
#include "support/saved_games.hpp"
#include "support/session.hpp"

namespace cellbound::saves {
namespace {

using ::testing::HasSubstr;

// Joins copies of a piece: repeated("{}", 3) gives {},{},{} and zero times gives an empty text.
std::string repeated(std::string_view piece, std::size_t times, std::string_view between = ",") {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) {
    // The separator goes before each piece but the first, since JSON refuses a comma after the
    // last entry.
    if (i > 0) all += between;
    all += piece;
  }
  return all;
}

// Lists inside each other with the innermost empty: nested(2) gives [[]]. The depth must not be
// negative, as the cast would turn it into an enormous length.
std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

// One row of the table below. The reason need only be a part of the message, so a row can name
// just the place and the fault.
struct ParseCase {
  std::string label;
  std::string bytes;
  std::string reason;  // "" when the bytes parse
};

TEST(SaveParserTest, WhatNoSavedGameHoldsIsRefusedWhereItStands) {
  // The backslashes are doubled so that the file holds JSON escapes, which the parser decodes to a
  // line break and Esc. The message shows each of the two as a question mark and cuts the key at
  // 40 characters: 2 marks and 38 of the letters. The cut-off text and the overlong number further
  // down are cut at 40 as well, with the opening quote or the leading 1 counted.
  const std::string long_key = "\\n\\u001b" + std::string(100'000, 'k');
  // Limits are tried at the bound and one past it where that is cheap. The nesting rows subtract 2
  // because the outer object and the record already take two levels. The totals are passed with
  // lists that each stay within their own limit: 500000 / 1024 + 1 is 489 lists of 1024 zeros,
  // which is 500736 values, and 100000 / 1024 + 1 is 98 lists of 1024 empty lists, which is 100352
  // containers. Places in the messages count from 1, so the second object is item 2.
  const std::vector<ParseCase> cases = {
      {"an empty object", "{}", ""},
      {"every top-level key",
       R"({"format": 1, "version": 1, "objects": [], "named": {}, "record": {}})", ""},
      {"a top-level key twice", R"({"format": 1, "format": 2})",
       "The saved game is damaged: the file: \"format\" a second time."},
      {"an unknown top-level key", R"({"formats": 1})",
       "The saved game is damaged: the file: unknown key \"formats\"."},
      {"an unknown record entry", R"({"record": {"hero": 1, "villain": 2}})",
       "the file, 'record': unknown key \"villain\""},
      {"a record entry twice", R"({"record": {"hero": 1, "hero": 1}})",
       "the file, 'record': \"hero\" a second time"},
      {"an unknown named object", R"({"named": {"well_water": null, "fire": 1}})",
       "the file, 'named': unknown key \"fire\""},
      {"an object's unknown field", R"({"objects": [{"id": 0}, {"id": 1, "dragon": 1}]})",
       "the file, 'objects', item 2: unknown key \"dragon\""},
      {"a side no room has", R"({"objects": [{"events": {"North": [], "Up": []}}]})",
       "the file, 'objects', item 1, 'events': unknown key \"Up\""},
      {"a shrine at no side", R"({"objects": [{"shrines": {"Inside": "x"}}]})",
       "the file, 'objects', item 1, 'shrines': unknown key \"Inside\""},
      {"a slot no being has", R"({"objects": [{"inventory": {"Finger": "Empty", "Tail": 1}}]})",
       "the file, 'objects', item 1, 'inventory': unknown key \"Tail\""},
      {"a fifth lever", R"({"objects": [{"lever_pos": {"One": "Up", "Five": "Up"}}]})",
       "the file, 'objects', item 1, 'lever_pos': unknown key \"Five\""},
      {"a text in hexadecimal with more", R"({"record": {"hero_name": {"hex": "41", "x": 1}}})",
       "the file, 'record', 'hero_name': unknown key \"x\""},
      {"an object inside a list that holds texts", R"({"record": {"r1_e_n": [{"id": 3}]}})",
       "the file, 'record', 'r1_e_n', item 1: unknown key \"id\""},
      {"a key of many lines and escapes", "{\"" + long_key + "\": 1}",
       "unknown key \"??" + std::string(38, 'k') + "...\""},
      {"as many objects as a saved game holds",
       "{\"objects\": [" + repeated("{}", static_cast<std::size_t>(max_objects)) + "]}", ""},
      {"more objects", "{\"objects\": [" + repeated("{}", max_objects + 1) + "]}",
       "the file, 'objects': a list of more than 4096 entries"},
      {"a list as long as a saved game holds",
       "{\"record\": {\"spent_shrines\": [" + repeated("0", max_list_entries) + "]}}", ""},
      {"a longer list",
       "{\"record\": {\"spent_shrines\": [" + repeated("0", max_list_entries + 1) + "]}}",
       "the file, 'record', 'spent_shrines': a list of more than 1024 entries"},
      {"a longer list inside an object",
       "{\"objects\": [{\"effect\": [" + repeated("[]", max_list_entries + 1) + "]}]}",
       "the file, 'objects', item 1, 'effect': a list of more than 1024 entries"},
      {"more values than a saved game holds",
       "{\"record\": {\"fights_dict\": [" +
           repeated("[" + repeated("0", max_list_entries) + "]",
                    max_save_values / max_list_entries + 1) +
           "]}}",
       "The file is not a saved game: it holds more than 500000 values."},
      {"more lists than a saved game holds",
       "{\"record\": {\"fights_dict\": [" +
           repeated("[" + repeated("[]", max_list_entries) + "]",
                    max_save_containers / max_list_entries + 1) +
           "]}}",
       "The file is not a saved game: it holds more than 100000 lists and objects."},
      {"nested as deep as a saved game may be",
       "{\"record\": {\"fights_dict\": " + nested(max_save_nesting - 2) + "}}", ""},
      {"nested one deeper", "{\"record\": {\"fights_dict\": " + nested(max_save_nesting - 1) + "}}",
       "The file is not a saved game: it is nested deeper than any saved game."},
      {"a million levels deep", nested(1'000'000),
       "The file is not a saved game: it is nested deeper than any saved game."},
      {"not JSON", "Dear diary,\n", "The file is not a saved game: parse error at line 1"},
      {"a text cut off", "{\"format\": \"" + std::string(100'000, 'x'),
       "last read: \"\"" + std::string(39, 'x') + "...\""},
      {"a raw control character in a text", "{\"format\": \"a\x01\x1b[2J\"}",
       "The file is not a saved game: parse error"},
      {"a number too large for any kind", "{\"version\": 1" + std::string(400, '0') + "e999}",
       "number overflow parsing \"1" + std::string(39, '0') + "...\""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto parsed = parse_save(c.bytes);
    if (c.reason.empty()) {
      // The failure is taken out of the variant only when the expectation fails, because
      // googletest evaluates the streamed part only then. Taken out of a successful parse, it
      // would throw.
      EXPECT_TRUE(std::holds_alternative<InJson>(parsed)) << std::get<ParseFailure>(parsed).reason;
      continue;
    }
    // This has to stop the test rather than go on, since std::get below throws when the variant
    // holds parsed JSON.
    ASSERT_TRUE(std::holds_alternative<ParseFailure>(parsed));
    const std::string& reason = std::get<ParseFailure>(parsed).reason;
    EXPECT_THAT(reason, HasSubstr(c.reason));
    // The whole message is checked here, not just the part the row names, because it can quote
    // bytes from the file. Inside this namespace testing:: means cellbound::testing, which is why
    // googletest's own names are written with a leading ::.
    testing::expect_shown_safely(reason);
  }
}

TEST(SaveParserTest, AGoodFileParsesToTheSameJsonAsAPlainParse) {
  testing::Session session;
  testing::make_mid_game(session.game);
  const std::string good = testing::saved(session.game);
  const auto parsed = parse_save(good);
  ASSERT_TRUE(std::holds_alternative<InJson>(parsed)) << std::get<ParseFailure>(parsed).reason;
  // Both sides come from the same bytes, so a value that the stricter parse dropped, reordered
  // within a list or changed in kind on the way would show as a difference.
  EXPECT_EQ(std::get<InJson>(parsed), InJson::parse(good));
}

}  // namespace
}  // namespace cellbound::saves
