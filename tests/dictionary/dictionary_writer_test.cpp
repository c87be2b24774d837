#include "dictionary/dictionary_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "dictionary/dictionary.h"
#include "support/dictionary_fixture.h"

namespace velnor {
namespace {

using testing::ExampleEntries;
using testing::TempFolder;

using testing::Contents;
using testing::Names;
// Compared with every name in a folder, so one extra file fails a test. Only names count: a folder
// called Data.Idx matches too.
const std::set<std::string> kJustTheDictionary = {"Data.Idx", "Data.dat"};

TEST(DictionaryWriterTest, WritesBothFilesAndNothingElse) {
  TempFolder folder;
  const DictionaryImage image = EncodeDictionary(ExampleEntries());
  WriteDictionaryFiles(folder.path(), image);
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
  EXPECT_EQ(Contents(folder.path() / "Data.Idx"), image.index);
  EXPECT_EQ(Contents(folder.path() / "Data.dat"), image.data);

  Dictionary d;
  // Matching bytes show that the image was written; opening it shows that the two files also work
  // together as a dictionary.
  d.OpenDictionary(folder.path());
  ASSERT_EQ(d.FCount(), 8u);
  TDicWord w;
  d.ReadDicWord(7, w);
  EXPECT_EQ(w, (TDicWord{"abbot", "m7"}));
}

TEST(DictionaryWriterTest, ReplacesAnOlderDictionaryWhole) {
  TempFolder folder;
  // Both old files are longer than the new ones, so writing over them in place without cutting
  // them would leave a tail of "o" bytes.
  folder.Write("Data.Idx", std::string(800, 'o'));
  folder.Write("Data.dat", std::string(5000, 'o'));
  const DictionaryImage image = EncodeDictionary({{"new", "n"}});
  WriteDictionaryFiles(folder.path(), image);
  EXPECT_EQ(Contents(folder.path() / "Data.Idx"), image.index);
  EXPECT_EQ(Contents(folder.path() / "Data.dat"), image.data);
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
}

// The window keeps its dictionary open while a rebuild replaces it.  Where
// an open file cannot be renamed over (Windows), the dictionary holds no file
// open; either way it reads the dictionary it opened until it is reopened.
TEST(DictionaryWriterTest, ADictionaryHeldOpenDoesNotStopARebuild) {
  TempFolder folder;
  const DictionaryImage first = EncodeDictionary(ExampleEntries());
  const DictionaryImage second = EncodeDictionary({{"new", "n1"}, {"newer", "n2"}});
  WriteDictionaryFiles(folder.path(), first);
  for (const auto access : {Dictionary::DefaultDataAccess(), Dictionary::DataAccess::kReadWhole}) {
    Dictionary open(access);
    open.OpenDictionary(folder.path());
    if (access == Dictionary::DataAccess::kReadWhole) {
      EXPECT_FALSE(open.HoldsDataFile());
    }
    const bool first_is_open = Contents(folder.path() / "Data.dat") == first.data;
    const DictionaryImage& next = first_is_open ? second : first;
    ASSERT_NO_THROW(WriteDictionaryFiles(folder.path(), next));
    EXPECT_EQ(Contents(folder.path() / "Data.dat"), next.data);
    EXPECT_EQ(Contents(folder.path() / "Data.Idx"), next.index);
    EXPECT_EQ(Names(folder.path()), kJustTheDictionary);

    TDicWord w;
    open.ReadDicWord(2, w);
    EXPECT_EQ(w, first_is_open ? (TDicWord{"aback", "m2"}) : (TDicWord{"newer", "n2"}))
        << "the open dictionary reads what it opened";
    Dictionary reopened;
    reopened.OpenDictionary(folder.path());
    reopened.ReadDicWord(2, w);
    EXPECT_EQ(w, first_is_open ? (TDicWord{"newer", "n2"}) : (TDicWord{"aback", "m2"}));
  }
}

#ifdef _WIN32
// Another program that holds Data.dat open (as a dictionary kept open does)
// stops the rename; the build fails saying so and the old dictionary stays
// whole and readable.
TEST(DictionaryWriterTest, ADataFileHeldOpenElsewhereFailsTheBuildAndKeepsTheOldDictionary) {
  TempFolder folder;
  const DictionaryImage old_image = EncodeDictionary(ExampleEntries());
  WriteDictionaryFiles(folder.path(), old_image);
  Dictionary holder(Dictionary::DataAccess::kKeptOpen);
  holder.OpenDictionary(folder.path());
  ASSERT_TRUE(holder.HoldsDataFile());
  try {
    WriteDictionaryFiles(folder.path(), EncodeDictionary({{"new", "n"}}));
    ADD_FAILURE() << "a Data.dat held open was replaced";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("Data.dat"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / ".velnor-build.journal"));
  EXPECT_EQ(Contents(folder.path() / "Data.Idx"), old_image.index);
  EXPECT_EQ(Contents(folder.path() / "Data.dat"), old_image.data);
  Dictionary reader;
  reader.OpenDictionary(folder.path());
  EXPECT_TRUE(reader.OpenError().empty()) << reader.OpenError();
  EXPECT_EQ(reader.FCount(), 8u);

  // Once it lets go, the next build replaces the files and removes the
  // second name the failed one kept for the old Data.dat.
  holder.CloseDictionary();
  const DictionaryImage new_image = EncodeDictionary({{"new", "n"}});
  WriteDictionaryFiles(folder.path(), new_image);
  EXPECT_EQ(Contents(folder.path() / "Data.dat"), new_image.data);
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
}
#endif

TEST(DictionaryWriterTest, CreatesAMissingFolder) {
  TempFolder folder;
  // Neither "a" nor "b" exists, so more than one level has to be created.
  const auto target = folder.path() / "a" / "b";
  WriteDictionaryFiles(target, EncodeDictionary(ExampleEntries()));
  EXPECT_EQ(Names(target), kJustTheDictionary);
}

TEST(DictionaryWriterTest, WhenTheIndexCannotBeReplacedTheOldDataFileComesBack) {
  TempFolder folder;
  folder.Write("Data.dat", "old data");
  // A folder where Data.Idx should be: renaming a file over it fails.
  std::filesystem::create_directory(folder.path() / "Data.Idx");
  // The file inside keeps the folder from being empty, so it cannot be removed or replaced as an
  // empty folder might be.
  folder.Write("Data.Idx/keep", "x");

  EXPECT_THROW(WriteDictionaryFiles(folder.path(), EncodeDictionary(ExampleEntries())),
               std::system_error);
  // Were the new data left beside an index that was not replaced, offsets and texts would no
  // longer belong together, so a failed write has to end with the old bytes under the old name.
  EXPECT_EQ(Contents(folder.path() / "Data.dat"), "old data");
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary) << "no staged or kept files are left";
}

// Where the file system has no hard links (FAT32 and exFAT: Windows says
// ERROR_INVALID_FUNCTION, which reads as ENOSYS; Linux's vfat says EPERM; a
// network share may refuse with EACCES), the old Data.dat is kept by a copy
// and still comes back when the build fails between its two renames.
TEST(DictionaryWriterTest, WithoutHardLinksTheOldDataFileStillComesBack) {
  for (const int link_error : {ENOSYS, EPERM, EACCES}) {
    TempFolder folder;
    folder.Write("Data.Idx", "old index");
    folder.Write("Data.dat", "old data");
    // Called once the new files are staged, just before the renames: Data.Idx
    // then turns into a folder, which the second rename cannot replace.
    const auto no_links_and_the_index_blocked = [&](const std::filesystem::path&,
                                                    const std::filesystem::path&) {
      std::filesystem::remove(folder.path() / "Data.Idx");
      std::filesystem::create_directory(folder.path() / "Data.Idx");
      folder.Write("Data.Idx/keep", "x");
      return link_error;
    };
    EXPECT_THROW(WriteDictionaryFiles(folder.path(), EncodeDictionary(ExampleEntries()), {},
                                      no_links_and_the_index_blocked),
                 std::system_error);
    EXPECT_EQ(Contents(folder.path() / "Data.dat"), "old data") << "link error " << link_error;
    EXPECT_EQ(Names(folder.path()), kJustTheDictionary) << "no staged or kept files are left";

    // A build that succeeds leaves no copy behind.
    std::filesystem::remove_all(folder.path() / "Data.Idx");
    const DictionaryImage image = EncodeDictionary(ExampleEntries());
    WriteDictionaryFiles(folder.path(), image, {},
                         [&](const std::filesystem::path&, const std::filesystem::path&) {
                           return link_error;
                         });
    EXPECT_EQ(Contents(folder.path() / "Data.dat"), image.data);
    EXPECT_EQ(Contents(folder.path() / "Data.Idx"), image.index);
    EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
  }
}

TEST(DictionaryWriterTest, WithNoOldDictionaryAFailedBuildLeavesNone) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "Data.Idx");
  folder.Write("Data.Idx/keep", "x");
  EXPECT_THROW(WriteDictionaryFiles(folder.path(), EncodeDictionary(ExampleEntries())),
               std::system_error);
  // There was no Data.dat to bring back, so the new one must be gone too. The name that remains is
  // the folder made above.
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"Data.Idx"});
}

