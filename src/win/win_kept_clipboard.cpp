#include "win/win_kept_clipboard.h"

#include <cstring>
#include <utility>

namespace velnor {
namespace {

HGLOBAL MemoryWith(const void* bytes, std::size_t size) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  if (size != 0) std::memcpy(target, bytes, size);
  GlobalUnlock(memory);
  return memory;
}

void DeleteCopy(FormatCopy copy, HANDLE object) {
  if (object == nullptr) return;
  switch (copy) {
    case FormatCopy::kEnhancedMetafile:
      DeleteEnhMetaFile(static_cast<HENHMETAFILE>(object));
      break;
    case FormatCopy::kMetafilePicture:
      DeleteMetaFile(static_cast<HMETAFILE>(object));
      break;
    case FormatCopy::kBitmap:
      DeleteObject(object);
      break;
    case FormatCopy::kMemory:
    case FormatCopy::kPalette:
      break;
  }
}

}  // namespace

std::optional<KeptClipboardData> KeptClipboardData::Take(const KeptFormat& format, HANDLE data) {
  if (data == nullptr) return std::nullopt;
  KeptClipboardData kept(format);
  switch (format.copy) {
    case FormatCopy::kMemory: {
      const void* bytes = GlobalLock(data);
      if (bytes == nullptr) return std::nullopt;
      const auto* first = static_cast<const unsigned char*>(bytes);
      kept.bytes_.assign(first, first + GlobalSize(data));
      GlobalUnlock(data);
      break;
    }
    case FormatCopy::kEnhancedMetafile:
      kept.object_ = CopyEnhMetaFileW(static_cast<HENHMETAFILE>(data), nullptr);
      break;
    case FormatCopy::kMetafilePicture: {
      const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(data));
      if (picture == nullptr) return std::nullopt;
      kept.picture_ = *picture;
      kept.object_ = CopyMetaFileW(picture->hMF, nullptr);
      kept.picture_.hMF = nullptr;
      GlobalUnlock(data);
      break;
    }
    case FormatCopy::kBitmap:
      kept.object_ = CopyImage(data, IMAGE_BITMAP, 0, 0, 0);
      break;
    case FormatCopy::kPalette: {
      const auto palette = static_cast<HPALETTE>(data);
      const UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
      if (count == 0) return std::nullopt;
      kept.bytes_.resize(count * sizeof(PALETTEENTRY));
      GetPaletteEntries(palette, 0, count, reinterpret_cast<PALETTEENTRY*>(kept.bytes_.data()));
      break;
    }
  }
  if (format.copy != FormatCopy::kMemory && format.copy != FormatCopy::kPalette &&
      kept.object_ == nullptr)
    return std::nullopt;
  return kept;
}

HANDLE KeptClipboardData::Copy() const {
  switch (format_.copy) {
    case FormatCopy::kMemory:
      return MemoryWith(bytes_.data(), bytes_.size());
    case FormatCopy::kEnhancedMetafile:
      return CopyEnhMetaFileW(static_cast<HENHMETAFILE>(object_), nullptr);
    case FormatCopy::kMetafilePicture: {
      METAFILEPICT picture = picture_;
      picture.hMF = CopyMetaFileW(static_cast<HMETAFILE>(object_), nullptr);
      if (picture.hMF == nullptr) return nullptr;
      const HGLOBAL memory = MemoryWith(&picture, sizeof picture);
      if (memory == nullptr) DeleteMetaFile(picture.hMF);
      return memory;
    }
    case FormatCopy::kBitmap:
      return CopyImage(object_, IMAGE_BITMAP, 0, 0, 0);
    case FormatCopy::kPalette: {
      const std::size_t count = bytes_.size() / sizeof(PALETTEENTRY);
      std::vector<unsigned char> logical(offsetof(LOGPALETTE, palPalEntry) + bytes_.size());
      auto* palette = reinterpret_cast<LOGPALETTE*>(logical.data());
      palette->palVersion = 0x300;
      palette->palNumEntries = static_cast<WORD>(count);
      std::memcpy(palette->palPalEntry, bytes_.data(), bytes_.size());
      return CreatePalette(palette);
    }
  }
  return nullptr;
}

bool KeptClipboardData::PutBack() const {
  const HANDLE copy = Copy();
  if (copy == nullptr) return false;
  // Once set, the clipboard owns the copy.
  if (SetClipboardData(format_.id, copy) != nullptr) return true;
  if (format_.copy == FormatCopy::kMemory) {
    GlobalFree(copy);
  } else if (format_.copy == FormatCopy::kMetafilePicture) {
    if (auto* picture = static_cast<METAFILEPICT*>(GlobalLock(copy))) {
      DeleteMetaFile(picture->hMF);
      GlobalUnlock(copy);
    }
    GlobalFree(copy);
  } else if (format_.copy == FormatCopy::kPalette) {
    DeleteObject(copy);
  } else {
    DeleteCopy(format_.copy, copy);
  }
  return false;
}

KeptClipboardData::KeptClipboardData(KeptClipboardData&& other) noexcept
    : format_(other.format_),
      bytes_(std::move(other.bytes_)),
      object_(std::exchange(other.object_, nullptr)),
      picture_(other.picture_) {}

KeptClipboardData& KeptClipboardData::operator=(KeptClipboardData&& other) noexcept {
  if (this != &other) {
    DeleteCopy(format_.copy, object_);
    format_ = other.format_;
    bytes_ = std::move(other.bytes_);
    object_ = std::exchange(other.object_, nullptr);
    picture_ = other.picture_;
  }
  return *this;
}

KeptClipboardData::~KeptClipboardData() { DeleteCopy(format_.copy, object_); }

void MarkClipboardAsNotForHistory() {
  // Any data in this format keeps the whole content out of the history and
  // the cloud clipboard; the two others say the same to newer Windows.
  static const UINT exclude = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  static const UINT history = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
  static const UINT cloud = RegisterClipboardFormatW(L"CanUploadToCloudClipboard");
  const DWORD no = 0;
  for (const UINT format : {exclude, history, cloud}) {
    if (format == 0 || IsClipboardFormatAvailable(format)) continue;
    if (const HGLOBAL memory = MemoryWith(&no, sizeof no))
      if (SetClipboardData(format, memory) == nullptr) GlobalFree(memory);
  }
}

}  // namespace velnor
