# Install layout of a desktop program, and the Debian package built from it.
# Included from the top-level CMakeLists.txt after the program's target.
include(GNUInstallDirs)

set(TIKOTAK_APP_ID "example.tikotak.Tikotak" CACHE STRING
  "Reverse-DNS id shared by the desktop entry, the icon and the AppStream metainfo")

install(TARGETS tikotak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Zasoby/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tikotak/Zasoby)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/tikotak.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TIKOTAK_APP_ID}.metainfo.xml @ONLY)
# The program finds Zasoby/ in its working directory, so the desktop entry
# starts it in the folder that holds Zasoby/. That folder depends on the prefix
# given at install time (`cmake --install --prefix`, CPack's /usr), so the
# entry is written then.
install(CODE "
  set(TIKOTAK_APP_ID \"${TIKOTAK_APP_ID}\")
  set(TIKOTAK_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tikotak\")
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/packaging/tikotak.desktop.in\"
    \"${CMAKE_CURRENT_BINARY_DIR}/packaging/install/${TIKOTAK_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
    TYPE FILE FILES \"${CMAKE_CURRENT_BINARY_DIR}/packaging/install/${TIKOTAK_APP_ID}.desktop\")
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TIKOTAK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/images/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TIKOTAK_APP_ID}.png)
endforeach()

# What a Debian packager looks for: the copyright in the machine-readable
# format, the changelog and the manual page, the last two compressed as
# Debian wants them (gzip -9, without name or time, so builds compare equal).
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(tikotak_gzipped)
foreach(file changelog tikotak.6)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/packaging/gz/${file})
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${file} ${out}
    COMMAND gzip -9nf ${out}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${file}
    COMMENT "Compressing ${file}")
  list(APPEND tikotak_gzipped ${out}.gz)
endforeach()
add_custom_target(tikotak_docs ALL DEPENDS ${tikotak_gzipped})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/gz/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/gz/tikotak.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian package: `cmake --build build --target package` writes
# build/tikotak_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikotak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tikotak developers <tikotak@tikotak.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching aid for reading an analogue clock in Polish")
set(CPACK_PACKAGE_DESCRIPTION
  "Tikotak shows a large analogue clock face and helps a child learn to read it\n\
and to say the time in Polish. The time is set with buttons or the hands,\n\
runs by itself or follows the computer's clock; optional aids colour the\n\
minutes on the dial, write the time in digits or words and show the minutes\n\
as a sum to 60, and the program says the time aloud in the digital or the\n\
colloquial Polish convention, on a 12- or a 24-hour clock.\n\
.\n\
Exercises in five levels: reading the face, setting the hands to a written or\n\
a spoken time, the electronic clock, and clock calculations (how long, when\n\
it ends, when it began). Each child's answers and stars are kept; the\n\
progress window shows them with charts and what to practise next, and a\n\
report (PDF or CSV) is written for the teacher. Worksheets of clock faces,\n\
with an answer key, are printed as A4 PDF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The recordings are most of the package; xz, as dpkg-deb itself uses, packs
# them into about 2 MB less than gzip.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TIKOTAK_ABOUT_LINK_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to the libraries' dependencies that CPack computes: SDL, which the
# player loads at run time where the scan cannot see it; the fonts the windows
# are laid out for (the platform's DejaVu Sans; Liberation Sans for the about
# text, Liberation Serif for "TimesNewRoman"), and the opener of the web links.
# The progress store's SQLite driver is a Qt plugin the scan cannot see either.
# Qt's own dialogs and buttons are shown in Polish from qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0 (>= 2.0.18), libarchive13, libqt6sql6-sqlite, libqt6charts6, qt6-translations-l10n, fonts-dejavu-core, fonts-liberation2")
# A school's computers reach its server through Qt's PostgreSQL driver, a
# plugin too; a home computer does without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
