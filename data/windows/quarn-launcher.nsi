; The Windows installer of Quarn Launcher, made by scripts/package-windows:
;   makensis -DVERSION=2.0 -DVERSION_QUAD=2.0.0.0 -DSTAGE=<folder with the program and its DLLs>
;            -DOUTFILE=<folder>/<setup name>.exe -DOUTNAME=<setup name>.exe
;            -DUNINSTALLER_KB=<the uninstaller's size in KiB> quarn-launcher.nsi
;
; A per-user install, without elevation: the program goes to the user's own programs folder
; (%LOCALAPPDATA%\Programs, where Windows puts per-user programs), its Uninstall entry to
; HKCU and its shortcuts to the user's own Start menu. Everything else the launcher touches
; is the user's already: its settings (HKCU\Software\Velmarun) and the game folder, where
; the engine writes its saves and demos. So an ordinary user can install, play and
; uninstall, and nothing lands where another user would meet a program that cannot write.
;
; The launcher finds the engine and the game files in its working folder, so the Start menu
; shortcut starts it in a game folder the user chooses here (and can change later in the
; shortcut's properties, "Start in"); the installer makes that folder. The proposed one is
; the folder the last install was given (HKCU\Software\Quarn Launcher, GameDir, a string;
; a value of another type counts as none), else %USERPROFILE%\Games\Quarn; a silent install
; (/S) takes /GAMEDIR=<folder> (quoted as /GAMEDIR="<folder>" or "/GAMEDIR=<folder>"; the
; last one given counts; an empty one is refused) or that one.
;
; An install over a launcher that is running would leave its files in place: the installer
; finds it first and asks for it to be closed (Retry/Cancel); a silent one ends with status 1
; and changes nothing. A file that cannot be written still ends the install as failed. The
; uninstaller does the same before it removes anything.
;
; The uninstaller leaves nothing in the temporary folder: its copy there is deleted, with its
; folder, by the command processor the copy runs its second half under (see un.onInit).
;
; A game folder that cannot be made or used is refused: a name that is not a full one (C:Games
; names a folder below drive C:'s current one), that holds a character Windows refuses in a
; name (< > : " | ? * or a control character), that is longer than the 259 characters a
; shortcut's "Start in" holds, a file, a drive or share that is not there, or a folder that
; the system does not make (a read-only drive, a folder the user may not write). Its page
; says why and stays (it makes the folder to see, and removes what it made); a silent install
; ends with status 2 before anything is written, a remembered folder refused as well. The
; install makes the game folder before anything else and fails when it is not there.
;
; Two installs in two folders share the Start menu folder and the Uninstall entry, which are
; the last one's: an uninstaller removes them, and the remembered folders, only when they
; name its own folder, and its own folder's files always.
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it too).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"
!include "StrFunc.nsh"
!include "WinCore.nsh"
!include "Win\WinNT.nsh"
${StrLoc}

!define PRODUCT "Quarn Launcher"
!define PUBLISHER "The Quarn Launcher developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define OWN_KEY "Software\${PRODUCT}"
; The launcher's settings (its store's section and the copies a save makes beside it).
!define SETTINGS_KEY "Software\Velmarun"
; Dialog items of NSIS's directory page.
!define SPACE_REQUIRED_TEXT 1023

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${OWN_KEY}" "InstallDir"
RequestExecutionLevel user
; No "Ignore" for a file that cannot be written: the install fails instead.
AllowSkipFiles off
SetCompressor /SOLID lzma

; The installer's own manifest: the themed controls, Windows 10 and 11, sharp text on
; every monitor.
XPStyle on
ManifestSupportedOS Win10
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"

!define MUI_ICON "quarn-launcher.ico"
!define MUI_UNICON "quarn-launcher.ico"

!ifdef UNINSTALLER_SIZE_FILE
  ; A first pass of scripts/package-windows, which only wants the size of the uninstaller
  ; that the installer writes, for the space it says the installation takes.
  !uninstfinalize 'stat -c %s "%1" >"${UNINSTALLER_SIZE_FILE}"'
  !define UNINSTALLER_KB 0
!endif

Var GameDir

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "Game Folder"
!define MUI_PAGE_HEADER_SUBTEXT "The folder that holds quarn.exe and the game files."
!define MUI_DIRECTORYPAGE_TEXT_TOP "The Start menu shortcut starts Quarn Launcher in this folder, where it looks for quarn.exe and the IWAD files and where the game keeps its saves. You can change it later in the shortcut's properties (Start in)."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Game folder"
!define MUI_DIRECTORYPAGE_VARIABLE $GameDir
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_SHOW gameFolderShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE gameFolderLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Properties > Details of the installer (the language is known from here on).
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright 2026 ${PUBLISHER}. GNU GPL version 3 or later."
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "${OUTNAME}"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Quarn Launcher needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext current
  Call gameFolderOption
  ${If} $1 != 1
    ; A value of another type (a number, say) is read as text with the error flag set: it
    ; is no folder the installer was given.
    ClearErrors
    ReadRegStr $GameDir HKCU "${OWN_KEY}" "GameDir"
    ${If} ${Errors}
      StrCpy $GameDir ""
    ${EndIf}
    ${If} $GameDir == ""
      StrCpy $GameDir "$PROFILE\Games\Quarn"
    ${EndIf}
  ${EndIf}
  ${If} ${Silent}
    Call gameFolderProblem
    ${If} $0 != ""
      SetErrorLevel 2
      Abort
    ${EndIf}
  ${EndIf}
FunctionEnd

; Sets $GameDir to the value of the last /GAMEDIR= on the command line and $1 to 1, or $1
; to 0 when there is none. The command line is split as Windows programs split theirs: a
; blank or tab outside double quotes ends an argument, and each double quote opens or closes
; a quoted part and is dropped, so /GAMEDIR="C:\Games\Doom X" and "/GAMEDIR=C:\Games\Doom X"
; are the same argument. A backslash is a backslash (folder names end in one, and a name
; cannot hold a double quote). An empty value is a game folder given, and refused.
Function gameFolderOption
  ${GetParameters} $R0
  StrCpy $1 0
  StrCpy $R1 0 ; the position in the command line
  StrCpy $R2 "" ; the argument so far
  StrCpy $R3 0 ; 1 inside double quotes
  StrCpy $R5 0 ; 1 once the argument has begun
  ${Do}
    StrCpy $R4 "$R0" 1 $R1
    IntOp $R1 $R1 + 1
    ${If} $R4 == '"'
      IntOp $R3 1 - $R3
      StrCpy $R5 1
      ${Continue}
    ${EndIf}
    StrCpy $R7 0 ; 1 where the argument ends
    ${If} $R4 == ""
      StrCpy $R7 1
    ${ElseIf} $R3 == 0
      ${If} $R4 == " "
      ${OrIf} $R4 == "$\t"
        StrCpy $R7 1
      ${EndIf}
    ${EndIf}
    ${If} $R7 == 1
      ${If} $R5 == 1
        StrCpy $R6 "$R2" 9
        ${If} $R6 == "/GAMEDIR="
          StrCpy $GameDir "$R2" "" 9
          StrCpy $1 1
        ${EndIf}
      ${EndIf}
      StrCpy $R2 ""
      StrCpy $R5 0
      ${IfThen} $R4 == "" ${|} ${Break} ${|}
      ${Continue}
    ${EndIf}
    StrCpy $R2 "$R2$R4"
    StrCpy $R5 1
  ${Loop}
FunctionEnd

; A running launcher holds its program and DLLs open, and the system refuses to write them.
; Sets $0 to 1 while the installed program cannot be opened for writing, else 0.
!macro LAUNCHER_RUNNING_FUNCTION UN
Function ${UN}launcherRunning
  StrCpy $0 0
  IfFileExists "$INSTDIR\quarn-launcher.exe" 0 done
  ClearErrors
  FileOpen $1 "$INSTDIR\quarn-launcher.exe" a
  IfErrors 0 +3
    StrCpy $0 1
    Goto done
  FileClose $1
  done:
FunctionEnd
!macroend
!insertmacro LAUNCHER_RUNNING_FUNCTION ""
!insertmacro LAUNCHER_RUNNING_FUNCTION "un."

; Sets $0 to why $GameDir cannot be the game folder, or to "" when it can: a full name (a
; drive with the backslash after its colon, or a share) holding none of the characters
; Windows refuses in a name, whose nearest existing folder among it and the folders above
; it is a folder, on a drive or share that is there. $4 is that nearest folder.
Function gameFolderProblem
  StrCpy $0 ""
  StrLen $1 "$GameDir"
  ${If} $1 > 259
    StrCpy $0 "The game folder's name is $1 characters long. A shortcut can start a program in a folder of at most 259 characters: choose a shorter one."
    Return
  ${EndIf}
  ${GetRoot} "$GameDir" $2
  StrLen $5 "$2"
  StrCpy $6 "$GameDir" 1 $5
  ; (C:Games is a folder below the current one of drive C:.)
  ${If} $5 == 2
  ${AndIf} $6 != "\"
    StrCpy $2 ""
  ${EndIf}
  ${If} $2 == ""
    StrCpy $0 "$GameDir is not a full folder name. Choose a folder with its drive, such as C:\Games\Quarn."
    Return
  ${EndIf}
  ; The characters no file or folder name may hold: < > : " | ? * and the control characters.
  StrCpy $7 '<>:"|?*'
  ${For} $8 1 31
    IntFmt $9 "%c" $8
    StrCpy $7 "$7$9"
  ${Next}
  IntOp $6 $1 - 1
  ${For} $8 $5 $6
    StrCpy $9 "$GameDir" 1 $8
    ${StrLoc} $3 "$7" "$9" ">"
    ${If} $3 != ""
      StrCpy $0 `$GameDir holds a character that a folder name cannot have (< > : " | ? * or a control character). Choose another game folder.`
      Return
    ${EndIf}
  ${Next}
  StrCpy $3 "$GameDir"
  ${Do}
    StrCpy $4 "$3"
    IfFileExists "$3\*.*" 0 +2
      Return
    IfFileExists "$3" 0 +3
      StrCpy $0 "$3 is a file, not a folder. Choose another game folder."
      Return
    ${If} $3 == $2
      StrCpy $0 "The drive $2 is not there. Choose a game folder on a drive that is."
      Return
    ${EndIf}
    ${GetParent} "$3" $3
  ${LoopUntil} $3 == ""
  StrCpy $0 "The drive $2 is not there. Choose a game folder on a drive that is."
FunctionEnd

; Sets $0 to why the game folder cannot be made, or to "" when it can: it is made as the
; install will make it, and the folders made for it are removed again, so that a folder
; that cannot be made keeps its page. Needs the $4 of gameFolderProblem.
Function gameFolderMakeable
  StrCpy $0 ""
  IfFileExists "$GameDir\*.*" 0 +2
    Return
  CreateDirectory "$GameDir"
  IfFileExists "$GameDir\*.*" +2
    StrCpy $0 "The folder $GameDir cannot be made. Choose another game folder."
  ; Only folders below the nearest existing one are removed, and only when empty.
  StrCpy $3 "$GameDir"
  ${DoUntil} $3 == $4
    RMDir "$3"
    ${GetParent} "$3" $3
    ${IfThen} $3 == "" ${|} ${Break} ${|}
  ${Loop}
FunctionEnd

Function gameFolderLeave
  Call gameFolderProblem
  ${If} $0 == ""
    Call gameFolderMakeable
  ${EndIf}
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$0"
    Abort
  ${EndIf}
FunctionEnd

; Nothing is installed into the game folder, so its page says nothing of the space the
; program takes; the installation folder's page does.
Function gameFolderShow
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $1 $0 ${SPACE_REQUIRED_TEXT}
  ShowWindow $1 ${SW_HIDE}
FunctionEnd

Section "Quarn Launcher"
  ; Before anything is written: a launcher still running is closed, or nothing changes.
  retry:
  Call launcherRunning
  ${If} $0 == 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Quarn Launcher is running. Close it, then choose Retry to go on, or Cancel to leave the installed version as it is." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 1
    Quit
  ${EndIf}
  ; The game folder first: one that cannot be made (a read-only or full drive, a folder the
  ; user may not write) fails the install before anything else is written.
  CreateDirectory "$GameDir"
  ${IfNot} ${FileExists} "$GameDir\*.*"
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "The game folder $GameDir could not be made, so nothing was installed. Run the installer again and choose another game folder."
    SetErrorLevel 2
    Abort
  ${EndIf}
  SetOutPath "$INSTDIR"
  !ifndef UNINSTALLER_SIZE_FILE
    File /r "${STAGE}\*.*"
  !endif
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The uninstaller is written here, not packed from the stage, so it is counted apart.
  AddSize ${UNINSTALLER_KB}

  ; A shortcut's working folder is the output path at the time it is made: the launcher's
  ; is the game folder, the uninstaller's the program's folder.
  SetOutPath "$GameDir"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\quarn-launcher.exe"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${OWN_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${OWN_KEY}" "GameDir" "$GameDir"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quarn-launcher.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; What Windows shows as the program's size, in KiB: what the section installed, with the
  ; uninstaller as written (the measure of it that the space asked for counts can miss its
  ; last bytes: the one written carries this installer's resources).
  SectionGetSize 0 $0
  IntOp $0 $0 - ${UNINSTALLER_KB}
  FileOpen $1 "$INSTDIR\uninstall.exe" r
  FileSeek $1 0 END $2
  FileClose $1
  IntOp $2 $2 + 1023
  IntOp $2 $2 / 1024
  IntOp $0 $0 + $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller runs from a copy of itself in $TEMP\~nsuN.tmp (NSIS's way: the program's
; folder can then be removed), which cannot delete itself while it runs, and only an
; administrator may mark a file for deletion at the next restart. So the copy's first run
; hands the uninstall over to a second run of the copy under the system's command processor
; (the one program sure to be there that can outlive the copy), which waits for that run
; to end and then deletes the copy and its folder. A file is deleted only once no process
; maps it, and a process is signalled as ended only after it has unmapped everything, so
; the second run first waits for the first to have ended.
; The uninstall is done by exactly one of the two runs, the one that takes the first run's
; token (an event that a wait takes atomically): the second run when it starts, else the
; first, once the command processor has ended without a second run that took it.
; Nothing from a path reaches the command processor's parser: it starts in $TEMP and is
; given only the names NSIS made there (~nsuN.tmp and the copy's name) and the process
; number, in variables read with delayed expansion. The folder to uninstall goes to the
; second run in a variable of its own: Wine's command processor expands % names again in
; a variable's value, which would change a folder such as "C:\%USERNAME%\Quarn".
!define HANDOVER_OPTION "/WAITFOR="
; Named for the first run's process number: "<name> <number>" the token, "<name> <number>
; taken" the event that tells the first run the second has it.
!define HANDOVER_EVENT "Quarn Launcher uninstall"
!define HANDOVER_INSTDIR "QUARN_UNINSTALL_INSTDIR"
!define HANDOVER_COPY "QUARN_UNINSTALL_COPY"
!define HANDOVER_FOLDER "QUARN_UNINSTALL_FOLDER"
!define HANDOVER_OPTIONS "QUARN_UNINSTALL_OPTIONS"
!define CREATE_NO_WINDOW 0x08000000
; STARTUPINFOW on 64-bit Windows: its size, then the rest, left at zero.
!define STARTUPINFOW_SIZE 104
!define STARTUPINFOW_REST 100

Function un.onInit
  SetRegView 64
  SetShellVarContext current
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "${HANDOVER_OPTION}" $R1
  ${IfNot} ${Errors}
    Call un.takeOverFromFirstRun
    ${If} $0 != 1
      Quit
    ${EndIf}
    Return
  ${EndIf}
  StrLen $0 "$TEMP\~nsu"
  StrCpy $1 "$EXEDIR" $0
  ${If} $1 == "$TEMP\~nsu"
    Call un.handOver
    ${If} $0 == 1
      Quit
    ${EndIf}
    Call un.removeOwnCopyAtRestart
  ${EndIf}
FunctionEnd

; In the copy's first run: starts the command processor, which runs the copy again (silent
; if this run is) and then deletes the copy and its folder, and waits until that second run
; has taken the token, or the command processor has ended. Sets $0 to 1 when the second run
; has the token; else to 0, and this run, holding it, does the uninstall itself.
Function un.handOver
  StrCpy $0 0
  System::Call 'kernel32::GetCurrentProcessId() i .r2'
  StrCpy $3 "${HANDOVER_EVENT} $2"
  System::Call 'kernel32::CreateEventW(p 0, i 0, i 1, w r3) p .R5'
  ${If} $R5 P= 0
    Return
  ${EndIf}
  StrCpy $3 "${HANDOVER_EVENT} $2 taken"
  System::Call 'kernel32::CreateEventW(p 0, i 1, i 0, w r3) p .R6'
  ${If} $R6 P<> 0
    StrLen $5 "$TEMP\"
    StrCpy $6 "$EXEDIR" "" $5
    StrCpy $7 "$6\$EXEFILE"
    StrCpy $8 "${HANDOVER_OPTION}$2"
    ${If} ${Silent}
      StrCpy $8 "$8 /S"
    ${EndIf}
    StrCpy $9 "$INSTDIR"
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_FOLDER}", w r6)'
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_COPY}", w r7)'
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_OPTIONS}", w r8)'
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_INSTDIR}", w r9)'
    StrCpy $R2 "$SYSDIR\cmd.exe"
    ; NSIS wants the folder to uninstall after _?= as well; the second run takes it from
    ; the variable.
    StrCpy $R3 `"$R2" /d /v:on /s /c "start "" /wait "!${HANDOVER_COPY}!" !${HANDOVER_OPTIONS}! _?=!${HANDOVER_INSTDIR}! & del /f /q "!${HANDOVER_COPY}!" & rd "!${HANDOVER_FOLDER}!""`
    StrCpy $R4 "$TEMP"
    System::Call '*(i ${STARTUPINFOW_SIZE}, &v${STARTUPINFOW_REST}) p .r5'
    System::Call '*(p, p, i, i) p .r6'
    System::Call 'kernel32::CreateProcessW(w R2, w R3, p 0, p 0, i 0, i ${CREATE_NO_WINDOW}, p 0, w R4, p r5, p r6) i .r1'
    System::Free $5
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_FOLDER}", p 0)'
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_COPY}", p 0)'
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_OPTIONS}", p 0)'
    System::Call 'kernel32::SetEnvironmentVariableW(w "${HANDOVER_INSTDIR}", p 0)'
    ${If} $1 != 0
      System::Call '*$6(p .r7, p .r8)'
      System::Call 'kernel32::CloseHandle(p r8)'
      System::Call '*(p R6, p r7) p .r5'
      System::Call 'kernel32::WaitForMultipleObjects(i 2, p r5, i 0, i ${INFINITE})'
      System::Free $5
      System::Call 'kernel32::CloseHandle(p r7)'
    ${EndIf}
    System::Free $6
    System::Call 'kernel32::CloseHandle(p R6)'
  ${EndIf}
  ; The token is kept until this run ends, so a second run that comes late finds it taken.
  System::Call 'kernel32::WaitForSingleObject(p R5, i 0) i .r1'
  ${If} $1 != ${WAIT_OBJECT_0}
    StrCpy $0 1
  ${EndIf}
