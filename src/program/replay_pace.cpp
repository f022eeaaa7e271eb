/*
 * Slows a replay by holding each replayed line for the set wait before the game gets it. The
 * notice goes out once, before the first wait, and lines typed after the hand-over are never held.
 */
#include "program/replay_pace.hpp"

#include <utility>

#include <fmt/format.h>

namespace cellbound {

ReplayPaceConsole::ReplayPaceConsole(ReplayConsole& replay, ReplayPace pace, std::ostream& notices)
    : ForwardingConsole(static_cast<Console&>(replay)),
      replay_(replay),
      pace_(std::move(pace)),
      notices_(notices) {}

std::string ReplayPaceConsole::read_line() {
  std::string line = inner().read_line();
  if (pace_.each_line.count() <= 0 || replay_.handed_over()) return line;
  if (!told_) {
    told_ = true;
    notices_ << fmt::format(
                    "\ncellbound: replaying a line every {:g} s; press Enter to see the rest at "
                    "once.\n",
                    static_cast<double>(pace_.each_line.count()) / 1000)
             << std::flush;
  }
  // Once the pace is zero, later reads return early above.
  if (pace_.wait_for_enter(pace_.each_line)) pace_.each_line = {};
  return line;
}

}  // namespace cellbound
