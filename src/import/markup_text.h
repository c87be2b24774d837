// Plain text out of the marked-up meanings of StarDict dictionaries: XDXF,
// HTML and Pango markup.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// Tags go; tags that end a block (br, p, div, li, tr, def, ...) become line
// breaks, so that senses stay apart; the content of elements that repeat the
// headword or give its pronunciation (XDXF k and tr, HTML script and style)
// goes with them; character references (&amp; &lt; &#1601; &#x641; ...)
// become their characters.
std::string PlainTextOfMarkup(std::string_view markup);

}  // namespace velnor
