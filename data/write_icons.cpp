// Writes the program's icon into an icon theme folder at the given sizes:
//   write_icons FOLDER NAME SIZE...  ->  FOLDER/SIZExSIZE/apps/NAME.png
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "ui/tray_icon_image.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: write_icons FOLDER NAME SIZE...\n");
    return 2;
  }
  // Must come before the QGuiApplication, which picks its platform plugin when constructed;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    // Text that is not a number gives 0, which the check below turns away before any folder is
    // made.
    const int size = QByteArray(argv[i]).toInt();
    // Both %2 take the size: 48 gives FOLDER/48x48/apps.
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = apps + QLatin1Char('/') + name + QStringLiteral(".png");
    if (size <= 0 || !QDir().mkpath(apps) || !velnor::VelnorIconPixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(file));
      // Icons of earlier sizes stay on disk.
      return 1;
    }
  }
  return 0;
}
