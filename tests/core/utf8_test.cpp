#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace cellbound {
namespace {

// Texts from outside the game as the terminal may see them: never a control byte, never a
// stray byte; everything else as it was.
struct PrintableCase {
  std::string text;
  std::string shown;
};

TEST(Utf8Test, PrintableMakesEveryControlAndStrayByteAQuestionMark) {
  const PrintableCase cases[] = {
      {"Ann", "Ann"},
      {"Zo\xc3\xab \xe2\x9a\x94 \xf0\x9f\x97\xa1", "Zo\xc3\xab \xe2\x9a\x94 \xf0\x9f\x97\xa1"},
      {"\x1b[2J", "?[2J"},
      {"\x1b]0;OWNED\x07", "?]0;OWNED?"},
      {"line\nbreak\r", "line?break?"},
      {"tab\there", "tab?here"},
      {std::string("nul\0end", 7), "nul?end"},
      {"del\x7f", "del?"},
      {"c1 \xc2\x9b"
       "31m \xc2\x80 \xc2\x9f",
       "c1 ?31m ? ?"},
      {"no-break\xc2\xa0space", "no-break\xc2\xa0space"},  // U+00A0 is no control
      {"stray\xff\xfe", "stray??"},
      {"cut\xe2\x9a", "cut??"},
      {"lone\x80", "lone?"},
      {"overlong\xc0\xaf", "overlong??"},
      {"surrogate\xed\xa0\x80", "surrogate???"},
      {"", ""},
  };
  for (const PrintableCase& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.text));
    EXPECT_EQ(printable(row.text), row.shown);
    EXPECT_TRUE(is_utf8(printable(row.text)));
  }
}

// A name that a message repeats: printable, and cut in its middle past longest_shown_name
// characters, counted as characters rather than bytes.
TEST(Utf8Test, AShownNameIsPrintableAndCutInItsMiddleWhenLong) {
  const std::string a24(24, 'a'), z23(23, 'z');
  const std::string e_acute = "\xc3\xa9";
  std::string accents;
  for (int i = 0; i < 48; ++i) accents += e_acute;
  const PrintableCase cases[] = {
      {"middle", "middle"},
      {std::string(48, 'x'), std::string(48, 'x')},
      {a24 + "b" + z23 + ".sav", a24 + "\u2026" + z23.substr(4) + ".sav"},
      {a24 + std::string(10000, 'm') + z23, a24 + "\u2026" + z23},
      // 48 characters of two bytes each are not cut; the control is shown before the cut.
      {accents, accents},
      {accents + "\x1b", accents.substr(0, 24 * 2) + "\u2026" + accents.substr(0, 22 * 2) + "?"},
      {"\xc2\x9b"
       "31m",
       "?31m"},
  };
  for (const PrintableCase& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.text));
    EXPECT_EQ(shown_name(row.text), row.shown);
  }
}

}  // namespace
}  // namespace cellbound
