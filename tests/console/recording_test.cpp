/*
 * Tests the text form of a recording from both ends: how its first line and typed lines are
 * written, and how they are checked and read back. A text goes first through check_recording,
 * which gives either a summary or a message saying what is wrong; the end in that summary then
 * bounds what RecordedLines hands out. Tables of cases drive the parameterised tests for readable
 * and for damaged texts. A source is a function that fills a buffer as read does, so a test can
 * also make up a huge file or a failing one without a disk.
 */
#include "console/recording.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "console/terminal_console.hpp"
#include "core/errors.hpp"
#include "support/scripted_console.hpp"

namespace cellbound {
namespace {

using ::testing::MatchesRegex;

// A recording's text read as a replay reads it: checked through, then its lines one at a time.
struct ReadRecording {
  RecordingSummary summary;
  std::vector<std::string> lines;
};

// Gives the check's message as it stands if the text is refused, so a test can tell the two
// outcomes apart by the alternative held. The check reads its source through, so the lines need a
// fresh source over the same text.
std::variant<ReadRecording, std::string> read_recording_text(const std::string& text) {
  auto checked = check_recording(source_of(text));
  if (auto* wrong = std::get_if<std::string>(&checked)) return *wrong;
  ReadRecording read{std::get<RecordingSummary>(checked), {}};
  RecordedLines lines(source_of(text), read.summary.end);
  while (auto line = lines.next()) read.lines.push_back(*line);
  return read;
}

const std::string header7 = "cellbound-recording 1 version 1.0.0 seed 7\n";

TEST(RecordingTest, TheFirstLineNamesTheFormatTheVersionTheSeedAndUndo) {
  // MatchesRegex must match the whole string, so this also shows that nothing follows the seed
  // when undo is off.
  EXPECT_THAT(recording_header(42, false),
              MatchesRegex("cellbound-recording 1 version [0-9]+\\.[0-9]+\\.[0-9]+ seed 42"));
  EXPECT_THAT(recording_header(42, true),
              MatchesRegex("cellbound-recording 1 version [0-9]+\\.[0-9]+\\.[0-9]+ seed 42 undo"));
  for (const bool undo : {false, true}) {
    // The header comes without a line break, so it is added here; a first line without one would
    // be refused as cut off. The text after << is evaluated only when the assertion fails, which
    // is when the variant does hold a string.
    const auto read = read_recording_text(recording_header(42, undo) + "\nAnn\n");
    ASSERT_TRUE(std::holds_alternative<ReadRecording>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<ReadRecording>(read).summary.undo, undo);
    EXPECT_EQ(std::get<ReadRecording>(read).summary.seed, 42u);
  }
  // Any other word there is no recording's.
  EXPECT_TRUE(std::holds_alternative<std::string>(
      read_recording_text("cellbound-recording 1 version 1.0.0 seed 42 redo\nAnn\n")));
}

// Every line the game can read comes back from a recording as it was, read as the game reads
// any line: blanks, an empty line, carriage returns, the Esc of an arrow key, a line cut at the
// longest a line can be.
TEST(RecordingTest, EveryTypedLineReplaysExactly) {
  // The longest line is one byte more than this bound. The last two entries below are both that
  // long, one of them with a return as its final byte, where the length limit and the handling of
  // line ends meet.
  const std::size_t bound = Console::max_line_bytes;
  const std::vector<std::string> typed = {
      "Ann",
      "",
      " i",
      "E ",
      "\t",
      "ends in a return\r",
      "two returns\r\r",
      "\r",
      "caf\xc3\xa9",
      "\x1b[A",
      "c1 \xc2\x9b",
      std::string(bound + 1, 'x'),
      std::string(bound, 'y') + "\r",
  };
  std::string text = recording_header(7, false) + "\n";
  // Unlike the header, recording_line brings its own line break, and it writes what is needed for
  // a return at the end of a line to survive the reading.
  for (const std::string& line : typed) text += recording_line(line);

  const auto read = read_recording_text(text);
  ASSERT_TRUE(std::holds_alternative<ReadRecording>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<ReadRecording>(read).summary.seed, 7u);
  EXPECT_EQ(std::get<ReadRecording>(read).summary.lines, typed.size());
  EXPECT_FALSE(std::get<ReadRecording>(read).summary.cut_last_line);
  EXPECT_EQ(std::get<ReadRecording>(read).lines, typed);

  // The game's own console reads the recorded lines back the same.
  std::istringstream in(text.substr(text.find('\n') + 1));
  std::ostringstream out;
  TerminalConsole console(in, out, Display::Plain, false);
  for (const std::string& line : typed) EXPECT_EQ(console.read_line(), line);
  // The last recorded line ends in a break, and that must not be taken for one more, empty line.
  EXPECT_THROW(console.read_line(), EndOfInput);
}

// What a recording holds: the lines a replay plays, and whether a piece of a line at its end
// (a game stopped while writing it) is left out.
struct ReadCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* label;
  std::string text;
  std::vector<std::string> lines;
  bool cut_last_line;
};

// Lets GoogleTest name a failing case by its label instead of dumping the bytes of the struct. It
// is found through the argument's namespace, so it has to stay beside the type.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class RecordingReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordingReadTest, PlaysTheWholeLinesOnly) {
  const auto read = read_recording_text(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<ReadRecording>(read)) << std::get<std::string>(read);
  const ReadRecording& recording = std::get<ReadRecording>(read);
  EXPECT_EQ(recording.lines, GetParam().lines);
  EXPECT_EQ(recording.summary.lines, GetParam().lines.size());
  EXPECT_EQ(recording.summary.cut_last_line, GetParam().cut_last_line);
  // The lines end where the last whole line does.
  const std::size_t end = GetParam().text.rfind('\n') + 1;
  // In LastLineCut the header takes 43 bytes and "Ann\n\n" takes 5, so the end is 48 and the lone
  // "1" after it is not played.
  EXPECT_EQ(recording.summary.end, end);
}

