/*
 * Derives the product's address, its host and the application title from one URL fixed at build
 * time, so the three agree.
 */
#include "ui/product_address.h"

#ifndef VELNOR_PRODUCT_URL
#error "VELNOR_PRODUCT_URL must be defined by the build"
#endif

namespace velnor {

QUrl ProductUrl() { return QUrl(QStringLiteral(VELNOR_PRODUCT_URL)); }

QString ProductHost() { return ProductUrl().host(); }

QString ApplicationTitle() { return QStringLiteral("Dictionary ( ") + ProductHost() + " )"; }

}  // namespace velnor
