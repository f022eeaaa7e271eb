/*
 * Checks how a list of arguments becomes a CommandLine, and how that result is then reported on
 * two streams with an exit status. Two tables feed the parameterised tests: a row holds arguments
 * and the result expected of them, and the test body parses once and compares field by field. Most
 * tests of the answer parse too and pass the result straight on, so they cover both steps
 * together. Messages are compared as whole strings, so rewording one means editing the rows that
 * expect it.
 */
#include "program/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.hpp"

namespace cellbound {
namespace {

using ::testing::HasSubstr;
using Action = CommandLine::Action;

// Rows are filled by position, so a new field belongs at the end; put in between, it would shift
// the values of the longer rows. The defaults describe a plain game, so a row that stops early
// still asserts that the options it leaves out are unset.
struct ArgumentsCase {
  const char* label;
  // Views own no text. The rows point at string literals or at the two long strings below, which
  // must therefore be built before the table and live as long as it does.
  std::vector<std::string_view> arguments;
  Action action;
  std::string error;
  // Optional because 0 is a seed in its own right: "--seed 0" expects 0, while no seed at all
  // expects nothing. The largest value is 2^64 - 1; one more is expected to be refused, not
  // wrapped round to 0.
  std::optional<std::uint64_t> seed = std::nullopt;
  bool screen_reader = false;
  std::optional<std::string> transcript = std::nullopt;
  std::optional<std::string> record = std::nullopt;
  std::optional<std::string> replay = std::nullopt;
  bool continue_kept = false;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// type. A failure then shows the label instead of a dump of the object's bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.label; }

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, TellsWhatIsAsked) {
  const ArgumentsCase& c = GetParam();
  // The arguments come without the program name, which is why an empty list is a plain game.
  const CommandLine command_line = parse_command_line(c.arguments);
  // Misuse rows leave the option fields at their defaults, so the checks below also demand that a
  // misuse keeps nothing already read: "--seed 3 --seed 4" ends with no seed, not with 3. Help
  // does keep it: "--continue --seed 1 --help" still has the seed 1 and the continue flag.
  EXPECT_EQ(command_line.action, c.action);
  EXPECT_EQ(command_line.error, c.error);
  EXPECT_EQ(command_line.seed, c.seed);
  EXPECT_EQ(command_line.screen_reader, c.screen_reader);
  // An empty file name counts as a missing one: "--transcript=" is expected to be a misuse, not a
  // transcript set to an empty string.
  EXPECT_EQ(command_line.transcript, c.transcript);
  // The word after an option that needs a value is its value, even when it looks like an option.
  // "--record --seed" records to a file named "--seed" and sets no seed, and "--record --record"
  // is not a repeated option.
  EXPECT_EQ(command_line.record, c.record);
  EXPECT_EQ(command_line.replay, c.replay);
  EXPECT_EQ(command_line.continue_kept, c.continue_kept);
}

// Arguments far longer than a message shows of them.
const std::string long_word(500, 'o');
// Must follow long_word, since such objects are initialised in the order they are defined within a
// source file. It is 2 + 500 = 502 characters long.
const std::string long_argument = "--" + long_word;

// An unknown or repeated option outranks help; help outranks version and conflicts between
// options. A long word is cut to 48 characters: the first 24, an ellipsis and the last 23. In the
// long option the two dashes count among the 24, leaving 22 letters before the ellipsis. A control
// character shows as one '?', be it the byte 1b or the pair c2 9b, which is a single character in
// UTF-8. That literal is split before "2J" because a hex escape swallows the hex digits after it,
// so the 2 would join the 9b.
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
    {"C1ControlShownSafely",
     {"--\xc2\x9b"
      "2J"},
     Action::Misuse,
     "unknown option '--?2J'"},
    {"LongOptionShownShort",
     {long_argument},
     Action::Misuse,
     "unknown option '--" + std::string(22, 'o') + "\u2026" + std::string(23, 'o') + "'"},
    {"LongArgumentShownShort",
     {long_word},
     Action::Misuse,
     "unexpected argument '" + std::string(24, 'o') + "\u2026" + std::string(23, 'o') + "'"},
    {"LongSeedShownShort",
     {"--seed", long_word},
     Action::Misuse,
     "option '--seed' needs a whole number from 0 to 18446744073709551615, not '" +
         std::string(24, 'o') + "\u2026" + std::string(23, 'o') + "'"},
    {"Seed", {"--seed", "42"}, Action::Play, "", 42},
    {"SeedJoined", {"--seed=7"}, Action::Play, "", 7},
    {"SeedZero", {"--seed", "0"}, Action::Play, "", 0},
    {"SeedLargest", {"--seed", "18446744073709551615"}, Action::Play, "", 18446744073709551615u},
    {"SeedWithVersion", {"--seed", "3", "--version"}, Action::Version, "", 3},
    {"SeedMissing", {"--seed"}, Action::Misuse, "option '--seed' needs a number"},
    {"SeedTooLarge",
     {"--seed", "18446744073709551616"},
     Action::Misuse,
     "option '--seed' needs a whole number from 0 to 18446744073709551615, not "
     "'18446744073709551616'"},
    {"SeedNegative",
     {"--seed=-1"},
     Action::Misuse,
     "option '--seed' needs a whole number from 0 to 18446744073709551615, not '-1'"},
    {"SeedNotANumber",
     {"--seed", "12abc"},
     Action::Misuse,
     "option '--seed' needs a whole number from 0 to 18446744073709551615, not '12abc'"},
    {"SeedEmpty",
     {"--seed="},
     Action::Misuse,
     "option '--seed' needs a whole number from 0 to 18446744073709551615, not ''"},
    {"ScreenReader", {"--screen-reader"}, Action::Play, "", std::nullopt, true},
    {"ScreenReaderWithAValue",
     {"--screen-reader=yes"},
     Action::Misuse,
     "unknown option '--screen-reader=yes'; did you mean '--screen-reader'?"},
    {"Transcript", {"--transcript", "game.txt"}, Action::Play, "", std::nullopt, false, "game.txt"},
    {"TranscriptJoined",
     {"--transcript=my game.txt"},
     Action::Play,
     "",
     std::nullopt,
     false,
     "my game.txt"},
    {"TranscriptMissing",
     {"--transcript"},
     Action::Misuse,
     "option '--transcript' needs a file name"},
    {"TranscriptEmpty",
     {"--transcript="},
     Action::Misuse,
     "option '--transcript' needs a file name"},
    // A second value would silently win over the first: each option is given once.
    {"TranscriptTwice",
     {"--transcript", "a", "--transcript", "b"},
     Action::Misuse,
     "option '--transcript' is given more than once"},
    {"SeedTwice",
     {"--seed", "3", "--seed", "4"},
     Action::Misuse,
     "option '--seed' is given more than once"},
    {"SeedTwiceOnceJoined",
     {"--seed=3", "--record", "a", "--seed", "3"},
     Action::Misuse,
     "option '--seed' is given more than once"},
    {"RecordTwice",
     {"--record", "a", "--record", "b"},
     Action::Misuse,
     "option '--record' is given more than once"},
    {"FlagTwice",
     {"--screen-reader", "--continue", "--screen-reader"},
     Action::Misuse,
     "option '--screen-reader' is given more than once"},
    {"HelpTwiceUnderTwoNames",
     {"-h", "--help"},
     Action::Misuse,
     "option '--help' is given more than once"},
    {"TwiceEvenWithHelp",
     {"--help", "--replay", "a", "--replay=a"},
     Action::Misuse,
     "option '--replay' is given more than once"},
    {"AValueLikeAnOptionIsNoSecondOption",
     {"--record", "--record"},
     Action::Play,
     "",
     std::nullopt,
     false,
     std::nullopt,
     "--record"},
    {"Record",
     {"--record", "fault.rec", "--seed", "9"},
     Action::Play,
     "",
     9,
     false,
     std::nullopt,
     "fault.rec"},
    {"RecordMissing",
     {"--screen-reader", "--record"},
     Action::Misuse,
     "option '--record' needs a file name"},
    {"RecordEmpty", {"--record", ""}, Action::Misuse, "option '--record' needs a file name"},
    {"Replay",
     {"--replay=fault.rec"},
     Action::Play,
     "",
     std::nullopt,
     false,
     std::nullopt,
     std::nullopt,
     "fault.rec"},
    {"ReplayMissing", {"--replay"}, Action::Misuse, "option '--replay' needs a file name"},
    {"ReplayAndRecordTheSameFile",
     {"--replay", "a.rec", "--record", "a.rec", "--transcript", "a.txt", "--screen-reader"},
     Action::Play,
     "",
     std::nullopt,
     true,
     "a.txt",
     "a.rec",
     "a.rec"},
    {"ReplayHoldsItsSeed",
     {"--seed", "1", "--replay", "a.rec"},
     Action::Misuse,
     "options '--seed' and '--replay' cannot go together: a recording holds its seed"},
    {"FileNameLikeAFlag",
     {"--record", "--seed"},
     Action::Play,
     "",
     std::nullopt,
     false,
     std::nullopt,
     "--seed"},
    {"FlagWithAPrefix",
     {"--transcripts=a"},
     Action::Misuse,
     "unknown option '--transcripts=a'; did you mean '--transcript'?"},
    {"Continue",
     {"--continue"},
     Action::Play,
     "",
     std::nullopt,
     false,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     true},
    {"ContinueToldAndWritten",
     {"--screen-reader", "--continue", "--transcript", "a.txt"},
     Action::Play,
     "",
     std::nullopt,
     true,
     "a.txt",
     std::nullopt,
     std::nullopt,
     true},
    {"ContinueWithAValue",
     {"--continue=yes"},
     Action::Misuse,
     "unknown option '--continue=yes'; did you mean '--continue'?"},
    {"ContinueHasNoSeed",
     {"--continue", "--seed", "1"},
     Action::Misuse,
     "options '--continue' and '--seed' cannot go together: a kept game goes on where it stands, "
     "and a seed or a recording plays a game from its beginning"},
    {"ContinueIsNoReplay",
     {"--replay", "a.rec", "--continue"},
     Action::Misuse,
     "options '--continue' and '--replay' cannot go together: a kept game goes on where it "
     "stands, and a seed or a recording plays a game from its beginning"},
    {"ContinueIsNotRecorded",
     {"--continue", "--record=a.rec"},
     Action::Misuse,
     "options '--continue' and '--record' cannot go together: a kept game goes on where it "
     "stands, and a seed or a recording plays a game from its beginning"},
    {"HelpWinsOverContinueWithASeed",
     {"--continue", "--seed", "1", "--help"},
     Action::Help,
     "",
     1,
     false,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     true},
};

// The label ends the test's name, as in Arguments/CommandLineTest.TellsWhatIsAsked/SeedZero, so
// labels must be unique within the table and hold nothing but letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(argument_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CommandLineAnswer, AMisuseGoesToTheErrorStreamWithStatusTwo) {
  std::ostringstream out, err;
  // The vector is a temporary that lasts until the whole statement ends, so it outlives both
  // calls.
  EXPECT_EQ(answer(parse_command_line(std::vector<std::string_view>{"--seed"}), out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "cellbound: option '--seed' needs a number\n\n" + usage());
}

// An unknown option is one line, which names the option likely meant (the nearest within two
// letters, or the only one that begins as typed) and where every option is told; no usage.
TEST(CommandLineAnswer, AnUnknownOptionIsOneLineWithTheNearestOption) {
  // "--sneed" has one letter too many and "--repaly" two wrong in place, so both are within reach.
  // "--ver" is four letters short of "--version" and is matched by its beginning instead. What
  // follows an '=' does not count: "--recrod=a.rec" is judged as "--recrod". "--" begins every
  // long option, so it points to none.
  const struct {
    std::string_view argument;
    std::string_view meant;  // empty: none is close enough
  } cases[] = {
      {"--sed", "--seed"},
      {"--sneed", "--seed"},
      {"-seed", "--seed"},
      {"--seed3", "--seed"},
      {"--repaly", "--replay"},
      {"--recrod=a.rec", "--record"},
      {"--transcripts=a", "--transcript"},
      {"--screen-reader=yes", "--screen-reader"},
      {"--screenreader", "--screen-reader"},
      {"--contin", "--continue"},
      {"--ver", "--version"},
      {"--halp", "--help"},
      {"--tr", "--transcript"},
      {"--re", ""},  // --record and --replay begin so
      {"--s", ""},   // --seed and --screen-reader
      {"-q", ""},    // one letter from -h, but all there is of it
      {"-x", ""},
      {"--fast", ""},
      {"--", ""},
      {"-", ""},
      {"--\x1b[31m", ""},
  };
  for (const auto& row : cases) {
    // The rows share one test, so this trace is what tells which argument failed.
    SCOPED_TRACE(row.argument);
    std::ostringstream out, err;
    EXPECT_EQ(answer(parse_command_line(std::vector<std::string_view>{row.argument}), out, err), 2);
    EXPECT_EQ(out.str(), "");
    const std::string meant =
        row.meant.empty() ? "" : "; did you mean '" + std::string(row.meant) + "'?";
    // The argument is expected in its displayed form, not raw: the row with the byte 1b has to
    // read "--?[31m" here.
    EXPECT_EQ(err.str(), "cellbound: unknown option '" + shown_name(row.argument) + "'" + meant +
                             " ('--help' lists every option)\n");
    // The parser's own error ends with the suggestion. The program name in front and the hint
    // about '--help' are added by the answer, so they must not appear in this field.
    EXPECT_EQ(parse_command_line(std::vector<std::string_view>{row.argument}).error,
              "unknown option '" + shown_name(row.argument) + "'" + meant);
  }
}

TEST(CommandLineAnswer, HelpAndVersionGoToTheOutputWithStatusZero) {
  std::ostringstream out, err;
  // Made by hand, so this test does not depend on the parser.
  CommandLine asked;
  asked.action = Action::Help;
  EXPECT_EQ(answer(asked, out, err), 0);
  asked.action = Action::Version;
  EXPECT_EQ(answer(asked, out, err), 0);
  EXPECT_EQ(out.str(), usage() + version_line() + "\n" + copyright_line() + "\n");
  EXPECT_EQ(err.str(), "");
}

TEST(CommandLineAnswer, TheUsageFitsOneScreen) {
  const std::string text = usage();
  std::istringstream lines(text);
  int count = 0;
  // The count goes up after each line read. A newline at the very end of the text does not add an
  // empty line to it.
  for (std::string line; std::getline(lines, line); ++count) {
    // The size is in bytes, so a character outside ASCII takes up more than one of the 90.
    EXPECT_LE(line.size(), 90u) << line;
  }
  EXPECT_LE(count, 24);
  EXPECT_THAT(text, HasSubstr("cellbound < moves.txt > transcript.txt"));
}

// The pace of a replay watched at a terminal, in seconds to the millisecond.
struct PaceCase {
  const char* label;
  std::vector<std::string_view> arguments;
  std::optional<std::chrono::milliseconds> pace;  // nothing: a misuse, which `error` tells
  std::string error = "";
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.label; }

// A fixture of its own, because the parameter type differs. The pace is checked here alone:
// ArgumentsCase has no field for it.
class ReplayPaceArgumentTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ReplayPaceArgumentTest, TakesSecondsFromNoneToAMinute) {
  const PaceCase& c = GetParam();
  const CommandLine command_line = parse_command_line(c.arguments);
  EXPECT_EQ(command_line.replay_pace, c.pace);
  // This asks whether a pace is present, not whether it is above zero, so the row with 0
  // milliseconds still expects a game to be played.
  EXPECT_EQ(command_line.action, c.pace ? Action::Play : Action::Misuse);
  EXPECT_EQ(command_line.error, c.error);
}

