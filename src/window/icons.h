// Pictures of the graphical buttons and the window: the desktop's icon theme first, drawn
// pictures of our own where the theme has none.
#pragma once

#include <QIcon>

namespace skeda {

enum class Picture { kNew, kSave, kConvert, kCopy, kCancel, kWindow };

QIcon PictureIcon(Picture picture);

}  // namespace skeda
