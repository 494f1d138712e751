// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings files that no save of ours ever wrote: huge, binary, full of NUL bytes, millions of
// lines, one enormous line, invalid UTF-8, numbers far outside 32 bits, a folder in the file's
// place, a writer that fails. The program starts, every drill opens with the defaults for what
// cannot be read, nothing crashes, and a save touches only the program's own keys.
#include "core/inifile.h"
#include "drills/drillcore.h"
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"
#include "ui/skins.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <random>

using namespace vx;
using namespace vx::test;

namespace {

// A file found at start-up has usually lain there a while; one written a moment ago is read
// afresh every time, in case it is still being changed.
void ageFile(const QString &path) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                      QFileDevice::FileModificationTime);
}

constexpr qsizetype kMiB = 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr qsizetype kHuge = 16 * kMiB; // the sanitizer run is several times slower
#else
constexpr qsizetype kHuge = 50 * kMiB;
#endif

// The sections and keys the program writes, letter case aside.
struct OwnKeys {
    QSet<QByteArray> sections;
    QSet<QByteArray> keys; // "section/key", lower case
    bool hasSection(QByteArrayView s) const { return sections.contains(s.toByteArray().toLower()); }
    bool has(QByteArrayView s, QByteArrayView k) const {
        return keys.contains(s.toByteArray().toLower() + '/' + k.toByteArray().toLower());
    }
    void add(const QByteArray &section, const QByteArray &key) {
        sections.insert(section.toLower());
        keys.insert(section.toLower() + '/' + key.toLower());
    }
};

struct ArithmeticSections {
    ArithmeticDrill *drill;
    const char *button, *time, *choice;
};

QList<ArithmeticSections> arithmetic(const AppWindows &w) {
    return {{w.OsszeadForm, "OsszeBtn", "OsszeTimer", "OsszeRadioButtonok"},
            {w.KivonForm, "KivonBtn", "KivonTimer", "KivonRadioButtonok"},
            {w.SzorzasForm, "SzorozBtn", "SzorozTimer", "SzorozRadioButtonok"},
            {w.OsztasForm, "OsztBtn", "OsztTimer", "OsztRadioButtonok"}};
}

struct ConversionButton {
    ConversionDrill *drill;
    const char *button;
};

QList<ConversionButton> conversion(const AppWindows &w) {
    return {{w.TeruletForm, "TeruletBtn"},
            {w.HosszuForm, "Hosszusag"},
            {w.TerfogatForm, "TerfogatBtn"},
            {w.TomegForm, "TomegBtn"}};
}

QList<QRadioButton *> choices(const ArithmeticDrill *d) {
    return d->findChild<QGroupBox *>(QStringLiteral("RGSzorzo"))->findChildren<QRadioButton *>();
}

OwnKeys ownKeys(const AppWindows &w) {
    OwnKeys own;
    own.add("Skin", "SkinName");
    for (const ArithmeticSections &a : arithmetic(w)) {
        own.add(a.time, "IdoScroll");
        for (QRadioButton *rb : choices(a.drill))
            own.add(a.choice, rb->objectName().toLatin1());
    }
    for (const ConversionButton &c : conversion(w)) {
        const Quantity &q = c.drill->quantity();
        own.add(q.timeSection, "IdoScroll");
        for (const UnitRow &row : q.rows) {
            own.add(q.spinSection, row.spin);
            own.add(q.toggleSection, row.toggle);
            own.add(q.sourceSection, row.source);
        }
    }
    return own;
}

// A file's lines with their ends, split as the settings file's reader splits them.
struct Line {
    QByteArrayView body, end;
};

std::vector<Line> splitLines(const QByteArray &text) {
    std::vector<Line> lines;
    const char *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype i = start;
        while (i < n && p[i] != '\n' && p[i] != '\r')
            ++i;
        qsizetype endLen = 0;
        if (i < n)
            endLen = (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
        lines.push_back({QByteArrayView(p + start, i - start), QByteArrayView(p + i, endLen)});
        start = i + endLen;
    }
    return lines;
}

