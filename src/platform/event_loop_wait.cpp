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
  if (done()) return true;
  QElapsedTimer elapsed;
  elapsed.start();
  QEventLoop loop;
  QTimer poll;
  bool met = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) {
      met = true;
      loop.quit();
    } else if (elapsed.elapsed() >= timeout_ms) {
      loop.quit();
    }
  });
  poll.start(poll_ms);
  loop.exec();
  return met;
}

}  // namespace velnor
