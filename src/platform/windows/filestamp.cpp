// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filestamp.h"

#include <QDir>
#include <windows.h>

namespace vx {

namespace {

// FILETIME counts 100 ns steps from 1601; the Unix epoch is this many of them later.
constexpr qint64 kEpochIn100Ns = 116'444'736'000'000'000;

qint64 joined(DWORD high, DWORD low) {
    return qint64((quint64(high) << 32) | low);
}

} // namespace

// The volume's serial number and the file's index on it are what a device and an inode number are
// on Linux. Opened for its attributes only, sharing everything, so a save elsewhere is not held up.
std::optional<FileStamp> regularFileStamp(const QString &path) {
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE h =
        CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!read || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    const qint64 written =
        joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return FileStamp{
        qint64(info.dwVolumeSerialNumber), joined(info.nFileIndexHigh, info.nFileIndexLow),
        joined(info.nFileSizeHigh, info.nFileSizeLow), (written - kEpochIn100Ns) * 100};
}

} // namespace vx
