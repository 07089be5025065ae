; SPDX-License-Identifier: MIT
; The Cambix installer for 64-bit Windows, made by tools/package-windows:
;   makensis -DVERSION=1.0.0 -DFILES=<folder> -DSIZE_KB=<n> -DICON=<cambix.ico>
;            -DOUTFILE=<setup.exe> cambix.nsi
; FILES holds install.nsh and uninstall.nsh, the lists of what is installed
; and removed, one line a file: the uninstaller removes exactly what was
; installed, and the folder only when nothing else is left in it.
; A 64-bit installer, for a 64-bit program: it runs where the program runs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Cambix"

Name "Cambix"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Cambix"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Cambix ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1034 "ProductName" "Cambix"
VIAddVersionKey /LANG=1034 "FileDescription" "Instalador de Cambix, conversor de pesetas a euros"
VIAddVersionKey /LANG=1034 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "LegalCopyright" "Licencia en LICENSE.txt"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\cambix.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir Cambix"
!insertmacro MUI_PAGE_LICENSE "${FILES}/../stage/cambix-${VERSION}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Cambix"
  !include "${FILES}/install.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateDirectory "$SMPROGRAMS\Cambix"
  CreateShortcut "$SMPROGRAMS\Cambix\Cambix.lnk" "$INSTDIR\cambix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Cambix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\cambix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Cambix\Cambix.lnk"
  RMDir "$SMPROGRAMS\Cambix"
  !include "${FILES}/uninstall.nsh"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
