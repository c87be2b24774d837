// Text from outside (headwords, paths, file contents, settings) made safe to
// show in a message on a terminal or in a one-line notice.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// `text` with every control character written as \xHH: C0 controls and DEL
// as their byte, C1 controls (U+0080-U+009F) as the bytes of their UTF-8,
// and bytes that are not UTF-8 as themselves.  Other text, Persian included,
// stays as it is.  Text already made printable stays as it is.
std::string Printable(std::string_view text);

}  // namespace velnor
