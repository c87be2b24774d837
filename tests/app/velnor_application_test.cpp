#include "app/velnor_application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

namespace velnor::testing {
namespace {

// Throws from its event handler, as a failing platform call inside a handler
// would.
class Thrower : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("the clipboard is busy");
    return QObject::event(event);
  }
};

TEST(VelnorApplicationTest, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
  auto& app = static_cast<VelnorApplication&>(*qApp);
  Thrower thrower;
  QString caption, text;
  bool later_event_ran = false;
  // Reads and closes the message box once it is up; then a later event shows
  // that the loop still runs.
  QTimer reader;
  QObject::connect(&reader, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      caption = box->windowTitle();
      text = box->text();
      box->accept();
      QTimer::singleShot(0, [&] {
        later_event_ran = true;
        QCoreApplication::exit(0);
      });
    }
  });
  reader.start(10);
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(app.exec(), 0);
  EXPECT_TRUE(later_event_ran);
  EXPECT_EQ(caption, app.Title());
  EXPECT_EQ(text, "the clipboard is busy");
}

TEST(VelnorApplicationTest, ClosingTheLastWindowDoesNotEndTheProgram) {
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}

}  // namespace
}  // namespace velnor::testing
