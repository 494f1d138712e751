// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/speechoutput.h"
#include "app/commandline.h"
#include "app/qtarguments.h"
#include "app/startup.h"
#include "platform/system.h"
#include "settings/settings.h"
#include "ui/mainwindow.h"
#include "ui/realservices.h"

#include <QApplication>
#include <QIcon>

#ifdef VENDRIX_START_MARKS
#include "app/startmarks.h"
#endif

int main(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A line of the program's own options alone is answered before the application object,
    // which needs a display.
    const vx::CommandLine own = vx::CommandLine::read(arguments);
    if (own.error.isEmpty())
        if (const std::optional<int> status = own.answer())
            return *status;

    // Qt's GTK theme loads GTK into the process, and GTK's accessibility bridge would put a
    // second, empty application on the accessibility bus beside Qt's.
    qputenv("NO_AT_BRIDGE", "1");

    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString platform = vx::platformToAsk(env, arguments);
    vx::QtArguments qtArguments(argc, argv, platform);

    QApplication app(qtArguments.argc(), qtArguments.argv());
    // What Qt has not taken is the program's own, or refused; arguments that are no options are
    // left unread.
    const vx::CommandLine line = vx::CommandLine::read(QCoreApplication::arguments());
    if (const std::optional<int> status = line.answer())
        return *status;
    if (vx::startedWithoutDisplay(platform)) {
        std::fputs("vendrix: nincs kijelző (sem X, sem Wayland), amelyen a program "
                   "megjelenhetne\n",
                   stderr);
        return 1;
    }
    line.noteIgnored();

    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Ties the windows to the installed menu entry (Wayland's app id), so docks show its icon.
    QApplication::setDesktopFileName(QStringLiteral("hu.vendrix.Vendrix"));

    vx::CuePlayer sounds(vx::systemCueOutput());
    vx::MessageBoxReporter errors;
    vx::ClockRandom random;
    vx::QuestionBox question;
    vx::SettingsFile settings(&errors);
    vx::Services services{&sounds, &errors, &random, &question, &settings};
    // Only when asked for: a plain start never talks to the speech server.
    std::unique_ptr<vx::SpeechOutput> speech;
    if (line.isSet(QStringLiteral("felolvasas"))) {
        speech =
            std::make_unique<vx::SpeechOutput>(vx::systemSpeech(), vx::systemScreenReaderWatch());
        services.speaker = speech.get();
    }

    // The first image read loads Qt's image format plugins, and the sound cues take a while to
    // open: both wait until the child sees the program. X copies every icon size into each
    // window's icon property, so the largest is left to the menu entry's icon files.
    const auto windows = vx::startWindows(services, [&sounds, &speech] {
        QIcon icon;
        for (const int size : {16, 24, 32, 48, 64, 128})
            icon.addFile(QStringLiteral(":/icons/vendrix-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
        sounds.preload();
        // Reaching the server may start it first, which the child need not wait for.
        if (speech)
            speech->start();
#ifdef VENDRIX_START_MARKS
        vx::markReadyForBenchmark();
#endif
    });
    QObject::connect(windows->Form1, &vx::TForm1::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    // A parent who chose reading aloud learns on screen, once, why the program stays silent.
    if (speech)
        QObject::connect(
            speech.get(), &vx::SpeechOutput::cannotSpeak, windows->Form1,
            [form1 = windows->Form1](const QString &sentence) { vx::showNotice(form1, sentence); });
#ifdef VENDRIX_START_MARKS
    vx::markExposedForBenchmark(windows->Form1);
#endif
    return app.exec();
}
