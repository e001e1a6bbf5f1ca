// The hidden keyboard field Edit1: it holds the focus whenever no prefix is pending, so it is the
// object a screen reader speaks from. Its accessible text is the X line, and every change of the
// X line is announced as a change of the field's value.
//
// A plain widget, not a line edit: the field lies outside the client area and nothing shows its
// text, all the keys it receives go to the engine, and a screen reader knows it by its own
// interface (KeyboardField.cpp). A line edit would lay its text out as it is made, loading a font
// before the window is first shown.
#pragma once

#include <QString>
#include <QWidget>

namespace zh958r::qt {

class KeyboardField : public QWidget {
  Q_OBJECT

public:
  KeyboardField(const QString& text, QWidget* parent);

  // The text the form table gives the field.
  const QString& text() const { return text_; }

  // The X line as the display shows it now; tells a screen reader when it has changed.
  void showXLine(const QString& xLine);
  const QString& xLine() const { return xLine_; }
  // How often the X line has changed: the field's accessible value (see KeyboardField.cpp).
  int announcements() const { return announcements_; }

private:
  QString text_;
  QString xLine_;
  int announcements_ = 0;
};

} // namespace zh958r::qt
