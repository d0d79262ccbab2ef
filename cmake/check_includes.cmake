# Fails when a source file of a layer includes what the layer may not use:
# a project folder outside its allowed ones, or a header of a forbidden Qt
# module. Run as
#   cmake -DFOLDER=<dir> -DALLOWED=<folder;...> -DFORBIDDEN_DIRS=<dir;...>
#         [-DSTAMP=<file>] -P check_includes.cmake
# FOLDER is scanned for .h and .cpp files; ALLOWED names the project folders
# (clock, lang, ...) its files may include; FORBIDDEN_DIRS are include
# directories of Qt modules the layer must not see (QtWidgets, QtGui, ...).
# Project folders are told apart from library headers by PROJECT_FOLDERS.

cmake_minimum_required(VERSION 3.25)

if(NOT FOLDER OR NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "check_includes: no folder to check: '${FOLDER}'")
endif()

file(GLOB_RECURSE sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(problems "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    # A project header: its first path component must be an allowed folder.
    if(header MATCHES "^([A-Za-z0-9_]+)/")
      set(top "${CMAKE_MATCH_1}")
      if(top IN_LIST PROJECT_FOLDERS AND NOT top IN_LIST ALLOWED)
        string(APPEND problems "  ${source}: #include ${header} (folder ${top}/ is above this layer)\n")
        continue()
      endif()
    endif()
    # A Qt header, either by module path (<QtWidgets/QLabel>) or by name
    # (<QLabel>), found in a forbidden module's include directory.
    foreach(dir IN LISTS FORBIDDEN_DIRS)
      get_filename_component(module "${dir}" NAME)
      string(REGEX REPLACE "^${module}/" "" bare "${header}")
      if(EXISTS "${dir}/${bare}" AND NOT IS_DIRECTORY "${dir}/${bare}")
        string(APPEND problems "  ${source}: #include ${header} (${module} is not allowed in this layer)\n")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Layer ${FOLDER} includes what it may not use:\n${problems}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "")
endif()
