/*
 * Lays out Data.Idx and Data.dat in a temporary folder, opens them with a Dictionary and compares
 * what it reads with the bytes written. Entries are numbered from 1, and an index record gives an
 * offset into Data.dat, where the word's bytes lie with the meaning's bytes straight after them.
 * Tests about the layout build records by hand with Record; those about texts alone leave the
 * layout to WriteDictionary. The suite at the end separates an index that is absent, which is no
 * error, from one that exists but is refused or cannot be read.
 */
#include "dictionary/dictionary.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <functional>
#include <random>
#include <string>

#include "dictionary/data_block_cache.h"
#include "dictionary/idx_entry.h"
#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

using testing::TempFolder;
using testing::WriteDictionary;

// Builds one 8-byte index record: a four-byte offset, then one byte each for the length of the
// word and of the meaning. The last two bytes stay 0xEE, so a reader that let them into the offset
// or a length would fail.
std::string Record(std::uint32_t offset, std::uint8_t word_len, std::uint8_t meaning_len) {
  std::string bytes(kIdxEntrySize, '\xEE');  // the reserved bytes may hold anything
  TIdxEntry e{offset, word_len, meaning_len};
  unsigned char raw[kIdxEntrySize];
  EncodeIdxEntry(e, raw);
  // Only the six meaningful bytes are copied, so whatever EncodeIdxEntry puts in the other two
  // does not reach the file.
  bytes.replace(0, 6, reinterpret_cast<const char*>(raw), 6);
  return bytes;
}

// The entry starts out filled with "stale", so a read that finds nothing must clear both fields;
// one that merely returned early would not equal an empty TDicWord.
TDicWord Read(const Dictionary& d, std::uint32_t n) {
  TDicWord w{"stale", "stale"};
  d.ReadDicWord(n, w);
  return w;
}

TEST(DictionaryTest, IndexSizeGivesTheCountAndLeftoverBytesAreIgnored) {
  struct Case { std::size_t bytes; std::uint32_t count; };
  // The count is the size divided by 8, rounded down: 20 bytes hold two records with 4 bytes over,
  // and 8 * 53000 + 5 bytes hold 53000 with 5 over.
  for (Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{20, 2}, Case{8 * 53000 + 5, 53000}}) {
    TempFolder folder;
    folder.Write("Data.Idx", std::string(c.bytes, '\0'));
    folder.Write("Data.dat", "");
    Dictionary d;
    d.OpenDictionary(folder.path());
    EXPECT_EQ(d.FCount(), c.count) << c.bytes << " bytes";
  }
}

TEST(DictionaryTest, ReadsTheWorkedExampleRecord) {
  TempFolder folder;
  // The second record points at byte 11, past "xyz" and eight dots: "aback" takes bytes 11 to 15
  // and its 14-byte meaning bytes 16 to 29, so "tail" must stay out. The four bytes after the
  // records are too few for a third.
  folder.Write("Data.Idx", Record(0, 1, 2) + Record(11, 5, 14) + "\1\2\3\4");
  folder.Write("Data.dat", "xyz........aback" + std::string("meaning-bytes!") + "tail");
  Dictionary d;
  d.OpenDictionary(folder.path());
  ASSERT_EQ(d.FCount(), 2u);
  EXPECT_EQ(Read(d, 2), (TDicWord{"aback", "meaning-bytes!"}));
  EXPECT_EQ(Read(d, 2), Read(d, 2)) << "every read seeks first";
  // Entry 1 lies before the entry just read, so this read has to go backwards in the file.
  EXPECT_EQ(Read(d, 1), (TDicWord{"x", "yz"}));
}

