# Install rules and the Debian package. `cmake --install BUILD --prefix DIR` lays the game out as
# Debian lays out games: the program in games/, its private library in lib/games/ludo, its data files
# in share/games/ludo (static data of a game, as the Debian policy puts it), the launcher, icons,
# metadata and manual page in their usual share/ folders. `cpack -G DEB` in the build folder
# makes ludo_VERSION_ARCH.deb from the same rules (scripts/package does both from a clean tree).
if(NOT TARGET ludo_desktop OR NOT TARGET ludo_assets)
  return()
endif()

install(TARGETS ludo_desktop RUNTIME DESTINATION ${LUDO_INSTALL_BINDIR})
install(TARGETS ludo LIBRARY DESTINATION ${LUDO_INSTALL_LIBDIR})
install(DIRECTORY ${LUDO_ASSET_DIR}/ DESTINATION ${LUDO_INSTALL_DATADIR}
        PATTERN .generated EXCLUDE)

# The package's documentation folder: the copyright file and the changelog, compressed as Debian
# wants it (no name or time stamp in the gzip header, so two builds give the same bytes).
set(LUDO_DOC_DIR share/doc/ludo)
# The newest entry carries the project's version.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
set(ludo_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${ludo_changelog_gz}
  COMMAND sh -c "gzip -9n < '${CMAKE_BINARY_DIR}/packaging/changelog' > '${ludo_changelog_gz}'"
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(ludo_package_docs ALL DEPENDS ${ludo_changelog_gz})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ludo_changelog_gz}
        DESTINATION ${LUDO_DOC_DIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ludo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ludo developers")
set(CPACK_PACKAGE_CONTACT "The Ludo developers <ludo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game for up to four players, against friends or the computer")
# The long description, as the package shows it: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "\
Ludo is the classic race board game: four seats round a cross-shaped board,
one die, and coins that come out of their yards, walk round a shared track
and up their own home column. A coin landing on an opposing coin sends it
back to its yard.

Each seat is a player at this computer, a computer player, or empty. Nine
house rules, the start value, the number of coins, the board and the speed
are chosen on a setup screen and kept between games. It is played with the
mouse or a touch screen.")
# The Facebook login's downloads open libcurl when they first run; the game plays without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libcurl4)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
# Dependencies from dpkg-shlibdeps; the game's own library is found inside the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
