#include "input/short_cut.h"

#include "input/hot_key_registration.h"

namespace velnor {

unsigned ShortCutModifierFlags(TShortCut key) {
  unsigned flags = 0;
  if (key & kShortCutShift) flags |= MOD_SHIFT;
  if (key & kShortCutCtrl) flags |= MOD_CONTROL;
  if (key & kShortCutAlt) flags |= MOD_ALT;
  return flags;
}

}  // namespace velnor
