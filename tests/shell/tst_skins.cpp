// The six skins: each sheet parses, leaves the windows' own fonts alone, finds its images, and
// keeps the colours the program fixes readable on the ground it gives them.
#include "shell/childwindow.h"
#include "shell/mainwindow.h"
#include "shell/skins.h"
#include "support/fakes.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace vx;

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtWarningMsg)
        g_warnings << message;
    if (g_previous)
        g_previous(type, context, message);
}

bool hasPixel(const QImage &image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The mean lightness of the pixels that are not part of the black text.
double groundLightness(const QImage &image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightnessF() > 0.25) {
                sum += c.lightnessF();
                ++n;
            }
        }
    return n ? sum / n : 0;
}

} // namespace

class TestSkins : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(recordWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void sheet_data() {
        QTest::addColumn<QString>("skin");
        for (const QString &name : SkinManager::builtInNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void sheet() {
        QFETCH(QString, skin);
        const QString text = SkinManager::styleSheetFor(skin);
        QVERIFY(!text.trimmed().isEmpty());

        // A sheet that set a font would override the pixel fonts the windows choose.
        QString code = text;
        code.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                       QRegularExpression::DotMatchesEverythingOption));
        QVERIFY2(!code.contains(QRegularExpression(QStringLiteral("\\bfont(-[a-z]+)?\\s*:"))),
                 "a font declaration");

        const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        for (const auto &m : url.globalMatch(code))
            QVERIFY2(QFile::exists(m.captured(1)), qPrintable(m.captured(1)));

        test::TestApp app;
        g_warnings.clear();
        app.windows->Form1->SkinMen()->setSkinName(skin);
        app.windows->Form1->grab();
        for (const QString &w : std::as_const(g_warnings))
            QVERIFY2(!w.contains(QLatin1String("Could not parse")), qPrintable(w));
        QCOMPARE(app.windows->Form1->SkinMen()->skinName(), skin);
    }

    void fixedColours_data() { sheet_data(); }

    void fixedColours() {
        QFETCH(QString, skin);
        test::TestApp app;
        TForm1 *form1 = app.windows->Form1;
        form1->SkinMen()->setSkinName(skin);

        auto *kilep = form1->findChild<QPushButton *>(QStringLiteral("KilepBtn"));
        QVERIFY(kilep);
        QVERIFY2(hasPixel(kilep->grab().toImage(), qRgb(255, 0, 0)), "Kilépés is not red");

        // The addition drill holds every other fixed colour.
        ChildWindow *drill = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"OsszeadForm")
                drill = qobject_cast<ChildWindow *>(w);
        QVERIFY(drill);
        drill->showModal();
        QVERIFY(QTest::qWaitForWindowExposed(drill));
        const QImage shot = drill->grab().toImage();
        auto region = [&](const char *name) {
            QWidget *c = drill->findChild<QWidget *>(QString::fromLatin1(name));
            return c ? shot.copy(QRect(c->mapTo(drill, QPoint(0, 0)), c->size())) : QImage();
        };
        QVERIFY2(hasPixel(region("RGSzorzo"), qRgb(0, 128, 0)), "green frame caption");
        QVERIFY2(hasPixel(region("RB2"), qRgb(128, 0, 0)), "maroon option");
        QVERIFY2(hasPixel(region("sButton1"), qRgb(128, 0, 0)), "maroon back button");
        const QImage log = region("Memo");
        QVERIFY(!log.isNull());
        for (QPoint p : {QPoint(12, log.height() / 2), QPoint(log.width() / 3, log.height() - 12)})
            QCOMPARE(log.pixelColor(p), QColor(Qt::white));
        const QImage digits = region("Hanyszor");
        QVERIFY2(hasPixel(digits, qRgb(0, 0, 0)), "black digits");
        QVERIFY2(groundLightness(digits) > 0.75, "the digits' ground is not light");
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
