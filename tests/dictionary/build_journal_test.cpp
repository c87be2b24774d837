/*
 * Checks that replacing the two dictionary files survives a build killed at any point. A build
 * stages its new files under hidden names, writes a journal of the renames to do, and then
 * renames. While the journal exists a reader refuses the folder, and repair either finishes the
 * renames or, if the journal is cut short, discards the staged files. The next build clears
 * leftovers too, and a folder lock keeps two writers apart.
 */
#include "dictionary/build_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <thread>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_writer.h"
#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

namespace fs = std::filesystem;
using testing::ExampleEntries;
using testing::TempFolder;

using testing::Contents;
using testing::Names;
// Comparing the whole set of names also proves that the journal and the staged files are gone.
const std::set<std::string> kJustTheDictionary = {"Data.Idx", "Data.dat"};

// A folder as a build killed after writing its journal leaves it: the new
// files staged, `renamed` of the two already in place.
struct Interrupted {
  TempFolder folder;
  DictionaryImage old_image = EncodeDictionary({{"old", "o"}});
  DictionaryImage new_image = EncodeDictionary(ExampleEntries());

  // Both staged files exist before the journal names them, and the renames come last. With
  // `renamed` at 1 the new data file lies beside the old index, a mix that must never be read as a
  // dictionary.
  explicit Interrupted(int renamed) {
    const auto dir = folder.path();
    folder.Write("Data.Idx", old_image.index);
    folder.Write("Data.dat", old_image.data);
    folder.Write(".Data.dat.new-aaaaaa", new_image.data);
    folder.Write(".Data.Idx.new-bbbbbb", new_image.index);
    const PendingRename renames[] = {{dir / ".Data.dat.new-aaaaaa", dir / "Data.dat"},
                                     {dir / ".Data.Idx.new-bbbbbb", dir / "Data.Idx"}};
    WriteBuildJournal(dir, renames);
    for (int i = 0; i < renamed; ++i) fs::rename(renames[i].staged, renames[i].target);
  }
};

TEST(BuildJournalTest, AReaderRefusesAHalfReplacedFolder) {
  // Even with 2 renamed, when both files are already new, the journal is still there and the
  // reader must refuse.
  for (int renamed : {0, 1, 2}) {
    Interrupted state(renamed);
    Dictionary d;
    d.OpenDictionary(state.folder.path());
    EXPECT_EQ(d.FCount(), 0u) << renamed << " renamed";
    EXPECT_NE(d.OpenError().find("interrupted build"), std::string::npos) << d.OpenError();
    EXPECT_NE(d.OpenError().find("repair"), std::string::npos) << d.OpenError();
  }
}

TEST(BuildJournalTest, RepairCompletesTheReplacementWhereverItStopped) {
  for (int renamed : {0, 1, 2}) {
    Interrupted state(renamed);
    // A staged file that is gone has already been moved, so repair must count that rename as done:
    // with 2 renamed nothing is left to move, yet the report says completed.
    const RepairReport report = RepairDictionaryFolder(state.folder.path());
    EXPECT_TRUE(report.completed);
    EXPECT_FALSE(report.incomplete);
    EXPECT_EQ(Contents(state.folder.path() / "Data.Idx"), state.new_image.index) << renamed;
    EXPECT_EQ(Contents(state.folder.path() / "Data.dat"), state.new_image.data) << renamed;
    EXPECT_EQ(Names(state.folder.path()), kJustTheDictionary);
    Dictionary d;
    d.OpenDictionary(state.folder.path());
    EXPECT_TRUE(d.OpenError().empty()) << d.OpenError();
    EXPECT_EQ(d.FCount(), ExampleEntries().size());
  }
}

TEST(BuildJournalTest, RepairFindsTheFolderByAnotherName) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links on Windows need developer mode or a privilege";
#endif
  Interrupted state(1);
  fs::create_symlink(state.folder.path(), state.folder.path().string() + "-link");
  // The journal was written under the folder's own path. The link and the trailing dot make a name
  // that differs as text but leads to the same folder.
  const fs::path other_name = state.folder.path().string() + "-link/.";
  const RepairReport report = RepairDictionaryFolder(other_name);
  EXPECT_TRUE(report.completed);
  EXPECT_FALSE(report.incomplete);
  // The link lies beside the temporary folder, not in it, so it is removed here. This removes the
  // link and not what it points to.
  fs::remove(state.folder.path().string() + "-link");
  EXPECT_EQ(Contents(state.folder.path() / "Data.Idx"), state.new_image.index);
}

