#include "platform/web/web_console.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/errors.hpp"

// The host is the JavaScript side that runs the game: the page, or the node runner of the
// tests. Module.host is handed in when the module is created (web/page/page.js, web/node/play.mjs).

// clang-format off
EM_JS(void, cellbound_host_write, (const char* text, std::size_t size), {
  Module.host.write(HEAPU8.slice(text, text + size));
});

EM_JS(void, cellbound_host_clear, (), {
  Module.host.clear();
});

EM_JS(void, cellbound_host_finish, (), {
  if (Module.host.finish) Module.host.finish();
});

// The line's bytes behind a 32-bit length, in memory the caller frees; 0 when no line is left.
EM_ASYNC_JS(std::uint8_t*, cellbound_host_read_line, (), {
  const line = await Module.host.readLine();
  if (line === null || line === undefined) return 0;
  const bytes = typeof line === 'string' ? new TextEncoder().encode(line) : line;
  const block = _malloc(4 + bytes.length);
  HEAPU32[block >> 2] = bytes.length;
  HEAPU8.set(bytes, block + 4);
  return block;
});

// Whether the host shows each line it hands over after its prompt, as a terminal does: the page
// does, the node runner (a pipe) does not.
EM_JS(bool, cellbound_host_echoes_input, (), {
  return !!Module.host.echoesInput;
});

// What the text printed from now on is ("prose", "drawing"), or none (size 0): the page lays
// the lines of each kind out in their own way.
EM_JS(void, cellbound_host_text_kind, (const char* kind, std::size_t size), {
  if (!Module.host.textKind) return;
  Module.host.textKind(size ? new TextDecoder().decode(HEAPU8.subarray(kind, kind + size)) : null);
});

// How the hero stands, for the page's strip beside the game's text; the node runner shows none.
EM_JS(void, cellbound_host_show_hero, (const char* name, std::size_t name_size,
                                       const char* hitpoints, std::size_t hitpoints_size,
                                       const char* maximum, std::size_t maximum_size,
                                       double level, const char* room, std::size_t room_size), {
  if (!Module.host.showHero) return;
  const text = (start, size) => new TextDecoder().decode(HEAPU8.subarray(start, start + size));
  Module.host.showHero({
    name: text(name, name_size),
    hitpoints: text(hitpoints, hitpoints_size),
    maximum: text(maximum, maximum_size),
    level,
    room: text(room, room_size),
  });
});
// clang-format on

namespace cellbound {

void write_to_host(std::string_view bytes) {
  if (!bytes.empty()) cellbound_host_write(bytes.data(), bytes.size());
}

void WebConsole::print(std::string_view text) {
  write(text);
  write("\n");
}

void WebConsole::print_as(Text kind, std::string_view text) {
  // The page lays the lines out at its own width: it is told which are prose, whose lines run
  // on to the end of their paragraph, and which a drawing, whose lines are kept whole. The bytes
  // are the same whatever the kind.
  const std::string_view name = kind == Text::Prose     ? "prose"
                                : kind == Text::Drawing ? "drawing"
                                                        : "";
  if (!name.empty()) cellbound_host_text_kind(name.data(), name.size());
  print(text);
  if (!name.empty()) cellbound_host_text_kind(nullptr, 0);
}

void WebConsole::write(std::string_view text) { write_to_host(text); }

void WebConsole::clear() { cellbound_host_clear(); }

std::string WebConsole::read_line() {
  std::uint8_t* const block = cellbound_host_read_line();
  if (block == nullptr) throw EndOfInput{};
  std::uint32_t size = 0;
  std::memcpy(&size, block, sizeof size);
  std::string line(reinterpret_cast<const char*>(block + sizeof size), size);
  std::free(block);
  // The terminal's rules: a line too long for any screen is cut (still too long), and a
  // carriage return before the line's end belongs to the line break.
  if (line.size() > max_line_bytes + 1) {
    line.resize(max_line_bytes + 1);
  } else if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

void WebConsole::show_hero(const HeroGlance& glance) {
  cellbound_host_show_hero(glance.name.data(), glance.name.size(), glance.hitpoints.data(),
                           glance.hitpoints.size(), glance.maximum.data(), glance.maximum.size(),
                           static_cast<double>(glance.level), glance.room.data(),
                           glance.room.size());
}

bool WebConsole::input_echoed() const { return cellbound_host_echoes_input(); }

void WebConsole::finish() { cellbound_host_finish(); }

}  // namespace cellbound
