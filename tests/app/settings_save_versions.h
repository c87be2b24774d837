// The settings the save harness writes in turn, and the kill test expects to
// find: none is the defaults (which an empty file would read as), and their
// files differ in length.
#pragma once

#include <array>

#include "app/settings.h"

namespace velnor::testing {

inline const std::array<Settings, 3> kSaveVersions = {
    Settings{kShortCutCtrl | 0x7A, kShortCutCtrl | kShortCutAlt | 'D', "/srv/dictionaries/first"},
    Settings{kShortCutCtrl | kShortCutShift | 'L', 0, "/home/u/a much longer folder name/words"},
    Settings{0, kShortCutAlt | 0x7B, ""},
};

}  // namespace velnor::testing
