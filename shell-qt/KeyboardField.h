// The hidden keyboard field Edit1: it holds the focus whenever no prefix is pending, so it is the
// object a screen reader speaks from. Its accessible text is the X line, and every change of the
// X line is announced as a change of the field's value.
#pragma once

#include <QLineEdit>

namespace zh958r::qt {

class KeyboardField : public QLineEdit {
  Q_OBJECT

public:
  KeyboardField(const QString& text, QWidget* parent);

  // The X line as the display shows it now; tells a screen reader when it has changed.
  void showXLine(const QString& xLine);
  const QString& xLine() const { return xLine_; }
  // How often the X line has changed: the field's accessible value (see KeyboardField.cpp).
  int announcements() const { return announcements_; }

private:
  QString xLine_;
  int announcements_ = 0;
};

} // namespace zh958r::qt
