/*
 * Loads and saves the settings file with QSettings. Loading first has ExamineSettingsFile sort out
 * files that should not be opened, then copies each key's value into a StoredSettings without
 * judging it. Saving writes a new file beside the old one and hands it to ReplaceSettingsFile,
 * which puts it in place.
 */
#include "app/settings_file.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <system_error>

#include "app/settings_ini.h"
#include "app/user_folder.h"
#include "text/printable.h"

namespace velnor {
namespace {

QString QtPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

StoredSettings LoadSettingsFile(const std::filesystem::path& path) {
  StoredSettings stored;
  // QSettings reports no error for a file that does not exist, just no keys, so a missing file has
  // to be recognised before it is opened.
  stored.file = ExamineSettingsFile(path);
  if (stored.file != StoredSettings::File::kRead) return stored;
  QSettings settings(QtPath(path), QSettings::IniFormat);
  const QStringList keys = settings.allKeys();
  switch (settings.status()) {
    case QSettings::NoError:
      break;
    case QSettings::AccessError:
      stored.file = StoredSettings::File::kUnreadable;
      return stored;
    case QSettings::FormatError:
      stored.file = StoredSettings::File::kMalformed;
      return stored;
  }
  stored.file = StoredSettings::File::kRead;
  for (const QString& key : keys) {
    const QVariant value = settings.value(key);
    // An unquoted value such as "a, b" comes back as a list; it is stored as nothing so that
    // ReadSettings can report it.
    if (value.typeId() == QMetaType::QStringList)
      stored.values[key.toStdString()] = std::nullopt;
    else
      stored.values[key.toStdString()] = value.toString().toStdString();
  }
  return stored;
}

bool SaveSettingsFile(const std::filesystem::path& path, const Settings& settings,
                      bool keep_backup, std::string& problem) {
  if (!MakeUserFolder(path.parent_path())) {
    problem = "the folder " + Printable(path.parent_path().string()) + " cannot be made";
    return false;
  }
  // Written apart first, so that nothing of a damaged file is carried over
  // and a failed write leaves the old file whole.
  std::filesystem::path fresh = path;
  fresh += ".new";
  std::error_code error;
  // QSettings would load a file left by an interrupted save and merge its keys into the new one.
  std::filesystem::remove(fresh, error);
  {
    QSettings out(QtPath(fresh), QSettings::IniFormat);
    for (const auto& [key, value] : StoredValues(settings))
      out.setValue(QString::fromStdString(key), QString::fromStdString(value));
    // The write happens here, so the status means something only afterwards. The block then ends
    // the QSettings before its file is renamed.
    out.sync();
    if (out.status() != QSettings::NoError) {
      std::filesystem::remove(fresh, error);
      problem = Printable(path.string()) + " cannot be written";
      return false;
    }
  }
  return ReplaceSettingsFile(fresh, path, keep_backup, problem);
}

}  // namespace velnor
