// The settings file on disk, read and written through the toolkit's INI
// format.
#pragma once

#include <filesystem>
#include <string>

#include "app/settings.h"

namespace velnor {

// What `path` holds: missing, unreadable (a folder, no permission, over
// 64 KiB), malformed, or read with each key's text.
StoredSettings LoadSettingsFile(const std::filesystem::path& path);

// Replaces `path` whole with `settings` (every key written; the folder made
// when missing).  With `keep_backup`, the file there before is kept beside it
// as `path` + ".bak".  False with `problem` when it cannot be written; the
// file there is then as it was.
bool SaveSettingsFile(const std::filesystem::path& path, const Settings& settings,
                      bool keep_backup, std::string& problem);

}  // namespace velnor
