; The Windows installer of Quarn Launcher, made by scripts/package-windows:
;   makensis -DVERSION=2.0 -DSTAGE=<folder with the program and its DLLs> -DOUTFILE=<setup.exe> quarn-launcher.nsi
; The launcher finds the engine and the game files in its working folder, so the Start menu
; shortcut starts it in a game folder the user chooses here (and can change later in the
; shortcut's properties, "Start in"). A silent install (/S) takes /GAMEDIR=<folder>, or the
; installation folder when none is given.
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it too).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

Name "Quarn Launcher"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quarn Launcher"
InstallDirRegKey HKLM "Software\Quarn Launcher" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarn Launcher"

Var GameDir

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "Game Folder"
!define MUI_PAGE_HEADER_SUBTEXT "The folder that holds quarn.exe and the game files."
!define MUI_DIRECTORYPAGE_TEXT_TOP "The Start menu shortcut starts Quarn Launcher in this folder, where it looks for quarn.exe and the IWAD files. You can change it later in the shortcut's properties (Start in)."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Game folder"
!define MUI_DIRECTORYPAGE_VARIABLE $GameDir
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Quarn Launcher needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/GAMEDIR=" $GameDir
  ${If} ${Errors}
    StrCpy $GameDir ""
  ${EndIf}
FunctionEnd

; The game folder defaults to the installation folder once that is known.
Function .onVerifyInstDir
  ${If} $GameDir == ""
    StrCpy $GameDir $INSTDIR
  ${EndIf}
FunctionEnd

Section "Quarn Launcher"
  ${If} $GameDir == ""
    StrCpy $GameDir $INSTDIR
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's working folder is the output path at the time it is made.
  CreateDirectory "$GameDir"
  SetOutPath "$GameDir"
  CreateDirectory "$SMPROGRAMS\Quarn Launcher"
  CreateShortCut "$SMPROGRAMS\Quarn Launcher\Quarn Launcher.lnk" "$INSTDIR\quarn-launcher.exe"
  CreateShortCut "$SMPROGRAMS\Quarn Launcher\Uninstall Quarn Launcher.lnk" "$INSTDIR\uninstall.exe"
  SetOutPath "$INSTDIR"

  WriteRegStr HKLM "Software\Quarn Launcher" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quarn Launcher"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Quarn Launcher developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quarn-launcher.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; Removes what the installer put there, and nothing else: the game folder and the user's
; settings (HKCU\Software\Velmarun) stay.
Section "Uninstall"
  Delete "$SMPROGRAMS\Quarn Launcher\Quarn Launcher.lnk"
  Delete "$SMPROGRAMS\Quarn Launcher\Uninstall Quarn Launcher.lnk"
  RMDir "$SMPROGRAMS\Quarn Launcher"
  !include "${STAGE}\..\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Quarn Launcher"
SectionEnd
