/*
 * Lays text out in columns, carrying the cursor's state from call to call so that a line written
 * in pieces still breaks correctly. Fitting splits text into line breaks, runs of blanks and
 * words. Blanks are only counted until a word, a line break or a flush decides whether they show.
 * Drawings share that state, but what overruns a line is left out.
 */
#include "console/line_fitter.hpp"

#include <algorithm>
#include <cstddef>

#include "core/wrap.hpp"

namespace cellbound {

namespace {

// A search without a match gives npos, larger than any size, so it becomes the text's end.
std::size_t end_of(std::string_view text, std::size_t found) {
  return std::min(found, text.size());
}

// The column after `word` written at `column`.
int column_after_word(std::string_view word, int column) {
  for (std::size_t at = 0; at < word.size(); at += character_length(word, at)) {
    column = column_after(column, word[at]);
  }
  return column;
}

}  // namespace

void LineFitter::start_line() {
  column_ = 0;
  margin_ = 0;
  blanks_ = 0;
  words_on_line_ = false;
  in_word_ = false;
}

void LineFitter::next_line(std::string& out, int hang) {
  out += '\n';
  out.append(static_cast<std::size_t>(hang), ' ');
  column_ = hang;
  margin_ = hang;
  blanks_ = 0;
  words_on_line_ = false;
  in_word_ = false;
}

std::string LineFitter::flush(int width) {
  // Waiting blanks end the word even when none fit: at column 10 of 10, three blanks show as none,
  // yet what follows counts as a new word.
  if (blanks_ > 0) in_word_ = false;
  const int shown = std::clamp(width - column_, 0, blanks_);
  blanks_ = 0;
  column_ += shown;
  return std::string(static_cast<std::size_t>(shown), ' ');
}

std::string LineFitter::fit(std::string_view text, int width, int hang) {
  width = std::max(width, 1);
  if (hang >= width) hang = 0;
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\n') {
      out += flush(width);
      out += '\n';
      start_line();
      ++at;
    } else if (text[at] == ' ') {
      const std::size_t end = end_of(text, text.find_first_not_of(' ', at));
      blanks_ += static_cast<int>(end - at);
      at = end;
    } else {
      const std::size_t end = end_of(text, text.find_first_of(" \n", at));
      place_word(out, text.substr(at, end - at), width, hang);
      at = end;
    }
  }
  return out;
}

void LineFitter::place_word(std::string& out, std::string_view word, int width, int hang) {
  // Waiting blanks count towards the fit: at width 10, column 6 and one blank, a word of three
  // one-column characters ends at 10 and stays.
  const int after = column_after_word(word, column_ + blanks_);
  if (after <= width) {
    out += flush(width);
    out += word;
    column_ = after;
    words_on_line_ = true;
    in_word_ = true;
    return;
  }
  // A word after a blank goes on the next line, and the blanks before it are dropped.
  if (words_on_line_ && (blanks_ > 0 || !in_word_)) {
    next_line(out, hang);
    // If the word is too wide here as well, the cutting below starts on this new line, with no
    // blanks left to flush.
    if (const int below = column_after_word(word, column_); below <= width) {
      out += word;
      column_ = below;
      words_on_line_ = true;
      in_word_ = true;
      return;
    }
  }
  // Too wide for any line, or the rest of a word that the line shows: cut where lines end.
  // A line that holds nothing yet takes a character whatever its width, so the text goes on.
  out += flush(width);
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t length = character_length(word, at);
    if (column_after(column_, word[at]) > width && column_ > margin_) next_line(out, hang);
    out += word.substr(at, length);
    column_ = column_after(column_, word[at]);
    at += length;
  }
  words_on_line_ = true;
  in_word_ = true;
}

std::string LineFitter::cut(std::string_view text, int width) {
  std::string out = flush(width);
  for (std::size_t begin = 0;;) {
    const std::size_t end = end_of(text, text.find('\n', begin));
    for (std::size_t at = begin; at < end; at += character_length(text, at)) {
      const int next = column_after(column_, text[at]);
      // Leaves only the character loop: the rest of this line is skipped, and the next one still
      // starts after its line break.
      if (next > width) break;
      out += text.substr(at, character_length(text, at));
      column_ = next;
    }
    if (end == text.size()) break;
    out += '\n';
    start_line();
    begin = end + 1;
  }
  // Text fitted after a drawing counts as a new word, so it can move down whole.
  words_on_line_ = column_ > 0;
  in_word_ = false;
  return out;
}

}  // namespace cellbound