FunctionEnd

; In the copy's second run, with the first run's process number in $R1: takes the folder to
; uninstall from the first run, takes hold of that process and then its token, tells it
; so, and waits until it has ended, so that nothing maps the copy any more once this run
; ends. Sets $0 to 1 when it has the token, else to 0 (the first run does the uninstall,
; or there is no first run).
Function un.takeOverFromFirstRun
  StrCpy $0 0
  ReadEnvStr $1 "${HANDOVER_INSTDIR}"
  ${If} $1 != ""
    StrCpy $INSTDIR $1
  ${EndIf}
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i R1) p .r1'
  StrCpy $3 "${HANDOVER_EVENT} $R1"
  System::Call 'kernel32::OpenEventW(i ${SYNCHRONIZE}, i 0, w r3) p .r2'
  ${If} $2 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i 0) i .r4'
    System::Call 'kernel32::CloseHandle(p r2)'
    ${If} $4 == ${WAIT_OBJECT_0}
      StrCpy $0 1
      StrCpy $3 "${HANDOVER_EVENT} $R1 taken"
      System::Call 'kernel32::OpenEventW(i ${EVENT_MODIFY_STATE}, i 0, w r3) p .r2'
      ${If} $2 P<> 0
        System::Call 'kernel32::SetEvent(p r2)'
        System::Call 'kernel32::CloseHandle(p r2)'
      ${EndIf}
      ${If} $1 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r1, i ${INFINITE})'
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $1 P<> 0
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
FunctionEnd

