#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace velnor {
namespace {

const QByteArray kForwardRequest = "forward\n";
const QByteArray kForwardAnswer = "ok\n";

}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& name)
    : socket_path_(folder + '/' + name + ".socket"), lock_(folder + '/' + name + ".lock") {
  // A live holder keeps the lock however old it is; only a dead one loses it.
  lock_.setStaleLockTime(0);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
    }
  });
}

bool SingleInstance::TryBecomePrimary() {
  if (!lock_.tryLock(0)) return false;
  // A socket file left by a process that died is in the way of listening.
  QLocalServer::removeServer(socket_path_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // Without the socket this is still the one instance; later starts just
  // cannot bring it forward.
  if (!server_.listen(socket_path_))
    qWarning("dic_velnor: cannot listen on %s: %s", qPrintable(socket_path_),
             qPrintable(server_.errorString()));
  return true;
}

void SingleInstance::Answer(QLocalSocket* socket) {
  if (!socket->canReadLine()) return;
  if (socket->readLine() != kForwardRequest) {
    socket->disconnectFromServer();
    return;
  }
  socket->write(kForwardAnswer);
  socket->flush();
  socket->disconnectFromServer();
  emit comeForwardRequested();
}

bool SingleInstance::AskPrimaryToComeForward(std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(socket_path_);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
      socket.write(kForwardRequest);
      while (socket.bytesAvailable() < kForwardAnswer.size() &&
             socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      }
      if (socket.readAll().startsWith(kForwardAnswer)) return true;
    }
    QThread::msleep(50);
  }
  return false;
}

QString DesktopSessionName() {
  QString display = qEnvironmentVariable("DISPLAY");
  for (QChar& c : display)
    if (!c.isLetterOrNumber() && c != '.' && c != '-') c = '_';
  return QStringLiteral("velnor-dictionary-") + display;
}

}  // namespace velnor
