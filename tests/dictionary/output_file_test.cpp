/*
 * Writes output to a path and checks what becomes of the thing already there. A regular file is
 * replaced as a whole and leaves no staged file beside it; on POSIX systems it also keeps its
 * permissions, a symbolic link is followed to the file it names, and a device or pipe receives the
 * bytes and stays what it was. Failures surface as std::system_error. The Windows branch checks
 * only replacement and a missing folder.
 */
#include "dictionary/output_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "support/temp_folder.h"

namespace velnor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

using testing::Contents;

#ifdef _WIN32
// Windows has no POSIX permissions, and symbolic links, devices and pipes
// there are not what a user writes output into; a file is replaced whole.
TEST(OutputFileTest, RegularFilesAreReplacedWhole) {
  TempFolder folder;
  const auto file = folder.Write("out.tsv", "old");
  WriteOutputFile(file, "new contents");
  EXPECT_EQ(Contents(file), "new contents");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
      << "no staged file is left";
  EXPECT_THROW(WriteOutputFile(folder.path() / "no-folder" / "f", "x"), std::system_error);
}

TEST(OutputFileTest, SymbolicLinksDevicesAndPipes) {
  GTEST_SKIP() << "symbolic links need a privilege on Windows, which has no /dev/zero, "
                  "/dev/full or named pipes in the file system";
}
#else
// Reads with lstat, so a link would report its own mode rather than its target's. The mask drops
// the file type and keeps the permission bits together with set-user-ID, set-group-ID and sticky.
mode_t Mode(const fs::path& file) {
  struct stat st;
  EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

TEST(OutputFileTest, RegularFilesAreReplacedKeepingTheirPermissions) {
  for (mode_t mode : {0600, 0640, 0644, 0755}) {
    TempFolder folder;
    const auto file = folder.Write("out.tsv", "old");
    // chmod sets the exact mode, free of the process's umask, so the comparison below does not
    // depend on the environment.
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    WriteOutputFile(file, "new contents");
    EXPECT_EQ(Contents(file), "new contents");
    EXPECT_EQ(Mode(file), mode) << std::oct << mode;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "no staged file is left";
  }
}

TEST(OutputFileTest, SymbolicLinksAreFollowedAndStayLinks) {
  struct Case {
    std::string link_text;  // what the link holds, relative to the folder of the link
    std::string written;    // the file that gets the bytes, relative to the top folder
  };
  // The link text is resolved from the link's own folder, so "../up.tsv" in links/ names up.tsv at
  // the top. "missing.tsv" dangles, and writing creates its target. "second" is itself a link to
  // real.tsv, so two links have to be followed.
  for (const Case& c : {Case{"real.tsv", "links/real.tsv"}, Case{"../up.tsv", "up.tsv"},
                        Case{"missing.tsv", "links/missing.tsv"},
                        Case{"second", "links/real.tsv"}}) {
    TempFolder folder;
    fs::create_directory(folder.path() / "links");
    folder.Write("links/real.tsv", "old");
    folder.Write("up.tsv", "old");
    ASSERT_EQ(::chmod((folder.path() / "links/real.tsv").c_str(), 0600), 0);
    fs::create_symlink("real.tsv", folder.path() / "links/second");
    const auto link = folder.path() / "links/out.tsv";
    fs::create_symlink(c.link_text, link);

    WriteOutputFile(link, "new");
    EXPECT_TRUE(fs::is_symlink(link)) << c.link_text;
    EXPECT_EQ(fs::read_symlink(link), c.link_text);
    EXPECT_EQ(Contents(folder.path() / c.written), "new") << c.link_text;
    // Two cases end at real.tsv, which was set to 0600 above; its mode has to survive being
    // reached through links.
    if (c.written == "links/real.tsv") {
      EXPECT_EQ(Mode(folder.path() / c.written), 0600u);
    }
  }
}

TEST(OutputFileTest, DevicesAndPipesAreWrittenIntoNotReplaced) {
  // /dev/zero takes any write and is a device on every Linux system.
  const OutputTarget device = ResolveOutputTarget("/dev/zero");
  EXPECT_EQ(device.kind, OutputTarget::Kind::kStream);
  WriteOutputFile("/dev/zero", "bytes");
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));

  TempFolder folder;
  const auto pipe = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing normally waits for a reader, so the reading must run on another
  // thread or the write below would block. Contents ends when the writer closes its end, and
  // join() must come before `received` is read.
  std::thread reader([&] { received = Contents(pipe); });
  WriteOutputFile(pipe, "through the pipe");
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(OutputFileTest, LinkLoopsAndUnwritablePlacesAreErrors) {
  TempFolder folder;
  // The links a and b name each other, so following them has to give up with an error instead of
  // going round forever.
  fs::create_symlink("b", folder.path() / "a");
  fs::create_symlink("a", folder.path() / "b");
  EXPECT_THROW(WriteOutputFile(folder.path() / "a", "x"), std::system_error);
  EXPECT_THROW(WriteOutputFile(folder.path() / "no-folder" / "f", "x"), std::system_error);
  // /dev/full opens normally and fails on writing with "no space left", so this covers an error
  // that comes after a successful open.
  EXPECT_THROW(WriteOutputFile("/dev/full", "x"), std::system_error) << "a full device";
}
#endif

}  // namespace
}  // namespace velnor
