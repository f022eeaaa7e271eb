#include "program/fitted_errors.hpp"

#include <utility>

namespace cellbound {

FittedErrors::FittedErrors(std::ostream& errors, Width width)
    : std::ostream(nullptr), buffer_(errors, std::move(width)) {
  rdbuf(&buffer_);
}

FittedErrors::~FittedErrors() { flush(); }

FittedErrors::Buffer::int_type FittedErrors::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  line_ += traits_type::to_char_type(c);
  if (line_.back() == '\n') write_line();
  return c;
}

// A flush in the middle of a line writes what has come of it as it is: it is shown now, and the
// rest follows it.
int FittedErrors::Buffer::sync() {
  errors_ << line_;
  line_.clear();
  errors_.flush();
  return errors_ ? 0 : -1;
}

void FittedErrors::Buffer::write_line() {
  const std::optional<int> width = width_();
  if (width && *width > 0) {
    LineFitter fitter;
    errors_ << fitter.fit(line_, *width);
  } else {
    errors_ << line_;
  }
  line_.clear();
}

}  // namespace cellbound
