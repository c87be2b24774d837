// The product's web address, fixed at build time, and the titles named
// after its host.
#pragma once

#include <QString>
#include <QUrl>

namespace velnor {

QUrl ProductUrl();
QString ProductHost();

// "Dictionary ( host )": the caption of every message box.
QString ApplicationTitle();

}  // namespace velnor
