#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace zh958r::qt {

namespace {

// Tried in this order when a face of the form tables is not installed.
constexpr const char* fallbackFamilies[] = {"Liberation Sans", "DejaVu Sans"};

bool installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QString familyFor(std::string_view face) {
  const QString wanted = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
  if (installed(wanted)) {
    return wanted;
  }
  for (const char* family : fallbackFamilies) {
    if (installed(QString::fromLatin1(family))) {
      return QString::fromLatin1(family);
    }
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont fontFor(const form::Font& font) {
  QFont f(familyFor(font.face));
  f.setPixelSize(font.pixelHeight);
  f.setBold(font.bold);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

} // namespace zh958r::qt
