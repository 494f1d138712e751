; SPDX-FileCopyrightText: 2026 the Vendrix developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer, made by tools/windows/package.sh with
;   makensis -INPUTCHARSET UTF8 -DVERSION=… -DSRCDIR=… -DFILELIST=… -DICON=… -DOUTFILE=… installer.nsi
; For the user alone and without administrator rights, into a folder the user can write to, since
; the program keeps its settings file beside itself. The uninstaller removes what was installed
; (FILELIST) and leaves vendrix.ini, and the folder with it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrix"

Name "Vendrix"
Caption "Vendrix ${VERSION} telepítése"
UninstallCaption "Vendrix eltávolítása"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vendrix"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Vendrix ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Ez a varázsló telepíti a Vendrix ${VERSION} gyakorló programot a számítógépre, csak a saját felhasználód számára. Rendszergazdai jogra nincs szükség.$\r$\n$\r$\nA folytatáshoz kattints a Tovább gombra."
!define MUI_FINISHPAGE_RUN "$INSTDIR\vendrix.exe"
!define MUI_FINISHPAGE_RUN_TEXT "A Vendrix indítása"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "ProductName" "Vendrix"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "FileDescription" "Vendrix telepítő"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "LegalCopyright" "GPL-3.0-or-later"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Vendrix"
    SetOutPath "$INSTDIR"
    File /r "${SRCDIR}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\Vendrix.lnk" "$INSTDIR\vendrix.exe" "" "$INSTDIR\vendrix.exe" 0
    CreateShortCut "$SMPROGRAMS\Vendrix felolvasással.lnk" "$INSTDIR\vendrix.exe" "--felolvasas" \
        "$INSTDIR\vendrix.exe" 0

    ; Listed among the user's installed apps.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vendrix"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vendrix"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vendrix.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Vendrix.lnk"
    Delete "$SMPROGRAMS\Vendrix felolvasással.lnk"
    !include "${FILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: the settings file stays, and its folder with it.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
