// What the Qt window tells a screen reader beyond the widgets' names: each key's description
// and keyboard key, and the F captions as the labels of their keys. The keyboard field, which
// speaks the results, is KeyboardField.h.
#pragma once

#include <string_view>

class QWidget;

namespace zh958r::qt {

// Installs the accessible interfaces of the keys; once per process, before the first key.
void installKeyAccessibility();

// Gives the widget of control `name` its description from the form table, if it has one.
void describe(QWidget& widget, std::string_view name);

} // namespace zh958r::qt
