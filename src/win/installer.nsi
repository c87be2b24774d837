; The Windows installer: the program, velnor-dict and the dictionary into the
; user's own programs folder (no administrator needed), the Start Menu and
; Startup shortcuts, and an uninstaller listed under Apps.  Built by CMake:
;   makensis -DVERSION=x.y.z -DSTAGE=folder -DICON=velnor.ico -DOUT=setup.exe installer.nsi
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include WinMessages.nsh

!define PRODUCT "velnor Dictionary"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\velnor-dictionary"

Name "${PRODUCT}"
OutFile "${OUT}"
; Authenticode signatures, where the build names a signing script (-DSIGN,
; tools/sign-windows.sh): the uninstaller before it is packed, the setup once
; it is written.  A failed signing fails the build.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "velnor"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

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

Section
  SetShellVarContext current
  Call EndRunningProgram
  SetOutPath "$INSTDIR"
  File "${STAGE}/dic_velnor.exe"
  File "${STAGE}/velnor-dict.exe"
  File "${STAGE}/Data.Idx"
  File "${STAGE}/Data.dat"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The two shortcuts the program makes at its first start when neither is
  ; there, where it makes them: it then adds none of its own.
  CreateShortcut "$STARTMENU\${PRODUCT}.lnk" "$INSTDIR\dic_velnor.exe" "" "$INSTDIR\dic_velnor.exe" 0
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
  ; An update ended the running copy: the new one takes its place in the tray.
  StrCmp $WasRunning 1 0 +2
    Exec '"$INSTDIR\dic_velnor.exe"'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndRunningProgram
  Delete "$INSTDIR\dic_velnor.exe"
  Delete "$INSTDIR\velnor-dict.exe"
  Delete "$INSTDIR\Data.Idx"
  Delete "$INSTDIR\Data.dat"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only an empty folder goes: a dictionary the user built there stays.
  RMDir "$INSTDIR"
  Delete "$STARTMENU\${PRODUCT}.lnk"
  Delete "$SMSTARTUP\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
