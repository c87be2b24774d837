// What the Preferences window changes, and how each change takes effect:
// at once on the running window (hot keys re-claimed, dictionary reopened),
// then saved to the settings file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>

#include "app/settings.h"
#include "app/special_folder.h"

namespace velnor {

class TSdicFrm;
class PreferencesWindow;

class Preferences : public QObject {
  Q_OBJECT

 public:
  struct Start {
    std::filesystem::path settings_file;  // empty: nothing can be saved
    Settings settings;                    // as read, checked
    std::filesystem::path program_folder;
    // Why the dictionary of settings.folder is not the one in use; empty
    // when it is (or no folder is set).
    QString folder_problem;
    Environment environment;
    // What was wrong in the file as read, one line each; empty when nothing.
    QString file_problems = {};
  };

  // `form` must outlive this.
  Preferences(TSdicFrm& form, Start start);
  ~Preferences() override;

  // Shows the window, or brings it forward.
  void Open();

  const Settings& Current() const { return settings_; }
  // The file that Save writes.
  const std::filesystem::path& SettingsFile() const { return settings_file_; }

  // `which` is 1 or 2.  Empty when the key is now in use, otherwise why not
  // (the text names no usable key, or the other hot key has it).
  QString ChangeHotKey(int which, const QString& portable_text);
  void TurnOffHotKey(int which);
  // What to say beside a hot key: off, ours, held by another program, or
  // not bound by the desktop.
  QString HotKeyState(int which) const;
  // How to bind the keys the desktop leaves to the user, said once for both;
  // empty when no key waits for it.
  QString HotKeyAdvice() const;
  // While a key is recorded, our hot keys must not take it.
  void SuspendHotKeys(bool suspend);

  // Empty, or why the folder was not taken (the dictionary there cannot be
  // read); empty text means the program's own folder.
  QString ChangeFolder(const QString& folder);
  const QString& FolderProblem() const { return folder_problem_; }

  bool StartsAtLogin() const;
  // Empty, or why it could not be changed.
  QString SetStartAtLogin(bool on);

  // Empty, or why the last save failed.
  const QString& SaveProblem() const { return save_problem_; }
  // What was wrong in the file as read, until a save replaces it.
  const QString& FileProblems() const { return file_problems_; }

 private:
  TShortCut& HotKey(int which) { return which == 1 ? settings_.look_up1 : settings_.look_up2; }
  void Save();

  TSdicFrm& form_;
  std::filesystem::path settings_file_;
  Settings settings_;
  std::filesystem::path program_folder_;
  QString folder_problem_;
  Environment environment_;
  QString save_problem_;
  QString file_problems_;
  // The user's file is kept as .bak at the first save of a run only.
  bool saved_ = false;
  QPointer<PreferencesWindow> window_;
};

}  // namespace velnor
