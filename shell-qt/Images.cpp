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

QIcon programIcon() {
  const QImage icon = picture("zh958r");
  QIcon result;
  for (int factor : {1, 2, 3, 4}) {
    result.addPixmap(QPixmap::fromImage(
        icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  }
  return result;
}

} // namespace zh958r::qt
