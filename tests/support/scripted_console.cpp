/*
 * Joins the recorded screens into one string, with a marker line between neighbouring screens.
 */
#include "support/scripted_console.hpp"

namespace cellbound::testing {

std::string ScriptedConsole::transcript() const {
  std::string all;
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    if (i > 0) all += "<clear>\n";
    all += screens_[i];
  }
  return all;
}

}  // namespace cellbound::testing
