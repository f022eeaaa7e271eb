/*
 * Checks how a list of arguments becomes a CommandLine and how answer turns that into stream text
 * and an exit status. A table drives parse_command_line through its cases, one test per row. The
 * tests after it hand parsed or hand-built CommandLine values to answer, with string streams in
 * place of the real ones, and measure the usage text.
 */
#include "core/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using Action = CommandLine::Action;

struct ArgumentsCase {
  const char* label;
  std::vector<std::string_view> arguments;
  Action action;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArgumentsCase. Without it a failure would dump the bytes of the row instead of its label.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.label; }

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, TellsWhatIsAsked) {
  const ArgumentsCase& c = GetParam();
  const CommandLine command_line = parse_command_line(c.arguments);
  EXPECT_EQ(command_line.action, c.action);
  EXPECT_EQ(command_line.error, c.error);
}

// An unknown option outranks help even when it comes later: "--help", "-x" is a Misuse.
const ArgumentsCase argument_cases[] = {
    {"Nothing", {}, Action::Play, ""},
    {"Help", {"--help"}, Action::Help, ""},
    {"ShortHelp", {"-h"}, Action::Help, ""},
    {"Version", {"--version"}, Action::Version, ""},
    {"HelpWinsOverVersion", {"--version", "--help"}, Action::Help, ""},
    {"UnknownFlag", {"--fast"}, Action::Misuse, "unknown option '--fast'"},
    {"UnknownAfterHelp", {"--help", "-x"}, Action::Misuse, "unknown option '-x'"},
    {"SingleDash", {"-"}, Action::Misuse, "unknown option '-'"},
    {"Word", {"play"}, Action::Misuse, "unexpected argument 'play'"},
    {"ControlBytesShownSafely", {"--\x1b[31m"}, Action::Misuse, "unknown option '--?[31m'"},
};

// The labels become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(argument_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CommandLineAnswer, AMisuseGoesToTheErrorStreamWithStatusTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(answer(parse_command_line(std::vector<std::string_view>{"-q"}), out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "cellbound: unknown option '-q'\n\n" + usage());
}

TEST(CommandLineAnswer, HelpAndVersionGoToTheOutputWithStatusZero) {
  std::ostringstream out, err;
  EXPECT_EQ(answer(CommandLine{Action::Help, ""}, out, err), 0);
  // Writes to the same streams as the call before, so the output must hold both texts in order.
  EXPECT_EQ(answer(CommandLine{Action::Version, ""}, out, err), 0);
  EXPECT_EQ(out.str(), usage() + version_line() + "\n");
  EXPECT_EQ(err.str(), "");
}

TEST(CommandLineAnswer, TheUsageFitsOneScreen) {
  const std::string text = usage();
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), 90u) << line;
  }
  EXPECT_LE(count, 24);
  EXPECT_THAT(text, HasSubstr("cellbound < moves.txt > transcript.txt"));
}

}  // namespace
}  // namespace cellbound
