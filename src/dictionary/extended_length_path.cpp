#include "dictionary/extended_length_path.h"

#include <vector>

namespace velnor::files {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// `rest`'s parts after the root, joined by backslashes, without "." and
// with each ".." taking away the part before it (never the root).
std::wstring ResolvedParts(std::wstring_view rest) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::wstring_view part = rest.substr(start, end - start);
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::wstring joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += L'\\';
    joined += parts[i];
  }
  // A trailing separator names the same folder; it is kept as given.
  if (!rest.empty() && IsSeparator(rest.back()) && !joined.empty()) joined += L'\\';
  return joined;
}

}  // namespace

std::wstring ExtendedLengthPath(std::wstring_view path) {
  if (path.size() < kWindowsMaxPath) return std::wstring(path);
  // "\\?\…" and "\\.\…" (devices) are taken as they are already.
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3]))
    return std::wstring(path);
  if (IsDriveLetter(path[0]) && path[1] == L':' && IsSeparator(path[2]))
    return std::wstring(L"\\\\?\\") + path[0] + L":\\" + ResolvedParts(path.substr(3));
  if (IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2])) {
    // \\server\share\…: the server and the share stay, ".." never climbs above them.
    std::size_t server_end = 2;
    while (server_end < path.size() && !IsSeparator(path[server_end])) ++server_end;
    std::size_t share_end = server_end + 1;
    while (share_end < path.size() && !IsSeparator(path[share_end])) ++share_end;
    if (server_end >= path.size() || share_end == server_end + 1) return std::wstring(path);
    std::wstring result = L"\\\\?\\UNC\\";
    result.append(path.substr(2, server_end - 2));
    result += L'\\';
    result.append(path.substr(server_end + 1, share_end - server_end - 1));
    if (share_end < path.size()) {
      const std::wstring rest = ResolvedParts(path.substr(share_end + 1));
      result += L'\\';
      result += rest;
    }
    return result;
  }
  // Relative, drive-relative ("C:x") and rooted without a drive ("\x"):
  // only the system knows what they name.
  return std::wstring(path);
}

}  // namespace velnor::files
