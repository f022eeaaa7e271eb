#include "program/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "cellbound_version.hpp"
#include "core/utf8.hpp"

namespace cellbound {

namespace {

CommandLine misuse(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Misuse;
  result.error = std::move(error);
  return result;
}

// A seed is a whole number that fits 64 bits, written in decimal digits only.
std::optional<std::uint64_t> parse_seed(std::string_view text) {
  std::uint64_t seed = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  // from_chars skips no white space and takes no sign here, so " 5", "+5" and "-5" fail. For "12x"
  // it succeeds but stops at the "x", which only the comparison with `end` catches. A number past
  // 64 bits, such as 18446744073709551616, sets `error`.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return seed;
}

// The value of an option that takes one ("--seed N" or "--seed=N"), moving `index` past it;
// nothing when the option is not this one. `missing` is set when the value is not there.
std::optional<std::string_view> option_value(std::span<const std::string_view> arguments,
                                             std::size_t& index, std::string_view name,
                                             bool& missing) {
  const std::string_view argument = arguments[index];
  if (argument == name) {
    // The name is the last argument. The empty view returned still counts as a value, so the
    // caller enters its branch for this option and reports the misuse there.
    if (index + 1 == arguments.size()) {
      missing = true;
      return std::string_view();
    }
    // The next argument is taken whatever it looks like: "--record --help" names a file "--help"
    // and shows no usage.
    return arguments[++index];
  }
  // The size test must come first, as it keeps argument[name.size()] in range. The "=" test keeps
  // a longer word such as "--seeds" from matching "--seed". "--seed=5" gives "5", and "--seed="
  // gives an empty value without setting `missing`.
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    return argument.substr(name.size() + 1);
  }
  return std::nullopt;
}

// Every option, as typed in full; a value follows those that take one.
struct CommandOption {
  std::string_view name;
  bool takes_value;
};
constexpr std::array command_options{
    CommandOption{"--seed", true},       CommandOption{"--screen-reader", false},
    CommandOption{"--transcript", true}, CommandOption{"--record", true},
    CommandOption{"--replay", true},     CommandOption{"--replay-pace", true},
    CommandOption{"--continue", false},  CommandOption{"--help", false},
    CommandOption{"-h", false},          CommandOption{"--version", false},
};

// The option that an argument gives ("--seed", "--seed=3"), as the table names it.
std::optional<std::string_view> known_option(std::string_view argument) {
  for (const CommandOption& option : command_options) {
    if (argument == option.name) return option.name;
    if (option.takes_value && argument.starts_with(option.name) &&
        argument.substr(option.name.size()).starts_with('=')) {
      return option.name;
    }
  }
  return std::nullopt;
}

// How many letters must be put in, left out, changed or swapped with their neighbour to make
// one word the other (the optimal string alignment distance).
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string_view without_dashes(std::string_view word) {
  while (word.starts_with('-')) word.remove_prefix(1);
  return word;
}

// The one option that an unknown argument was most likely meant to be: the nearest within two
// letters (and within less than half of what was typed, so that "-q" is not taken for "-h"), or
// else the only one that begins with what was typed. Nothing when none is close or two are.
std::optional<std::string_view> nearest_option(std::string_view argument) {
  const std::string_view typed = without_dashes(argument.substr(0, argument.find('=')));
  if (typed.empty() || typed.size() > 64) return std::nullopt;
  std::optional<std::string_view> nearest;
  std::size_t best = 3;
  bool tied = false;
  for (const CommandOption& option : command_options) {
    const std::size_t distance = edit_distance(typed, without_dashes(option.name));
    if (distance > best || distance > 2 || 2 * distance >= typed.size()) continue;
    tied = distance == best;
    if (distance < best) nearest = option.name;
    best = distance;
  }
  if (nearest && !tied) return nearest;
  std::optional<std::string_view> begun;
  for (const CommandOption& option : command_options) {
    if (!without_dashes(option.name).starts_with(typed)) continue;
    if (begun) return std::nullopt;
    begun = option.name;
  }
  return begun;
}

// Told in one line, without the usage: with the option likely meant.
CommandLine unknown_option(std::string_view argument) {
  std::string error = "unknown option '" + shown_name(argument) + "'";
  if (const auto nearest = nearest_option(argument)) {
    error += "; did you mean '" + std::string(*nearest) + "'?";
  }
  CommandLine result = misuse(std::move(error));
  result.usage_follows = false;
  return result;
}

// The longest pace of a replay: a minute a line is already more than anyone watches.
constexpr std::int64_t longest_replay_pace_ms = 60'000;

// A replay's pace: seconds from 0 to the longest, in decimal digits with a decimal point or
// without ("0", "1.5"), to the millisecond (later digits are dropped).
std::optional<std::chrono::milliseconds> parse_pace(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!digits(whole) || !digits(fraction) || whole.size() > 3) return std::nullopt;
  std::int64_t ms = 0;
  for (const char c : whole) ms = ms * 10 + (c - '0');
  ms *= 1000;
  std::int64_t scale = 100;
  for (const char c : fraction.substr(0, 3)) {
    ms += (c - '0') * scale;
    scale /= 10;
  }
  if (ms > longest_replay_pace_ms) return std::nullopt;
  return std::chrono::milliseconds(ms);
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
  CommandLine result;
  // Each option once: a second value would silently win over the first.
  std::vector<std::string_view> given;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (const std::optional<std::string_view> option = known_option(argument)) {
      const std::string_view name = argument == "-h" ? "--help" : *option;
      if (std::find(given.begin(), given.end(), name) != given.end()) {
        return misuse("option '" + std::string(*option) + "' is given more than once");
      }
      given.push_back(name);
    }
    bool missing = false;
    if (const auto value = option_value(arguments, index, "--seed", missing)) {
      if (missing) return misuse("option '--seed' needs a number");
      result.seed = parse_seed(*value);
      if (!result.seed) {
        return misuse("option '--seed' needs a whole number from 0 to 18446744073709551615, not '" +
                      shown_name(*value) + "'");
      }
      continue;
    }
    if (const auto value = option_value(arguments, index, "--replay-pace", missing)) {
      if (missing) return misuse("option '--replay-pace' needs a number of seconds");
      result.replay_pace = parse_pace(*value);
      if (!result.replay_pace) {
        return misuse("option '--replay-pace' needs a number of seconds from 0 to 60, not '" +
                      shown_name(*value) + "'");
      }
      continue;
    }
    bool file_option = false;
    for (auto [name, file] :
         {std::pair{"--transcript", &result.transcript}, std::pair{"--record", &result.record},
          std::pair{"--replay", &result.replay}}) {
      const auto value = option_value(arguments, index, name, missing);
      if (!value) continue;
      if (value->empty()) return misuse("option '" + std::string(name) + "' needs a file name");
      *file = std::string(*value);
      file_option = true;
      break;
    }
    if (file_option) continue;
    if (argument == "--screen-reader") {
      result.screen_reader = true;
    } else if (argument == "--continue") {
      result.continue_kept = true;
    } else if (argument == "--help" || argument == "-h") {
      result.action = CommandLine::Action::Help;
    } else if (argument == "--version") {
      if (result.action != CommandLine::Action::Help) result.action = CommandLine::Action::Version;
    } else if (argument.starts_with("-")) {
      return unknown_option(argument);
    } else {
      return misuse("unexpected argument '" + shown_name(argument) + "'");
    }
  }
  if (result.replay_pace && !result.replay && result.action == CommandLine::Action::Play) {
    return misuse("option '--replay-pace' goes with '--replay': it sets how a recording plays");
  }
  if (result.seed && result.replay && result.action == CommandLine::Action::Play) {
    return misuse("options '--seed' and '--replay' cannot go together: a recording holds its seed");
  }
  // A recording replays a game from its seed and its first typed line; a kept game goes on
  // from where it stands.
  if (result.continue_kept && result.action == CommandLine::Action::Play) {
    for (auto [name, given] : {std::pair{"--seed", result.seed.has_value()},
                               std::pair{"--replay", result.replay.has_value()},
                               std::pair{"--record", result.record.has_value()}}) {
      if (given) {
        return misuse("options '--continue' and '" + std::string(name) +
                      "' cannot go together: a kept game goes on where it stands, and a seed or "
                      "a recording plays a game from its beginning");
      }
    }
  }
  return result;
}

