// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Nothing of the conversion windows is clipped, in any skin: captions, exponents, counts, buttons,
// source choices, the longest number a field or a maximum can hold.
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"
#include "ui/skins.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace vx;
using namespace vx::test;

namespace {

// True when the whole text shows in the edit without scrolling: with the cursor after the last
// character, the first one still starts where an empty edit's cursor stands.
bool showsWhole(QLineEdit *edit, const QString &text) {
    const QString kept = edit->text();
    // How a text shows, whatever the box lets be typed.
    const int keptLength = edit->maxLength();
    edit->setMaxLength(32767);
    edit->setText(QString());
    edit->grab();
    const int emptyX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    edit->setText(text);
    edit->end(false);
    edit->grab(); // the edit scrolls while painting
    const int endX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    const int startX = endX - edit->fontMetrics().horizontalAdvance(text);
    edit->setText(kept);
    edit->setMaxLength(keptLength);
    return startX >= emptyX - 1 && endX < edit->width();
}

bool fits(QWidget *w) {
    return w->sizeHint().width() <= w->width();
}

QList<ConversionDrill *> drills(TestApp &app) {
    const AppWindows &w = *app.windows;
    return {w.TeruletForm, w.HosszuForm, w.TerfogatForm, w.TomegForm};
}

} // namespace

class TestConversionLook : public QObject {
    Q_OBJECT
private slots:
    void nothingClipped_data();
    void nothingClipped();
};

void TestConversionLook::nothingClipped_data() {
    QTest::addColumn<QString>("skin");
    for (const QString &skin : SkinManager::builtInNames())
        QTest::newRow(qPrintable(skin)) << skin;
}

void TestConversionLook::nothingClipped() {
    QFETCH(QString, skin);
    TestApp app;
    app.windows->Form1->SkinMen()->setSkinName(skin);
    for (ConversionDrill *w : drills(app)) {
        w->showModal();
        QVERIFY(waitActive(w));
        const QString where = w->objectName() + u' ';

        const QRect client = w->rect();
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(client.contains(c->geometry()), qPrintable(where + c->objectName()));

        const auto rows = w->quantity().rows;
        int previousTop = -1000;
        for (const UnitRow &r : rows) {
            auto *field = w->findChild<QLineEdit *>(QString::fromLatin1(r.field));
            auto *spin = w->findChild<QSpinBox *>(QString::fromLatin1(r.spin));
            auto *source = w->findChild<QRadioButton *>(QString::fromLatin1(r.source));
            QVERIFY(field && spin && source);
            // Rows evenly spaced, each row's controls on one line.
            if (previousTop > -1000)
                QCOMPARE(field->y() - previousTop, w->quantity().rowSpacing);
            previousTop = field->y();
            QCOMPARE(spin->geometry().center().y(), field->geometry().center().y());

            // The captions beside the field: the symbol, then its raised exponent, before the spin.
            QLabel *caption = nullptr, *exponent = nullptr;
            for (QLabel *l : w->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                if (l->text() == QString::fromUtf8(r.caption) && l->y() == field->y())
                    caption = l;
                else if (*r.exponent && l->text() == QString::fromLatin1(r.exponent) &&
                         l->geometry().intersects(
                             QRect(field->x(), field->y() - 12, spin->x() - field->x(), 24)))
                    exponent = l;
            }
            QVERIFY2(caption, qPrintable(where + r.caption));
            QVERIFY(fits(caption));
            QVERIFY(caption->x() > field->geometry().right());
            QVERIFY(caption->geometry().right() < spin->x());
            QCOMPARE(bool(exponent), bool(*r.exponent));
            if (exponent) {
                QVERIFY(fits(exponent));
                QVERIFY(exponent->x() >=
                        caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()));
                QVERIFY(exponent->geometry().right() < spin->x());
                QVERIFY(exponent->geometry().center().y() < caption->geometry().center().y() - 4);
            }

            // The largest maximum shows whole.
            auto *spinEdit = spin->findChild<QLineEdit *>();
            QVERIFY(showsWhole(spinEdit, QString::number(r.spinMax)));

            QVERIFY2(fits(source), qPrintable(where + source->objectName()));
            QVERIFY(source->parentWidget()->rect().contains(source->geometry()));
        }

        // The longest answers: the largest whole number and the longest fraction of a quantity.
        const QString longest[] = {QStringLiteral("100000000000000"),
                                   QStringLiteral("0.000004999999")};
        for (const QString &answer : longest) {
            auto *field =
                w->findChild<QLineEdit *>(QString::fromLatin1(rows[rows.size() - 1].field));
            if (answer.size() > field->maxLength())
                continue;
            QVERIFY2(showsWhole(field, answer), qPrintable(where + answer));
            // The probe itself tells a scrolled text.
            QVERIFY(!showsWhole(field, answer + answer));
        }
        // Every field shows whole as many digits as it takes, the widest text it can hold.
        for (const UnitRow &r : rows) {
            auto *field = w->findChild<QLineEdit *>(QString::fromLatin1(r.field));
            QVERIFY2(showsWhole(field, QString(field->maxLength(), u'0')),
                     qPrintable(where + field->objectName()));
        }

        for (const char *name : {"OsszKerdes", "JoValasz", "RosszValasz", "IdonTul", "OsszSzam",
                                 "MennyiIdoVanRaSzoveg"}) {
            auto *label = w->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY(label);
            QVERIFY2(fits(label), qPrintable(where + name));
        }
        auto *limit = w->findChild<QLabel *>(QStringLiteral("MennyiIdoVanRaSzoveg"));
        QVERIFY(limit->fontMetrics().horizontalAdvance(QStringLiteral("120 mp")) <= limit->width());
        for (QPushButton *b : w->findChildren<QPushButton *>())
            QVERIFY2(fits(b), qPrintable(where + b->objectName()));
        w->hide();
    }
}

QTEST_MAIN(TestConversionLook)
#include "tst_conversionlook.moc"
