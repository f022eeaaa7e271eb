#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/forwarding_console.hpp"
#include "console/line_fitter.hpp"

namespace cellbound {

// The width that lines are fitted to in a console's window: its columns less one, since a
// terminal moves to a new line, or breaks there, once the last column is written. Nothing
// without a window.
std::optional<int> fitted_width(const Console& window);

// Fits every line the game shows to the width of the window underneath, as it is shown: the one
// place where lines are fitted, so that no screen can forget it. The width (fitted_width) is
// read anew at each text, so that a resize shows at once. Each kind of text is
// fitted its own way: lines are broken at their blanks, prose flows to the width, an explanation
// goes on under its meaning and a drawing is cut at the window's edge. Without a window (a pipe,
// a file, a test) every text goes on as it stands.
class WrappingConsole final : public ForwardingConsole {
 public:
  explicit WrappingConsole(Console& inner) : ForwardingConsole(inner) {}

  void print_as(Text kind, std::string_view text) override;
  void write(std::string_view text) override;
  void clear() override;
  std::string read_line() override;

 private:
  std::optional<int> width() const;
  std::string fitted(Text kind, std::string_view text, int width);

  LineFitter fitter_;
};

}  // namespace cellbound