// The name of a section header, as the reader takes it: up to the first "]"; empty for any other
// line.
QByteArray headerName(QByteArrayView body) {
    const QByteArray t = body.toByteArray().trimmed();
    if (!t.startsWith('['))
        return {};
    const qsizetype close = t.indexOf(']');
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

QByteArray keyName(QByteArrayView body) {
    const qsizetype eq = body.indexOf('=');
    if (eq <= 0 || body.trimmed().startsWith(';') || body.trimmed().startsWith('['))
        return {};
    return body.first(eq).toByteArray().trimmed();
}

// Every line of the old file is still there, in its order, with its line end (a last line may
// have gained one); a line that changed is one of the program's keys, keeping its spelling up
// to the value; every added line is a header or a key of the program's own.
QString onlyOwnKeysChanged(const QByteArray &before, const QByteArray &after, const OwnKeys &own) {
    const std::vector<Line> a = splitLines(before), b = splitLines(after);
    QByteArray section; // of the line in the new file
    auto ownLine = [&](QByteArrayView body) {
        const QByteArray header = headerName(body);
        if (!header.isEmpty())
            return own.hasSection(header);
        const QByteArray key = keyName(body);
        return !key.isEmpty() && own.has(section, key);
    };
    size_t i = 0;
    for (size_t j = 0; j < b.size(); ++j) {
        const QByteArray header = headerName(b[j].body);
        if (!header.isEmpty())
            section = header;
        const bool lastOld = i + 1 == a.size();
        const bool sameEnd =
            i < a.size() && (a[i].end == b[j].end || (lastOld && a[i].end.isEmpty()));
        if (i < a.size() && a[i].body == b[j].body && sameEnd) {
            ++i;
            continue;
        }
        if (!ownLine(b[j].body))
            return QStringLiteral("line %1 of the new file is not the program's: \"%2\"")
                .arg(j + 1)
                .arg(QString::fromLatin1(
                    b[j].body.first(std::min<qsizetype>(60, b[j].body.size()))));
        // A changed value keeps the key and what stands before the value.
        const QByteArray key = keyName(b[j].body);
        if (i < a.size() && !key.isEmpty() && keyName(a[i].body) == key && sameEnd) {
            const qsizetype eq = a[i].body.indexOf('=');
            if (a[i].body.first(eq + 1) != b[j].body.first(eq + 1))
                return QStringLiteral("line %1 lost its key's spelling").arg(j + 1);
            ++i;
        }
    }
    if (i != a.size())
        return QStringLiteral("line %1 of the old file is gone: \"%2\"")
            .arg(i + 1)
            .arg(QString::fromLatin1(a[i].body.first(std::min<qsizetype>(60, a[i].body.size()))));
    return {};
}

QByteArray repeated(const QByteArray &piece, qsizetype size) {
    QByteArray out;
    out.reserve(size + piece.size());
    while (out.size() < size)
        out += piece;
    return out;
}

QByteArray randomBytes(qsizetype size, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(gen());
    return out;
}

// Our own sections, each with a value no reader can take.
QByteArray ownSectionsWith(const QByteArray &value) {
    QByteArray out;
    for (const char *s : {"OsszeTimer", "KivonTimer", "SzorozTimer", "OsztTimer", "TeruletTimer",
                          "HosszuTimer", "TerfogatTimer", "TomegTimer"})
        out += QByteArray("[") + s + "]\nIdoScroll=" + value + "\n";
    for (const char *s :
         {"OsszeRadioButtonok", "KivonRadioButtonok", "SzorozRadioButtonok", "OsztRadioButtonok"})
        out += QByteArray("[") + s + "]\nRB2=" + value + "\nRB3=" + value + "\n";
    for (const char *s : {"TeruletSpinek", "HosszuSpinek", "TerfogatSpinek", "TomegSpinek"})
        out += QByteArray("[") + s + "]\nSpinKm=" + value + "\nSpinNmm=" + value + "\n";
    for (const char *s : {"TeruletCheckBoxok", "TomegCheckBoxok"})
        out += QByteArray("[") + s + "]\nCNkm=" + value + "\n";
    for (const char *s : {"TeruletRadioButtonok", "TomegRadioButtonok"})
        out += QByteArray("[") + s + "]\nRBNkm=" + value + "\n";
    out += "[Skin]\nSkinName=" + value + "\n";
    return out;
}

// Clicks a menu button and returns the window it opened, active.
QWidget *openThrough(QWidget *menu, const char *button, QWidget *opened) {
    if (!waitActive(menu))
        return nullptr;
    QTest::mouseClick(menu->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    return opened->isVisible() && waitActive(opened) ? opened : nullptr;
}

// Every drill as a fresh program holds it: the time limit 30 and the first choice in the
// arithmetic windows; each row's own maximum, every switch on and no source in the conversion
// windows.
QString defaultsFailure(QWidget *w) {
    if (w->findChild<QScrollBar *>(QStringLiteral("IdoScroll"))->value() != 30)
        return QStringLiteral("%1: time limit %2")
            .arg(w->objectName())
            .arg(w->findChild<QScrollBar *>(QStringLiteral("IdoScroll"))->value());
    if (auto *d = qobject_cast<ArithmeticDrill *>(w)) {
        const auto options = choices(d);
        for (qsizetype i = 0; i < options.size(); ++i)
            if (options[i]->isChecked() != (i == 0))
                return QStringLiteral("%1: %2 marked %3")
                    .arg(w->objectName(), options[i]->objectName())
                    .arg(options[i]->isChecked());
        return {};
    }
    auto *c = static_cast<ConversionDrill *>(w);
    for (const UnitRow &row : c->quantity().rows) {
        const int max = c->findChild<QSpinBox *>(QString::fromLatin1(row.spin))->value();
        if (max != row.spinStart)
            return QStringLiteral("%1: %2 is %3").arg(w->objectName(), row.spin).arg(max);
        if (!c->findChild<QCheckBox *>(QString::fromLatin1(row.toggle))->isChecked())
            return QStringLiteral("%1: %2 off").arg(w->objectName(), row.toggle);
    }
    if (c->sourceRow() >= 0)
        return QStringLiteral("%1: a source is marked").arg(w->objectName());
    return {};
}

} // namespace

class TestHostileSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithDefaults_data();
    void startsWithDefaults();
    void unwritableFile_data();
    void unwritableFile();

private:
    double normalStartMs_ = 0;
};

