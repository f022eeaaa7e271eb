#include "program/command_line.hpp"

#include <charconv>
#include <system_error>
#include <utility>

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
    if (index + 1 == arguments.size()) {
      missing = true;
      return std::string_view();
    }
    return arguments[++index];
  }
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    return argument.substr(name.size() + 1);
  }
  return std::nullopt;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
  CommandLine result;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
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
      return misuse("unknown option '" + shown_name(argument) + "'");
    } else {
      return misuse("unexpected argument '" + shown_name(argument) + "'");
    }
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
         "                 [--replay FILE] [--continue] [--help | --version]\n"
         "\n"
         "A text adventure with role-playing rules: out of a locked prison cell through seventeen\n"
         "rooms. Every screen is a menu: type a letter or a number and press Enter. At a terminal,\n"
         "\"undo\" at the room screen goes back a room screen (64 in all); the end sums the game up.\n"
         "\n"
         "Options:\n"
         "  -h, --help         show this help and exit\n"
         "  --version          show the version and exit\n"
         "  --seed N           play the game that seed N gives: the same seed and the same typed\n"
         "                     lines give the same game, fights included, on every system\n"
         "  --screen-reader    the same game for a screen reader or a braille display: nothing\n"
         "                     cleared, no decoration, the map and the drawings in words\n"
         "  --transcript FILE  also write the game as plain text to the end of FILE\n"
         "  --record FILE      write the seed and every typed line to FILE; a fault is reported\n"
         "                     best with such a recording\n"
         "  --replay FILE      play a recording, then go on at the keyboard where it ends\n"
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
      err << "cellbound: " << command_line.error << "\n\n" << usage();
      return 2;
    case CommandLine::Action::Play:
      break;
  }
  out.flush();
  return 0;
}

}  // namespace cellbound
