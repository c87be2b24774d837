/*
 * Converts text between UTF-8 and UTF-16 by calling the Windows converter twice, first to measure
 * the result and then to fill a string of that size.
 */
#include "win/win_text.h"

#include <windows.h>

namespace velnor {

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  // The input length is passed explicitly, so the count includes no terminating null.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace velnor
