/*
 * Holds the settings in use and applies each change to the running form before writing it to the
 * file. A change that is refused returns its reason and leaves settings and form as they were. A
 * change that is accepted stays in force even when the save fails, and the failure is kept as text
 * for the window to show. The window is made at the first opening and reused after that.
 */
#include "ui/preferences.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "app/settings_file.h"
#include "app/shortcuts.h"
#include "input/hot_key_text.h"
#include "form/hot_key_notice.h"
#include "ui/preferences_window.h"
#include "ui/sdic_frm.h"

namespace velnor {

Preferences::Preferences(TSdicFrm& form, Start start)
    : form_(form),
      settings_file_(std::move(start.settings_file)),
      settings_(std::move(start.settings)),
      program_folder_(std::move(start.program_folder)),
      folder_problem_(std::move(start.folder_problem)),
      environment_(std::move(start.environment)),
      file_problems_(std::move(start.file_problems)) {}

// The window refers to this object, so it must not outlive it. If its parent form has deleted it
// already, the QPointer is null and the delete does nothing.
Preferences::~Preferences() { delete window_.data(); }

void Preferences::Open() {
  if (!window_) window_ = new PreferencesWindow(*this, &form_);
  // Done at each opening, since a window kept from before may show old states.
  window_->Refresh();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

QString Preferences::ChangeHotKey(int which, const QString& portable_text) {
  const HotKeyText parsed = ParseHotKeyText(portable_text.toStdString());
  if (!parsed.problem.empty()) return QString::fromStdString(parsed.problem);
  // Handled before the check for a taken key, so both hot keys may be off at once.
  if (parsed.key == 0) {
    TurnOffHotKey(which);
    return {};
  }
  if (const std::string taken = HotKeyChoiceProblem(settings_, which, parsed.key); !taken.empty())
    return QString::fromStdString(taken);
  // The same key again is neither claimed nor saved anew.
  if (HotKey(which) == parsed.key) return {};
  HotKey(which) = parsed.key;
  // The key is kept and saved even if the desktop does not grant it; HotKeyState then tells so.
  form_.SetHotKeys(settings_.look_up1, settings_.look_up2);
  Save();
  return {};
}

void Preferences::TurnOffHotKey(int which) {
  if (HotKey(which) == 0) return;
  HotKey(which) = 0;
  form_.SetHotKeys(settings_.look_up1, settings_.look_up2);
  Save();
}

QString Preferences::HotKeyState(int which) const {
  const TShortCut key = which == 1 ? settings_.look_up1 : settings_.look_up2;
  const TfisHotKey* hot_key = which == 1 ? form_.fisHotKey1.get() : form_.fisHotKey2.get();
  if (key == 0) return QStringLiteral("off");
  if (hot_key == nullptr) return {};
  if (hot_key->IsRegistered()) return QStringLiteral("works");
  // Where the desktop binds keys only by the user's hand, its own notice
  // says how; otherwise another program holds the key.
  std::vector<std::pair<std::string, bool>> registered;
  for (const TfisHotKey* each : {form_.fisHotKey1.get(), form_.fisHotKey2.get()})
    if (each->Key() != 0) registered.emplace_back(ShortCutText(each->Key()), each->IsRegistered());
  // The cause is known only by matching text: the form's notice must equal the one built here from
  // the same keys. A change to how either is built makes this case read as "not bound".
  if (form_.HotKeyNotice() == QString::fromStdString(HotKeysInUseNotice(registered)))
    return QStringLiteral("in use by another program");
  return QStringLiteral("not bound (see below)");
}

QString Preferences::HotKeyAdvice() const {
  // Relies on the wording HotKeyState returns; the two must change together.
  for (int which : {1, 2})
    if (HotKeyState(which).startsWith(QLatin1String("not bound"))) return form_.HotKeyNotice();
  return {};
}

void Preferences::SuspendHotKeys(bool suspend) {
  if (!form_.fisHotKey1) return;
  if (suspend) {
    form_.fisHotKey1->SetEnabled(false);
    form_.fisHotKey2->SetEnabled(false);
  } else {
    // Claims from the settings, so a key that is turned off stays off.
    form_.SetHotKeys(settings_.look_up1, settings_.look_up2);
  }
}

QString Preferences::ChangeFolder(const QString& text) {
  Dictionary dictionary;
  const FolderChoice choice = ChooseDictionaryFolder(text.trimmed().toStdString(), program_folder_,
                                                     environment_, dictionary);
  if (!choice.problem.empty()) return QString::fromStdString(choice.problem);
  // Reached only once the new dictionary was read, so a bad folder leaves the old one in use.
  form_.UseDictionary(std::move(dictionary));
  folder_problem_.clear();
  if (settings_.folder != choice.folder) {
    settings_.folder = choice.folder;
    Save();
  }
  return {};
}

bool Preferences::StartsAtLogin() const { return velnor::StartsAtLogin(environment_); }

QString Preferences::SetStartAtLogin(bool on) {
  // The launcher starts the program that runs now.
  const std::string exe_folder =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  if (velnor::SetStartAtLogin(environment_, exe_folder, on)) return {};
  return on ? QStringLiteral("the autostart entry cannot be written")
            : QStringLiteral("the autostart entry cannot be removed");
}

void Preferences::Save() {
  save_problem_.clear();
  std::string problem;
  if (settings_file_.empty()) {
    problem = "no folder for the settings (neither XDG_CONFIG_HOME nor HOME is set)";
  } else if (SaveSettingsFile(settings_file_, settings_, !saved_, problem)) {
    // Set only on success, so after a failed first save the next one still asks for the backup.
    saved_ = true;
    file_problems_.clear();
    // The file now says what is in use.
    form_.SetSettingsNotice(folder_problem_);
    return;
  }
  save_problem_ = QStringLiteral("Not saved: ") + QString::fromStdString(problem);
  std::fprintf(stderr, "dic_velnor: %s\n", save_problem_.toLocal8Bit().constData());
}

}  // namespace velnor
