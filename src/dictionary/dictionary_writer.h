// Writing a dictionary's two files so that readers never see half of one.
#pragma once

#include <filesystem>
#include <functional>

#include "dictionary/dictionary_image.h"
#include "dictionary/kept_old_file.h"

namespace velnor {

// Writes Data.Idx and Data.dat of `image` into `folder`, creating it if
// needed (an image of no entry is refused, and nothing is touched), with the folder locked against other builds (`on_wait` is called if
// one holds it, before waiting for it).  An earlier build that was
// interrupted is completed first and its hidden files removed.  Both files
// are written in full under hidden names (removed again if a termination
// signal comes); then a journal is written, the two are renamed into place
// with termination signals held back, and the journal is removed.  If the
// first rename fails nothing has changed and the journal goes too; if the
// second rename fails the first is undone; if the program dies in between,
// the journal lets readers refuse the mix and the next build or repair
// complete it.  A symbolic link under either name is replaced by the new
// file, as a file is, and the file it named is left as it was (the new file
// takes its permissions); a folder, device or pipe under the name is refused.  Throws std::system_error (or
// std::filesystem::filesystem_error) on failure.  The old Data.dat is kept
// under a second name until both renames are made: a hard link, or a copy
// where `hard_link` (by default the system's) fails.
void WriteDictionaryFiles(const std::filesystem::path& folder, const DictionaryImage& image,
                          const std::function<void()>& on_wait = {},
                          const HardLinkFunction& hard_link = {});

}  // namespace velnor
