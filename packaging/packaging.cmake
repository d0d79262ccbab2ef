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

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# Debian package: `cmake --build build --target package` writes
# build/tikotak_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikotak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tikotak developers <tikotak@tikotak.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching aid for reading an analogue clock in Polish")
set(CPACK_PACKAGE_DESCRIPTION
  "Tikotak shows a large analogue clock face and helps a child learn to read it\n\
and to say the time in Polish. The time is set with buttons, runs by itself or\n\
follows the computer's clock; optional aids colour the minutes on the dial,\n\
write the time in digits and show the minutes as a sum to 60, and the program\n\
can say the time aloud in the digital or the colloquial Polish convention.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The recordings are most of the package; xz, as dpkg-deb itself uses, packs
# them into about 2 MB less than gzip.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TIKOTAK_ABOUT_LINK_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
