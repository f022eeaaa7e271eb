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

}  // namespace
}  // namespace cellbound
