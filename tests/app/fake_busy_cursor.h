// A busy cursor that remembers what was asked of it.
#pragma once

#include "app/busy_cursor.h"

namespace velnor::testing {

class FakeBusyCursor : public BusyCursor {
 public:
  void Show() override {
    ++shows;
    shown = true;
  }
  void Restore() override {
    ++restores;
    shown = false;
  }

  int shows = 0;
  int restores = 0;
  bool shown = false;
};

}  // namespace velnor::testing
