// The help window: a fixed text in one read-only memo. It is created hidden, opens without
// blocking the main window, and closing it only hides it, so it comes back where it was left
// and scrolled as it was.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace zh958r::qt {

class TForm2 : public QWidget {
  Q_OBJECT

public:
  // The help window belongs to the main window `owner`: it is minimised with it.
  explicit TForm2(QWidget* owner);

  QPlainTextEdit* memo() const { return memo1_; }

  // "Кратко...": shows the window (centred the first time), brings it to the front and makes
  // it the active window. On an open window only the last two happen.
  void showHelp();

protected:
  void showEvent(QShowEvent* event) override;
  // Closed while it was the active window, it hands the activation back to the main window.
  void closeEvent(QCloseEvent* event) override;

private:
  QPlainTextEdit* memo1_;
  bool placed_ = false;
};

} // namespace zh958r::qt
