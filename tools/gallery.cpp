// Renders every window in every skin to PNG files, for looking at the skins and layouts:
//   vendrix_gallery OUTPUT_FOLDER
#include "app/startup.h"
#include "shell/childwindow.h"
#include "shell/mainwindow.h"
#include "shell/skins.h"
#include "support/fakes.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    QDir().mkpath(out);

    vx::test::TestApp test;
    auto &w = *test.windows;
    QList<QWidget *> windows;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (!top->objectName().isEmpty() && top->isWindow() && top->inherits("QWidget") &&
            !top->inherits("QMenu"))
            windows << top;
    for (const QString &skin : vx::SkinManager::builtInNames()) {
        w.Form1->SkinMen()->setSkinName(skin);
        QString slug = skin.section(u' ', 0, 0).toLower();
        for (QWidget *window : windows) {
            if (auto *child = qobject_cast<vx::ChildWindow *>(window))
                child->showModal();
            else
                window->show();
            QApplication::processEvents();
            window->grab().save(QDir(out).filePath(
                QStringLiteral("%1-%2.png").arg(window->objectName(), slug)));
            window->hide();
        }
    }
    return 0;
}
