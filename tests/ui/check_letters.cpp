// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every letter is drawn at 100 % on Windows' own platform, with the font engine the program
// chooses there: the "I" of the exit question's "Igen" and the "!" that ends the help window's
// note, both at 11 pixels, where Qt's Windows font engine under Wine loses them. Started as the
// program starts Qt (tools/windows/check-letters.sh runs it under Wine at 96 DPI); the windows
// it looked at are left beside it as exit-question.png and help.png.
#include "app/qtarguments.h"
#include "platform/system.h"
#include "support/fakes.h"
#include "ui/aboutform.h"
#include "ui/mainwindow.h"
#include "ui/realservices.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

class CheckLetters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exitQuestionSaysIgen();
    void helpEndsWithExclamationMark();
};

namespace {

// Dark enough to be a letter on the default skin's light grounds (its text is near-black).
bool isInk(QRgb pixel) {
    return qGray(pixel) < 110;
}

bool anyInk(const QImage &image, const QRect &area) {
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(image.pixel(x, y)))
                return true;
    return false;
}

// The first row from the top with ink in the area, or -1.
int topInk(const QImage &image, const QRect &area) {
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(image.pixel(x, y)))
                return y;
    return -1;
}

// The window as the check saw it, to look at.
void keep(const QImage &window, const QString &file) {
    QVERIFY2(window.save(file), qPrintable(file));
}

} // namespace

void CheckLetters::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // 100 %: one pixel a pixel, as the prefix's 96 DPI gives.
    QCOMPARE(screen->logicalDotsPerInch(), 96.0);
    QCOMPARE(screen->devicePixelRatio(), 1.0);
}

// "&Igen": of its letters only the I reaches above the lower-case ones, so ink just above the top
// of "gen", where the I stands, is the I. (What goes missing leaves its underline: "_gen".)
void CheckLetters::exitQuestionSaysIgen() {
    vx::test::TestApp app;
    QImage window, button;
    QFont font;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        shown = dialog && QTest::qWaitForWindowExposed(dialog);
        if (shown) {
            for (auto *b : dialog->findChildren<QPushButton *>())
                if (b->text() == u"&Igen") {
                    // Through the window, with the ground the button is drawn on.
                    button = dialog->grab(QRect(b->mapTo(dialog, QPoint()), b->size())).toImage();
                    font = b->font();
                }
            window = dialog->grab().toImage();
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *open = qobject_cast<QDialog *>(w); open && open->isVisible())
                open->reject();
    });
    vx::QuestionBox().ask();
    QVERIFY(shown);
    QVERIFY2(!button.isNull(), "no \"&Igen\" button in the exit question");
    keep(window, QStringLiteral("exit-question.png"));

    // The label is centred in the button, the text's lines in its middle rows.
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("Igen"));
    const int left = (button.width() - width) / 2;
    const int afterI = left + fm.horizontalAdvance(QStringLiteral("I"));
    const int textTop = (button.height() - fm.height()) / 2 - 1;
    const int gen = topInk(button, QRect(afterI + 1, textTop, left + width - afterI, fm.height()));
    QVERIFY2(gen > 0, "no \"gen\" in the \"Igen\" button");
    const int above = fm.capHeight() - fm.xHeight() + 1;
    const QRect whereI(left - 1, gen - above, afterI - left + 1, above);
    QVERIFY2(anyInk(button, whereI),
             qPrintable(QStringLiteral("no ink where the I of \"Igen\" stands (x %1-%2, y %3-%4 "
                                       "of the button; see exit-question.png)")
                            .arg(whereI.left())
                            .arg(whereI.right())
                            .arg(whereI.top())
                            .arg(whereI.bottom())));
}

// "Jobb egérgombbal\nmeg lehet változtatni\na megjelenést !": each line centred, the last one's
// "!" after a blank, so ink past that blank is the "!".
void CheckLetters::helpEndsWithExclamationMark() {
    // Opened as a child opens it, from the main window.
    vx::test::TestApp app;
    QWidget *main = app.windows->Form1;
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    auto *open = main->findChild<QPushButton *>(QStringLiteral("AboutBtn"));
    QVERIFY(open);
    open->click();
    QWidget *help = app.windows->AboutForm;
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto *note = help->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(note);
    const QStringList lines = note->text().split(u'\n');
    QVERIFY2(lines.last().endsWith(u'!'), qPrintable(lines.last()));
    // Through the window: a label draws no ground of its own.
    const QImage image = help->grab(QRect(note->mapTo(help, QPoint()), note->size())).toImage();
    keep(help->grab().toImage(), QStringLiteral("help.png"));

    const QFontMetrics fm(note->font());
    const QRect box = note->contentsRect();
    const QString &last = lines.last();
    const int width = fm.horizontalAdvance(last);
    const int left = box.left() + (box.width() - width) / 2;
    const int bang = left + fm.horizontalAdvance(last.left(last.size() - 1));
    const int top = box.top() + int(lines.size() - 1) * fm.lineSpacing();
    const QRect whereBang(bang - 1, top + 1, left + width - bang + 2, fm.ascent() - 1);
    QVERIFY2(anyInk(image, whereBang),
             qPrintable(QStringLiteral("no ink where the help's last \"!\" stands (x %1-%2, "
                                       "y %3-%4 of Label1; see help.png)")
                            .arg(whereBang.left())
                            .arg(whereBang.right())
                            .arg(whereBang.top())
                            .arg(whereBang.bottom())));
}

int main(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString platform = vx::platformToAsk(QProcessEnvironment::systemEnvironment(), arguments);
    vx::QtArguments qtArguments(argc, argv, platform);
    QApplication app(qtArguments.argc(), qtArguments.argv());
    CheckLetters check;
    return QTest::qExec(&check, QCoreApplication::arguments());
}

#include "check_letters.moc"