TEST(DictionaryTest, TextsAreTakenByteForByte) {
  // The length is given because the text holds zero bytes; without it the string would end after
  // its first byte.
  const std::string with_zero("\x90\0\xA4 \0", 5);
  TempFolder folder;
  WriteDictionary(folder, {{"", "only meaning"},
                           {"only word", ""},
                           {"zero", with_zero},
                           {std::string(255, 'w'), std::string(255, 'm')}});
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_EQ(Read(d, 1), (TDicWord{"", "only meaning"}));
  EXPECT_EQ(Read(d, 2), (TDicWord{"only word", ""}));
  EXPECT_EQ(Read(d, 3).Meaning, with_zero);
  // 255 is the largest length a one-byte field can hold, so this is the longest entry there can
  // be, at 510 bytes.
  EXPECT_EQ(Read(d, 4), (TDicWord{std::string(255, 'w'), std::string(255, 'm')}))
      << "texts over 300 bytes together are read whole";
}

TEST(DictionaryTest, NumbersWithoutAnEntryReadEmpty) {
  TempFolder folder;
  WriteDictionary(folder, testing::ExampleEntries());
  Dictionary d;
  d.OpenDictionary(folder.path());
  // The example has 8 entries, so 0 and 9 are the nearest numbers on either side of the valid
  // range. The largest 32-bit value catches arithmetic on the number that wraps round before the
  // range is checked.
  for (std::uint32_t n : {0u, 9u, 4999u, 53000u, 53001u, 0xFFFFFFFFu})
    EXPECT_EQ(Read(d, n), TDicWord{}) << n;
}

TEST(DictionaryTest, TruncatedDataGivesOnlyTheBytesThatExist) {
  TempFolder folder;
  // Data.dat has 7 bytes. Entry 1 uses them exactly; entry 2 starts at 5, so its word gets 2 of
  // its 3 bytes and its meaning would start at 8, past the end; entry 3 starts past the end
  // altogether.
  folder.Write("Data.Idx", Record(0, 3, 4) + Record(5, 3, 4) + Record(100, 3, 4));
  folder.Write("Data.dat", "abcdefg");
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_EQ(Read(d, 1), (TDicWord{"abc", "defg"}));
  EXPECT_EQ(Read(d, 2), (TDicWord{"fg", ""}));
  EXPECT_EQ(Read(d, 3), TDicWord{});
}

TEST(DictionaryTest, MissingFilesLeaveADefinedEmptyState) {
  TempFolder folder;
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_EQ(d.FCount(), 0u);
  EXPECT_FALSE(d.IndexPath());
  EXPECT_EQ(Read(d, 1), TDicWord{});

  // The same object is opened again, now with an index but no data file. The count comes from the
  // index alone, so it is 8 although every read gives an empty entry.
  WriteDictionary(folder, testing::ExampleEntries());
  std::filesystem::remove(folder.path() / "Data.dat");
  d.OpenDictionary(folder.path());
  EXPECT_EQ(d.FCount(), 8u);
  EXPECT_FALSE(d.IsDataOpen());
  EXPECT_EQ(Read(d, 1), TDicWord{});
}

TEST(DictionaryTest, FileNamesMatchInAnyLetterCase) {
  TempFolder folder;
  WriteDictionary(folder, testing::ExampleEntries());
  // Where file names are case-sensitive, neither file can now be opened under its usual spelling,
  // so the names in the folder have to be compared without regard to case.
  std::filesystem::rename(folder.path() / "Data.Idx", folder.path() / "DATA.IDX");
  std::filesystem::rename(folder.path() / "Data.dat", folder.path() / "data.DAT");
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_EQ(d.FCount(), 8u);
  EXPECT_EQ(Read(d, 7), (TDicWord{"abbot", "m7"}));
}

TEST(DictionaryTest, MoreEntriesThanTheClassicTableAreAllLoaded) {
  std::vector<TDicWord> entries(53005, TDicWord{"w", "m"});
  // Only the last entry differs from the others, so reading it correctly shows that records past
  // number 53000 were loaded in their right places.
  entries.back() = {"last", "end"};
  TempFolder folder;
  WriteDictionary(folder, entries);
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_EQ(d.FCount(), 53005u);
  EXPECT_EQ(Read(d, 53005), (TDicWord{"last", "end"}));
}

