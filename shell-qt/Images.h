// The key pictures and the program icon as Qt images, kept crisp at every scale factor.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <string_view>

namespace zh958r::qt {

// The picture `name` of form/Pictures.h ("BitBtn1" … "BitBtn12", "zh958r"); null if unknown.
QImage picture(std::string_view name);

// `image` drawn into `logicalSize` at `devicePixelRatio`: pixel art is enlarged by repeating
// pixels (nearest neighbour), never smoothed, so it stays sharp at a scale factor of 1.5 or 2.
QPixmap crispPixmap(const QImage& image, QSize logicalSize, qreal devicePixelRatio);

// The program icon at its own size and at whole multiples of it, for title bars and taskbars
// that want a larger picture.
QIcon programIcon();

} // namespace zh958r::qt
