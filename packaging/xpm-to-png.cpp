// Turns the program's pixel-art icon into the PNG files of the icon theme. Every pixel of the
// output is a copy of one pixel of the picture (nearest neighbour, no filtering), so the icon
// stays crisp at every size instead of being smeared by interpolation.
//
//   xpm-to-png PICTURE.xpm SIZE OUTPUT.png
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PICTURE.xpm SIZE OUTPUT.png\n", argv[0]);
    return 2;
  }
  const QImage picture =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const int size = std::atoi(argv[2]);
  if (size < picture.width() || size < picture.height()) {
    std::fprintf(stderr, "%s: size %s is smaller than the picture\n", argv[0], argv[2]);
    return 2;
  }

  // Each output pixel takes the source pixel under its centre. Whole multiples repeat every
  // pixel evenly; other sizes, such as 48 from 32, repeat every other pixel once more.
  const auto source = [size](int at, int extent) { return (2 * at + 1) * extent / (2 * size); };
  QImage icon(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      icon.setPixel(x, y, picture.pixel(source(x, picture.width()), source(y, picture.height())));
    }
  }
  if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