// The start-up of the program with a settings file it wrote itself: the yardstick for the rest.
void TestHostileSettings::initTestCase() {
    QByteArray normal;
    {
        TestApp writer;
        writer.windows->Form1->show();
        writer.question.answer = ExitQuestion::Answer::Yes;
        writer.windows->Form1->close();
        normal = writer.iniText();
    }
    QList<qint64> runs;
    for (int i = 0; i < 5; ++i) {
        TestApp app(normal, false);
        ageFile(app.iniPath());
        QElapsedTimer clock;
        clock.start();
        app.build();
        runs << clock.nsecsElapsed();
    }
    std::sort(runs.begin(), runs.end());
    normalStartMs_ = runs[runs.size() / 2] / 1e6;
    qInfo("start-up with an ordinary settings file: %.1f ms (median of 5)", normalStartMs_);
}

void TestHostileSettings::startsWithDefaults_data() {
    const QString kDefault = QStringLiteral("Aluminium (internal)");
    const QString kFirst = QStringLiteral("Smoky (internal)");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("folder");
    // With no skin named the default; with a name that is none of the six, the first of them.
    QTest::addColumn<QString>("skin");
    QTest::newRow("huge, of foreign sections")
        << repeated("[Foreign]\nSomeKey=some value that is not ours\n;a comment\n\n", kHuge)
        << false << kDefault;
    QTest::newRow("a skin named after a huge foreign section")
        << repeated("[Foreign]\nSomeKey=some value that is not ours\n", 8 * kMiB) +
               "[Skin]\nSkinName=WEB (internal)\n"
        << false << QStringLiteral("WEB (internal)");
    QTest::newRow("16 MB under our own section")
        << "[OsszeTimer]\n" + repeated("Other=1\n", 16 * kMiB) << false << kDefault;
    QTest::newRow("binary") << randomBytes(4 * kMiB, 7) << false << kDefault;
    QTest::newRow("NUL bytes") << QByteArray(8 * kMiB, '\0') << false << kDefault;
    QTest::newRow("NUL bytes in our keys") << ownSectionsWith(QByteArray("1\0\0"
                                                                         "2",
                                                                         4))
                                           << false << kFirst;
    QTest::newRow("millions of lines") << repeated("\n", 4'000'000) << false << kDefault;
    QTest::newRow("millions of CR lines") << repeated("x\r", 4'000'000) << false << kDefault;
    QTest::newRow("one enormous line")
        << repeated("[Skin]SkinName=", 16 * kMiB) << false << kDefault;
    QTest::newRow("an enormous value")
        << "[OsszeTimer]\nIdoScroll=" + repeated("9", 20 * kMiB) + "\n"
        << false << kDefault;
    QTest::newRow("invalid UTF-8")
        << ownSectionsWith("\xC3\x28\xFF\xFE\xC0\xAF") << false << kFirst;
    QTest::newRow("invalid UTF-8 names")
        << QByteArray("[Osszetimer\xFF]\nIdoScroll=5\n[\xC0\xAF]\nRB3=1\n") << false << kDefault;
    QTest::newRow("beyond 32 bits") << ownSectionsWith("99999999999999999999") << false << kFirst;
    QTest::newRow("just beyond 32 bits") << ownSectionsWith("2147483648") << false << kFirst;
    QTest::newRow("below 32 bits") << ownSectionsWith("-2147483649") << false << kFirst;
    QTest::newRow("hexadecimal beyond 32 bits")
        << ownSectionsWith("0x100000000") << false << kFirst;
    QTest::newRow("long hexadecimal")
        << ownSectionsWith("$FFFFFFFFFFFFFFFFFFFF") << false << kFirst;
    QTest::newRow("a folder in the file's place") << QByteArray() << true << kDefault;
}

