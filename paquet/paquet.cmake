# The Debian package, made by CPack for scripts/package. That script
# configures a build of its own with the prefix /usr and the executable in
# games, as Debian places games; the data follow into /usr/share/irokan.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME irokan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "L'équipe Irokan <irokan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "awalé game against the computer, in French or English")
set(CPACK_PACKAGE_DESCRIPTION
    "Irokan is a game of awalé (oware), the West African sowing game of two rows
of six pits and 48 seeds, played against the computer at ten levels or by
two people at one machine. Two copies linked over the network let their
computer players meet.

Its interface and its help are in French and in English.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://git.example.org/irokan/irokan)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

# The libraries' packages come from dpkg-shlibdeps. Besides them: the
# soundfont the music is played with, the Qt platform plugins without which
# no window opens, setcap for the postinst, and the translations of Qt's own
# dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont, qt6-qpa-plugins, libcap2-bin, qt6-translations-l10n")

# What Debian asks of every package, installed by any installation into
# share/doc/irokan: the copyright file, in the machine-readable format, and
# the changelog, compressed as Debian ships it (-n keeps the build's time out
# of the file).
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_BINARY_DIR}/paquet/changelog COPYONLY)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/paquet/changelog.gz
    COMMAND gzip -9 -n -k -f ${CMAKE_BINARY_DIR}/paquet/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/paquet/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(irokan_doc ALL DEPENDS ${CMAKE_BINARY_DIR}/paquet/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/paquet/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/irokan)

set(IROKAN_EXECUTABLE_INSTALLE ${CMAKE_INSTALL_FULL_BINDIR}/irokan)
configure_file(${CMAKE_CURRENT_LIST_DIR}/postinst.in ${CMAKE_BINARY_DIR}/paquet/postinst @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/paquet/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
