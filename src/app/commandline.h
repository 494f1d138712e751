#pragma once

#include <QStringList>
#include <cstdio>
#include <optional>

namespace vx {

// The program's command line, read before the application object exists, so that --help and
// --version work without a display. Returns nothing when the program should start as usual;
// otherwise the exit status, after printing what was asked for (or the error and the usage).
// Qt's own options (-platform, -style and the like) are left for the application to read.
std::optional<int> handleCommandLine(const QStringList &arguments, std::FILE *out = stdout,
                                     std::FILE *err = stderr);

// Set by handleCommandLine when the program is to read aloud (--felolvasas).
inline bool readAloudAsked = false;

// The usage text of --help.
QString usageText();

} // namespace vx
