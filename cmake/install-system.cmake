# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation into the system's layout, for a distribution's package (debian/rules asks for it
# with -DVENDRIX_SYSTEM_INSTALL=ON): the program in bin/, the menu entry, icons, AppStream data
# and manual page under share/. The package manager keeps track of the files, so no manifest; a
# program in a system folder keeps each user's settings in the user's own configuration folder.

include(GNUInstallDirs)

set(VENDRIX_APP_ID hu.vendrix.Vendrix)
set(VENDRIX_ICON_SIZES 16 24 32 48 64 128 256)
set(_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)

# Debian's Qt lives in the system's library folder; no search path of our own.
set_target_properties(vendrix PROPERTIES INSTALL_RPATH "")

# On the search path, so the menu entry starts it by name.
set(VENDRIX_EXEC vendrix)
configure_file(${_desktop}/${VENDRIX_APP_ID}.desktop.in
               ${CMAKE_BINARY_DIR}/install/${VENDRIX_APP_ID}.desktop @ONLY)

install(TARGETS vendrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/install/${VENDRIX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_size IN LISTS VENDRIX_ICON_SIZES)
    install(FILES resources/icons/vendrix-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME ${VENDRIX_APP_ID}.png)
endforeach()
install(FILES resources/icons/vendrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VENDRIX_APP_ID}.svg)
install(FILES ${_desktop}/${VENDRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop}/vendrix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