// A return before a line break counts as part of the break, so a file with Windows line ends plays
// the same lines. A piece after the last break is left out whatever its bytes are: a control
// character or a NUL there is no damage, though in a whole line it would be. The entries copy
// header7 while the program starts, so it must stay defined above them.
const ReadCase read_cases[] = {
    {"WindowsLineEnds",
     "cellbound-recording 1 version 0.1.0 seed 3\r\nAnn\r\n\r\n1\r\n",
     {"Ann", "", "1"},
     false},
    {"NoLines", header7, {}, false},
    {"LastLineCut", header7 + "Ann\n\n1", {"Ann", ""}, true},
    {"LastLineCutInACharacter", header7 + "Ann\ncaf\xc3", {"Ann"}, true},
    {"LastLineCutHoldsAnything",
     header7 + "Ann\n\x01\x00\xff" + std::string(1, '\0'),
     {"Ann"},
     true},
    {"OnlyACutLine", header7 + "An", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Read, RecordingReadTest, ::testing::ValuesIn(read_cases),
                         [](const auto& info) { return std::string(info.param.label); });

struct DamageCase {
  const char* label;
  std::string text;
  // The whole message is compared, so a change of wording in the check has to be made here too.
  std::string what;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class DamagedRecordingTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecordingTest, SaysWhatIsWrong) {
  const auto read = read_recording_text(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), GetParam().what);
}

const std::string not_the_format =
    "its first line is not \"cellbound-recording 1 version V seed N\"";

const DamageCase damage_cases[] = {
    {"Empty", "", "it is empty"},
    {"Moves", "Ann\n\n2\n", "its first line does not begin with \"cellbound-recording\""},
    {"Transcript", "cellbound 1.0.0 transcript, seed 1, 2031-03-04 05:06:07 UTC\n",
     "its first line does not begin with \"cellbound-recording\""},
    {"AnImage", "\x89PNG\r\n\x1a\n" + std::string(1, '\0') + "\x0dIHDR",
     "its first line does not begin with \"cellbound-recording\""},
    {"NoSeed", "cellbound-recording 1 version 1.0.0\nAnn\n", not_the_format},
    {"KeysSwapped", "cellbound-recording 1 seed 4 version 1.0.0\n", not_the_format},
    {"NoVersion", "cellbound-recording 1 version  seed 4\n", not_the_format},
    {"MoreWords", "cellbound-recording 1 version 1.0.0 seed 4 more\n", not_the_format},
    {"OtherFormat", "cellbound-recording 2 version 1.0.0 seed 4\n",
     "it is in format 2, and this version plays format 1"},
    {"OtherFormatShownSafely", "cellbound-recording \x1b[2J version 1.0.0 seed 4\n",
     "it is in format ?[2J, and this version plays format 1"},
    {"SeedNotANumber", "cellbound-recording 1 version 1.0.0 seed four\n",
     "its seed is not a whole number from 0 to 18446744073709551615"},
    {"SeedNegative", "cellbound-recording 1 version 1.0.0 seed -4\n",
     "its seed is not a whole number from 0 to 18446744073709551615"},
    {"SeedTooLarge", "cellbound-recording 1 version 1.0.0 seed 18446744073709551616\n",
     "its seed is not a whole number from 0 to 18446744073709551615"},
    // A first line cut short may have lost digits of its seed.
    {"FirstLineCut", "cellbound-recording 1 version 1.0.0 seed 4", "its first line is cut off"},
    {"FirstLineFarTooLong",
     "cellbound-recording 1 version " + std::string(Console::max_line_bytes + 3, '1') + " seed 4\n",
     "its first line is far too long"},
    {"VersionWithAControl", "cellbound-recording 1 version 1.0\x07 seed 4\nAnn\n",
     "line 1 holds binary data: a control character"},
    {"NulInALine", header7 + "Ann\n\n2" + std::string(1, '\0') + "\n",
     "line 4 holds binary data: a NUL byte"},
    {"NulLine", header7 + std::string(1, '\0') + "\n", "line 2 holds binary data: a NUL byte"},
    {"BellInALine", header7 + "Ann\x07\n", "line 2 holds binary data: a control character"},
    {"FormFeedInALine", header7 + "\f\n", "line 2 holds binary data: a control character"},
    {"NotUtf8", header7 + "Ann\ncaf\xe9\n",
     "line 3 holds binary data: bytes that are not UTF-8 text"},
    {"LineTooLong", header7 + "Ann\n" + std::string(longest_recorded_line + 1, 'x') + "\n",
     "line 3 is longer than any line the game reads"},
};

