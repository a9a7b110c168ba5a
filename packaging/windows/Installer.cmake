# The Windows packages, made by CPack: a zip, and an installer (NSIS) where
# makensis is there. The programs go into the root of the install folder,
# beside each other, as Windows programs are laid out.
#
# The desktop program (TOLVEK_INSTALLER_DESKTOP) gets a Start-menu entry that
# starts it in %APPDATA%\Tolvek, the counterpart of the Linux menu's launcher
# (packaging/tolvek-start.in): its options file (tolvek.ini, read from the
# current folder), characters and catalogues live there, and the installer
# writes the starter options there once, for the user who installs. Started
# from its own folder (the zip), the program keeps them beside itself.
set(CPACK_PACKAGE_NAME tolvek)
set(CPACK_PACKAGE_VENDOR "Tolvek")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Asystent mistrza gry Kryształów Czasu")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tolvek)
set(CPACK_STRIP_FILES ON)

find_program(TOLVEK_MAKENSIS makensis)
set(CPACK_GENERATOR ZIP)
if(TOLVEK_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
endif()
set(CPACK_NSIS_PACKAGE_NAME "Tolvek ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Tolvek")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_UNINSTALL_NAME "Odinstaluj Tolvek")
if(TOLVEK_INSTALLER_DESKTOP)
  set(CPACK_NSIS_INSTALLED_ICON_NAME tolvek.exe)
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "
    SetShellVarContext current
    CreateDirectory '$APPDATA\\\\Tolvek'
    SetOutPath '$APPDATA\\\\Tolvek'
    IfFileExists '$APPDATA\\\\Tolvek\\\\tolvek.ini' +2 0
    nsExec::Exec '\\\"$INSTDIR\\\\tolvek-cli.exe\\\" options init --starter'
    CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Tolvek.lnk' '$INSTDIR\\\\tolvek.exe'
    SetOutPath '$INSTDIR'")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "
    Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Tolvek.lnk'")
else()
  # The command line alone: offer to put it on the PATH, for scripts.
  set(CPACK_NSIS_MODIFY_PATH ON)
endif()
include(CPack)
