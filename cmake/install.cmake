# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation for one user. The program writes its settings file beside itself, so it goes into a
# folder of its own that the user owns (<prefix>/opt/vendrix); a menu entry, icons and AppStream
# data join it to the desktop. `make install` and `make uninstall` wrap this, and `make package`
# makes the portable archive from the `portable` component, which a plain install leaves out.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (one user's own)" FORCE)
endif()

set(VENDRIX_APP_ID hu.vendrix.Vendrix)
set(VENDRIX_PROGRAM_DIR opt/vendrix)
set(VENDRIX_ICON_SIZES 16 24 32 48 64 128 256)
set(_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)

# Debian's Qt lives in the system's library folder; the `$ORIGIN` search path Qt's set-up adds
# would only let a stray library beside the program (or in ../lib) win over it.
set_target_properties(vendrix PROPERTIES INSTALL_RPATH "")

# Every folder the installation uses, each parent before its children. Those that do not exist
# yet are recorded, so that uninstalling removes them again once they are empty.
set(_dirs . opt ${VENDRIX_PROGRAM_DIR} bin share share/applications share/metainfo share/icons
    share/icons/hicolor)
foreach(_size IN LISTS VENDRIX_ICON_SIZES ITEMS scalable)
    set(_sized ${_size}x${_size})
    if(_size STREQUAL "scalable")
        set(_sized scalable)
    endif()
    list(APPEND _dirs share/icons/hicolor/${_sized} share/icons/hicolor/${_sized}/apps)
endforeach()

# The steps run at install time live in install-steps.cmake, told what they need here.
install(CODE "set(VENDRIX_APP_ID ${VENDRIX_APP_ID})
set(VENDRIX_PROGRAM_DIR ${VENDRIX_PROGRAM_DIR})
set(VENDRIX_DIRS ${_dirs})
set(VENDRIX_DESKTOP_IN \"${_desktop}/${VENDRIX_APP_ID}.desktop.in\")
set(VENDRIX_STAGING \"${CMAKE_BINARY_DIR}/install\")" COMPONENT user)
install(SCRIPT cmake/install-steps.cmake COMPONENT user)
install(CODE "vendrix_record_new_dirs()" COMPONENT user)

install(TARGETS vendrix RUNTIME DESTINATION ${VENDRIX_PROGRAM_DIR} COMPONENT user)
foreach(_size IN LISTS VENDRIX_ICON_SIZES)
    install(FILES resources/icons/vendrix-${_size}.png
            DESTINATION share/icons/hicolor/${_size}x${_size}/apps
            RENAME ${VENDRIX_APP_ID}.png COMPONENT user)
endforeach()
install(FILES resources/icons/vendrix.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${VENDRIX_APP_ID}.svg COMPONENT user)
install(FILES ${_desktop}/${VENDRIX_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT user)

install(CODE "vendrix_install_menu_entry()" COMPONENT user)
# Last, so that it lists everything.
install(CODE "vendrix_write_manifest()" COMPONENT user)

# The portable folder: the program, its icon and a short read-me, nothing else.
install(TARGETS vendrix RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES resources/icons/vendrix-256.png DESTINATION . RENAME vendrix.png
        COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${_desktop}/README.txt DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME vendrix)
set(CPACK_PACKAGE_VENDOR "a Vendrix fejlesztői")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Számolás- és mértékegység-gyakorló kisiskolásoknak")
set(CPACK_PACKAGE_FILE_NAME vendrix-${PROJECT_VERSION}-Linux)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Vendrix;portable;/")
set(CPACK_STRIP_FILES TRUE)
include(CPack)
