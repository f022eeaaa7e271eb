#include <windows.h>

#include "platform/platform.hpp"

namespace cellbound {

bool shown_in_a_window() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool errors_shown_in_a_window() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

// The console's input tells of every key and of the mouse and the window too: only a press of
// Enter counts, and the rest is dropped.
bool enter_pressed_within(std::chrono::milliseconds time) {
  if (!input_is_terminal()) return false;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const auto deadline = std::chrono::steady_clock::now() + time;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 ||
        WaitForSingleObject(input, static_cast<DWORD>(left.count())) != WAIT_OBJECT_0) {
      return false;
    }
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return false;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        record.Event.KeyEvent.wVirtualKeyCode == VK_RETURN) {
      FlushConsoleInputBuffer(input);
      return true;
    }
  }
}

}  // namespace cellbound
