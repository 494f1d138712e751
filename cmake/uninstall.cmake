# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Removes what the installation listed in PREFIX/opt/vendrix/install-manifest.txt: its files, then
# the folders it made, once they are empty. The settings file vendrix.ini, which the program wrote
# beside itself, is the user's and stays (and with it the program folder).
#
# Usage: cmake -DPREFIX=<install prefix> -P cmake/uninstall.cmake
if(NOT PREFIX)
    message(FATAL_ERROR "Usage: cmake -DPREFIX=<install prefix> -P cmake/uninstall.cmake")
endif()
set(_program_dir "${PREFIX}/opt/vendrix")
set(_manifest "${_program_dir}/install-manifest.txt")
if(NOT EXISTS "${_manifest}")
    message(STATUS "Vendrix is not installed in ${PREFIX} (no ${_manifest})")
    return()
endif()

file(STRINGS "${_manifest}" _lines)
set(_dirs)
foreach(_line IN LISTS _lines)
    if(_line MATCHES "[ /]\\.\\.(/|$)")
        message(WARNING "Skipped, outside the installation: ${_line}")
        continue()
    endif()
    if(_line MATCHES "^file (.+)$")
        set(_file "${PREFIX}/${CMAKE_MATCH_1}")
        if(EXISTS "${_file}" OR IS_SYMLINK "${_file}")
            message(STATUS "Removing: ${_file}")
            file(REMOVE "${_file}")
        endif()
    elseif(_line MATCHES "^dir (.+)$")
        list(PREPEND _dirs "${CMAKE_MATCH_1}") # children before their parents
    endif()
endforeach()

foreach(_dir IN LISTS _dirs)
    set(_path "${PREFIX}/${_dir}")
    if(_dir STREQUAL ".")
        set(_path "${PREFIX}")
    endif()
    if(IS_DIRECTORY "${_path}")
        file(GLOB _left LIST_DIRECTORIES true "${_path}/*" "${_path}/.*")
        if(NOT _left)
            message(STATUS "Removing: ${_path}")
            file(REMOVE_RECURSE "${_path}")
        endif()
    endif()
endforeach()

if(EXISTS "${_program_dir}/vendrix.ini")
    message(STATUS "Kept the settings: ${_program_dir}/vendrix.ini (delete the folder to lose them)")
endif()
