/*
 * Builds the kept game's folder name from LOCALAPPDATA, asking for the value's size first and its
 * text second; it creates nothing on disk.
 */
#include <windows.h>

#include <string>

#include "platform/platform.hpp"

namespace cellbound {

std::optional<std::filesystem::path> kept_game_folder() {
  // Read wide: the user's own folder may hold any name.
  const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  // The size counts the closing null: 0 means unset, 1 means empty.
  if (size <= 1) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), size);
  // A length that reaches size means the value grew between the two calls.
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  const std::filesystem::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder / L"cellbound";
}

}  // namespace cellbound
