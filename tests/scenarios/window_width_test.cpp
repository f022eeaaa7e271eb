// The game's prose and the explanations page in terminal windows of several widths: fitted to
// the window without a broken word, and as written wherever the window is wide enough.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/wrap.hpp"
#include "screens/items/item_use.hpp"
#include "support/lines.hpp"
#include "support/session.hpp"

namespace cellbound::testing {
namespace {

using Window = std::optional<Console::WindowSize>;

// A screen without the pause at its end.
std::string without_pause(std::string screen) {
  const std::string pause = ">\n";
  EXPECT_TRUE(screen.ends_with("\n" + pause)) << screen;
  screen.resize(screen.size() - pause.size() - 1);
  return screen;
}

// The Cell's text, as the first room screen shows it.
std::string room_text(Window window) {
  Session session({"Ann", ""});
  if (window) session.console.resize(*window);
  session.run();
  return without_pause(session.screens().at(2));
}

// The explanations page, from the help screen.
std::string explanations(Window window) {
  Session session;
  if (window) session.console.resize(*window);
  session.play({"1", ""}, next::Help{});
  return without_pause(session.screens().at(2));
}

// The five pages of Wilhelm's notebook, read from the hero's hands.
std::vector<std::string> notebook_pages(Window window) {
  Session session({"", "", "", "", ""});
  if (window) session.console.resize(*window);
  read_item(session.game, give(session.game, "Wilhelms notebook", Carry1));
  std::vector<std::string> pages;
  for (std::size_t page = 1; page <= 5; ++page) {
    pages.push_back(without_pause(session.screens().at(page)));
  }
  return pages;
}

std::string_view first_word(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  return line.substr(0, line.find(' '));
}

// Fitted: every line within the window less one column, and the same words in the same order
// as into a pipe, so no word was broken, lost or moved.
void expect_fitted(const std::string& shown, const std::string& piped, int columns) {
  for (const std::string& line : lines_of(shown)) {
    EXPECT_LE(display_columns(line), columns - 1) << "too long: " << line;
  }
  EXPECT_EQ(words_of(shown), words_of(piped));
}

// Flowing: no line of these could have taken the first word of the line after it, so the
// paragraph was filled anew rather than cut into a long line and a stub line by line.
void expect_flowing(const std::vector<std::string>& lines, int columns) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].empty() || lines[i + 1].empty()) continue;
    EXPECT_GT(display_columns(lines[i]) + 1 + display_columns(first_word(lines[i + 1])),
              columns - 1)
        << "room left on: " << lines[i];
  }
}

struct WidthCase {
  int columns;
  bool room_text_as_written;
  bool explanations_as_written;
  bool notebook_as_written;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.columns << " columns"; }

class WindowWidthTest : public ::testing::TestWithParam<WidthCase> {
 protected:
  Window window() const { return Console::WindowSize{GetParam().columns, 40}; }
  int columns() const { return GetParam().columns; }
};

TEST_P(WindowWidthTest, TheRoomTextFlowsToTheWindow) {
  const std::string piped = room_text(std::nullopt);
  const std::string shown = room_text(window());
  expect_fitted(shown, piped, columns());
  if (GetParam().room_text_as_written) {
    EXPECT_EQ(shown, piped);
  } else {
    EXPECT_NE(shown, piped);
    expect_flowing(lines_of(shown), columns());
    // The paragraphs stay apart.
    const auto blank_lines = [](const std::string& text) {
      const std::vector<std::string> lines = lines_of(text);
      return std::count(lines.begin(), lines.end(), "");
    };
    EXPECT_EQ(blank_lines(shown), blank_lines(piped));
  }
}

TEST_P(WindowWidthTest, ALongExplanationGoesOnUnderItsText) {
  const std::string piped = explanations(std::nullopt);
  const std::string shown = explanations(window());
  expect_fitted(shown, piped, columns());
  if (GetParam().explanations_as_written) {
    EXPECT_EQ(shown, piped);
    return;
  }
  // The critical strike's lines: the term's line, then its text indented under itself.
  const std::vector<std::string> lines = lines_of(shown);
  const auto term = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("Critical strike\t - (Crit) The");
  });
  const auto next_term = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("Initiative\t - ");
  });
  ASSERT_NE(term, lines.end());
  ASSERT_GT(next_term - term, 1);
  const std::string under_the_text(19, ' ');
  for (auto line = term + 1; line != next_term; ++line) {
    EXPECT_TRUE(line->starts_with(under_the_text) && (*line)[under_the_text.size()] != ' ')
        << *line;
  }
  expect_flowing({term, next_term}, columns());
  // Terms whose line fits are as written.
  EXPECT_THAT(lines,
              ::testing::Contains("Base armor\t - Your armor as a function equipped items."));
}

TEST_P(WindowWidthTest, TheNotebookFlowsBelowItsDateLines) {
  const std::vector<std::string> piped = notebook_pages(std::nullopt);
  const std::vector<std::string> shown = notebook_pages(window());
  ASSERT_EQ(shown.size(), piped.size());
  for (std::size_t page = 0; page < piped.size(); ++page) {
    SCOPED_TRACE(page + 1);
    expect_fitted(shown[page], piped[page], columns());
    const std::vector<std::string> lines = lines_of(shown[page]);
    const std::vector<std::string> piped_lines = lines_of(piped[page]);
    // The heading, "Page n: " and the date line, each on its own line as written.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 3),
              std::vector(piped_lines.begin(), piped_lines.begin() + 3));
    if (GetParam().notebook_as_written) {
      EXPECT_EQ(shown[page], piped[page]);
    } else {
      expect_flowing({lines.begin() + 3, lines.end()}, columns());
    }
  }
  if (!GetParam().notebook_as_written) {
    EXPECT_NE(shown, piped);
  }
}

const WidthCase widths[] = {
    {60, false, false, false},
    {80, false, false, false},
    {110, true, false, true},
    {200, true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Widths, WindowWidthTest, ::testing::ValuesIn(widths),
                         [](const auto& info) { return std::to_string(info.param.columns); });

}  // namespace
}  // namespace cellbound::testing
