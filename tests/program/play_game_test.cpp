// The game as the program plays it: a game that ends well gives status 0 and says nothing on
// standard error; a fault that the screen loop does not handle is reported in one line and gives
// status 70, wherever in the game it happens.
#include "program/play_game.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;

// A scripted console that throws a fault when the game asks for a given line (counted from 1),
// and counts how often the game told it that it is over.
class FaultyConsole final : public Console {
 public:
  FaultyConsole(std::vector<std::string> lines, std::size_t faulty_line,
                std::function<void()> fault)
      : script_(std::move(lines)), faulty_line_(faulty_line), fault_(std::move(fault)) {}

  void print(std::string_view text) override { script_.print(text); }
  void write(std::string_view text) override { script_.write(text); }
  void clear() override { script_.clear(); }
  std::string read_line() override {
    if (++lines_read_ == faulty_line_) fault_();
    return script_.read_line();
  }
  void finish() override { ++finishes_; }

  testing::ScriptedConsole script_;
  std::size_t faulty_line_;
  std::function<void()> fault_;
  std::size_t lines_read_ = 0;
  int finishes_ = 0;
};

// The name, the Cell's text, look around, a word no screen knows, the status sheet, quit.
const std::vector<std::string> session = {"Ann", "", "l", "", "xyz", "", "s", "", "o", "q", "y"};

struct FaultCase {
  std::string name;
  std::size_t faulty_line;
  std::function<void()> fault;
  std::string report;  // the line on standard error
};

class PlayGameFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PlayGameFaultTest, AnUnhandledFaultIsReportedInOneLineWithStatus70) {
  const FaultCase& fault = GetParam();
  FaultyConsole console(session, fault.faulty_line, fault.fault);
  testing::ScriptedRandom random;
  std::ostringstream errors;
  EXPECT_EQ(play_game(console, random, errors), internal_error_status);
  EXPECT_EQ(internal_error_status, 70);
  EXPECT_EQ(errors.str(), fault.report);
  // The console ended its last line before the report, once.
  EXPECT_EQ(console.finishes_, 1);
  // The game went no further than the faulty line.
  EXPECT_EQ(console.script_.lines_left(), session.size() - fault.faulty_line + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlayGameFaultTest,
    ::testing::Values(
        FaultCase{"OutOfRangeAtTheNamePrompt", 1,
                  [] { throw std::out_of_range("vector::_M_range_check: __n (which is 99)"); },
                  "cellbound: internal error: vector::_M_range_check: __n (which is 99)\n"},
        FaultCase{"MemoryRunningOutOnTheRoomScreen", 3, [] { throw std::bad_alloc(); },
                  "cellbound: internal error: std::bad_alloc\n"},
        FaultCase{"ALineBreakInTheFaultsTextStaysOnOneLine", 5,
                  [] { throw std::runtime_error("first\nsecond\r\nthird"); },
                  "cellbound: internal error: first second  third\n"},
        FaultCase{"AFaultWithoutText", 7, [] { throw std::runtime_error(""); },
                  "cellbound: internal error: an unnamed fault\n"},
        FaultCase{"SomethingThatIsNoStandardException", 9, [] { throw 42; },
                  "cellbound: internal error: an exception of an unknown type\n"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(PlayGameTest, AGameThatEndsWellGivesStatusZeroAndNoReport) {
  // The fault would come after the last line: the player quits first.
  FaultyConsole console(session, session.size() + 1, [] { throw std::logic_error("unreached"); });
  testing::ScriptedRandom random;
  std::ostringstream errors;
  EXPECT_EQ(play_game(console, random, errors), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(console.finishes_, 1);
  // The word no screen knows was answered by the fallback, not reported.
  EXPECT_THAT(console.script_.transcript(), HasSubstr("That's not a valid command."));
}

TEST(PlayGameTest, TheEndOfInputIsNoFault) {
  FaultyConsole console({"Ann", "", "l"}, 0, [] {});
  testing::ScriptedRandom random;
  std::ostringstream errors;
  EXPECT_EQ(play_game(console, random, errors), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(console.finishes_, 1);
}

}  // namespace
}  // namespace cellbound
