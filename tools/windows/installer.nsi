; SPDX-FileCopyrightText: 2026 the Vendrix developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer, made by tools/windows/build.sh with
;   makensis -INPUTCHARSET UTF8 -DVERSION=… -DSRCDIR=… -DFILELIST=… -DICON=… -DOUTFILE=… installer.nsi
; Two ways, chosen on a page of their own or on the command line (/CurrentUser, /AllUsers, with /S
; for no questions):
;   - for the signed-in user alone, the default, without administrator rights: into
;     %LOCALAPPDATA%\Programs\Vendrix, where the program keeps the child's settings file beside
;     itself;
;   - for everyone on the computer, with administrator rights: into Program Files, Start menu
;     entries and the listing among the installed apps for all users; each child's settings file
;     is then in the child's own %APPDATA%\Vendrix.
; The installer asks for no rights of its own, so that the default needs none; choosing everyone
; starts it once more with administrator rights. The uninstaller removes what was installed
; (FILELIST) and keeps every settings file, and the folder that holds one.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrix"

; MultiUser.nsh: the two modes, their folders and shell contexts, the command line; "Standard"
; keeps the installer unelevated (RequestExecutionLevel user).
!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Vendrix"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE \
    "A Vendrix a számítógép minden felhasználója számára csak rendszergazdai joggal telepíthető, illetve távolítható el."
!define MULTIUSER_INIT_FUNCTIONQUIT NoRightsQuit
!define MULTIUSER_INIT_un.FUNCTIONQUIT un.NoRightsQuit

!include "MUI2.nsh"
!include "MultiUser.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

Name "Vendrix"
Caption "Vendrix ${VERSION} telepítése"
UninstallCaption "Vendrix eltávolítása"
OutFile "${OUTFILE}"
BrandingText "Vendrix ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Ez a varázsló telepíti a Vendrix ${VERSION} gyakorló programot a számítógépre.$\r$\n$\r$\nA következő lépésben kiválaszthatja, hogy csak a saját felhasználói fiókja számára telepíti (ehhez nem szükséges rendszergazdai jog), vagy a számítógép minden felhasználója számára.$\r$\n$\r$\nA folytatáshoz kattintson a Tovább gombra."
!define MUI_FINISHPAGE_RUN "$INSTDIR\vendrix.exe"
!define MUI_FINISHPAGE_RUN_TEXT "A Vendrix indítása"

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenModeGiven
!insertmacro MUI_PAGE_WELCOME
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "ProductName" "Vendrix"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "FileDescription" "Vendrix telepítő"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_HUNGARIAN} "LegalCopyright" "GPL-3.0-or-later"

; Set when the command line names the mode: the choice is made already (by a deployment, or by
; the unelevated installer that started this one with administrator rights).
Var ModeGiven
Var ModeAllUsers
Var ModeCurrentUser
Var GivenDir

; ERROR_ELEVATION_REQUIRED, so that a deployment tool sees why nothing was installed.
!macro NO_RIGHTS_QUIT
    SetErrorLevel 740
    Quit
!macroend
Function NoRightsQuit
    !insertmacro NO_RIGHTS_QUIT
FunctionEnd
Function un.NoRightsQuit
    !insertmacro NO_RIGHTS_QUIT
FunctionEnd

Function .onInit
    ; A folder given with /D= is the one to install into: the mode's own folder must not replace it.
    StrCpy $GivenDir $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $GivenDir != ""
        StrCpy $INSTDIR $GivenDir
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
        StrCpy $ModeGiven 1
    ${EndIf}
FunctionEnd

Function SkipWhenModeGiven
    ${If} $ModeGiven == 1
        Abort
    ${EndIf}
FunctionEnd

Function ModePage
    ${If} $ModeGiven == 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Felhasználók kiválasztása" \
        "Válassza ki, kik számára telepíti a Vendrix programot."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 40u "A Vendrix telepíthető csak az Ön felhasználói fiókja számára, vagy a számítógép minden felhasználója számára (például egy iskolai gépre, amelyet több tanuló használ). Minden felhasználó számára telepítve mindenki a saját beállításaival gyakorol.$\r$\n$\r$\nA folytatáshoz kattintson a Tovább gombra."
    Pop $0
    ${NSD_CreateRadioButton} 10u 48u -10u 12u "&Csak az én számomra (nem szükséges rendszergazdai jog)"
    Pop $ModeCurrentUser
    ${NSD_CreateRadioButton} 10u 64u -10u 12u "A számítógép minden &felhasználója számára (rendszergazdai jog szükséges)"
    Pop $ModeAllUsers
    ${If} $MultiUser.InstallMode == "AllUsers"
        ${NSD_Check} $ModeAllUsers
    ${Else}
        ${NSD_Check} $ModeCurrentUser
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $ModeAllUsers $0
    ${If} $0 <> ${BST_CHECKED}
        Call MultiUser.InstallMode.CurrentUser
        Return
    ${EndIf}
    ${If} $MultiUser.Privileges == "Admin"
    ${OrIf} $MultiUser.Privileges == "Power"
        Call MultiUser.InstallMode.AllUsers
        Return
    ${EndIf}
    ; Started again with administrator rights (Windows asks for them), it goes on from the folder.
    ClearErrors
    ExecShell "runas" "$EXEPATH" "/AllUsers"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "A minden felhasználó számára való telepítéshez rendszergazdai jog szükséges. Válassza a saját fiókja számára való telepítést, vagy kérje a számítógép rendszergazdájának segítségét."
        Abort
    ${EndIf}
    Quit
FunctionEnd

; Started from an all-users installation the program would run with administrator rights.
Function FinishShow
    ${If} $MultiUser.InstallMode == "AllUsers"
        ${NSD_Uncheck} $mui.FinishPage.Run
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

Function un.onInit
    ; An all-users uninstaller started without administrator rights (from Settings, by a pupil's
    ; account) starts once more with them, for the same folder (_?=, which must come last).
    ${un.GetParameters} $0
    ClearErrors
    ${un.GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
    ${AndIfNot} ${Silent}
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
        ${AndIf} $1 != "Power"
            ClearErrors
            ExecShell "runas" "$EXEPATH" "/AllUsers _?=$INSTDIR"
            ${If} ${Errors}
                MessageBox MB_OK|MB_ICONEXCLAMATION "${MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE}"
            ${EndIf}
            Quit
        ${EndIf}
    ${EndIf}
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Vendrix"
    SetOutPath "$INSTDIR"
    File /r "${SRCDIR}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; $SMPROGRAMS and SHCTX follow the mode: the user's own or every user's, HKCU or HKLM.
    CreateShortCut "$SMPROGRAMS\Vendrix.lnk" "$INSTDIR\vendrix.exe" "" "$INSTDIR\vendrix.exe" 0
    CreateShortCut "$SMPROGRAMS\Vendrix felolvasással.lnk" "$INSTDIR\vendrix.exe" "--felolvasas" \
        "$INSTDIR\vendrix.exe" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Vendrix"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Vendrix"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vendrix.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Vendrix.lnk"
    Delete "$SMPROGRAMS\Vendrix felolvasással.lnk"
    !include "${FILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: a settings file beside the program (a child's, or a class's starting
    ; values) stays, and its folder with it. The children's files in %APPDATA% are never touched.
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
