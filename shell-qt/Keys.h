// The keys of the keypad: push buttons with a text, and picture keys that show only their
// 26 × 26 picture. Both are drawn here so that they look the same under every Qt style.
#pragma once

#include "Calculator.h"
#include "Form.h"

#include <QAbstractButton>
#include <QImage>

namespace zh958r::qt {

class Key : public QAbstractButton {
  Q_OBJECT

public:
  // `control` is a Button or BitBtn of the form table; it must outlive the key.
  Key(const form::Control& control, QImage picture, QWidget* parent);

  const form::Control& control() const { return control_; }
  const QImage& picture() const { return picture_; }
  // The calculator whose state the key's screen-reader states follow (F and П pending); none
  // until the window sets it.
  void followCalculator(const State& state) { calculatorState_ = &state; }
  const State* calculatorState() const { return calculatorState_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void paintTextKey(class QPainter& painter);
  void paintPictureKey(QPainter& painter);

  const form::Control& control_;
  QImage picture_;
  const State* calculatorState_ = nullptr;
};

} // namespace zh958r::qt
