// SPDX-FileCopyrightText: 2027 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/installplace.h"

#include <QDir>
#include <shlobj.h>
#include <vector>
#include <windows.h>

namespace vx {

namespace {

QString knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(path)));
    CoTaskMemFree(path);
    return folder;
}

bool isWithin(const QString &path, const QString &folder) {
    return !folder.isEmpty() && (path.compare(folder, Qt::CaseInsensitive) == 0 ||
                                 path.startsWith(folder + u'/', Qt::CaseInsensitive));
}

// Whether the folder's security lets this process's token add a file. A pupil's account and an
// administrator's without elevation are both refused in Program Files; asking spares a probe
// file, which the program would otherwise have to write.
bool mayAddFile(const QString &folder) {
    const std::wstring name = QDir::toNativeSeparators(folder).toStdWString();
    const SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD needed = 0;
    GetFileSecurityW(name.c_str(), what, nullptr, 0, &needed);
    if (needed == 0)
        return false;
    std::vector<BYTE> descriptor(needed);
    if (!GetFileSecurityW(name.c_str(), what, descriptor.data(), needed, &needed))
        return false;
    HANDLE process = nullptr, token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process))
        return false;
    const BOOL duplicated = DuplicateToken(process, SecurityImpersonation, &token);
    CloseHandle(process);
    if (!duplicated)
        return false;
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                            FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    MapGenericMask(&wanted, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges, granted = 0;
    BOOL allowed = FALSE;
    const BOOL checked = AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges,
                                     &privilegesSize, &granted, &allowed);
    CloseHandle(token);
    return checked && allowed;
}

} // namespace

QString runningProgramPath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0)
            return QString();
        if (n < path.size())
            return QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), int(n)));
        path.resize(path.size() * 2);
    }
}

bool isSharedProgramFolder(const QString &folder) {
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // Under Wine every folder can be written; an installation for every user is still never
    // written into, so it is told by where it is.
    for (const KNOWNFOLDERID *id :
         {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_Windows})
        if (isWithin(path, knownFolder(*id)))
            return true;
    return !mayAddFile(path);
}

QString userSettingsFolder() {
    // The roaming profile, so a pupil's choices follow the pupil from one school computer to the
    // next.
    return knownFolder(FOLDERID_RoamingAppData) + QStringLiteral("/Vendrix");
}

} // namespace vx
