#include "app/exposehook.h"
#include "app/startup.h"
#include "shell/mainwindow.h"
#include "shell/realservices.h"
#include "shell/settings.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    QApplication::setQuitOnLastWindowClosed(false);

    vx::SoundEffectPlayer sounds;
    vx::MessageBoxReporter errors;
    vx::ClockRandom random;
    vx::QuestionBox question;
    vx::SettingsFile settings(&errors);
    vx::Services services{&sounds, &errors, &random, &question, &settings};

    const auto windows = vx::createWindows(services);
    QObject::connect(windows->Form1, &vx::TForm1::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    vx::quitWhenExposedForBenchmark(windows->Form1);
    windows->Form1->show();
    return app.exec();
}