TEST(DictionaryTest, OpeningNeverWritesTheFiles) {
  TempFolder folder;
  WriteDictionary(folder, testing::ExampleEntries());
  // With read permission only, an open that asked for write access would fail for an ordinary
  // user, and the read below would come back empty.
  std::filesystem::permissions(folder.path() / "Data.Idx", std::filesystem::perms::owner_read);
  std::filesystem::permissions(folder.path() / "Data.dat", std::filesystem::perms::owner_read);
  const auto before = std::filesystem::last_write_time(folder.path() / "Data.dat");
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_EQ(Read(d, 3), (TDicWord{"abandon", "m3"}));
  d.CloseDictionary();
  EXPECT_EQ(std::filesystem::last_write_time(folder.path() / "Data.dat"), before);
  EXPECT_EQ(d.FCount(), 0u);
  for (const char* name : {"Data.Idx", "Data.dat"})  // read-only files stay on Windows
    std::filesystem::permissions(folder.path() / name, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// Reads are served from blocks of Data.dat held in memory; whatever the
// order of reads, every entry must read as the bytes the file holds there:
// across block boundaries, at the end of the file, and for blocks that
// displace one another in a data file larger than what is held.
TEST(DictionaryTest, EveryReadGivesTheFileBytesWhateverCameBefore) {
  constexpr std::uint32_t kBlock = DataBlockCache::kBlockSize;
  constexpr std::uint32_t kHeld = DataBlockCache::kBlockCount;
  // The fixed seed gives the same file and offsets on each run, so a failure can be repeated.
  std::mt19937 rng(4096);
  // The 100 bytes after the last whole block make the final block a partial one.
  std::string dat((2 * kHeld + 100) * kBlock + 100, '\0');
  for (char& c : dat) c = static_cast<char>(rng());
  std::string idx;
  std::vector<std::uint32_t> offsets;
  // Blocks 7, 7 + kHeld and 7 + 2 kHeld cannot all be held at once.
  for (std::uint32_t block : {0u, 1u, 7u, 7 + kHeld, 7 + 2 * kHeld, 2 * kHeld + 99}) {
    // Starting 5 bytes before a block puts 5 bytes of the 40-byte word in one block and the rest
    // beyond the boundary. Block 0 has nothing before it, so its offset stays 0 instead of
    // wrapping.
    offsets.push_back(block * kBlock - (block ? 5 : 0));  // across a boundary
    offsets.push_back(block * kBlock + 100);
  }
  // Only 30 bytes are left here: the word gets those and the meaning is empty.
  offsets.push_back(static_cast<std::uint32_t>(dat.size()) - 30);  // runs past the end
  for (int i = 0; i < 200; ++i) offsets.push_back(rng() % static_cast<std::uint32_t>(dat.size()));
  for (std::uint32_t offset : offsets) idx += Record(offset, 40, 200);

  TempFolder folder;
  folder.Write("Data.Idx", idx);
  folder.Write("Data.dat", dat);
  Dictionary d;
  d.OpenDictionary(folder.path());
  // Works out the answer from the bytes in memory. substr stops at the end of the file as a read
  // must, and the size check is needed because substr(40) throws on a text shorter than 40 bytes.
  auto expected = [&](std::uint32_t n) {
    const std::string text = dat.substr(offsets[n - 1], 240);
    return TDicWord{text.substr(0, 40), text.size() > 40 ? text.substr(40) : ""};
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (std::uint32_t n = 1; n <= offsets.size(); ++n) {
      // The second pass runs from the last entry to the first, so blocks are fetched and displaced
      // in another order while the answers must stay the same.
      const std::uint32_t m = pass == 0 ? n : static_cast<std::uint32_t>(offsets.size()) + 1 - n;
      ASSERT_EQ(Read(d, m), expected(m)) << "entry " << m << ", pass " << pass;
    }
  }
}

}  // namespace
}  // namespace velnor