void TestHostileSettings::startsWithDefaults() {
    QFETCH(QByteArray, file);
    QFETCH(bool, folder);
    QFETCH(QString, skin);
    TestApp app(file, false);
    if (folder) {
        QVERIFY(QFile::remove(app.iniPath()) || !QFile::exists(app.iniPath()));
        QVERIFY(QDir().mkpath(app.iniPath()));
    } else {
        ageFile(app.iniPath());
    }

    QElapsedTimer clock;
    clock.start();
    app.build();
    const double startMs = clock.nsecsElapsed() / 1e6;
    qInfo("start-up: %.1f ms, %.2f times the ordinary start-up", startMs, startMs / normalStartMs_);

    const AppWindows &w = *app.windows;
    QCOMPARE(w.Form1->SkinMen()->skinName(), skin);
    w.Form1->show();
    QElapsedTimer drills;
    drills.start();
    for (const ArithmeticSections &a : arithmetic(w)) {
        QWidget *opened = openThrough(w.Form1, a.button, a.drill);
        QVERIFY2(opened, a.button);
        QVERIFY2(defaultsFailure(opened).isEmpty(), qPrintable(defaultsFailure(opened)));
        opened->close();
    }
    QVERIFY(openThrough(w.Form1, "MertekBtn", w.MertekForm));
    for (const ConversionButton &c : conversion(w)) {
        QWidget *opened = openThrough(w.MertekForm, c.button, c.drill);
        QVERIFY2(opened, c.button);
        QVERIFY2(defaultsFailure(opened).isEmpty(), qPrintable(defaultsFailure(opened)));
        opened->close();
    }
    w.MertekForm->close();
    app.question.answer = ExitQuestion::Answer::Yes;
    QVERIFY(w.Form1->close());
    qInfo("every drill opened and closed, and the program ended: %.1f ms",
          drills.nsecsElapsed() / 1e6);

    if (folder) {
        QVERIFY(QFileInfo(app.iniPath()).isDir());
        QVERIFY(!app.errors.messages.isEmpty());
        for (const QString &m : app.errors.messages)
            QCOMPARE(m, "Unable to write to " + app.iniPath());
        return;
    }
    QCOMPARE(app.errors.messages, QStringList());
    const QByteArray after = app.iniText();
    const QString changed = onlyOwnKeysChanged(file, after, ownKeys(w));
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    // What was written reads back.
    const IniText ini(after);
    QCOMPARE(ini.readInt("OsszeTimer", "IdoScroll", -1), 30);
    QCOMPARE(ini.readString("Skin", "SkinName", {}), skin.toLatin1());
    QCOMPARE(ini.readInt("TomegSpinek", "SpinNmm", -1), 5000000);
}

