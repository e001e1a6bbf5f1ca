#include "Images.h"

#include "Pictures.h"

#include <cmath>

namespace zh958r::qt {

QImage picture(std::string_view name) {
  const auto lines = form::picture(name);
  if (lines.empty()) {
    return {};
  }
  return QImage(lines.data()).convertToFormat(QImage::Format_ARGB32);
}

QPixmap crispPixmap(const QImage& image, QSize logicalSize, qreal devicePixelRatio) {
  const QSize device(static_cast<int>(std::lround(logicalSize.width() * devicePixelRatio)),
                     static_cast<int>(std::lround(logicalSize.height() * devicePixelRatio)));
  QPixmap pixmap =
      QPixmap::fromImage(image.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

namespace {

// `image` (32 bits a pixel) with each pixel repeated `factor` times across and down. QImage's
// own scaling gives the same pixels through a painter and a thread pool, half a millisecond
// at start-up for the icon's three larger sizes.
QImage enlarged(const QImage& image, int factor) {
  QImage large(image.size() * factor, image.format());
  for (int y = 0; y < large.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y / factor));
    auto* to = reinterpret_cast<QRgb*>(large.scanLine(y));
    for (int x = 0; x < large.width(); ++x) {
      to[x] = from[x / factor];
    }
  }
  return large;
}

} // namespace

QIcon programIcon() {
  const QImage icon = picture("zh958r");
  QIcon result;
  result.addPixmap(QPixmap::fromImage(icon));
  for (int factor : {2, 3, 4}) {
    result.addPixmap(QPixmap::fromImage(enlarged(icon, factor)));
  }
  return result;
}

} // namespace zh958r::qt
