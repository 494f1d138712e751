// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// On a high-density screen (a device pixel ratio of 2) the windows keep their layout and the
// counting pictures are drawn from their large images, not blown up from 32 pixels.
#include "drills/osszeadform.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace vx;
using namespace vx::test;

namespace {

const char *const kPictures[] = {"Alma",  "Banan",      "Hamburger", "Jeep", "Kocsi",
                                 "Medve", "Paradicsom", "Szolo",     "Vonat"};

// Sum of the colour differences of two images of the same size.
qint64 distance(const QImage &a, const QImage &b) {
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum;
}

// What a box would show over its ground with the picture drawn from `image`, device pixels.
QImage drawn(const QImage &ground, const QImage &image) {
    QImage out = ground.copy();
    out.setDevicePixelRatio(1);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 64, 64), image);
    return out;
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void ratioIsTwo();
    void windowsKeepTheirSize();
    void picturesUseTheirLargeImages_data();
    void picturesUseTheirLargeImages();
};

void TestHiDpi::ratioIsTwo() {
    QWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.devicePixelRatioF(), 2.0);
}

void TestHiDpi::windowsKeepTheirSize() {
    TestApp app;
    for (QWidget *w : app.windows->all()) {
        const QSize size = w->size();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->size(), size);
        const QPixmap shot = w->grab();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        QCOMPARE(shot.size(), size * 2);
        w->hide();
    }
}

void TestHiDpi::picturesUseTheirLargeImages_data() {
    QTest::addColumn<QString>("picture");
    for (const char *name : kPictures)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHiDpi::picturesUseTheirLargeImages() {
    QFETCH(QString, picture);
    TestApp app;
    app.random.fallback = 4; // a ten-range sum of 5 split as 4 + 1
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    QVERIFY(waitActive(form1));
    QTest::mouseClick(form1->findChild<QWidget *>(QStringLiteral("OsszeBtn")), Qt::LeftButton);
    auto *drill = static_cast<RangeDrill *>(app.windows->OsszeadForm);
    QVERIFY(waitActive(drill));
    drill->KepValtasClick(picture);
    PictureBox *box = drill->pictures().boxes().front();
    QVERIFY(box->isVisible());

    // The icon gives a 64-pixel image for 32 points at ratio 2.
    const QIcon icon = box->icon();
    const QPixmap large = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(large.size(), QSize(64, 64));
    const QImage big = icon.pixmap(QSize(64, 64), 1.0).toImage();
    const QImage small = icon.pixmap(QSize(32, 32), 1.0).toImage();
    QCOMPARE(small.size(), QSize(32, 32));

    // The box on screen: closer to the 64-pixel image than to the 32-pixel one enlarged.
    const QImage shot = drill->grab(box->geometry()).toImage();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(66, 66));
    box->hide();
    const QImage ground = drill->grab(box->geometry()).toImage();
    box->show();
    const qint64 fromBig = distance(shot, drawn(ground, big));
    const qint64 fromSmall = distance(shot, drawn(ground, small));
    QVERIFY2(fromBig * 10 < fromSmall,
             qPrintable(QStringLiteral("%1 against %2").arg(fromBig).arg(fromSmall)));
}

int main(int argc, char **argv) {
    // A high-density screen: every window, the offscreen ones too, at twice the pixels.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
