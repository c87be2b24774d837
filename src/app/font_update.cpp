/*
 * Decides whether a shipped font has to be copied over, without copying anything itself. The cheap
 * checks on file type and size come first, and the contents are read only when the sizes agree.
 */
#include "app/font_update.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace velnor {
namespace {

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b, bool& readable) {
  std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
  readable = first && second;
  if (!readable) return false;
  std::vector<char> block_a(64 * 1024), block_b(64 * 1024);
  while (first && second) {
    first.read(block_a.data(), static_cast<std::streamsize>(block_a.size()));
    second.read(block_b.data(), static_cast<std::streamsize>(block_b.size()));
    // The last read usually comes up short, so the counts are compared before the bytes: 100 KiB
    // arrives as 65536 and then 36864 bytes, and only that many are compared.
    if (first.gcount() != second.gcount()) return false;
    if (!std::equal(block_a.begin(), block_a.begin() + first.gcount(), block_b.begin()))
      return false;
  }
  return first.eof() && second.eof();
}

}  // namespace

FontCopy FontCopyNeeded(const std::filesystem::path& shipped, const std::filesystem::path& installed) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(shipped, error)) return FontCopy::kNone;
  const auto installed_status = std::filesystem::status(installed, error);
  // Tested before the file type, so that a missing font is told apart from a folder in its place.
  if (!std::filesystem::exists(installed_status)) return FontCopy::kInstall;
  if (!std::filesystem::is_regular_file(installed_status)) return FontCopy::kNone;
  const auto shipped_size = std::filesystem::file_size(shipped, error);
  if (error) return FontCopy::kNone;
  const auto installed_size = std::filesystem::file_size(installed, error);
  if (error) return FontCopy::kNone;
  if (shipped_size != installed_size) return FontCopy::kReplace;
  bool readable = false;
  const bool same = SameBytes(shipped, installed, readable);
  // SameBytes also returns false when a file cannot be opened; readable keeps that from counting
  // as a difference.
  return !readable || same ? FontCopy::kNone : FontCopy::kReplace;
}

}  // namespace velnor
