#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "console/output_buffer.hpp"
#include "console/wrapping_console.hpp"
#include "platform/platform.hpp"
#include "program/command_line.hpp"
#include "program/fitted_errors.hpp"
#include "program/run_program.hpp"

int main(int argc, char* argv[]) {
  cellbound::fail_writes_at_file_size_limit();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::string_view program_name = argc > 0 ? argv[0] : "";
  // At a terminal the program's own lines are fitted to the window as the game's are.
  std::optional<cellbound::FittedErrors> fitted;
  if (cellbound::errors_shown_in_a_window()) {
    fitted.emplace(std::cerr,
                   [] { return cellbound::fitted_width(cellbound::standard_console()); });
  }
  std::ostream& errors = fitted ? static_cast<std::ostream&>(*fitted) : std::cerr;
  const int status =
      cellbound::run_program(cellbound::parse_command_line(arguments), errors, program_name);
  errors.flush();
  const std::error_code output = cellbound::finish_standard_output();
  // After a hang-up nobody reads the output any more: what could not be written is no fault.
  if (cellbound::hung_up()) return status;
  const int final_status = cellbound::status_after_output(status, output, std::cerr);
  if (cellbound::interrupted()) cellbound::end_as_interrupted();
  return final_status;
}
