#include "Unit2.h"

#include "Fonts.h"
#include "Form.h"
#include "Images.h"
#include "Placement.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QStringList>

namespace zh958r::qt {

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString helpText() {
  QStringList lines;
  for (std::string_view line : form::helpLines()) {
    lines << qs(line);
  }
  return lines.join(QLatin1Char('\n'));
}

} // namespace

TForm2::TForm2(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(qs(form::form2.name));
  setWindowTitle(qs(form::form2.caption));
  // The owner's icon, usually the application's: the picture is built once per program.
  setWindowIcon(owner != nullptr ? owner->windowIcon() : programIcon());
  setFixedSize(form::form2.clientWidth, form::form2.clientHeight);
  FontFamilies fonts;
  setFont(fonts.fontFor(form::form2.font));
  // Closing the help window hides it; only the main window ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  const form::Control& m = form::memo1;
  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName(qs(m.name));
  memo1_->setAccessibleName(qs(m.accessibleName));
  memo1_->setGeometry(m.left, m.top, m.width, m.height);
  memo1_->setFont(fonts.fontFor(m.font));
  memo1_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  memo1_->setReadOnly(true);
  // Read-only, but the text can still be selected and the memo scrolled from the keyboard.
  memo1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo1_->setWordWrapMode(QTextOption::WordWrap);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette p = memo1_->palette();
  p.setColor(QPalette::Base, palette().color(QPalette::Window));
  p.setColor(QPalette::Text, QColor::fromRgb(m.colour));
  memo1_->setPalette(p);
  memo1_->setPlainText(helpText());
  memo1_->moveCursor(QTextCursor::Start);
}

void TForm2::showHelp() {
  // Minimised on its own, it comes back as it was: show() alone leaves it minimised.
  if (isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
  show();
  raise();
  activateWindow();
}

void TForm2::closeEvent(QCloseEvent* event) {
  // On X11 who gets the focus when a window goes is the window manager's choice: most give it
  // back to the window the closed one belonged to, some leave it on the desktop, and a busy
  // one may give it late. The main window asks for it itself, so that returning from the help
  // window activates it every time. Closed while another program was active, it asks for
  // nothing.
  const bool wasActive = isActiveWindow();
  QWidget::closeEvent(event);
  QWidget* owner = parentWidget();
  if (event->isAccepted() && wasActive && owner != nullptr && owner->isVisible()) {
    owner->activateWindow();
  }
}

void TForm2::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    centreOnFirstDisplay(*this);
  }
  memo1_->setFocus(Qt::ActiveWindowFocusReason);
  QWidget::showEvent(event);
}

} // namespace zh958r::qt
