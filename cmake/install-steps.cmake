# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Steps of the installation that need the final prefix, included by the install script (so they
# see its variables: CMAKE_INSTALL_PREFIX, CMAKE_INSTALL_MANIFEST_FILES and the VENDRIX_* ones
# set just before). Macros, not functions, so that what they add to the manifest stays added.

# Folders the installation is about to make, so that uninstalling removes them again once empty.
macro(vendrix_record_new_dirs)
    # Checked before anything is copied. A menu entry's Exec line would need these characters
    # escaped twice over, and CMake cannot list a path with a semicolon: refused, not guessed.
    if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
        message(FATAL_ERROR "The install prefix must be an absolute path: ${CMAKE_INSTALL_PREFIX}")
    endif()
    if(CMAKE_INSTALL_PREFIX MATCHES "[\"`$\\%;\n]")
        message(FATAL_ERROR "The install prefix must not hold \" ` $ \\ % or ;: "
                            "${CMAKE_INSTALL_PREFIX}")
    endif()
    set(_vx_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(_vx_manifest "${_vx_root}/${VENDRIX_PROGRAM_DIR}/install-manifest.txt")
    set(_vx_made_dirs)
    # An earlier installation's folders still belong to it.
    if(EXISTS "${_vx_manifest}")
        file(STRINGS "${_vx_manifest}" _vx_old REGEX "^dir ")
        foreach(_vx_line IN LISTS _vx_old)
            string(SUBSTRING "${_vx_line}" 4 -1 _vx_dir)
            list(APPEND _vx_made_dirs "${_vx_dir}")
        endforeach()
    endif()
    foreach(_vx_dir IN LISTS VENDRIX_DIRS)
        if(NOT EXISTS "${_vx_root}/${_vx_dir}")
            list(APPEND _vx_made_dirs "${_vx_dir}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES _vx_made_dirs)
endmacro()

# The menu entry starts the program by its absolute path, known only now, and the command is
# linked into bin/ for a terminal (~/.local/bin is on Debian's default search path).
macro(vendrix_install_menu_entry)
    set(_vx_exec "${CMAKE_INSTALL_PREFIX}/${VENDRIX_PROGRAM_DIR}/vendrix")
    if(_vx_exec MATCHES "[ \t'<>~|&;*?#()]")
        set(_vx_exec "\"${_vx_exec}\"")
    endif()
    file(READ "${VENDRIX_DESKTOP_IN}" _vx_entry)
    string(REPLACE "@VENDRIX_EXEC@" "${_vx_exec}" _vx_entry "${_vx_entry}")
    file(WRITE "${VENDRIX_STAGING}/${VENDRIX_APP_ID}.desktop" "${_vx_entry}")
    file(INSTALL "${VENDRIX_STAGING}/${VENDRIX_APP_ID}.desktop"
         DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")

    message(STATUS "Installing: ${_vx_root}/bin/vendrix -> ../${VENDRIX_PROGRAM_DIR}/vendrix")
    file(MAKE_DIRECTORY "${_vx_root}/bin")
    file(CREATE_LINK "../${VENDRIX_PROGRAM_DIR}/vendrix" "${_vx_root}/bin/vendrix" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/vendrix")
endmacro()

# What was installed, kept with the program, so that `make uninstall` needs no build folder and
# removes exactly that.
macro(vendrix_write_manifest)
    set(_vx_lines "# Written by the installation: make uninstall removes what it lists.\n")
    # Like CMake's own manifest, without DESTDIR.
    set(_vx_files ${CMAKE_INSTALL_MANIFEST_FILES}
                  "${CMAKE_INSTALL_PREFIX}/${VENDRIX_PROGRAM_DIR}/install-manifest.txt")
    list(REMOVE_DUPLICATES _vx_files)
    foreach(_vx_file IN LISTS _vx_files)
        file(RELATIVE_PATH _vx_rel "${CMAKE_INSTALL_PREFIX}" "${_vx_file}")
        string(APPEND _vx_lines "file ${_vx_rel}\n")
    endforeach()
    foreach(_vx_dir IN LISTS _vx_made_dirs)
        string(APPEND _vx_lines "dir ${_vx_dir}\n")
    endforeach()
    file(WRITE "${_vx_manifest}" "${_vx_lines}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES
         "${CMAKE_INSTALL_PREFIX}/${VENDRIX_PROGRAM_DIR}/install-manifest.txt")
    message(STATUS "Vendrix is in ${_vx_root}/${VENDRIX_PROGRAM_DIR}, "
                   "its menu entry is ${VENDRIX_APP_ID}.desktop")
endmacro()