// Stands before the table because the rows append the quoted value to it while they are being
// built.
const std::string pace_needed =
    "option '--replay-pace' needs a number of seconds from 0 to 60, not ";

// Digits beyond the millisecond are dropped, not rounded: 1.23456 seconds is 1234.56 milliseconds
// and gives 1234, where rounding would give 1235. The upper limit is exact to the millisecond: 60
// passes and 60.001 does not. Only plain decimals count, so "1e1" is refused although 10 would be
// in range. The joined row puts the pace ahead of '--replay', so the rule that the two go together
// must not depend on their order.
const PaceCase pace_cases[] = {
    {"None", {"--replay", "a.rec", "--replay-pace", "0"}, std::chrono::milliseconds(0)},
    {"Whole", {"--replay", "a.rec", "--replay-pace", "2"}, std::chrono::milliseconds(2000)},
    {"Joined", {"--replay-pace=0.25", "--replay", "a.rec"}, std::chrono::milliseconds(250)},
    {"AMinute", {"--replay", "a.rec", "--replay-pace", "60"}, std::chrono::milliseconds(60000)},
    {"ToTheMillisecond",
     {"--replay", "a.rec", "--replay-pace", "1.23456"},
     std::chrono::milliseconds(1234)},
    {"WithoutAWholePart",
     {"--replay", "a.rec", "--replay-pace", ".5"},
     std::chrono::milliseconds(500)},
    {"JustOverAMinute",
     {"--replay", "a.rec", "--replay-pace", "60.001"},
     std::nullopt,
     pace_needed + "'60.001'"},
    {"TwoPoints",
     {"--replay", "a.rec", "--replay-pace", "1.2.3"},
     std::nullopt,
     pace_needed + "'1.2.3'"},
    {"MoreThanAMinute",
     {"--replay", "a.rec", "--replay-pace", "61"},
     std::nullopt,
     pace_needed + "'61'"},
    {"Negative", {"--replay", "a.rec", "--replay-pace", "-1"}, std::nullopt, pace_needed + "'-1'"},
    {"AnExponent",
     {"--replay", "a.rec", "--replay-pace", "1e1"},
     std::nullopt,
     pace_needed + "'1e1'"},
    {"NotANumber",
     {"--replay", "a.rec", "--replay-pace", "fast"},
     std::nullopt,
     pace_needed + "'fast'"},
    {"OnlyAPoint", {"--replay", "a.rec", "--replay-pace", "."}, std::nullopt, pace_needed + "'.'"},
    {"Missing",
     {"--replay", "a.rec", "--replay-pace"},
     std::nullopt,
     "option '--replay-pace' needs a number of seconds"},
    {"WithoutAReplay",
     {"--replay-pace", "1"},
     std::nullopt,
     "option '--replay-pace' goes with '--replay': it sets how a recording plays"},
};

// The prefix and the fixture keep these names apart from those of the first table, so a label need
// only be unique among the paces.
INSTANTIATE_TEST_SUITE_P(Paces, ReplayPaceArgumentTest, ::testing::ValuesIn(pace_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace cellbound
