// The fixed-size record of Data.Idx.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velnor {

// Eight bytes on disk, little-endian: Offset (4), WordLen (1), MeaningLen (1),
// and two reserved bytes that are never read.
struct TIdxEntry {
  std::uint32_t Offset = 0;
  std::uint8_t WordLen = 0;
  std::uint8_t MeaningLen = 0;
};

inline constexpr std::size_t kIdxEntrySize = 8;

inline TIdxEntry DecodeIdxEntry(const unsigned char* p) {
  TIdxEntry e;
  e.Offset = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
             std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  e.WordLen = p[4];
  e.MeaningLen = p[5];
  return e;
}

inline void EncodeIdxEntry(const TIdxEntry& e, unsigned char* p) {
  p[0] = static_cast<unsigned char>(e.Offset);
  p[1] = static_cast<unsigned char>(e.Offset >> 8);
  p[2] = static_cast<unsigned char>(e.Offset >> 16);
  p[3] = static_cast<unsigned char>(e.Offset >> 24);
  p[4] = e.WordLen;
  p[5] = e.MeaningLen;
  p[6] = 0;
  p[7] = 0;
}

}  // namespace velnor
