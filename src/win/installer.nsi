; The Windows installer: the program, velnor-dict and the dictionary into the
; user's own programs folder (no administrator needed), the Start Menu and
; Startup shortcuts, and an uninstaller listed under Apps.  Built by CMake:
;   makensis -DVERSION=x.y.z -DSTAGE=folder -DICON=velnor.ico -DOUT=setup.exe installer.nsi
; Run by hand, its last page offers to start the program.  Silently:
;   setup.exe /S            installs; starts the program only where an update
;                           ended a running copy
;   setup.exe /S /START     installs and starts the program
;   setup.exe /S /D=folder  installs into folder (NSIS's own switch, given last)
;   Uninstall.exe /S        removes the program, its shortcuts and the font it
;                           installed; the settings file stays
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include WinMessages.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define PRODUCT "velnor Dictionary"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\velnor-dictionary"
; What the program did for its user (win_user_key.h): the font it copied
; into the user's fonts folder, named in InstalledFont.
!define PROGRAM_KEY "Software\velnor-dictionary"
!define FONTS_KEY "Software\Microsoft\Windows NT\CurrentVersion\Fonts"
!define FONT_FACE "Iran System Navid"

Name "${PRODUCT}"
OutFile "${OUT}"
; Authenticode signatures, where the build names a signing script (-DSIGN,
; tools/sign-windows.sh): the uninstaller before it is packed, the setup once
; it is written.  A failed signing fails the build.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "velnor"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; Started as the user who ran the installer, which asks for no elevation.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed, with its shortcuts and the font it installed for you. Your settings (velnor-dictionary.conf in your AppData folder) stay."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running copy holds its files, and Windows lets no one replace or delete
; a running program: it is asked to end as its tray menu's Exit does (the
; window's close box only hides it; 204 is that item's command), and its
; process is waited for, up to 10 s.  The installer and the uninstaller each
; get a copy of the function (NSIS names the uninstaller's "un.").
Var WasRunning
!macro EndRunningProgram UN
Function ${UN}EndRunningProgram
  StrCpy $WasRunning 0
  FindWindow $0 "TSdicFrm"
  StrCmp $0 0 done
  StrCpy $WasRunning 1
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1) i'
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
  SendMessage $0 ${WM_COMMAND} 204 0 /TIMEOUT=2000
  StrCmp $2 0 0 wait
    Sleep 1000
    Goto done
  wait:
    System::Call 'kernel32::WaitForSingleObject(p r2, i 10000) i'
    System::Call 'kernel32::CloseHandle(p r2)'
  done:
FunctionEnd
!macroend
!insertmacro EndRunningProgram ""
!insertmacro EndRunningProgram "un."

Function StartProgram
  Exec '"$INSTDIR\dic_velnor.exe"'
FunctionEnd

Section
  SetShellVarContext current
  Call EndRunningProgram
  SetOutPath "$INSTDIR"
  File "${STAGE}/dic_velnor.exe"
  File "${STAGE}/velnor-dict.exe"
  File "${STAGE}/Data.Idx"
  File "${STAGE}/Data.dat"
  ; The Persian face, where the release has it: the program installs it for
  ; the user at its start, and puts a changed one over the installed copy.
  !if /FileExists "${STAGE}/ISNAVID.FON"
    File "${STAGE}/ISNAVID.FON"
  !endif
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The two shortcuts the program makes at its first start when neither is
  ; there, where it makes them: it then adds none of its own.
  ; In Programs, which the Start menu of Windows 10 and 11 lists; an older
  ; version's shortcut in the Start Menu's root moves there.
  Delete "$STARTMENU\${PRODUCT}.lnk"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\dic_velnor.exe" "" "$INSTDIR\dic_velnor.exe" 0
  CreateShortcut "$SMSTARTUP\${PRODUCT}.lnk" "$INSTDIR\dic_velnor.exe" "" "$INSTDIR\dic_velnor.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "velnor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dic_velnor.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; An update ended the running copy: the new one takes its place in the
  ; tray.  Otherwise a silent install starts it only when /START asks; run by
  ; hand, the finish page offers it.
  StrCmp $WasRunning 1 start
  IfSilent 0 done
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/START" $1
  IfErrors done
  start:
    Call StartProgram
  done:
SectionEnd

; The font the program installed for this user alone: its file and its
; entry among the user's fonts, when that entry still names the same file.
; A font installed some other way (for all users, or by hand) is not named
; in the program's key and stays.
Function un.RemoveInstalledFont
  ReadRegStr $0 HKCU "${PROGRAM_KEY}" "InstalledFont"
  StrCmp $0 "" done
  ReadRegStr $1 HKCU "${FONTS_KEY}" "${FONT_FACE}"
  StrCmp $1 $0 0 +2
    DeleteRegValue HKCU "${FONTS_KEY}" "${FONT_FACE}"
  System::Call 'gdi32::RemoveFontResourceW(w r0) i'
  ClearErrors
  Delete "$0"
  IfErrors 0 removed
    DetailPrint "The font $0 is in use; delete it after the next logon."
    Goto notify
  removed:
    DetailPrint "Removed the font $0"
  notify:
  ; Posted, not sent: a window that does not answer holds no one up.
  System::Call 'user32::SendNotifyMessageW(p 0xffff, i ${WM_FONTCHANGE}, p 0, p 0) i'
  done:
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndRunningProgram
  Delete "$INSTDIR\dic_velnor.exe"
  Delete "$INSTDIR\velnor-dict.exe"
  Delete "$INSTDIR\Data.Idx"
  Delete "$INSTDIR\Data.dat"
  Delete "$INSTDIR\ISNAVID.FON"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only an empty folder goes: a dictionary the user built there stays.
  RMDir "$INSTDIR"
  Delete "$STARTMENU\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMSTARTUP\${PRODUCT}.lnk"
  Call un.RemoveInstalledFont
  DeleteRegKey HKCU "${PROGRAM_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DetailPrint "Your settings stay in $APPDATA\velnor-dictionary."
SectionEnd
