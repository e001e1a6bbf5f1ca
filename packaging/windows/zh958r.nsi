; The Windows installer of the calculator, built by makensis from the files the Windows build
; stages (WindowsPackages.cmake passes the defines below):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.6 -DSTAGE=dir -DICON=zh958r.ico \
;            -DNAMES=names.nsh -DOUTFILE=setup.exe
; NAMES is the program's names, written by CMake (names.nsh.in). The installer installs for all
; users into Program Files, adds a Start-menu entry and an entry under the installed programs,
; and runs silently with /S. The uninstaller removes exactly those files, the entry and the
; registry key, and the folder only when nothing else has been put into it.

Unicode true
; The program is a 64-bit one, so the installer is too: Program Files and the registry are
; then the 64-bit ones without redirection.
Target amd64-unicode
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma

!macro REQUIRE NAME
  !ifndef ${NAME}
    !error "makensis -D${NAME}=... is missing"
  !endif
!macroend
!insertmacro REQUIRE VERSION
!insertmacro REQUIRE STAGE
!insertmacro REQUIRE ICON
!insertmacro REQUIRE OUTFILE
!insertmacro REQUIRE NAMES
!include "${NAMES}"

; The uninstall entry's key and the folder carry the program's ASCII name: both are typed in
; command lines and scripts (/D=, reg query), where Cyrillic depends on the console's code page.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zh958r"
!define SHORTCUT "$SMPROGRAMS\${TITLE}.lnk"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "${TITLE}"
; Russian declines the name, and the texts of NSIS and of its Modern UI put $(^Name) into
; sentences as it stands ("Установка Калькулятор Ж9-58Р"): every text of a page that names the
; program is set here, with the name in the case its sentence needs.
Caption "Установка ${TITLE_GENITIVE}"
UninstallCaption "Удаление ${TITLE_GENITIVE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\zh958r"
; Installing again, an update included, goes to where the last installation went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Вы действительно хотите отменить установку ${TITLE_GENITIVE}?"

!define MUI_PAGE_HEADER_SUBTEXT \
  "Перед установкой ${TITLE_GENITIVE} ознакомьтесь с лицензионным соглашением."
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_PAGE_HEADER_SUBTEXT "Выберите папку для установки ${TITLE_GENITIVE}."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа установит ${TITLE_ACCUSATIVE} в указанную папку. \
  Чтобы установить его в другую папку, нажмите кнопку $\"Обзор$\" и укажите её. $_CLICK"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "Подождите, идёт копирование файлов ${TITLE_GENITIVE}..."
!insertmacro MUI_PAGE_INSTFILES
; Nothing here needs a restart.
!define MUI_FINISHPAGE_NOREBOOTSUPPORT
!define MUI_FINISHPAGE_TITLE "Завершение работы мастера установки ${TITLE_GENITIVE}"
!define MUI_FINISHPAGE_TEXT "${TITLE} установлен на ваш компьютер.$\r$\n$\r$\n\
  Нажмите кнопку $\"Готово$\", чтобы выйти из программы установки."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "&Запустить ${TITLE_ACCUSATIVE}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsTheUser
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "Удаление ${TITLE_GENITIVE}"
!define MUI_PAGE_HEADER_SUBTEXT "Удаление ${TITLE_GENITIVE} с компьютера."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${TITLE} будет удалён с вашего компьютера. $_CLICK"
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "Подождите, идёт удаление файлов ${TITLE_GENITIVE}..."
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
; The folder dialog of the directory page, which the Modern UI leaves to this text of NSIS.
LangString ^DirBrowseText ${LANG_RUSSIAN} "Укажите папку для установки ${TITLE_GENITIVE}:"

; The installer's own file properties; Windows wants four numbers in the binary version.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${TITLE}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${TITLE_GENITIVE} ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${COPYRIGHT}"

; Without UAC (switched off, or an old system) a standard user's installer is not elevated and
; would fail on Program Files half-way: say so before anything is written.
!macro REQUIRE_ADMIN
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP \
      "Нужны права администратора: запустите программу от имени администратора." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
  SetShellVarContext all
!macroend

Function .onInit
  !insertmacro REQUIRE_ADMIN
FunctionEnd

Function un.onInit
  !insertmacro REQUIRE_ADMIN
FunctionEnd

; "Запустить" of the finish page. The installer runs elevated, and a program it started itself
; would run with the administrator's rights. Explorer started with a program's path hands the
; path to the shell the user is logged on with, which runs unelevated and starts the program
; as the user.
Function StartAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\zh958r.exe"'
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\zh958r.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The working directory of the shortcut is the one SetOutPath chose: the program's folder.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\zh958r.exe" "" "$INSTDIR\zh958r.exe" 0 \
                 SW_SHOWNORMAL "" "${TITLE}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zh958r.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In kilobytes, as "Programs and Features" shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\zh958r.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  ; This is the copy of the uninstaller that Uninstall.exe started before it ended, and Windows
  ; keeps a program's file while it runs: on a busy machine the ending Uninstall.exe can still
  ; hold it here, and the folder would stay with it. So it is tried again for up to ten seconds.
  StrCpy $0 0
  ${Do}
    Delete "$INSTDIR\Uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
    ${OrIf} $0 >= 100
      ${ExitDo}
    ${EndIf}
    Sleep 100
    IntOp $0 $0 + 1
  ${Loop}
  ; Not /r: whatever the user has put into the folder stays, and the folder with it.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
