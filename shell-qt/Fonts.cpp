#include "Fonts.h"

#include <QFontDatabase>

#include <system_error>

namespace zh958r::qt {

namespace {

// Tried in this order when a face of the form tables is not installed.
constexpr const char* fallbackFamilies[] = {"Liberation Sans", "DejaVu Sans"};

} // namespace

FontFamilies FontFamilies::listedMeanwhile() {
  FontFamilies fonts;
  try {
    // The font database is safe to use from any thread once the application exists.
    fonts.listing_ = std::async(std::launch::async, [] { return QFontDatabase::families(); });
  } catch (const std::system_error&) {
    // No thread to spare: the first look-up lists the families.
  }
  return fonts;
}

bool FontFamilies::installed(const QString& family) {
  // The font database builds a new list on every call, a millisecond's work at start-up.
  if (!listed_) {
    installed_ = listing_.valid() ? listing_.get() : QFontDatabase::families();
    listed_ = true;
  }
  return installed_.contains(family, Qt::CaseInsensitive);
}

QString FontFamilies::familyFor(std::string_view face) {
  if (const auto it = resolved_.find(face); it != resolved_.end()) {
    return it->second;
  }
  QString family = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
  if (!installed(family)) {
    family.clear();
    for (const char* fallback : fallbackFamilies) {
      if (installed(QString::fromLatin1(fallback))) {
        family = QString::fromLatin1(fallback);
        break;
      }
    }
    if (family.isEmpty()) {
      family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
  }
  resolved_.emplace(std::string(face), family);
  return family;
}

QFont FontFamilies::fontFor(const form::Font& font) {
  QFont f(familyFor(font.face));
  f.setPixelSize(font.pixelHeight);
  f.setBold(font.bold);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

QString familyFor(std::string_view face) {
  return FontFamilies().familyFor(face);
}

} // namespace zh958r::qt
