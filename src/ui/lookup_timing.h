// With VELNOR_TIMING set in the environment, tells on standard error how long
// each lookup took from the Enter key to the meaning drawn on the window.
#pragma once

#include <QElapsedTimer>

namespace velnor {

class LookupTiming {
 public:
  LookupTiming();
  ~LookupTiming();
  LookupTiming(const LookupTiming&) = delete;
  LookupTiming& operator=(const LookupTiming&) = delete;

 private:
  QElapsedTimer timer_;
};

}  // namespace velnor