; When the hand-over could not be made, the copy does the uninstall and is left to the next
; restart: NSIS marks the folder first, then the file in it, so the folder, not yet empty
; when its turn comes, would stay. The file and then the folder are marked again here, after
; those, so the folder is empty by its turn. No restart is asked for.
Function un.removeOwnCopyAtRestart
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
  SetRebootFlag false
FunctionEnd

; $0 is 1 when FOLDER names $INSTDIR (letters in either case, with or without a trailing
; backslash), else 0.
!macro SAME_AS_INSTDIR FOLDER
  StrCpy $0 "${FOLDER}"
  StrCpy $1 "$INSTDIR"
  ${DoWhile} "$0" != ""
    StrCpy $2 "$0" "" -1
    ${IfThen} $2 != "\" ${|} ${ExitDo} ${|}
    StrCpy $0 "$0" -1
  ${Loop}
  ${DoWhile} "$1" != ""
    StrCpy $2 "$1" "" -1
    ${IfThen} $2 != "\" ${|} ${ExitDo} ${|}
    StrCpy $1 "$1" -1
  ${Loop}
  ${If} "$0" == "$1"
  ${AndIf} "$0" != ""
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
!macroend

; Removes what the installer put there, and nothing else: the game folder stays, and the
; user's settings (HKCU\Software\Velmarun) and the remembered game folder stay unless the
; user asks for them to go (a silent uninstall keeps them). The shortcuts, the Uninstall
; entry and the remembered folders are the last install's, wherever it went: an uninstaller
; always removes its own folder's files, the shortcuts and the entry only when the entry
; names its folder as the installed one (or there is no entry), and the remembered values
; only when they name it too (or there are none). The settings are asked about only when
; the entry is its own: otherwise the installed launcher still uses them.
Section "Uninstall"
  ; Before anything is removed: a launcher still running is closed, or nothing changes.
  retry:
  Call un.launcherRunning
  ${If} $0 == 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Quarn Launcher is running. Close it, then choose Retry to go on, or Cancel to leave it installed as it is." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 1
    Quit
  ${EndIf}
  ClearErrors
  ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${Errors}
    StrCpy $3 "$INSTDIR"
  ${EndIf}
  !insertmacro SAME_AS_INSTDIR "$3"
  StrCpy $4 $0 ; 1 when the shortcuts and the entry are this folder's
  ClearErrors
  ReadRegStr $3 HKCU "${OWN_KEY}" "InstallDir"
  ${If} ${Errors}
    StrCpy $3 "$INSTDIR"
  ${EndIf}
  !insertmacro SAME_AS_INSTDIR "$3"
  StrCpy $5 $0 ; 1 when the remembered values are this folder's
  ${If} $4 == 1
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Remove your Quarn Launcher settings too? Choose No to keep them for a later install." /SD IDNO IDNO keep
      DeleteRegKey HKCU "${SETTINGS_KEY}\Startup"
      DeleteRegKey HKCU "${SETTINGS_KEY}\Startup.new"
      DeleteRegKey HKCU "${SETTINGS_KEY}\Startup.old"
      DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
      ${If} $5 == 1
        DeleteRegValue HKCU "${OWN_KEY}" "GameDir"
      ${EndIf}
    keep:
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
  ${EndIf}
  !include "${STAGE}\..\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${If} $4 == 1
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  ${If} $5 == 1
    DeleteRegValue HKCU "${OWN_KEY}" "InstallDir"
  ${EndIf}
  DeleteRegKey /ifempty HKCU "${OWN_KEY}"
SectionEnd
