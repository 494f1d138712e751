// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's layers, read off the sources' #include lines, from the bottom: the core library
// (src/core, with every header it reaches, knows nothing but Qt Core), the system's services
// (src/platform), the settings file, what is said to readers and listeners (src/access), the
// windows (src/ui), the drills, the measures, and the start (src/app). Each room uses only the
// rooms below it, and each system's side of the services only through their interfaces.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kSourceDir = QStringLiteral(VX_SOURCE_DIR);

struct Include {
    QString file; // relative to the source folder
    int line;
    QString name;
    bool quoted; // "…" rather than <…>
};

QList<Include> includesOf(const QString &relative) {
    QList<Include> found;
    QFile f(QDir(kSourceDir).filePath(relative));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    static const QRegularExpression directive(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    int line = 0;
    while (!f.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(f.readLine());
        const auto m = directive.match(text);
        if (m.hasMatch())
            found.append({relative, line, m.captured(2).trimmed(), m.captured(1) == u"\""});
    }
    return found;
}

// Every C++ file under a folder of src, relative to the source folder.
QStringList filesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(QDir(kSourceDir).filePath(folder),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(kSourceDir).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A project include as a file relative to the source folder, or empty for one outside it.
QString resolve(const Include &inc) {
    const QDir source(kSourceDir);
    for (const QString &candidate :
         {QStringLiteral("src/") + inc.name, QFileInfo(inc.file).path() + u'/' + inc.name}) {
        if (QFileInfo(source.filePath(candidate)).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString where(const Include &inc) {
    return QStringLiteral("%1:%2: %3").arg(inc.file).arg(inc.line).arg(inc.name);
}

// A Qt header of the given include, by the module it comes from: "QtCore", "QtWidgets" …; empty
// for a header that is not Qt's.
QString qtModuleOf(const QString &name) {
    const QString headers = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    if (name.startsWith(u"Qt") && name.contains(u'/'))
        return name.section(u'/', 0, 0);
    if (!name.startsWith(u'Q') && !name.startsWith(u"q"))
        return {};
    const QDir dir(headers);
    const QStringList modules = dir.entryList({QStringLiteral("Qt*")}, QDir::Dirs);
    // QtCore first: a header found there is Qt Core's.
    if (QFileInfo(dir.filePath(QStringLiteral("QtCore/") + name)).isFile())
        return QStringLiteral("QtCore");
    for (const QString &module : modules)
        if (QFileInfo(dir.filePath(module + u'/' + name)).isFile())
            return module;
    return {};
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void folderIncludesNothingAbove_data();
    void folderIncludesNothingAbove();
    void coreUsesQtCoreAlone();
    void systemSidesBehindTheirInterfaces();
};

void TestLayers::folderIncludesNothingAbove_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("forbidden");
    const QStringList rooms{"core/", "platform/", "settings/", "access/",
                            "ui/",   "drills/",   "measures/", "app/"};
    for (qsizetype i = 0; i + 1 < rooms.size(); ++i)
        QTest::newRow(qPrintable(rooms[i])) << "src/" + rooms[i].chopped(1) << rooms.mid(i + 1);
    // What is said to readers needs no settings; it stands beside them, not above.
    QTest::newRow("access/, settings") << "src/access" << QStringList{"settings/"};
}

void TestLayers::folderIncludesNothingAbove() {
    QFETCH(QString, folder);
    QFETCH(QStringList, forbidden);
    const QStringList files = filesUnder(folder);
    QVERIFY2(!files.isEmpty(), qPrintable(folder + QStringLiteral(" has no sources")));
    QStringList broken;
    for (const QString &file : files)
        for (const Include &inc : includesOf(file)) {
            if (!inc.quoted)
                continue;
            const QString target = resolve(inc);
            for (const QString &prefix : forbidden)
                if (target.startsWith(QStringLiteral("src/") + prefix))
                    broken << where(inc);
        }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

// Followed through every project header a core source includes, however deep.
void TestLayers::coreUsesQtCoreAlone() {
    const QStringList core = QStringLiteral(VX_CORE_SOURCES).split(u',', Qt::SkipEmptyParts);
    QVERIFY(core.size() >= 4);
    // The folder is the library: a source in it that the library leaves out, or one the library
    // takes from elsewhere, would hide from this check.
    QStringList folder = filesUnder(QStringLiteral("src/core")).filter(QStringLiteral(".cpp"));
    QStringList listed = core;
    listed.sort();
    QCOMPARE(listed, folder);
    QStringList pending = core;
    QSet<QString> seen;
    QStringList broken;
    int qtIncludes = 0;
    while (!pending.isEmpty()) {
        const QString file = pending.takeFirst();
        if (seen.contains(file))
            continue;
        seen.insert(file);
        QVERIFY2(QFileInfo(QDir(kSourceDir).filePath(file)).isFile(), qPrintable(file));
        for (const Include &inc : includesOf(file)) {
            if (inc.quoted) {
                const QString target = resolve(inc);
                if (!target.isEmpty())
                    pending << target;
                continue;
            }
            const QString module = qtModuleOf(inc.name);
            if (module.isEmpty())
                continue;
            ++qtIncludes;
            if (module != u"QtCore")
                broken << where(inc) + QStringLiteral(" (") + module + u')';
        }
    }
    QVERIFY2(qtIncludes > 0, "no Qt header found: is the Qt header folder right?");
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

// A system's side (src/platform/posix, x11, windows) is reached only through the interfaces in
// src/platform: nothing else includes its headers, and no side includes another's.
void TestLayers::systemSidesBehindTheirInterfaces() {
    const QStringList sides{"src/platform/posix/", "src/platform/x11/", "src/platform/windows/"};
    QStringList broken;
    int sideIncludes = 0;
    for (const QString &file : filesUnder(QStringLiteral("src"))) {
        for (const Include &inc : includesOf(file)) {
            const QString target = inc.quoted ? resolve(inc) : QString();
            for (const QString &side : sides) {
                if (!target.startsWith(side))
                    continue;
                if (file.startsWith(side))
                    ++sideIncludes;
                else
                    broken << where(inc);
            }
        }
    }
    QVERIFY2(sideIncludes > 0, "no side includes a header of its own: are the folders right?");
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

QTEST_APPLESS_MAIN(TestLayers)
#include "tst_layers.moc"
