// At a scale factor above 1 (the test runs at 2 and at 1.5) the window grows as a whole and the
// pixel art stays sharp: every screen pixel of a picture key has a colour of its picture.
#include "Harness.h"
#include "Images.h"

#include <QSet>

using namespace zh958r::qt;
using namespace zh958r::qt::test;

namespace {

QSet<QRgb> coloursOf(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      colours.insert(image.pixel(x, y));
    }
  }
  return colours;
}

} // namespace

class ScalingTest : public QObject {
  Q_OBJECT

private slots:
  void windowScalesAsAWhole() {
    auto w = shownWindow();
    const qreal ratio = w->devicePixelRatioF();
    QVERIFY2(ratio > 1.0, "run with QT_SCALE_FACTOR above 1");
    // Logical geometry is unchanged; the screen image grows by the ratio.
    QCOMPARE(w->centralWidget()->size(), QSize(310, 364));
    QCOMPARE(w->control("Panel6")->geometry(), QRect(12, 340, 128, 18));
    const QImage client = w->centralWidget()->grab().toImage();
    QCOMPARE(client.size(), QSize(qRound(310 * ratio), qRound(364 * ratio)));
  }

  void pictureKeysStaySharp_data() {
    QTest::addColumn<QString>("key");
    for (const char* k : {"BitBtn1", "BitBtn2", "BitBtn6", "BitBtn12"}) {
      QTest::newRow(k) << QString::fromLatin1(k);
    }
  }

  void pictureKeysStaySharp() {
    QFETCH(QString, key);
    auto w = shownWindow();
    const QByteArray name = key.toLatin1();
    auto* k = qobject_cast<Key*>(w->control(name.constData()));
    QVERIFY(k != nullptr);
    const QImage onScreen = k->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(),
             QSize(qRound(26 * k->devicePixelRatioF()), qRound(26 * k->devicePixelRatioF())));
    QSet<QRgb> allowed = coloursOf(k->picture().convertToFormat(QImage::Format_RGB32));
    allowed.insert(k->palette().color(QPalette::Button).rgb()); // through the clear pixels
    const QSet<QRgb> seen = coloursOf(onScreen);
    for (QRgb c : seen) {
      QVERIFY2(allowed.contains(c),
               qPrintable(
                   QStringLiteral("blended colour %1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }
  }

  // The icon's larger sizes repeat its pixels: blocks of one colour, 2 × 2 at twice the size,
  // 3 × 3 at three times and 4 × 4 at four times.
  void iconIsEnlargedByWholePixels_data() {
    QTest::addColumn<int>("factor");
    for (int factor : {2, 3, 4}) {
      QTest::newRow(qPrintable(QString::number(factor))) << factor;
    }
  }

  void iconIsEnlargedByWholePixels() {
    QFETCH(int, factor);
    const QIcon icon = programIcon();
    const QImage small = icon.pixmap(QSize(32, 32), 1.0).toImage();
    const QImage large = icon.pixmap(QSize(32, 32) * factor, 1.0).toImage();
    QCOMPARE(small.size(), QSize(32, 32));
    QCOMPARE(large.size(), QSize(32, 32) * factor);
    for (int y = 0; y < large.height(); ++y) {
      for (int x = 0; x < large.width(); ++x) {
        QCOMPARE(large.pixel(x, y), small.pixel(x / factor, y / factor));
      }
    }
  }
};

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
