// One clipboard format's data, copied out of the clipboard and put back
// later: memory byte for byte, GDI objects (metafiles, bitmaps, palettes)
// through copies of our own, which the clipboard takes over once set.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "input/clipboard_keeping.h"

namespace velnor {

class KeptClipboardData {
 public:
  // A copy of `data`, GetClipboardData's answer for `format`; nothing when
  // it cannot be copied.  The clipboard must be open.
  static std::optional<KeptClipboardData> Take(const KeptFormat& format, HANDLE data);
  // Sets a fresh copy on the clipboard, which must be open and emptied by us.
  bool PutBack() const;
  UINT Format() const { return format_.id; }
  // A memory format's bytes.
  const std::vector<unsigned char>& Bytes() const { return bytes_; }

  KeptClipboardData(KeptClipboardData&& other) noexcept;
  KeptClipboardData& operator=(KeptClipboardData&& other) noexcept;
  KeptClipboardData(const KeptClipboardData&) = delete;
  KeptClipboardData& operator=(const KeptClipboardData&) = delete;
  ~KeptClipboardData();

 private:
  explicit KeptClipboardData(const KeptFormat& format) : format_(format) {}
  HANDLE Copy() const;

  KeptFormat format_;
  // Memory formats' bytes, or a palette's entries.
  std::vector<unsigned char> bytes_;
  // Our copy of a metafile (HENHMETAFILE or HMETAFILE) or of a bitmap.
  HANDLE object_ = nullptr;
  // A metafile picture's mapping mode and extents.
  METAFILEPICT picture_{};
};

// Marks the clipboard, open and filled by us, as content that Windows'
// clipboard history and cloud clipboard leave alone: what we put back was
// taken by them the first time.
void MarkClipboardAsNotForHistory();

}  // namespace velnor
