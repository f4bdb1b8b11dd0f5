# Installing like a desktop program, and the .deb. The program finds its data beside itself, so
# the binary and the data share one private folder; bin/ holds only the launcher and the tool.
set(OT_PROGRAM_DIR lib/orvanta-tavrin)
set(OT_APP_ID org.orvanta.OrvantaTavrin)

install(TARGETS orvanta-tavrin DESTINATION ${OT_PROGRAM_DIR})
# The whole data folder as the build lays it out: layouts, documentation, pictures, and the
# icons the frame loads for its window.
install(DIRECTORY data/ DESTINATION ${OT_PROGRAM_DIR} PATTERN CMakeLists.txt EXCLUDE)
# The interface's translations, which the program looks for beside itself.
install(FILES ${OT_QM_FILES} DESTINATION ${OT_PROGRAM_DIR}/translations)

install(PROGRAMS packaging/orvanta-tavrin DESTINATION bin)
install(TARGETS orvanta-reg orvanta-history DESTINATION bin)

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
set(CPACK_PACKAGE_CONTACT "Orvanta Tavrin developers <dev@orvanta-tavrin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing trainer")
set(CPACK_PACKAGE_DESCRIPTION
    "Learn touch typing one line at a time: lessons by keyboard row, speed tests from 100 to\n\
575 symbols per minute, and correcting lines built from the slowest and the mistyped keys.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries come from what the binaries link (dpkg-shlibdeps); the rest is loaded by name at
# run time: the serif font through fontconfig, the sound library at the first wrong key and the
# bell through the sound theme.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libcanberra0, sound-theme-freedesktop")
# Qt's own translations give the standard dialogs' buttons the interface language; without
# them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, xdg-utils, qt6-translations-l10n")
# A source package leaves out the git folder and the build folders.
# No backslash: CPack reads these back from CPackSourceConfig.cmake, where one would be an
# escape of its own.
set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build[^/]*/")
include(CPack)
