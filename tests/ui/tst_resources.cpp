// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The generated assets as the program reads them: through the resource system compiled into the
// UI library, with the formats the sound player and the picture boxes rely on.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

const QStringList soundNames = {"BYEBYE",   "DRAGONBALL", "HELLO",   "LEAVEMEALONE",   "MISSED",
                                "OINUTTER", "PERFECT",    "REVENGE", "YOULLREGRETTHAT"};
const QStringList pictureNames = {"ALMA",  "BANAN",      "HAMBURGER", "JEEP", "KOCSI",
                                  "MEDVE", "PARADICSOM", "SZOLO",     "VONAT"};

struct Wave {
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    qint64 dataBytes = -1;
};

// Walks the RIFF chunks of a WAVE file; fields stay at their defaults when a chunk is missing.
Wave readWave(const QByteArray &file) {
    Wave wave;
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return wave;
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    qint64 at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(bytes + at + 4);
        const qint64 body = at + 8;
        if (body + size > file.size())
            break; // a chunk that runs past the end of the file
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(bytes + body);
            wave.channels = qFromLittleEndian<quint16>(bytes + body + 2);
            wave.rate = qFromLittleEndian<quint32>(bytes + body + 4);
            wave.bits = qFromLittleEndian<quint16>(bytes + body + 14);
        } else if (id == "data") {
            wave.dataBytes = size;
        }
        at = body + size + (size & 1); // chunks are padded to even lengths
    }
    return wave;
}

// A picture counts as drawn when a good part of it is opaque and it has more than a flat colour.
bool isDrawn(const QImage &image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) >= 128) {
                ++opaque;
                colours.insert(pixel | 0xff000000);
            }
        }
    }
    return opaque * 4 >= qint64(argb.width()) * argb.height() && colours.size() > 3;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT
private slots:
    void storeHoldsExactlyTheNamedAssets();
    void sound_data();
    void sound();
    void picture_data();
    void picture();
    void aboutPicture();
};

void TestResources::storeHoldsExactlyTheNamedAssets() {
    QStringList sounds, pictures;
    for (const QString &name : soundNames)
        sounds << name + ".wav";
    for (const QString &name : pictureNames)
        pictures << name + ".ico";
    QCOMPARE(sorted(QDir(":/sounds").entryList(QDir::Files)), sounds);
    QCOMPARE(sorted(QDir(":/pictures").entryList(QDir::Files)), pictures);
}

void TestResources::sound_data() {
    QTest::addColumn<QString>("path");
    for (const QString &name : soundNames)
        QTest::newRow(qPrintable(name)) << ":/sounds/" + name + ".wav";
}

void TestResources::sound() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const Wave wave = readWave(file.readAll());

    QCOMPARE(wave.format, quint16(1)); // PCM
    QCOMPARE(wave.channels, quint16(1));
    QCOMPARE(wave.rate, quint32(44100));
    QCOMPARE(wave.bits, quint16(16));
    QVERIFY(wave.dataBytes > 0);
    const double seconds = double(wave.dataBytes) / (2 * 44100);
    QVERIFY2(seconds >= 0.3 && seconds <= 1.5, qPrintable(QString::number(seconds)));
}

void TestResources::picture_data() {
    QTest::addColumn<QString>("path");
    for (const QString &name : pictureNames)
        QTest::newRow(qPrintable(name)) << ":/pictures/" + name + ".ico";
}

void TestResources::picture() {
    QFETCH(QString, path);

    // Every size in the file must be readable, the large ones being stored as PNG.
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("ico"));
    QList<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        QVERIFY2(isDrawn(image), qPrintable(QString::number(image.width())));
        sides << image.width();
    }
    QCOMPARE(sides, QList<int>({16, 24, 32, 48, 64, 128}));

    // The picture boxes load the file as an icon and draw it at 32 pixels, larger when scaled.
    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    for (int side : {32, 128}) {
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        QCOMPARE(pixmap.size(), QSize(side, side));
        QVERIFY(isDrawn(pixmap.toImage()));
    }
}

void TestResources::aboutPicture() {
    QImageReader reader(":/about.jpg");
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(164, 210));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
