/*
 * Supplies the one QApplication of the test process: it picks the offscreen platform when none is
 * set, and hands the object to GoogleTest to delete after the last test.
 */
#include "support/qt_application.h"

#include <gtest/gtest.h>

namespace velnor::testing {
namespace detail {

void SetHeadlessUnlessAsked() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void DeleteWhenTestsEnd(QApplication* app) {
  // GoogleTest owns the registered environment and calls its TearDown while main is still running.
  class DeleteApplication : public ::testing::Environment {
   public:
    explicit DeleteApplication(QApplication* app) : app_(app) {}
    void TearDown() override { delete app_; }

   private:
    QApplication* app_;
  };
  ::testing::AddGlobalTestEnvironment(new DeleteApplication(app));
}

}  // namespace detail

int& TestArgc() {
  // QApplication keeps a reference to argc, so it cannot be a local.
  static int argc = 1;
  return argc;
}

char** TestArgv() {
  static char name[] = "velnor-tests";
  static char* argv[] = {name, nullptr};
  return argv;
}

QApplication& TestApplication() {
  return TestApplicationOf<QApplication>([] { return new QApplication(TestArgc(), TestArgv()); });
}

}  // namespace velnor::testing
