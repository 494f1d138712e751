# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build (`make windows`, cross-built with MinGW-w64 against the Qt that
# tools/windows/build-qt.sh makes): the skins with their pictures as PNG, since that Qt has no SVG
# support; the icon inside the program; a program without a console window; the tests that run
# under Wine; and the folder that ships (`cmake --install`).

# ---- The skins: every SVG picture rendered at 1x and 2x (Qt picks name@2x.png on a doubled
# screen), the style sheets naming the PNG instead. The Linux build keeps the SVGs.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_skins ${CMAKE_BINARY_DIR}/windows-skins)
file(GLOB _svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/skins/*.svg)
file(GLOB _sheets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/skins/*.qss)
set(_skin_files)
foreach(_svg IN LISTS _svgs)
    get_filename_component(_name ${_svg} NAME_WE)
    set(_one ${_skins}/skins/${_name}.png)
    set(_two ${_skins}/skins/${_name}@2x.png)
    add_custom_command(OUTPUT ${_one} ${_two}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_skins}/skins
        COMMAND ${RSVG_CONVERT} --zoom 1 --format png --output ${_one} ${_svg}
        COMMAND ${RSVG_CONVERT} --zoom 2 --format png --output ${_two} ${_svg}
        DEPENDS ${_svg} VERBATIM)
    list(APPEND _skin_files ${_one} ${_two})
endforeach()
foreach(_sheet IN LISTS _sheets)
    get_filename_component(_name ${_sheet} NAME)
    file(READ ${_sheet} _text)
    string(REGEX REPLACE "(url\\(:/skins/[A-Za-z0-9_-]+)\\.svg\\)" "\\1.png)" _text "${_text}")
    file(WRITE ${_skins}/${_name}.tmp "${_text}")
    configure_file(${_skins}/${_name}.tmp ${_skins}/skins/${_name} COPYONLY)
    list(APPEND _skin_files ${_skins}/skins/${_name})
endforeach()
qt_add_resources(vendrix_ui vendrix_skins PREFIX / BASE ${_skins} FILES ${_skin_files})

# ---- The program: no console, its icon (every size of resources/icons) and version inside.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB _icon_pngs ${CMAKE_SOURCE_DIR}/resources/icons/vendrix-*.png)
list(SORT _icon_pngs COMPARE NATURAL)
set(_ico ${CMAKE_BINARY_DIR}/vendrix.ico)
add_custom_command(OUTPUT ${_ico}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pack_ico.py ${_ico} ${_icon_pngs}
    DEPENDS ${_icon_pngs} ${CMAKE_SOURCE_DIR}/tools/pack_ico.py VERBATIM)
set(_rc ${CMAKE_BINARY_DIR}/vendrix.rc)
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/vendrix.rc.in ${_rc} @ONLY)
set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS ${_ico})
target_sources(vendrix PRIVATE ${_rc})
set_target_properties(vendrix PROPERTIES WIN32_EXECUTABLE TRUE)

# ---- The tests that need no X server, run under Wine by tools/windows/test.sh.
add_subdirectory(tests)

# ---- The folder that ships: the program, Qt's libraries and plugins, the compiler's runtime.
set(_qt_bin ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(_qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(_runtime)
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
        message(FATAL_ERROR "The compiler's ${_dll} was not found")
    endif()
    list(APPEND _runtime ${_path})
endforeach()
install(TARGETS vendrix RUNTIME DESTINATION .)
install(FILES ${_qt_bin}/Qt6Core.dll ${_qt_bin}/Qt6Gui.dll ${_qt_bin}/Qt6Widgets.dll ${_runtime}
        DESTINATION .)
install(FILES ${_qt_plugins}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${_qt_plugins}/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${_qt_plugins}/imageformats/qico.dll
              ${_qt_plugins}/imageformats/qjpeg.dll DESTINATION imageformats)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt
              ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-4.0.txt DESTINATION licenses)
# ---- eSpeak NG's data for Hungarian, read at run time from beside the program, and its
# copyright (its licence is the program's own, above).
install(DIRECTORY ${VENDRIX_ESPEAK_WIN}/espeak-ng-data DESTINATION .)
install(FILES ${VENDRIX_ESPEAK_WIN}/licenses/eSpeak-NG-copyright.txt
              ${VENDRIX_ESPEAK_WIN}/licenses/eSpeak-NG-Unicode-data.txt
              ${CMAKE_SOURCE_DIR}/tools/windows/eSpeak-NG.txt DESTINATION licenses)
