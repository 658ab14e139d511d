// Pictures of the graphical buttons and the window: the desktop's icon theme first, drawn
// pictures of our own where the theme has none.
#pragma once

#include <QIcon>

namespace skeda {

enum class Picture { kNew, kSave, kConvert, kCopy, kCancel, kWindow };

// The picture as we draw it.
QIcon PictureIcon(Picture picture);
// The theme's icon for the picture, or the given icon where the theme has none. The first look
// into the theme costs a few milliseconds: the window does it after its first paint.
QIcon ThemeIcon(Picture picture, const QIcon& drawn);

}  // namespace skeda
