# Installing like a desktop program, and the .deb. The program finds its data beside itself, so
# the binary and the data share one private folder; bin/ holds only the launcher and the tool.
set(OT_PROGRAM_DIR lib/orvanta-tavrin)
set(OT_APP_ID org.orvanta.OrvantaTavrin)

install(TARGETS orvanta-tavrin DESTINATION ${OT_PROGRAM_DIR})
# The whole data folder as the build lays it out: layouts, documentation, pictures, and the
# icons the frame loads for its window.
install(DIRECTORY data/ DESTINATION ${OT_PROGRAM_DIR} PATTERN CMakeLists.txt EXCLUDE)

install(PROGRAMS packaging/orvanta-tavrin DESTINATION bin)
install(TARGETS orvanta-reg orvanta-history orvanta-class orvanta-course DESTINATION bin)
# The class server's schema, which orvanta-class init reads from beside its bin/ folder.
install(DIRECTORY server/migrations/ DESTINATION share/orvanta-tavrin/migrations)

# Everything an installation holds, so that the release build can make just that: each program
# and file installed below adds itself.
add_custom_target(ot_shipped)
add_dependencies(ot_shipped orvanta-tavrin ot_data ot_migrations)

# A manual page for every command in bin/, made from the command's own --help and --version, so
# that the page cannot say other than the program does.
find_program(OT_HELP2MAN help2man REQUIRED)
set(OT_MAN_DIR ${CMAKE_BINARY_DIR}/man)
function(ot_manual_page target summary)
    set(page ${OT_MAN_DIR}/${target}.1)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${OT_MAN_DIR}
        COMMAND ${OT_HELP2MAN} --no-info --section=1 --name=${summary}
                --output=${page} $<TARGET_FILE:${target}>
        COMMAND gzip -9nf ${page}
        DEPENDS ${target}
        COMMENT "Manual page of ${target}"
        VERBATIM)
    add_custom_target(${target}-manual ALL DEPENDS ${page}.gz)
    add_dependencies(ot_shipped ${target} ${target}-manual)
    install(FILES ${page}.gz DESTINATION share/man/man1)
endfunction()
ot_manual_page(orvanta-tavrin "touch-typing trainer")
ot_manual_page(orvanta-reg "export and import the touch-typing trainer's progress")
ot_manual_page(orvanta-history "export the touch-typing trainer's typing history as CSV")
ot_manual_page(orvanta-class "set up and run a school's class server for the touch-typing trainer")
ot_manual_page(orvanta-course "build the touch-typing course of any keyboard the desktop knows")

# The Debian changelog, made from the AppStream file's releases, and the copyright file.
set(OT_MAINTAINER "Orvanta Tavrin developers <dev@orvanta-tavrin.example>")
set(OT_METAINFO ${CMAKE_SOURCE_DIR}/packaging/${OT_APP_ID}.metainfo.xml)
set(OT_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_command(
    OUTPUT ${OT_CHANGELOG}.gz
    COMMAND ${CMAKE_COMMAND} -DMETAINFO=${OT_METAINFO} -DOUTPUT=${OT_CHANGELOG}
            -DPACKAGE=orvanta-tavrin -DMAINTAINER=${OT_MAINTAINER}
            -P ${CMAKE_SOURCE_DIR}/packaging/Changelog.cmake
    COMMAND gzip -9nf ${OT_CHANGELOG}
    DEPENDS ${OT_METAINFO} ${CMAKE_SOURCE_DIR}/packaging/Changelog.cmake
    COMMENT "Debian changelog from the AppStream releases"
    VERBATIM)
add_custom_target(ot_changelog ALL DEPENDS ${OT_CHANGELOG}.gz)
add_dependencies(ot_shipped ot_changelog)
install(FILES ${OT_CHANGELOG}.gz packaging/copyright DESTINATION share/doc/orvanta-tavrin)

install(FILES packaging/${OT_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${OT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES data/icons/orvanta-tavrin.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES data/icons/orvanta-tavrin-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME orvanta-tavrin.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta-tavrin)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT "${OT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing trainer")
# Debian's checker wants the lines of the long description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A touch-typing trainer for the desktop: learn touch typing one line at a\n\
time, with lessons by keyboard row, speed tests from 100 to 575 symbols per\n\
minute, and correcting lines built from the slowest and the mistyped keys.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries come from what the binaries link (dpkg-shlibdeps); the rest is loaded by name at
# run time: the serif font through fontconfig, the sound library at the first wrong key, the
# bell through the sound theme, and libpq at the first connection to a class server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libcanberra0, libpq5, sound-theme-freedesktop")
# Qt's own translations give the standard dialogs' buttons the interface language; without
# them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, xdg-utils, qt6-translations-l10n")
# A source package leaves out the git folder and the build folders.
# No backslash: CPack reads these back from CPackSourceConfig.cmake, where one would be an
# escape of its own.
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build[^/]*/")
include(CPack)
