// SPDX-FileCopyrightText: 2027 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace vx {

// What the system says about where the program is installed, which decides where its settings
// file lives. One file per system: posix/installplace.cpp, windows/installplace.cpp.

// The running program file's full path; works before the application object exists.
QString runningProgramPath();

// Whether the program's folder is one it must not keep a file in: a system folder (an
// installation for every user, which is never written, not even by root or an administrator)
// or a folder that refuses the user a new file.
bool isSharedProgramFolder(const QString &folder);

// The user's own folder for the program's settings ($XDG_CONFIG_HOME/vendrix, %APPDATA%\Vendrix).
QString userSettingsFolder();

} // namespace vx
