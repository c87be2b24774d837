#include "platform/event_loop_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace velnor {

void WaitKeepingEventsFlowing(int milliseconds) {
  if (milliseconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

bool WaitUntil(const std::function<bool()>& done, int timeout_ms, int poll_ms) {
  // The clock comes first: `done` may read from another program, and with
  // no time left nothing more is read.
  if (timeout_ms <= 0) return false;
  QElapsedTimer elapsed;
  elapsed.start();
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  bool met = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (elapsed.elapsed() >= timeout_ms) {
      loop.quit();
    } else if (done()) {
      met = true;
      loop.quit();
    }
  });
  poll.start(poll_ms);
  loop.exec();
  return met;
}

}  // namespace velnor
