// The application object: an exception that escapes an event handler is
// shown to the user, and the program goes on.
#pragma once

#include <QApplication>
#include <QString>

namespace velnor {

class VelnorApplication : public QApplication {
 public:
  // `title` is the caption of the message boxes it shows.
  VelnorApplication(int& argc, char** argv, QString title);

  bool notify(QObject* receiver, QEvent* event) override;

  const QString& Title() const { return title_; }

 private:
  void ShowError(const QString& message);

  QString title_;
};

}  // namespace velnor
