// What dic_velnor says of its settings stays one line per message, whatever
// control characters the Folder setting, the file's name or a path holds:
// they are shown as \xHH, as velnor-dict shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "app/settings_file_cases.h"
#include "app/settings_ini.h"
#include "dictionary/dictionary.h"
#include "dictionary/path_kind.h"
#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

namespace fs = std::filesystem;

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

// Each message in full and the escaped text it must show.
struct MessageCase {
  const char* what;
  std::string message;
  std::string shown;
};

TEST(SettingsMessages, ShowControlCharactersEscaped) {
  TempFolder work;
  const std::string folder = "/srv/dict\nfake notice\x1b[2J";
  const std::string shown_folder = "/srv/dict\\x0afake notice\\x1b[2J";
  std::vector<MessageCase> cases;

  StoredSettings stored;
  stored.file = StoredSettings::File::kRead;
  stored.values[kFolderKey] = "dicts\r\nx";
  stored.values["Other/Key\t"] = "1";
  const SettingsReading read =
      ReadSettings(stored, "/home/u/a\nb.conf", HomeIs("/home/u"), IsPosixAbsolutePath);
  ASSERT_EQ(read.messages.size(), 2u);
  cases.push_back({"Folder not absolute", read.messages[0],
                   "/home/u/a\\x0ab.conf: Folder=\"dicts\\x0d\\x0ax\" is not an absolute path"});
  cases.push_back({"unknown key", read.messages[1], "Other/Key\\x09 is no setting"});
  stored.file = StoredSettings::File::kMalformed;
  cases.push_back({"malformed file",
                   ReadSettings(stored, "/home/u/a\nb.conf", HomeIs("/home/u")).messages.at(0),
                   "/home/u/a\\x0ab.conf is not a settings file"});

  Dictionary opened;
  opened.OpenDictionary(work.path() / "no\nsuch");
  cases.push_back({"dictionary not opened",
                   ChosenDictionaryProblem(opened, work.path() / "no\nsuch"), "no\\x0asuch"});
  cases.push_back({"notice", ChosenFolderNotice(folder, "no dictionary in " + folder),
                   "dictionary folder " + shown_folder + ": no dictionary in " + shown_folder});
  cases.push_back({"typed folder",
                   ChooseDictionaryFolder("dicts\nx", work.path(), HomeIs("/h"), opened).problem,
                   "\"dicts\\x0ax\" is not an absolute path"});

  // A folder that cannot be made (a file stands in its way), its name with
  // a newline.
  const fs::path blocker = work.Write("config", "");
  std::string problem;
  EXPECT_FALSE(WriteSettingsFile(blocker / "velnor\ndictionary" / "velnor-dictionary.conf",
                                 kDefaults, true, problem));
  cases.push_back({"not saved", problem, "velnor\\x0adictionary cannot be made"});

  for (const MessageCase& c : cases) {
    EXPECT_FALSE(HasControl(c.message)) << c.what << ": " << c.message;
    EXPECT_NE(c.message.find(c.shown), std::string::npos) << c.what << ": " << c.message;
  }
}

}  // namespace
}  // namespace velnor::testing
