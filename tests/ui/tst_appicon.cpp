// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon is compiled in at every size the window icon and the menu entry use, each
// file drawn at its own size (a wrong size would be scaled, and blurred, wherever it is shown).
#include <QImage>
#include <QTest>

class AppIconTest : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsCompiledIn_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128})
            QTest::addRow("%d", size) << size;
    }
    void everySizeIsCompiledIn() {
        QFETCH(int, size);
        const QImage image(QStringLiteral(":/icons/vendrix-%1.png").arg(size));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
    }
};

QTEST_MAIN(AppIconTest)
#include "tst_appicon.moc"
