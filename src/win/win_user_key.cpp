/*
 * Reads and writes flags and strings under one key of the current user; both setters go through
 * one helper, which creates the key if needed and reports no failure.
 */
#include "win/win_user_key.h"

namespace velnor {
namespace {

void SetValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kUserKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

}  // namespace

bool UserFlag(const wchar_t* name) {
  // A missing value, another type and a zero all read as false.
  DWORD value = 0, size = sizeof value;
  return RegGetValueW(HKEY_CURRENT_USER, kUserKeyPath, name, RRF_RT_REG_DWORD, nullptr, &value,
                      &size) == ERROR_SUCCESS &&
         value != 0;
}

void SetUserFlag(const wchar_t* name) {
  const DWORD one = 1;
  SetValue(name, REG_DWORD, &one, sizeof one);
}

void SetUserString(const wchar_t* name, const std::wstring& value) {
  // The size is in bytes with the terminating null: "abc" gives (3 + 1) * 2 = 8.
  SetValue(name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace velnor
