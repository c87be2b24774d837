// xcb's XKB header names a structure member "explicit", a C++ keyword.
#pragma once

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
