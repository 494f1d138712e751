// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vx {

// What tells one version of a file from another: a file replaced by another (as a save does) has
// a new identity on its volume, a file rewritten in place a new size or change time.
struct FileStamp {
    qint64 volume = -1, id = -1, size = -1;
    qint64 modifiedNs = -1; // since the epoch
    bool operator==(const FileStamp &) const = default;
};

// The stamp of a regular file; nothing for a folder or a file that is not there.
// One file per system: posix/filestamp.cpp, windows/filestamp.cpp.
std::optional<FileStamp> regularFileStamp(const QString &path);

} // namespace vx
