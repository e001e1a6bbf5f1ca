// Labels and panels of the main window, drawn as the form tables describe them: a fill, an
// optional bevel, one line of text aligned in the box and cut off at its edges.
#pragma once

#include "Calculator.h"
#include "Form.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace zh958r::qt {

// Draws the bevel of a panel: `width` rings, light above and left when raised, dark there when
// lowered.
void drawBevel(class QPainter& painter, QRect rect, form::Bevel bevel, int width);

class Box : public QWidget {
  Q_OBJECT

public:
  // `control` is a Label or a Panel of the form table; it must outlive the box.
  Box(const form::Control& control, QWidget* parent);

  const form::Control& control() const { return control_; }
  QString text() const { return text_; }
  void setText(const QString& text);
  QColor textColour() const { return colour_; }
  void setTextColour(QColor colour);
  // The bevel shown now: a value panel is lowered while the left button is held on it.
  form::Bevel bevel() const { return bevel_; }
  // The calculator whose state the box's screen-reader states follow (the parameters' marks);
  // none until the window sets it.
  void followCalculator(const State& state) { calculatorState_ = &state; }
  const State* calculatorState() const { return calculatorState_; }

signals:
  // A left click: press and release inside the box; the second press of a double click does
  // not count.
  void clicked();
  // The right button was released over a box that carries the context menu.
  void contextMenuRequested(QPoint globalPosition);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void paintText(QPainter& painter);
  void leftPress(bool countsAsClick);
  void updateAccessibleName();

  const form::Control& control_;
  QString text_;
  QColor colour_;
  form::Bevel bevel_;
  bool leftHeld_ = false;
  bool clickOnRelease_ = false;
  const State* calculatorState_ = nullptr;
};

} // namespace zh958r::qt
