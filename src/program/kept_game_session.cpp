/*
 * Ties the kept game to a session: which running game holds its lock, when the player is asked
 * about it, and how play passes over to it. The findings travel in GameStart: take_kept_game
 * stores the keeper there, offer_kept_game needs that keeper and sets which questions may come,
 * and run_with_kept_game acts on both. Whichever way a kept game is loaded, resume puts it in play
 * and gives the room screen to go on from.
 */
#include "program/kept_game_session.hpp"

#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "core/next.hpp"
#include "platform/platform.hpp"
#include "program/kept_game_questions.hpp"
#include "program/play.hpp"

namespace cellbound {

namespace {

// The kept game becomes the game in play, as a load does without a word: it goes on at the room
// screen where it was kept.
Next resume(Game& game, LoadedGame kept) {
  put_in_play(game, std::move(kept));
  game.console.set_size();
  // The room is read from the game, since kept has been moved from by now.
  return next::Room{game.room().code};
}

// The first screen: the game taken up, or the one kept earlier if the player takes it up, or the
// name prompt.
Next opening(Game& game, GameStart& start) {
  if (start.taken_up) {
    // Marks the kept game as this game's own, so that a death can go back to it even before the
    // next keep; it reads taken_up and so must come before the move.
    if (start.keeper) start.keeper->continuing(*start.taken_up);
    return resume(game, *std::move(start.taken_up));
  }
  if (start.offers_kept_game && start.keeper) {
    if (std::optional<LoadedGame> earlier = start.keeper->earlier_game()) {
      game.console.set_size();
      game.console.clear();
      switch (ask_to_take_up(game.console, *earlier)) {
        case Answer::Yes:
          return resume(game, *std::move(earlier));
        case Answer::None:
          return next::Exit{};
        case Answer::No:
          break;
      }
    }
  }
  return next::NamePrompt{std::move(start.notice)};
}

// After the hero's death: the game kept before the fight, if the player takes it back.
std::optional<Next> after_death(Game& game, GameKeeper& keeper) {
  // Hit points above zero mean that the session ended some other way than by death. A kept game
  // that is not this game's own is not offered either.
  if (game.hero().hitpoints > Number(0) || !keeper.kept_this_game()) return std::nullopt;
  if (ask_to_take_back_death(game.console) != Answer::Yes) return std::nullopt;
  std::optional<LoadedGame> kept = keeper.take_up();
  if (!kept) return std::nullopt;
  Next next = resume(game, *std::move(kept));
  if (game.observer) game.observer->death_taken_back();
  return next;
}

}  // namespace

std::variant<LoadedGame, std::string> kept_game_to_continue() {
  const std::optional<std::filesystem::path> folder = kept_game_folder();
  if (!folder) {
    return std::string("no game is kept to continue: this system names no folder for it");
  }
  const KeptGameFile file(*folder);
  // With no file there is nothing to lock: take_up gives the reason, and lock is not called, as it
  // would make the missing folder.
  if (!file.exists()) return file.take_up();
  const KeptGameLock lock = file.lock();
  if (lock.held == KeptGameLock::Held::Elsewhere) {
    return std::string(
        "the kept game belongs to a game being played elsewhere: end that game to continue it");
  }
  if (lock.held == KeptGameLock::Held::Failed) {
    return "the kept game cannot be continued: " + lock.failure;
  }
  auto kept = file.take_up();
  if (!keeps_game()) unlock_kept_game();
  return kept;
}

void offer_kept_game(const CommandLine& command_line, PlayConsole& console, GameKeeper& keeper,
                     GameStart& start) {
  start.takes_back_deaths = !command_line.record;
  if (!command_line.replay && !command_line.record) {
    start.offers_kept_game = !start.taken_up;
    return;
  }
  KeptGameOffer offer;
  // A recording leaves the offer empty. The keeper then takes the answer as None and never
  // replaces an earlier game that loads, but keeps freely where there is none.
  if (!command_line.record) {
    offer = [&console](const LoadedGame& earlier) {
      return ask_to_take_up(console.console(), earlier);
    };
  } else if (!command_line.replay) {
    if (const std::optional<LoadedGame> earlier = keeper.earlier_game()) {
      start.notice = fmt::format("A game is kept ({}): a recorded game leaves it as it is.",
                                 kept_game_named(*earlier));
    }
  }
  // Both functions refer to console, so it must outlive the keeper's use of them.
  keeper.keep_only_after([&console] { return console.replaying(); }, std::move(offer));
}

bool take_kept_game(std::optional<GameKeeper>& keeper, GameStart& start, std::ostream& errors,
                    std::string_view program_name) {
  const auto folder = keeps_game() ? kept_game_folder() : std::nullopt;
  if (!folder) return false;
  KeptGameFile file(*folder);
  const KeptGameLock lock = file.lock();
  switch (lock.held) {
    case KeptGameLock::Held::ByThisGame:
      // start.keeper points into the caller's optional, which must stay filled for as long as
      // start is used.
      start.keeper = &keeper.emplace(std::move(file), errors, continue_command(program_name));
      return false;
    case KeptGameLock::Held::Elsewhere:
      start.notice =
          "The kept game belongs to a game being played elsewhere: this game will not be kept.";
      return true;
    case KeptGameLock::Held::Failed:
      start.notice = fmt::format("This game cannot be kept: {}.", lock.failure);
      return false;
  }
  return false;
}

void run_with_kept_game(Game& game, GameStart& start) {
  std::optional<Next> next = opening(game, start);
  while (next) {
    // next is emptied before the run, so the loop ends unless a kept game is taken up below: after
    // a death, y fills it with a room screen and n leaves it empty.
    Next screen = *std::move(next);
    next.reset();
    try {
      run(game, std::move(screen));
    } catch (const KeptGameChosen&) {
      if (std::optional<LoadedGame> kept = start.keeper->take_up()) {
        next = resume(game, *std::move(kept));
      }
      // The death question is skipped, as the player has just chosen; if the kept game no longer
      // loads, next is empty and the session ends.
      continue;
    }
    if (start.takes_back_deaths && start.keeper) next = after_death(game, *start.keeper);
  }
}

}  // namespace cellbound
