// The text interface of a control whose text a screen reader reads and nobody edits: one run of
// plain text, with the caret at its start, where a screen reader begins to read.
#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

namespace zh958r::qt {

class ReadOnlyText : public QAccessibleTextInterface {
public:
  // What the control shows now.
  virtual QString shownText() const = 0;

  QString text(int start, int end) const override { return shownText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(shownText().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
};

} // namespace zh958r::qt
