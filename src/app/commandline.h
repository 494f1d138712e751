// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace vx {

struct SettingsPlace;

// The program's own options on its command line. Everything else belongs to Qt, which takes
// what it knows when the application object is made; what is left after that is refused.
struct CommandLine {
    QSet<QString> given; // the long names of the program's own options that were given
    QString error;       // why the line was refused; empty when it is the program's alone
    // Arguments that are no options, which the program does not read: a launcher or a file
    // manager may pass a file. The program starts as usual.
    QStringList ignored;

    // Reads the arguments (the program's name first) for the program's own options alone.
    static CommandLine read(const QStringList &arguments);

    bool isSet(const QString &longName) const { return given.contains(longName); }

    // Prints what was asked for, or the error and the usage. Returns the exit status when the
    // program is to end here, nothing when it is to start.
    std::optional<int> answer(std::FILE *out = stdout, std::FILE *err = stderr) const;
    // Says on `err` which arguments the program leaves unread.
    void noteIgnored(std::FILE *err = stderr) const;
};

// The usage text of --help.
QString usageText();
// What --help says after it: which settings file is in use.
QString settingsText(const SettingsPlace &place);

} // namespace vx