void TestHostileSettings::unwritableFile_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("failAt"); // the writer fails from this write on
    QTest::newRow("a folder in the file's place") << true << 0;
    QTest::newRow("a writer that fails at once") << false << 1;
    QTest::newRow("a writer that fails at the third key") << false << 3;
}

// A file that cannot be written: the box names it, the child goes on, nothing else is lost.
void TestHostileSettings::unwritableFile() {
    QFETCH(bool, folder);
    QFETCH(int, failAt);
    const QByteArray before = "; kept\n[TomegSpinek]\nSpinKm=7\n[Foreign]\nx=1\n";
    TestApp app(before, false);
    if (folder) {
        QVERIFY(QFile::remove(app.iniPath()));
        QVERIFY(QDir().mkpath(app.iniPath()));
    }
    app.build();
    int writes = 0;
    if (failAt > 0)
        app.settings->setWriter([&](const QString &path, const QByteArray &text) {
            return ++writes < failAt && SettingsFile::atomicWrite(path, text);
        });
    const AppWindows &w = *app.windows;
    const QString message = "Unable to write to " + app.iniPath();
    w.Form1->show();

    // A drill closes as always, once with the box; the program goes on and can open it again.
    for (int round = 0; round < 2; ++round) {
        app.errors.messages.clear();
        QWidget *drill = openThrough(w.Form1, "SzorozBtn", w.SzorzasForm);
        QVERIFY(drill);
        QTest::mouseClick(drill->findChild<QWidget *>(QStringLiteral("RB5")), Qt::LeftButton);
        drill->close();
        QVERIFY(!drill->isVisible());
        QVERIFY(w.Form1->isVisible());
        QCOMPARE(app.errors.messages, QStringList{message});
    }
    QVERIFY(openThrough(w.Form1, "MertekBtn", w.MertekForm));
    QWidget *mass = openThrough(w.MertekForm, "TomegBtn", w.TomegForm);
    QVERIFY(mass);
    QCOMPARE(w.TomegForm->findChild<QSpinBox *>(QStringLiteral("SpinKm"))->value(),
             folder ? 50 : 7);
    mass->close();
    QVERIFY(w.MertekForm->isVisible());
    w.MertekForm->close();

    app.errors.messages.clear();
    app.question.answer = ExitQuestion::Answer::Yes;
    QVERIFY(w.Form1->close());
    QCOMPARE(app.errors.messages, QStringList{message});

    if (folder) {
        QVERIFY(QFileInfo(app.iniPath()).isDir());
        return;
    }
    // Only the keys written before the failures changed; everything else is as it was.
    const QByteArray after = app.iniText();
    const QString changed = onlyOwnKeysChanged(before, after, ownKeys(w));
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    QVERIFY(after.startsWith("; kept\n[TomegSpinek]\nSpinKm=7\n[Foreign]\nx=1\n"));
    if (failAt == 1)
        QCOMPARE(after, before);
}

QTEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
