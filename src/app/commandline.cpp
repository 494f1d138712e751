// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline.h"

#include "settings/settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vx {

namespace {

struct OwnOption {
    const char *shortName; // or nullptr
    const char *longName;
    const char *help; // its line in the usage text
};

// The program's own options, one line each.
constexpr OwnOption ownOptions[] = {
    {"h", "help", "kiírja ezt a súgót"},
    {"v", "version", "kiírja a program nevét és verzióját"},
    {nullptr, "felolvasas", "felolvassa a kérdéseket és a válaszok értékelését"},
};

QStringList namesOf(const OwnOption &o) {
    QStringList names;
    if (o.shortName)
        names << QString::fromLatin1(o.shortName);
    names << QString::fromLatin1(o.longName);
    return names;
}

void print(std::FILE *to, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// The first argument naming `name` (with one dash or two), as it was typed.
QString asTyped(const QStringList &arguments, const QString &name) {
    for (const QString &argument : arguments.mid(1)) {
        const QString option = argument.section(u'=', 0, 0);
        if (option == u'-' + name || option == QStringLiteral("--") + name)
            return argument;
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Whether `option` (with its dashes) names one of the program's own options.
bool isOwn(const QString &option) {
    if (!option.startsWith(u'-'))
        return false;
    const QString name = option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const OwnOption &o : ownOptions)
        if (namesOf(o).contains(name))
            return true;
    return false;
}

} // namespace

QString usageText() {
    QStringList names;
    qsizetype width = 0;
    for (const OwnOption &o : ownOptions) {
        names << (o.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(o.shortName))
                              : QStringLiteral("    ")) +
                     QStringLiteral("--") + QLatin1String(o.longName);
        width = std::max(width, names.back().size());
    }
    QString options;
    for (qsizetype i = 0; i < names.size(); ++i)
        options += QStringLiteral("  ") + names[i].leftJustified(width) + QStringLiteral("  ") +
                   QString::fromUtf8(ownOptions[i].help) + u'\n';
    return QStringLiteral(
               "Használat: vendrix [kapcsoló]\n"
               "\n"
               "Gyakorló program kisiskolásoknak: összeadás, kivonás, szorzás, osztás és\n"
               "mértékegységek átváltása. Kapcsoló nélkül a program főablaka nyílik meg.\n"
               "\n"
               "Kapcsolók:\n") +
           options +
           QStringLiteral("\n"
                          "A Qt szokásos kapcsolói (például -platform, -style) is használhatók.\n");
}

QString settingsText(const SettingsPlace &place) {
    QString text = QStringLiteral("A program beállításai ebben a fájlban vannak: %1\n")
                       .arg(QDir::toNativeSeparators(place.own));
    if (!place.starting.isEmpty() && !QFileInfo::exists(place.own) &&
        QFileInfo::exists(place.starting))
        text += QStringLiteral("Amíg ez nem jön létre, a kezdő beállításokat innen veszi: %1\n")
                    .arg(QDir::toNativeSeparators(place.starting));
    return text;
}

CommandLine CommandLine::read(const QStringList &arguments) {
    QCommandLineParser parser;
    // Qt writes its options with one dash; so may the user write the program's.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QList<QCommandLineOption> options;
    for (const OwnOption &o : ownOptions)
        options.append(QCommandLineOption(namesOf(o)));
    parser.addOptions(options);

    CommandLine line;
    const bool parsed = parser.parse(arguments);
    for (const OwnOption &o : ownOptions)
        if (parser.isSet(QString::fromLatin1(o.longName)))
            line.given.insert(QString::fromLatin1(o.longName));
    if (!parser.unknownOptionNames().isEmpty()) {
        line.error = QStringLiteral("ismeretlen kapcsoló: %1")
                         .arg(asTyped(arguments, parser.unknownOptionNames().front()));
    } else if (!parsed) {
        // The program's own options take no value: that is all the parser can object to here.
        for (const QString &a : arguments.mid(1)) {
            const QString option = a.section(u'=', 0, 0);
            if (a.contains(u'=') && isOwn(option)) {
                line.error = QStringLiteral("ennek a kapcsolónak nincs értéke: %1").arg(option);
                break;
            }
        }
        if (line.error.isEmpty())
            line.error = QStringLiteral("hibás parancssor: %1").arg(arguments.mid(1).join(u' '));
    }
    line.ignored = parser.positionalArguments();
    return line;
}

std::optional<int> CommandLine::answer(std::FILE *out, std::FILE *err) const {
    if (!error.isEmpty()) {
        print(err, QStringLiteral("vendrix: %1\n\n").arg(error) + usageText());
        return 2;
    }
    if (isSet(QStringLiteral("help"))) {
        print(out, usageText() + u'\n' + settingsText(SettingsFile::defaultPlace()));
        return 0;
    }
    if (isSet(QStringLiteral("version"))) {
        print(out, QStringLiteral("Vendrix %1\n").arg(QStringLiteral(VENDRIX_VERSION)));
        return 0;
    }
    return std::nullopt;
}

void CommandLine::noteIgnored(std::FILE *err) const {
    for (const QString &argument : ignored)
        print(err,
              QStringLiteral("vendrix: figyelmen kívül hagyott argumentum: %1\n").arg(argument));
}

} // namespace vx