TEST(DictionaryWriterTest, ADictionaryOfNoEntryIsRefusedAndTheOldOneKept) {
  TempFolder folder;
  folder.Write("Data.Idx", "old index");
  folder.Write("Data.dat", "old data");
  EXPECT_THROW(WriteDictionaryFiles(folder.path(), EncodeDictionary({})), std::system_error);
  EXPECT_EQ(Contents(folder.path() / "Data.Idx"), "old index");
  EXPECT_EQ(Names(folder.path()), kJustTheDictionary);
  // The refusal has to come before the target folder is created, or an empty "new" would be left
  // behind.
  EXPECT_THROW(WriteDictionaryFiles(folder.path() / "new", EncodeDictionary({})),
               std::system_error);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "new"));
}

TEST(DictionaryWriterTest, SymbolicLinksAreReplacedAndTheFilesTheyNameLeftAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links on Windows need developer mode or a privilege";
#endif
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "store");
  std::filesystem::create_directory(folder.path() / "dict");
  folder.Write("store/index", "old");
  folder.Write("store/data", "old");
  // The permissions are set outright so that the comparison below does not depend on the defaults
  // of whoever runs the test.
  std::filesystem::permissions(folder.path() / "store/data", std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write);
  // One link is relative and counts from its own folder, so "../store/index" in dict means
  // store/index; the other is built from the folder's path. Both forms have to be handled.
  std::filesystem::create_symlink("../store/index", folder.path() / "dict/Data.Idx");
  std::filesystem::create_symlink(folder.path() / "store/data", folder.path() / "dict/Data.dat");
  const DictionaryImage image = EncodeDictionary(ExampleEntries());
  WriteDictionaryFiles(folder.path() / "dict", image);
  for (const char* name : {"dict/Data.Idx", "dict/Data.dat"})
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / name)) << name;
  EXPECT_EQ(Contents(folder.path() / "dict/Data.Idx"), image.index);
  EXPECT_EQ(Contents(folder.path() / "dict/Data.dat"), image.data);
  EXPECT_EQ(Contents(folder.path() / "store/index"), "old") << "a linked file is never written";
  EXPECT_EQ(Contents(folder.path() / "store/data"), "old");
  EXPECT_EQ(std::filesystem::status(folder.path() / "dict/Data.dat").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "the new file takes the permissions of the file the link named";
  // Staged files must not appear beside the files the links name either.
  EXPECT_EQ(Names(folder.path() / "store"), (std::set<std::string>{"data", "index"}));

  // Links that name nothing, or each other, are replaced the same way.
  std::filesystem::remove(folder.path() / "dict/Data.Idx");
  // The first write left ordinary files under both names, and a link cannot be created over an
  // existing file.
  std::filesystem::remove(folder.path() / "dict/Data.dat");
  std::filesystem::create_symlink("nowhere", folder.path() / "dict/Data.Idx");
  // This link names itself, so following it for the old file's permissions or contents ends in an
  // error, which must not stop the write.
  std::filesystem::create_symlink("Data.dat", folder.path() / "dict/Data.dat");
  WriteDictionaryFiles(folder.path() / "dict", image);
  EXPECT_EQ(Contents(folder.path() / "dict/Data.dat"), image.data);
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "dict/nowhere"));
  EXPECT_EQ(Names(folder.path() / "dict"), kJustTheDictionary);
}

TEST(DictionaryWriterTest, AFolderThatCannotBeMadeIsAnError) {
  TempFolder folder;
  folder.Write("file", "not a folder");
  // A folder cannot be made below an ordinary file. Any exception will do here, whereas the tests
  // above ask for std::system_error.
  EXPECT_ANY_THROW(
      WriteDictionaryFiles(folder.path() / "file" / "sub", EncodeDictionary(ExampleEntries())));
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"file"});
}

}  // namespace
}  // namespace velnor
