// The floor for start to window on screen: a bare Qt 6 Widgets window of the
// dictionary window's size, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  window.setFixedSize(425, 85);
  window.show();
  return app.exec();
}
