// The settings file as it is on disk, apart from any toolkit: whether it
// can be read at all, and its keys through the plain INI reader.
#pragma once

#include <filesystem>
#include <string>

#include "app/settings.h"

namespace velnor {

// kMissing, kUnreadable (a folder, a dangling link, no permission, over
// 64 KiB: far more than three settings need) or kRead when it can be read.
StoredSettings::File ExamineSettingsFile(const std::filesystem::path& path);

// What `path` holds, as LoadSettingsFile reads it through the toolkit.
StoredSettings ReadSettingsFile(const std::filesystem::path& path);

// Replaces `path` whole with `settings` as the toolkit writes them (every
// key; the folder made when missing), as SaveSettingsFile does through it:
// written apart first, then renamed over the old file, which `keep_backup`
// keeps beside it as `path` + ".bak".  False with `problem` when it cannot
// be written; the file there is then as it was.
bool WriteSettingsFile(const std::filesystem::path& path, const Settings& settings,
                       bool keep_backup, std::string& problem);

// Puts `fresh`, a settings file written beside `path`, in its place: the old
// one kept as `path` + ".bak" when `keep_backup`, that too replaced whole
// (written apart, then renamed over the old backup); a folder where the file
// should be is not replaced.  False with `problem` when it cannot be done;
// `fresh` is gone then and the file at `path` is as it was.
bool ReplaceSettingsFile(const std::filesystem::path& fresh, const std::filesystem::path& path,
                         bool keep_backup, std::string& problem);

}  // namespace velnor