std::string version_line() { return std::string("cellbound ") + version; }

// Formatted rather than added up: GCC 12 warns falsely of the strings added here (-Warray-bounds).
std::string copyright_line() { return fmt::format("{}. License: {}.", copyright, license); }

std::string usage() {
  return "Usage: cellbound [--seed N] [--screen-reader] [--transcript FILE] [--record FILE]\n"
         "                 [--replay FILE [--replay-pace S]] [--continue] [--help | --version]\n"
         "\n"
         "A text adventure with role-playing rules: out of a locked prison cell through seventeen\n"
         "rooms. Every screen is a menu: type a letter or a number and press Enter. At a "
         "terminal,\n"
         "\"undo\" at the room screen goes back a room screen (64 in all); the end sums the game "
         "up.\n"
         "\n"
         "Options:\n"
         "  -h, --help         show this help and exit\n"
         "  --version          show the version and exit\n"
         "  --seed N           play seed N's game: the same seed and typed lines, the same game\n"
         "  --screen-reader    the same game for a screen reader or a braille display: nothing\n"
         "                     cleared, no decoration, the map and the drawings in words\n"
         "  --transcript FILE  also write the game as plain text to the end of FILE\n"
         "  --record FILE      write the seed and every typed line to FILE, new or empty; a fault\n"
         "                     is reported best with such a recording\n"
         "  --replay FILE      play a recording, then go on at the keyboard where it ends; at a\n"
         "                     terminal a line a second, or S with --replay-pace S; Enter skips "
         "on\n"
         "  --continue         take up the game last played at a terminal at its last room screen\n"
         "\n"
         "Without options the game starts. It reads one move per line from standard input, so a\n"
         "game can also be played from a file, and its screens kept as a transcript:\n"
         "  cellbound < moves.txt > transcript.txt\n"
         "Saved games go to the folder \"Saved games\" in the directory where the game is "
         "started.\n";
}

int answer(const CommandLine& command_line, std::ostream& out, std::ostream& err) {
  switch (command_line.action) {
    case CommandLine::Action::Help:
      out << usage();
      break;
    case CommandLine::Action::Version:
      out << version_line() << "\n" << copyright_line() << "\n";
      break;
    case CommandLine::Action::Misuse:
      err << "cellbound: " << command_line.error;
      if (command_line.usage_follows) {
        err << "\n\n" << usage();
      } else {
        err << " ('--help' lists every option)\n";
      }
      return 2;
    case CommandLine::Action::Play:
      break;
  }
  out.flush();
  return 0;
}

}  // namespace cellbound
