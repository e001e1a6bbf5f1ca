// The fonts of the form tables on this machine.
#pragma once

#include "Form.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <future>
#include <map>
#include <string>

namespace zh958r::qt {

// Resolves the faces of one window's controls: the installed families are listed once, and
// each face is looked up once, however many controls use it.
class FontFamilies {
public:
  // Lists the installed families on the first look-up.
  FontFamilies() = default;
  // Starts listing them now, on a thread of its own. The first listing loads the system's font
  // configuration, ten milliseconds or so at start-up, which the window spends meanwhile on
  // work that needs no font; the first look-up waits for the list. Without a thread to spare,
  // the first look-up lists them itself.
  static FontFamilies listedMeanwhile();

  // The family that stands in for `face`: the face itself where it is installed, else a
  // sans-serif with Cyrillic letters (Liberation Sans, metrically like Arial, then DejaVu Sans).
  QString familyFor(std::string_view face);

  // The font of a control: its family as above, at its pixel height (not a point size), so
  // that the layout is the same at every font DPI.
  QFont fontFor(const form::Font& font);

private:
  bool installed(const QString& family);

  QStringList installed_;
  std::future<QStringList> listing_; // from listedMeanwhile, until the first look-up
  bool listed_ = false;
  std::map<std::string, QString, std::less<>> resolved_;
};

// FontFamilies().familyFor(face), for a single look-up.
QString familyFor(std::string_view face);

} // namespace zh958r::qt
