// The fonts of the form tables on this machine.
#pragma once

#include "Form.h"

#include <QFont>
#include <QString>

namespace zh958r::qt {

// The family that stands in for `face`: the face itself where it is installed, else a
// sans-serif with Cyrillic letters (Liberation Sans, metrically like Arial, then DejaVu Sans).
QString familyFor(std::string_view face);

// The font of a control: its family as above, at its pixel height (not a point size), so that
// the layout is the same at every font DPI.
QFont fontFor(const form::Font& font);

} // namespace zh958r::qt
