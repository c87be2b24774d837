// The settings file as it is on disk, apart from any toolkit: whether it
// can be read at all, and its keys through the plain INI reader.
#pragma once

#include <filesystem>

#include "app/settings.h"

namespace velnor {

// kMissing, kUnreadable (a folder, a dangling link, no permission, over
// 64 KiB: far more than three settings need) or kRead when it can be read.
StoredSettings::File ExamineSettingsFile(const std::filesystem::path& path);

// What `path` holds, as LoadSettingsFile reads it through the toolkit.
StoredSettings ReadSettingsFile(const std::filesystem::path& path);

}  // namespace velnor
