#include "app/commandline.h"
#include "app/exposehook.h"
#include "app/startup.h"
#include "shell/mainwindow.h"
#include "shell/pulseoutput.h"
#include "shell/realservices.h"
#include "shell/settings.h"
#include "shell/speechserver.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    // Before the application object, which needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> status = vx::handleCommandLine(arguments))
        return *status;

    QApplication app(argc, argv);
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Ties the windows to the installed menu entry (Wayland's app id), so docks show its icon.
    QApplication::setDesktopFileName(QStringLiteral("hu.vendrix.Vendrix"));

    vx::CuePlayer sounds(std::make_unique<vx::PulseOutput>());
    vx::MessageBoxReporter errors;
    vx::ClockRandom random;
    vx::QuestionBox question;
    vx::SettingsFile settings(&errors);
    vx::Services services{&sounds, &errors, &random, &question, &settings};
    // Only when asked for: a plain start never talks to the speech server.
    std::unique_ptr<vx::SpeechServer> speech;
    if (vx::readAloudAsked) {
        speech = std::make_unique<vx::SpeechServer>();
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
        vx::markReadyForBenchmark();
    });
    QObject::connect(windows->Form1, &vx::TForm1::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    vx::markExposedForBenchmark(windows->Form1);
    return app.exec();
}