TEST(BuildJournalTest, AJournalMovesNothingButTheDictionaryFiles) {
  TempFolder folder;
  const auto dir = folder.path();
  folder.Write("Data.Idx", "old index");
  folder.Write("Data.dat", "old data");
  folder.Write("precious", "mine");
  folder.Write(".notes.new-aaaaaa", "replacement");
  folder.Write(".Data.Idx.new-bbbbbb", "new index");
  // Each rename breaks the rule differently: a target that isn't a dictionary file, a source that
  // isn't a staged file, and a proper staged file sent elsewhere. None may be carried out, and the
  // journal is still cleared.
  const PendingRename renames[] = {{dir / ".notes.new-aaaaaa", dir / "precious"},
                                   {dir / "precious", dir / "Data.Idx"},
                                   {dir / ".Data.Idx.new-bbbbbb", dir / "elsewhere"}};
  WriteBuildJournal(dir, renames);
  const RepairReport report = RepairDictionaryFolder(dir);
  EXPECT_TRUE(report.incomplete);
  EXPECT_EQ(Contents(dir / "precious"), "mine");
  EXPECT_EQ(Contents(dir / "Data.Idx"), "old index");
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  EXPECT_FALSE(HasBuildJournal(dir));
}

TEST(BuildJournalTest, AJournalCutShortMeansNoRenameHadBegun) {
  TempFolder folder;
  folder.Write("Data.Idx", "old index");
  folder.Write("Data.dat", "old data");
  folder.Write(".Data.dat.new-cccccc", "half-written");
  // The explicit length keeps the embedded zero bytes. 22 characters of header, a zero and "/x"
  // make 25, so the path's closing zero is missing and the journal reads as cut short.
  folder.Write(std::string(kBuildJournalName), std::string("velnor build journal 1\0/x\0", 25));
  const RepairReport report = RepairDictionaryFolder(folder.path());
  EXPECT_FALSE(report.completed);
  EXPECT_EQ(report.stale_files, 1u);
  EXPECT_EQ(Contents(folder.path() / "Data.Idx"), "old index");
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
}

TEST(BuildJournalTest, TheNextBuildRemovesWhatKilledBuildsLeftAndOnlyThat) {
  TempFolder folder;
  for (const char* name : {".Data.Idx.new-x1y2z3", ".Data.dat.new-abcdef", ".Data.dat.old-123"})
    folder.Write(name, "left over");
  folder.Write("notes.txt", "mine");
  // Begins like a leftover but has neither ".new-" nor ".old-" after the file name, so it must
  // stay.
  folder.Write(".Data.Idx.keep", "mine too");
  WriteDictionaryFiles(folder.path(), EncodeDictionary(ExampleEntries()));
  EXPECT_EQ(Names(folder.path()),
            (std::set<std::string>{"Data.Idx", "Data.dat", "notes.txt", ".Data.Idx.keep"}));
}

TEST(BuildJournalTest, ASecondWriterWaitsForTheFirst) {
  TempFolder folder;
  const DictionaryImage image = EncodeDictionary(ExampleEntries());
  std::promise<void> waiting;
  std::thread second;
  {
    const FolderLock first(folder.path());
    // The callback runs when the writer finds the folder locked. It may run just once, as a second
    // set_value on the promise would throw.
    second = std::thread([&] {
      WriteDictionaryFiles(folder.path(), image, [&] { waiting.set_value(); });
    });
    waiting.get_future().wait();  // the second writer found the folder locked
    EXPECT_FALSE(fs::exists(folder.path() / "Data.Idx")) << "nothing written while locked";
  }
  // Joined after the block, because the second writer can finish only once the first lock is
  // released; joining inside would wait forever.
  second.join();
  EXPECT_EQ(Contents(folder.path() / "Data.Idx"), image.index);
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
}

}  // namespace
}  // namespace velnor
