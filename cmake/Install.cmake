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
# A stripped install (the package's) also drops the compilers' notes, as Debian's own do.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(f ${LUDO_INSTALL_BINDIR}/$<TARGET_FILE_NAME:ludo_desktop>
                ${LUDO_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:ludo>)
        execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${f}\")
      endforeach()
    endif()")
endif()
install(DIRECTORY ${LUDO_ASSET_DIR}/ DESTINATION ${LUDO_INSTALL_DATADIR}
        PATTERN .generated EXCLUDE)

# Desktop integration: the launcher, the icons (drawn by the data-file generator), the
# AppStream metadata and the manual page.
set(LUDO_APP_ID org.ludo.Ludo)
set(LUDO_HOMEPAGE "https://ludo.example.org" CACHE STRING
    "Where the game's page and its gallery of screenshots are published (AppStream metadata)")
# The day the project's version was released (the metadata's release entry).
set(LUDO_RELEASE_DATE 2027-01-02)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${LUDO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${LUDO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${LUDO_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LUDO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
if(TARGET ludo_icons)
  install(DIRECTORY ${LUDO_ICON_DIR}/hicolor DESTINATION share/icons)
endif()
# The manual page is made from `ludo --help` at build time, so the two never differ.
find_program(LUDO_HELP2MAN help2man)
if(LUDO_HELP2MAN)
  set(ludo_man ${CMAKE_BINARY_DIR}/packaging/ludo.6)
  add_custom_command(
    OUTPUT ${ludo_man}.gz
    COMMAND ${LUDO_HELP2MAN} --no-info --section 6 --version-string ${PROJECT_VERSION}
            --include ${CMAKE_SOURCE_DIR}/packaging/ludo.h2m --output ${ludo_man}
            $<TARGET_FILE:ludo_desktop>
    COMMAND sh -c "gzip -9n < '${ludo_man}' > '${ludo_man}.gz'"
    DEPENDS ludo_desktop ${CMAKE_SOURCE_DIR}/packaging/ludo.h2m
    COMMENT "Writing the manual page from ludo --help"
    VERBATIM)
  add_custom_target(ludo_manual ALL DEPENDS ${ludo_man}.gz)
  install(FILES ${ludo_man}.gz DESTINATION share/man/man6)
else()
  message(STATUS "help2man not found: no manual page (scripts/install-deps --package installs it)")
endif()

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
# What lintian says of the package that is so on purpose, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
        RENAME ludo)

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
# `ludo --speak` says the game's announcements through speech-dispatcher, opened only when asked.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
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
