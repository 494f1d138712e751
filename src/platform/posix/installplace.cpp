// SPDX-FileCopyrightText: 2027 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/installplace.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

namespace vx {

QString runningProgramPath() {
    char target[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", target, sizeof target);
    if (n > 0 && size_t(n) < sizeof target)
        return QFile::decodeName(QByteArray(target, n));
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

bool isSharedProgramFolder(const QString &folder) {
    QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        real = QDir::cleanPath(folder);
    // Where packages put programs; root could write there, but a package's folder is no place
    // for one user's choices.
    for (const char *system : {"/usr", "/bin", "/sbin"}) {
        const QString prefix = QString::fromLatin1(system);
        if (real == prefix || real.startsWith(prefix + u'/'))
            return true;
    }
    // As the process itself would be judged (effective ids), read-only file systems included.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) !=
           0;
}

QString userSettingsFolder() {
    // A relative XDG_CONFIG_HOME counts for nothing, by the base directory rules.
    QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!QDir::isAbsolutePath(base)) {
        QString home = QFile::decodeName(qgetenv("HOME"));
        if (home.isEmpty())
            if (const passwd *pw = ::getpwuid(::geteuid()))
                home = QFile::decodeName(pw->pw_dir);
        base = home + QStringLiteral("/.config");
    }
    return QDir::cleanPath(base + QStringLiteral("/vendrix"));
}

} // namespace vx
