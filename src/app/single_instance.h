// One running instance per desktop session.  The first start takes a lock
// file and listens on a local socket beside it; a later start finds the lock
// taken and asks, through the socket, that the running one come forward.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>

class QLocalSocket;

namespace velnor {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // The lock and the socket are `folder`/`name` plus ".lock" and ".socket".
  SingleInstance(const QString& folder, const QString& name);

  // Takes the lock, also from a process that died holding it, and listens.
  // False when a live process holds it.
  bool TryBecomePrimary();

  // For a start that is not the primary: true once the primary has answered.
  // Retries while the primary is still setting up its socket.
  bool AskPrimaryToComeForward(std::chrono::milliseconds timeout);

 signals:
  void comeForwardRequested();

 private:
  void Answer(QLocalSocket* socket);

  QString socket_path_;
  QLockFile lock_;
  QLocalServer server_;
};

// A name for the current desktop session, from the X display, fit for a
// file name.
QString DesktopSessionName();

}  // namespace velnor
