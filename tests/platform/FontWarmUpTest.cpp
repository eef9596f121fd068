// The fonts' warm-up on a thread of its own at start: texts drawn while it runs look as texts
// drawn after it.

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "platform/UiFonts.h"

namespace vizo {

namespace {

// The UI fonts' texts as the main window's labels draw them.
QImage Texts(int languageIndex) {
  const CUiFonts fonts(languageIndex);
  QImage image(400, 140, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setPen(Qt::white);
  for (int i = 0; i < 5; ++i) {
    painter.setFont(fonts.Get(static_cast<FontRole>(i)));
    painter.drawText(4, 24 + 26 * i, QStringLiteral("NORMAL EVENT 0:12:34 km/h \u00ED\u00D6"));
  }
  return image;
}

}  // namespace

class FontWarmUpTest : public QObject {
  Q_OBJECT

 private slots:
  void TextsDrawnMeanwhileAreTheSame() {
    QImage meanwhile;
    {
      const CFontWarmUp warmUp(1);
      meanwhile = Texts(1);
    }
    QCOMPARE(meanwhile, Texts(1));
    QImage blank(meanwhile.size(), meanwhile.format());
    blank.fill(Qt::black);
    QVERIFY(meanwhile != blank);
  }
};

}  // namespace vizo

QTEST_MAIN(vizo::FontWarmUpTest)
#include "FontWarmUpTest.moc"
