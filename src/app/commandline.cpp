#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace vx {

namespace {

void print(std::FILE *to, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

// The options QGuiApplication and QApplication read themselves: accepted here and left in place.
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> options;
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowicon", "qwindowtitle", "session", "display", "style", "stylesheet",
          "title", "icon", "name", "visual"})
        options.append(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("x")));
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    options.append(QCommandLineOption(QStringLiteral("qmljsdebugger"), {}, QStringLiteral("x")));
    for (QCommandLineOption &o : options)
        o.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

// An option as it was typed, with its dashes: the parser names it without them.
QString asTyped(const QStringList &arguments, const QString &name) {
    for (const QString &argument : arguments.mid(1)) {
        const QString option = argument.section(u'=', 0, 0);
        if (option == u'-' + name || option == QStringLiteral("--") + name)
            return option;
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QString usageText() {
    return QStringLiteral(
        "Használat: vendrix [kapcsoló]\n"
        "\n"
        "Gyakorló program kisiskolásoknak: összeadás, kivonás, szorzás, osztás és\n"
        "mértékegységek átváltása. Kapcsoló nélkül a program főablaka nyílik meg.\n"
        "\n"
        "Kapcsolók:\n"
        "  -h, --help     kiírja ezt a súgót\n"
        "  -v, --version  kiírja a program nevét és verzióját\n"
        "  --felolvasas   felolvassa a kérdéseket és a válaszok értékelését\n"
        "\n"
        "A Qt szokásos kapcsolói (például -platform, -style) is használhatók.\n");
}

std::optional<int> handleCommandLine(const QStringList &arguments, std::FILE *out, std::FILE *err) {
    // With nothing to read the start is exactly as before.
    if (arguments.size() <= 1)
        return std::nullopt;
    QCommandLineParser parser;
    // Qt writes its own options with one dash: -platform offscreen.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption readAloud(QStringLiteral("felolvasas"));
    parser.addOption(readAloud);
    parser.addOptions(qtOptions());

    QString error;
    if (!parser.parse(arguments)) {
        // The parser words its errors in English; the option it names is between quotes.
        const QString text = parser.errorText();
        const QString named = text.section(u'\'', 1, 1);
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            error =
                QStringLiteral("ismeretlen kapcsoló: %1").arg(asTyped(arguments, unknown.front()));
        else if (text.startsWith(QLatin1String("Missing value")))
            error = QStringLiteral("hiányzik a kapcsoló értéke: %1").arg(named);
        else if (text.startsWith(QLatin1String("Unexpected value")))
            error = QStringLiteral("ennek a kapcsolónak nincs értéke: %1").arg(named);
        else
            error = QStringLiteral("hibás parancssor: %1").arg(text);
    } else if (!parser.positionalArguments().isEmpty()) {
        error =
            QStringLiteral("fölösleges argumentum: %1").arg(parser.positionalArguments().front());
    }
    if (!error.isEmpty()) {
        print(err, QStringLiteral("vendrix: %1\n\n").arg(error) + usageText());
        return 2;
    }
    if (parser.isSet(help)) {
        print(out, usageText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(out, QStringLiteral("Vendrix %1\n").arg(QStringLiteral(VENDRIX_VERSION)));
        return 0;
    }
    readAloudAsked = parser.isSet(readAloud);
    return std::nullopt;
}

} // namespace vx
