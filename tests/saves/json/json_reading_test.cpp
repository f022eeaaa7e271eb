// The readers of a saved game's JSON values, alone: what each takes, and the reason for what it
// refuses.
#include "saves/json/json_reading.hpp"

#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "characters/creature.hpp"
#include "saves/save_limits.hpp"

namespace cellbound::saves {
namespace {

using ::testing::HasSubstr;

// The reason a reader gives for a value, or "" when it takes it.
std::string refusal(const std::function<void()>& read) {
  // Only a refusal is caught. Any other exception leaves this function and fails the test, so a
  // reader that breaks in another way is not mistaken for one that refuses.
  try {
    read();
  } catch (const SaveRefusal& refused) {
    return refused.reason;
  }
  // An empty text stands for a value that was taken, which lets one comparison cover both
  // outcomes.
  return "";
}

InJson json(std::string_view text) { return InJson::parse(text); }

// The reader gets its place from the loop that runs the cases, not from the case, which is why the
// reasons all begin with the same "x: ".
struct ReadCase {
  std::string label;
  std::function<void(const Place&)> read;
  std::string reason;  // "" when the value is taken
};

TEST(JsonReadingTest, EachReaderTakesItsKindInRangeAndRefusesTheRestNamingThePlace) {
  // Each takes its JSON by value: the cases outlive the texts they are made from.
  const auto whole_in = [](std::string value, std::int64_t low, std::int64_t high) {
    // The lambda runs long after this call has returned, so it holds copies of the text and the
    // range. References would point at parameters that are gone.
    return [=](const Place& at) { whole(json(value), low, high, at); };
  };
  const auto number_in = [](std::string value, std::int64_t bound) {
    // One bound serves both ends: 3 allows -3 to 3.
    return [=](const Place& at) { number(json(value), bound, at); };
  };
  // Line breaks are refused unless a case asks for them, so the cases that allow them say so.
  const auto text_of = [](std::string value, LineBreaks breaks = LineBreaks::Refused) {
    return [=](const Place& at) { text(json(value), at, breaks); };
  };
  // The cases come in pairs around each bound: 16384 bytes of text are taken and 16385 refused, a
  // name may have 256 but not 257. The number past 64 bits must be refused as it is written, not
  // wrapped into a small one. Text given as hexadecimal has to pass the same checks as plain text,
  // so a control character cannot come in that way.
  const std::vector<ReadCase> cases = {
      {"a whole number in range", whole_in("7", 0, 10), ""},
      {"the lowest whole number", whole_in("-10", -10, 10), ""},
      {"below the range", whole_in("-11", -10, 10), "x: -11 is out of range (-10 to 10)"},
      {"above the range", whole_in("11", -10, 10), "x: 11 is out of range (-10 to 10)"},
      {"past 64 bits", whole_in("18446744073709551615", 0, 10),
       "x: 18446744073709551615 is out of range (0 to 10)"},
      {"a real for a whole number", whole_in("7.0", 0, 10),
       "x: expected a whole number, found a real"},
      {"a text for a whole number", whole_in("\"7\"", 0, 10),
       "x: expected a whole number, found a text"},
      {"a real in range", number_in("-2.5", 3), ""},
      {"a real past the bound", number_in("3.5", 3), "x: 3.5 is out of range (-3 to 3)"},
      {"a whole number past the bound", number_in("-4", 3), "x: -4 is out of range (-3 to 3)"},
      {"true for a number", number_in("true", 3), "x: expected a number, found true or false"},
      {"a text", text_of("\"Ann\""), ""},
      {"a text in hexadecimal", text_of(R"({"hex": "416e6e"})"), ""},
      {"hexadecimal digits not in pairs", text_of(R"({"hex": "416"})"),
       "x: the text is not hexadecimal digits"},
      {"hexadecimal of a byte that is no UTF-8", text_of(R"({"hex": "ff"})"),
       "x: the text is not UTF-8"},
      {"hexadecimal of Esc", text_of(R"({"hex": "1b5b324a"})"),
       "x: the text holds a control character"},
      {"Esc", text_of(R"("\u001b]0;OWNED\u0007")"), "x: the text holds a control character"},
      {"Delete", text_of(R"("Ann\u007f")"), "x: the text holds a control character"},
      {"a C1 control", text_of(R"("Ann\u009b31m")"), "x: the text holds a control character"},
      {"a line break where none belongs", text_of(R"("Ann\nLee")"),
       "x: the text holds a control character"},
      {"a line break where the game's texts have them",
       text_of(R"("Ann\nLee")", LineBreaks::Allowed), ""},
      {"a tab where line breaks are allowed", text_of(R"("Ann\tLee")", LineBreaks::Allowed),
       "x: the text holds a control character other than a line break"},
      {"a carriage return where line breaks are allowed",
       text_of(R"("Ann\r\nLee")", LineBreaks::Allowed),
       "x: the text holds a control character other than a line break"},
      {"a text as long as a saved game holds",
       text_of("\"" + std::string(max_text_bytes, 'x') + "\""), ""},
      {"a text longer than a saved game holds",
       text_of("\"" + std::string(max_text_bytes + 1, 'x') + "\""),
       "x: a text of 16385 bytes is longer than a saved game holds (16384)"},
      {"a number for a text", text_of("7"), "x: expected a text, found a whole number"},
      {"an object other than hexadecimal", text_of(R"({"hex": "41", "more": 1})"),
       "x: expected a text, found an object"},
      {"a name as long as a name may be",
       [](const Place& at) { name(json("\"" + std::string(max_name_bytes, 'n') + "\""), at); }, ""},
      {"a name too long",
       [](const Place& at) { name(json("\"" + std::string(max_name_bytes + 1, 'n') + "\""), at); },
       "x: a name of 257 bytes is longer than a name may be (256)"},
      {"one of the allowed texts",
       [](const Place& at) {
         one_of(json("\"Up\""), {"Up", "Down"}, at);
       },
       ""},
      {"a text not allowed",
       [](const Place& at) {
         // The case of the letters counts: "up" is not taken for "Up". The reason lists what would
         // have been taken.
         one_of(json("\"up\""), {"Up", "Down"}, at);
       },
       "x: expected \"Up\" or \"Down\""},
      {"a side", [](const Place& at) { side(json("\"West\""), at); }, ""},
      {"no side", [](const Place& at) { side(json("\"Up\""), at); },
       "x: expected \"North\" or \"West\" or \"East\" or \"South\""},
      {"false", [](const Place& at) { boolean(json("false"), at); }, ""},
      {"zero for false", [](const Place& at) { boolean(json("0"), at); },
       "x: expected true or false, found a whole number"},
      {"a list", [](const Place& at) { list(json("[]"), at); }, ""},
      {"null for a list", [](const Place& at) { list(json("null"), at); },
       "x: expected a list, found null"},
      {"an object for a list", [](const Place& at) { list(json("{}"), at); },
       "x: expected a list, found an object"},
      {"a member that is there", [](const Place& at) { member(json(R"({"a": 1})"), "a", at); }, ""},
      {"a member that is missing", [](const Place& at) { member(json(R"({"a": 1})"), "b", at); },
       "x: 'b' is missing"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Place at("x");
    // The whole reason is compared, not a part of it, so a change in the wording of a reader shows
    // here.
    EXPECT_EQ(refusal([&] { c.read(at); }), c.reason);
  }
}

// A number in a saved game is either whole or real, and the difference must outlast the reading:
// the world's stone weighs 2, and a file that says 2.0 is refused.
TEST(JsonReadingTest, NumbersKeepTheirKind) {
  const Place at("x");
  EXPECT_TRUE(number(json("45"), 100, at).is_whole());
  EXPECT_TRUE(number(json("45.0"), 100, at).is_real());
  EXPECT_EQ(number(json("-2.5"), 100, at), Number(-2.5));
  EXPECT_EQ(whole(json("-9"), -10, 10, at), -9);
  // The hexadecimal form gives back the bytes of the text, including a letter that takes two bytes
  // in UTF-8.
  EXPECT_EQ(text(json(R"({"hex": "5a6fc3ab"})"), at), "Zo\xc3\xab");
}

TEST(JsonReadingTest, APlaceWithinAnotherNamesTheWholeWay) {
  // Each step makes a new place from the one before and leaves that one as it was. The last check
  // relies on this: it uses the first place again and finds no field added to it.
  const Place file("object 3 (Area)");
  const Place events = file.field("events");
  const Place west = events.field("West");
  // Positions are counted from 0 in the code and from 1 in the message, so at(4) is shown as item
  // 5.
  EXPECT_EQ(refusal([&] { west.at(4).refuse("no such thing"); }),
            "object 3 (Area), 'events', 'West', item 5: no such thing");
  // The caller says only what was expected. What was found is worked out from the value.
  EXPECT_EQ(refusal([&] { file.wrong_kind(json("[1]"), "a text"); }),
            "object 3 (Area): expected a text, found a list");
}

struct ShownCase {
  std::string label;
  std::string text;
  std::string shown;
};

TEST(JsonReadingTest, ATextFromTheFileIsShownShortOnOneLineAndSafe) {
  // One question mark stands for each control character, also when it takes two bytes, and for
  // each byte that is no UTF-8. In the expected text of that last case the literal is split in
  // two, because two question marks followed by a parenthesis can be read as a trigraph.
  const std::vector<ShownCase> cases = {
      {"plain", "Dragon", "Dragon"},
      {"letters of several bytes", "Zo\xc3\xab \xe2\x9a\x94", "Zo\xc3\xab \xe2\x9a\x94"},
      {"line breaks and Esc", "a\nb\r\x1b[2J", "a?b??[2J"},
      {"Delete and C1 controls", "a\x7f\xc2\x9b\xc2\x85z", "a???z"},
      {"bytes that are no UTF-8", "a\xff\xc3(",
       "a?"
       "?("},
      {"forty characters", std::string(40, 'x'), std::string(40, 'x')},
      {"longer", std::string(100'000, 'x'), std::string(40, 'x') + "..."},
      // Cut after forty characters, never inside one.
      {"long in letters of two bytes", std::string(30, 'x') + std::string(20, '\xc3'),
       std::string(30, 'x') + std::string(10, '?') + "..."},
      {"long in letters of three bytes",
       [] {
         std::string swords;
         // Fifty letters of three bytes are 150 bytes. Forty of them are kept below, 120 bytes,
         // which shows that characters are counted and not bytes.
         for (int i = 0; i < 50; ++i) swords += "\xe2\x9a\x94";
         return swords;
       }(),
       [] {
         std::string swords;
         for (int i = 0; i < 40; ++i) swords += "\xe2\x9a\x94";
         return swords + "...";
       }()},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(shown(c.text), c.shown);
    // The quoted form is the shown form between quotation marks, cut and cleaned in the same way.
    EXPECT_EQ(quoted_text(c.text), "\"" + c.shown + "\"");
  }
}

TEST(JsonReadingTest, HexadecimalDigitsInPairsGiveTheirBytes) {
  // No digits are a valid text of no bytes, which is different from the nullopt of a refusal.
  EXPECT_EQ(from_hex(""), "");
  // The length is given because the first byte is zero; without it the string would end there.
  // Digits may be in either case, even within one text.
  EXPECT_EQ(from_hex("00ff7F"), std::string("\0\xff\x7f", 3));
  EXPECT_EQ(from_hex("0"), std::nullopt);
  EXPECT_EQ(from_hex("0g"), std::nullopt);
  // A space is not skipped, as some number parsers would do, but refused like any other character
  // that is no digit.
  EXPECT_EQ(from_hex(" 0"), std::nullopt);
}

TEST(JsonReadingTest, TheSameNumberMeansTheSameValueAndKind) {
  EXPECT_TRUE(same_number(45, 45));
  EXPECT_TRUE(same_number(45.0, 45.0));
  // The two are equal in value and differ in kind, so a plain comparison of values would not be
  // enough here.
  EXPECT_FALSE(same_number(45, 45.0));
  EXPECT_FALSE(same_number(45.0, 45.5));
}

}  // namespace
}  // namespace cellbound::saves
