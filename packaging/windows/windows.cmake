# Install layout of the Windows program, which the installer packs as it is:
# everything in the program's own folder, the way Windows programs are laid
# out and the way the program finds Zasoby\ and SDL2.dll. Included from the
# top-level CMakeLists.txt instead of the Debian packaging.

# The icon and version information in tikotak.exe.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(tikotak_icon_sizes 256 128 64 48 32 16)
set(tikotak_icon_pngs)
foreach(size IN LISTS tikotak_icon_sizes)
  list(APPEND tikotak_icon_pngs ${PROJECT_SOURCE_DIR}/app/images/icon-${size}.png)
endforeach()
set(TIKOTAK_ICO ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows/tikotak.ico)
add_custom_command(OUTPUT ${TIKOTAK_ICO}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py ${TIKOTAK_ICO} ${tikotak_icon_pngs}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py ${tikotak_icon_pngs}
  COMMENT "Packing the program's icon")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tikotak.rc.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows/tikotak.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/packaging/windows/tikotak.rc
  PROPERTIES OBJECT_DEPENDS ${TIKOTAK_ICO})
target_sources(tikotak PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows/tikotak.rc)
# A window program: no console opens beside it when a child starts it.
set_target_properties(tikotak PROPERTIES WIN32_EXECUTABLE ON)
# Files open in binary mode, as on POSIX systems, also where a check opens
# one with open(2): MinGW's binmode.o sets the C library's default.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=binmode.o
  OUTPUT_VARIABLE tikotak_binmode OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${tikotak_binmode}" OR NOT EXISTS "${tikotak_binmode}")
  message(FATAL_ERROR "MinGW's binmode.o was not found: install mingw-w64-x86-64-dev")
endif()
target_link_libraries(tikotak PRIVATE ${tikotak_binmode})

install(TARGETS tikotak RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Zasoby/ DESTINATION Zasoby)
install(FILES ${TIKOTAK_ICO} DESTINATION .)

# Qt, its plugins in the folders Qt looks for beside the program, and SDL.
set(tikotak_qt_libraries Core Gui Widgets PrintSupport Sql Charts OpenGL OpenGLWidgets)
foreach(module IN LISTS tikotak_qt_libraries)
  if(NOT TARGET Qt6::${module})
    find_package(Qt6 REQUIRED COMPONENTS ${module})
  endif()
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
foreach(plugin platforms/QWindowsIntegrationPlugin platforms/QOffscreenIntegrationPlugin
               styles/QWindowsVistaStylePlugin sqldrivers/QSQLiteDriverPlugin imageformats/QJpegPlugin)
  string(REPLACE "/" ";" parts ${plugin})
  list(GET parts 0 folder)
  list(GET parts 1 name)
  if(NOT TARGET Qt6::${name})
    message(FATAL_ERROR "Qt has no ${name}: build Qt with it (tools/windows.sh does)")
  endif()
  install(FILES $<TARGET_FILE:Qt6::${name}> DESTINATION ${folder})
endforeach()
install(FILES $<TARGET_FILE:SDL2::SDL2> DESTINATION .)
# Qt's own Polish texts (the file dialogs, the standard buttons), where Qt
# looks for them beside the program; the files are Debian's, the same for
# every system.
set(TIKOTAK_WINDOWS_QT_TRANSLATIONS "" CACHE PATH "Folder holding Qt's qtbase_pl.qm")
if(TIKOTAK_WINDOWS_QT_TRANSLATIONS)
  install(FILES ${TIKOTAK_WINDOWS_QT_TRANSLATIONS}/qtbase_pl.qm DESTINATION translations)
endif()

# The compiler's own run-time libraries, which Qt and SDL link.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's ${dll} was not found: install g++-mingw-w64-x86-64-posix")
  endif()
  install(FILES ${path} DESTINATION .)
endforeach()

# Licences: the program's own, and those of the libraries beside it (Qt and
# SDL are LGPL and zlib: a user may replace their DLLs), as their Debian
# source packages state them.
set(TIKOTAK_WINDOWS_LICENCES "" CACHE PATH "Folder of the shipped libraries' copyright files")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION licencje RENAME tikotak.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licencje RENAME GPL-3.txt)
if(TIKOTAK_WINDOWS_LICENCES)
  install(DIRECTORY ${TIKOTAK_WINDOWS_LICENCES}/ DESTINATION licencje)
endif()
