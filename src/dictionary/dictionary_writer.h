// Writing a dictionary's two files so that readers never see half of one.
#pragma once

#include <filesystem>

#include "dictionary/dictionary_image.h"

namespace velnor {

// Writes Data.Idx and Data.dat of `image` into `folder`, creating it if
// needed.  Both files are written in full under hidden names first; only then
// are they renamed into place, one after the other, with termination signals
// held back in between.  If the second rename fails the first is undone, so
// the folder holds the old dictionary or the new one, never a mix.  Throws
// std::system_error (or std::filesystem::filesystem_error) on failure.
void WriteDictionaryFiles(const std::filesystem::path& folder, const DictionaryImage& image);

}  // namespace velnor
