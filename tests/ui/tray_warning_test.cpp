// Qt's warning of the X tray window's signal, said at every start where the
// platform is not X11, is not passed on; other messages are.
#include <QCoreApplication>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTest>

#include "support/dictionary_fixture.h"
#include "ui/form_fixture.h"
#include "ui/quiet_tray_warning.h"

namespace velnor::testing {
namespace {

QStringList said;

void Collect(QtMsgType, const QMessageLogContext&, const QString& message) { said << message; }

class TrayWarningTest : public FormTest {
 protected:
  void SetUp() override {
    said.clear();
    previous_ = qInstallMessageHandler(Collect);
  }
  void TearDown() override {
    qInstallMessageHandler(previous_);
    FormTest::TearDown();
  }
  QtMessageHandler previous_ = nullptr;
};

TEST_F(TrayWarningTest, TheTrayComesWithoutTheWarningOfTheXTraysSignal) {
  Open(ExampleEntries());
  ASSERT_TRUE(QTest::qWaitFor([this] { return form_->TryIcon != nullptr; }));
  QCoreApplication::processEvents();
  for (const QString& message : said)
    EXPECT_FALSE(message.contains(QLatin1String("systemTrayWindowChanged")))
        << message.toStdString();
}

TEST_F(TrayWarningTest, OnlyThatWarningIsDropped) {
  {
    const QuietTrayWarning quiet;
    qWarning(
        "QObject::connect: No such signal "
        "QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)");
    qWarning("QObject::connect: No such signal QPlatformNativeInterface::somethingElse(QScreen*)");
    qInfo("systemTrayWindowChanged(QScreen*)");
  }
  qWarning(
      "QObject::connect: No such signal "
      "QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)");
  EXPECT_EQ(
      said,
      (QStringList{
          "QObject::connect: No such signal QPlatformNativeInterface::somethingElse(QScreen*)",
          "systemTrayWindowChanged(QScreen*)",
          "QObject::connect: No such signal "
          "QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)"}));
}

}  // namespace
}  // namespace velnor::testing
