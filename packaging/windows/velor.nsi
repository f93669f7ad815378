; The Windows installer of Velor. scripts/windows.sh runs makensis with
;   -DVERSION=x.y.z -DSOURCE=<folder of the portable copy> -DOUTFILE=<installer>
; Everything in SOURCE is installed; the uninstaller removes exactly that list.
Unicode true
; Without it the installer is 32-bit and does nothing under a 64-bit-only wine.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

Name "Velor ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velor"
InstallDirRegKey HKLM "Software\Velor" "InstallDir"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velor"
!define MUI_ICON "velor.ico"
!define MUI_UNICON "velor.ico"

!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "English"

; File types that open in Velor: extension, type name, description.
!macro Associate EXT TYPE TEXT
    WriteRegStr HKLM "Software\Classes\.${EXT}" "" "${TYPE}"
    WriteRegStr HKLM "Software\Classes\${TYPE}" "" "${TEXT}"
    WriteRegStr HKLM "Software\Classes\${TYPE}\DefaultIcon" "" '"$INSTDIR\velor.exe",0'
    WriteRegStr HKLM "Software\Classes\${TYPE}\shell\open\command" "" '"$INSTDIR\velor.exe" "%1"'
!macroend
!macro Dissociate EXT TYPE
    ReadRegStr $0 HKLM "Software\Classes\.${EXT}" ""
    StrCmp $0 "${TYPE}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.${EXT}"
    DeleteRegKey HKLM "Software\Classes\${TYPE}"
!macroend

Section "Velor"
    SetRegView 64
    SetOutPath "$INSTDIR"
    !include "${FILELIST}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\Velor.lnk" "$INSTDIR\velor.exe"
    !insertmacro Associate "ksc" "Velor.Configuration" "ZK400 configuration"
    !insertmacro Associate "tfa" "Velor.Tariff" "ZK400 tariff"

    WriteRegStr HKLM "Software\Velor" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velor"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\velor.exe",0'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetRegView 64
    !include "${UNFILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only folders that are empty now: what the user put there stays.
    !include "${UNDIRLIST}"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Velor.lnk"
    !insertmacro Dissociate "ksc" "Velor.Configuration"
    !insertmacro Dissociate "tfa" "Velor.Tariff"
    DeleteRegKey HKLM "Software\Velor"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Function .onInit
    SetRegView 64
FunctionEnd
