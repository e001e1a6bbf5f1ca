// Checks the installed theme icons against the pixel-art picture they are made from: the right
// size in the right directory, transparency kept, and no colour that the picture does not have
// (a smoothing filter would blend new ones). Whole multiples must repeat every picture pixel as
// a uniform square; every size must show, at each pixel, the picture pixel under its centre.
//
//   icon-check PICTURE.xpm HICOLOR_DIR ICON_NAME SIZE...
#include <QImage>
#include <QSet>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int failures = 0;

void fail(const QString& file, const char* what, int x = -1, int y = -1) {
  ++failures;
  if (x < 0) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(file), what);
  } else {
    std::fprintf(stderr, "%s: %s at (%d, %d)\n", qPrintable(file), what, x, y);
  }
}

// Fully transparent pixels count as one colour whatever their RGB bits.
QRgb normalised(QRgb pixel) {
  return qAlpha(pixel) == 0 ? 0u : pixel;
}

void checkIcon(const QImage& picture, const QString& file, int size) {
  const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) {
    fail(file, "missing or not a picture");
    return;
  }
  if (icon.width() != size || icon.height() != size) {
    fail(file, "size does not match its directory");
    return;
  }
  QSet<QRgb> palette;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      palette.insert(normalised(picture.pixel(x, y)));
    }
  }
  const bool wholeMultiple = size % picture.width() == 0;
  const int factor = size / picture.width();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb pixel = normalised(icon.pixel(x, y));
      if (!palette.contains(pixel)) {
        fail(file, "colour the picture does not have (blurred)", x, y);
        return;
      }
      if (wholeMultiple && pixel != normalised(icon.pixel(x - x % factor, y - y % factor))) {
        fail(file, "square of one picture pixel is not uniform", x, y);
        return;
      }
      const int sx = static_cast<int>(std::floor((x + 0.5) * picture.width() / size));
      const int sy = static_cast<int>(std::floor((y + 0.5) * picture.height() / size));
      if (pixel != normalised(picture.pixel(sx, sy))) {
        fail(file, "differs from the picture pixel under its centre", x, y);
        return;
      }
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s PICTURE.xpm HICOLOR_DIR ICON_NAME SIZE...\n", argv[0]);
    return 2;
  }
  const QImage picture =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const QString hicolor = QString::fromLocal8Bit(argv[2]);
  const QString name = QString::fromLocal8Bit(argv[3]);
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    checkIcon(picture, QStringLiteral("%1/%2x%2/apps/%3.png").arg(hicolor).arg(size).arg(name),
              size);
  }
  return failures == 0 ? 0 : 1;
}
