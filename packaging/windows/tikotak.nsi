; The Windows installer of Tikotak, in Polish. tools/windows.sh makes it:
;   makensis -DVERSION=1.2.0 -DSTAGE=<installed tree> -DFILES=<lists> -DOUTFILE=<setup.exe> tikotak.nsi
; STAGE holds the program as `cmake --install` laid it out; FILES holds
; install.nsh and uninstall.nsh, the same files listed one by one, so that
; the uninstaller removes exactly what was installed and nothing a user put
; beside it.
;
; Without administrator rights it installs for the current user (in
; %LOCALAPPDATA%\Programs); run as an administrator, for all users (in
; Program Files). /CurrentUser and /AllUsers choose; /S installs silently.
; The uninstaller asks before removing the children's progress; silently it
; keeps it, unless given /RemoveProgress.

Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION | STAGE | FILES | OUTFILE
  !error "VERSION, STAGE, FILES and OUTFILE must be given with -D"
!endif

!define PRODUCT "Tikotak"
!define PUBLISHER "Tikotak developers"
!define UNINSTALLER "odinstaluj.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PRODUCT_KEY "Software\${PRODUCT}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${PRODUCT_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${PRODUCT_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1045 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1045 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1045 "FileDescription" "Instalator programu ${PRODUCT}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "© 2026 ${PUBLISHER}, GPL-3+"

!define MUI_ICON "${STAGE}\tikotak.ico"
!define MUI_UNICON "${STAGE}\tikotak.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\tikotak.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Uruchom program ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Polish"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Program ${PRODUCT}" SecProgram
  SectionIn RO
  !include "${FILES}\install.nsh"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tikotak.exe" "" "$INSTDIR\tikotak.exe" 0

  ; SHCTX is HKLM for all users, HKCU for one.
  WriteRegStr SHCTX "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr SHCTX "${PRODUCT_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tikotak.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Ikona na pulpicie" SecDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\tikotak.exe" "" "$INSTDIR\tikotak.exe" 0
SectionEnd

Section "Uninstall"
  !include "${FILES}\uninstall.nsh"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${PRODUCT_KEY}"

  ; The settings and the progress are the user's own, in the user's
  ; %LOCALAPPDATA% whichever way the program was installed.
  SetShellVarContext current
  StrCpy $0 "$LOCALAPPDATA\${PRODUCT}"
  Delete "$0\Tikotak.ini"
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/RemoveProgress" $2
  ${If} ${Errors}
    ${If} ${FileExists} "$0\postepy.sqlite"
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Czy usunąć także postępy dzieci (ich odpowiedzi i gwiazdki)?$\n$\nJeśli je zostawisz, program po ponownej instalacji będzie je pamiętał." \
        /SD IDNO IDYES removeProgress
    ${EndIf}
    Goto progressDone
  ${EndIf}
  removeProgress:
    Delete "$0\postepy.sqlite"
    Delete "$0\postepy.sqlite-journal"
    Delete "$0\postepy.sqlite-wal"
    Delete "$0\postepy.sqlite-shm"
  progressDone:
  RMDir "$0"
SectionEnd
