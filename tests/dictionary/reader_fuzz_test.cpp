// Random and truncated dictionary files: every read stays within the entry's
// record and within the file, and lookups never fail.
#include <gtest/gtest.h>

#include <random>

#include "dictionary/dictionary.h"
#include "dictionary/find_word.h"
#include "support/temp_folder.h"

namespace velnor {
namespace {

std::string RandomBytes(std::mt19937& rng, std::size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

TEST(ReaderFuzzTest, RandomFilesNeverReadOutOfBounds) {
  // The fixed seed makes each run produce the same files, so a failing round can be repeated.
  std::mt19937 rng(20261215);
  for (int round = 0; round < 200; ++round) {
    const std::string dat = RandomBytes(rng, rng() % 2000);
    // The length need not be a multiple of 8. With 399 bytes there are 49 whole records, and the 7
    // bytes left over must not count as an entry.
    std::string idx = RandomBytes(rng, rng() % 400);
    // Most offsets point into the file, some past it, some near 2^32.
    for (std::size_t i = 0; i + 8 <= idx.size(); i += 8) {
      std::uint32_t offset = rng() % 4 == 0 ? static_cast<std::uint32_t>(rng())
                                            : static_cast<std::uint32_t>(rng() % (dat.size() + 50));
      // The offset is stored low byte first in the first half of the record: 0x0102 becomes 02 01
      // 00 00. The other four bytes stay random.
      for (int b = 0; b < 4; ++b) idx[i + b] = static_cast<char>(offset >> (8 * b));
    }
    testing::TempFolder folder;
    folder.Write("Data.Idx", idx);
    folder.Write("Data.dat", dat);

    Dictionary d;
    d.OpenDictionary(folder.path());
    ASSERT_EQ(d.FCount(), idx.size() / 8);
    // Entries are numbered from 1, so this range also asks for the numbers just outside both ends,
    // 0 and FCount() + 1.
    for (std::uint32_t n = 0; n <= d.FCount() + 1; ++n) {
      const TIdxEntry e = d.Entry(n);
      TDicWord w;
      d.ReadDicWord(n, w);
      ASSERT_LE(w.Word.size(), e.WordLen);
      ASSERT_LE(w.Meaning.size(), e.MeaningLen);
      // A meaning may be cut short by the end of the file, but it may only appear after a complete
      // word.
      if (!w.Meaning.empty()) {
        ASSERT_EQ(w.Word.size(), e.WordLen);
      }
      // The meaning directly follows the word in the data file, so both together must equal one
      // run of bytes from Offset. The check for empty matters because substr throws when Offset
      // lies past the end.
      const std::string got = w.Word + w.Meaning;
      if (!got.empty()) {
        ASSERT_EQ(got, dat.substr(e.Offset, got.size())) << "round " << round;
      }
    }
    for (int probe = 0; probe < 5; ++probe) {
      const FoundWord found = FindWord(d, RandomBytes(rng, rng() % 20));
      if (d.FCount() == 0) {
        ASSERT_EQ(found.index, 0u);
      } else {
        ASSERT_TRUE(found.index >= 1 && found.index <= d.FCount());
      }
    }
  }
}

}  // namespace
}  // namespace velnor
