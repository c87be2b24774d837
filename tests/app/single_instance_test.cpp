/*
 * Checks who becomes primary for a session and how a later start reaches it, using lock files in a
 * folder of the test's own. Instances that share folder and session name compete for one lock, and
 * another name in the same folder gives an independent one. Two tests take session.lock directly
 * with QLockFile, which is the lock that the session named "session" uses.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLockFile>
#include <QSignalSpy>
#include <QThread>
#include <memory>

#include "support/temp_folder.h"

namespace velnor::testing {
namespace {

using namespace std::chrono_literals;

class SingleInstanceTest : public ::testing::Test {
 protected:
  QString Folder() const { return QString::fromStdString(folder_.path().string()); }

  TempFolder folder_;
};

TEST_F(SingleInstanceTest, OnlyTheFirstOfASessionBecomesPrimary) {
  SingleInstance first(Folder(), "session-a");
  SingleInstance second(Folder(), "session-a");
  SingleInstance other_session(Folder(), "session-b");
  EXPECT_TRUE(first.TryBecomePrimary());
  EXPECT_FALSE(second.TryBecomePrimary());
  EXPECT_TRUE(other_session.TryBecomePrimary());
}

TEST_F(SingleInstanceTest, ALockLeftByADeadProcessDoesNotBlock) {
  const QString lock_path = Folder() + "/session.lock";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QLockFile lock(lock_path);
    // Ends without unlocking, as a killed process would.
    _exit(lock.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  // Waiting makes sure the child has ended and, by its exit status, that it really held the lock
  // before the new instance tries.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(QFile::exists(lock_path));

  SingleInstance instance(Folder(), "session");
  EXPECT_TRUE(instance.TryBecomePrimary());
}

TEST_F(SingleInstanceTest, ASecondStartAsksThePrimaryToComeForward) {
  SingleInstance primary(Folder(), "session");
  ASSERT_TRUE(primary.TryBecomePrimary());
  QSignalSpy requests(&primary, &SingleInstance::comeForwardRequested);

  bool answered = false;
  const QString folder = Folder();
  // The request blocks its caller for up to 5 seconds, while the primary answers from this
  // thread's event loop, which runs inside requests.wait. Asking from this thread would leave
  // nobody to answer. The flag is read after the thread has been joined.
  std::unique_ptr<QThread> second_start(QThread::create([&answered, folder] {
    SingleInstance second(folder, "session");
    answered = second.AskPrimaryToComeForward(5s);
  }));
  second_start->start();
  EXPECT_TRUE(requests.wait(5000));
  second_start->wait();
  EXPECT_TRUE(answered);
  EXPECT_EQ(requests.count(), 1);
}

TEST_F(SingleInstanceTest, AskingWithNoPrimaryListeningFails) {
  QLockFile held(Folder() + "/session.lock");
  ASSERT_TRUE(held.tryLock(0));
  SingleInstance second(Folder(), "session");
  EXPECT_FALSE(second.TryBecomePrimary());
  // The lock is held but nothing listens behind it, so the call has to give up by its time limit.
  EXPECT_FALSE(second.AskPrimaryToComeForward(200ms));
}

TEST(DesktopSessionNameTest, TellsDisplaysApartAndFitsAFileName) {
  const QByteArray saved = qgetenv("DISPLAY");
  qputenv("DISPLAY", "host:10.0");
  const QString remote = DesktopSessionName();
  qputenv("DISPLAY", ":1");
  const QString local = DesktopSessionName();
  qputenv("DISPLAY", saved);
  EXPECT_NE(remote, local);
  EXPECT_FALSE(remote.contains(':'));
  EXPECT_FALSE(local.contains('/'));
}

}  // namespace
}  // namespace velnor::testing
