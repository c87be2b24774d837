// The program's icon, for the tray and the window.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace velnor {

// An open book on a blue tile, drawn on whole pixels at each size from 16 to
// 64 so that no size is a blurred copy of another.
QIcon VelnorIcon();

// The same drawing at any one size, for the icon theme.
QPixmap VelnorIconPixmap(int size);

}  // namespace velnor