namespace velnor {
namespace {

// An index that cannot be read is not an empty dictionary: it says why.
TEST(DictionaryOpenErrorTest, AnIndexThatCannotBeReadIsReportedWithItsCause) {
  struct Case {
    const char* what;
    std::function<void(const testing::TempFolder&)> make;
    const char* says;
  };
  const std::vector<Case> cases = {
#ifndef _WIN32  // Windows has no file that opens but cannot be read
      {"an I/O error", [](const testing::TempFolder& f) {
         // On Linux this file opens, but a read at its start fails because nothing is mapped at
         // address 0, so the error comes from reading and not from opening.
         std::filesystem::create_symlink("/proc/self/mem", f.path() / "Data.Idx");
       }, "Input/output error"},
#endif
      {"a sparse 4 GiB index", [](const testing::TempFolder& f) {
         // Growing an empty file this way takes next to no disk space where sparse files are
         // supported. The cast keeps the shift from overflowing an int.
         std::filesystem::resize_file(f.Write("Data.Idx", ""), std::uintmax_t{4} << 30);
       }, "larger than a dictionary can be"},
      {"one entry too many", [](const testing::TempFolder& f) {
         // This is the smallest size that is refused: one whole record above the limit.
         f.Write("Data.Idx", std::string(8 * (Dictionary::kMaxIndexEntries + 1), '\0'));
       }, "larger than a dictionary can be"},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    // A good data file is present, so IsDataOpen being false below is due to the index and not to
    // missing data.
    folder.Write("Data.dat", "data");
    c.make(folder);
    Dictionary d;
    d.OpenDictionary(folder.path());
    EXPECT_EQ(d.FCount(), 0u) << c.what;
    EXPECT_NE(d.OpenError().find(c.says), std::string::npos) << c.what << ": " << d.OpenError();
    EXPECT_NE(d.OpenError().find("Data.Idx"), std::string::npos) << d.OpenError();
    EXPECT_FALSE(d.IsDataOpen());
  }
}

TEST(DictionaryOpenErrorTest, TheLargestIndexReadIsReadWhole) {
  testing::TempFolder folder;
  // Seven bytes over do not make another record, so this is the largest size accepted; the limit
  // is on whole entries and not on bytes.
  folder.Write("Data.Idx", std::string(8 * Dictionary::kMaxIndexEntries + 7, '\0'));
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_TRUE(d.OpenError().empty()) << d.OpenError();
  EXPECT_EQ(d.FCount(), Dictionary::kMaxIndexEntries);
}

TEST(DictionaryOpenErrorTest, AMissingIndexIsNoError) {
  testing::TempFolder folder;
  Dictionary d;
  d.OpenDictionary(folder.path());
  EXPECT_FALSE(d.IndexPath());
  EXPECT_TRUE(d.OpenError().empty());
}

TEST(DictionaryOpenErrorTest, AnIndexWithoutReadPermissionIsReported) {
#ifdef _WIN32
  // No POSIX permissions: another program holding the file open, sharing
  // nothing, keeps it from being read just the same.
  testing::TempFolder folder;
  const auto index = folder.Write("Data.Idx", std::string(16, '\0'));
  const HANDLE held = ::CreateFileW(index.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Dictionary d;
  // The handle is closed only after the open, since the index can be read again as soon as it is
  // released.
  d.OpenDictionary(folder.path());
  ::CloseHandle(held);
#else
  // Root may read a file whatever its permission bits say, so the open would succeed and there
  // would be no error to check.
  if (::geteuid() == 0) GTEST_SKIP() << "needs a user that permissions apply to (running as root)";
  testing::TempFolder folder;
  const auto index = folder.Write("Data.Idx", std::string(16, '\0'));
  std::filesystem::permissions(index, std::filesystem::perms::none);
  Dictionary d;
  d.OpenDictionary(folder.path());
#endif
  EXPECT_NE(d.OpenError().find("Permission denied"), std::string::npos) << d.OpenError();
}

}  // namespace
}  // namespace velnor