INSTANTIATE_TEST_SUITE_P(Damage, DamagedRecordingTest, ::testing::ValuesIn(damage_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// A source of `size` bytes of long lines, made as they are read: no test holds 64 MiB.
RecordingSource long_lines_source(std::uint64_t size) {
  // The count is held through a shared pointer, so copies of the source go on from the same byte
  // and do not start again.
  auto given = std::make_shared<std::uint64_t>(0);
  return [given, size](char* data, std::size_t wanted) -> ssize_t {
    const std::string start = header7;
    std::size_t count = 0;
    for (; count < wanted && *given < size; ++count, ++*given) {
      if (*given < start.size()) {
        data[count] = start[*given];
      } else {
        // After the header each 1000 bytes are 999 letters and a line break. Once size bytes have
        // been given the loop does not run, and the count of 0 means the end of the file.
        data[count] = (*given - start.size()) % 1000 == 999 ? '\n' : 'l';
      }
    }
    return static_cast<ssize_t>(count);
  };
}

TEST(RecordingTest, AFileLargerThanAnyRecordingIsNone) {
  // The greatest size within the limit that still ends on a line break. If the limit were 5000
  // bytes, the 43 of the header would leave room for 4 lines, giving 4043. Ending on a break lets
  // the summary's end be compared with the full size.
  const std::uint64_t line_end =
      header7.size() + 1000 * ((largest_recording_bytes - header7.size()) / 1000);
  const auto largest = check_recording(long_lines_source(line_end));
  ASSERT_TRUE(std::holds_alternative<RecordingSummary>(largest));
  EXPECT_EQ(std::get<RecordingSummary>(largest).end, line_end);
  const auto larger = check_recording(long_lines_source(largest_recording_bytes + 1000));
  ASSERT_TRUE(std::holds_alternative<std::string>(larger));
  EXPECT_EQ(std::get<std::string>(larger), "it is far too large for a recording");
}

TEST(RecordingTest, AFileThatCannotBeReadSaysWhy) {
  std::size_t calls = 0;
  const auto failing = [&calls](char* data, std::size_t size) -> ssize_t {
    // The first call gives a sound recording, so the refusal can come only from the error of the
    // next call. The counter is taken by reference, so it also holds across copies of the lambda.
    if (calls++ == 0) return static_cast<ssize_t>(source_of(header7 + "Ann\n")(data, size));
    errno = EIO;
    return -1;
  };
  const auto checked = check_recording(failing);
  ASSERT_TRUE(std::holds_alternative<std::string>(checked));
  EXPECT_EQ(std::get<std::string>(checked),
            "it cannot be read: " + std::string(std::strerror(EIO)));
}

// Lines written after the checked end (a recording continued in its own file) are not
// replayed, nor lines that have changed since the check into what no recording holds.
TEST(RecordingTest, TheLinesEndWhereTheCheckEnded) {
  const std::string checked_text = header7 + "a\nb\n";
  const auto checked = check_recording(source_of(checked_text));
  ASSERT_TRUE(std::holds_alternative<RecordingSummary>(checked));
  const std::uint64_t end = std::get<RecordingSummary>(checked).end;
  EXPECT_EQ(end, checked_text.size());

  const struct {
    const char* label;
    std::string now;
    std::vector<std::string> lines;
  } cases[] = {
      {"Continued", checked_text + "c\nd\n", {"a", "b"}},
      {"ChangedToBinary", header7 + "a\n\x01\n", {"a"}},
      {"Shortened", header7 + "a\n", {"a"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // The end is 47, the 43 bytes of the header and 4 of lines. "c" and "d" lie past it; the
    // changed file has the same size, so there it is the control character that stops the reading;
    // the shortened file runs out at 45. In each case next() gives no line and reports no error.
    RecordedLines lines(source_of(row.now), end);
    std::vector<std::string> got;
    while (auto line = lines.next()) got.push_back(*line);
    EXPECT_EQ(got, row.lines);
  }
}

}  // namespace
}  // namespace cellbound
