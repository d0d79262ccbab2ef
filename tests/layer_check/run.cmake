# Runs the build's include check on small fixture folders and verifies that
# it rejects each kind of bad include, naming the file and the header, and
# accepts what a layer may use. Arguments: -DCHECK=<check_includes.cmake>
# -DFIXTURES=<dir> -DQTGUI=<dir> -DQTWIDGETS=<dir>.

cmake_minimum_required(VERSION 3.25)

# Each case: fixture | allowed folders | forbidden module dirs | expected
# outcome ("ok" or a regular expression the failure must match).
set(cases
  "app_include|render,clock|WIDGETS|app_include/rule.cpp: #include app/main_window.h \\(folder app/"
  "widget_header|clock|GUI,WIDGETS|widget_header/rule.h: #include QPushButton \\(QtWidgets is not allowed"
  "widget_module_path|render,clock|WIDGETS|widget_module_path/rule.cpp: #include QtWidgets/QLabel \\(QtWidgets"
  "gui_in_core|clock|GUI,WIDGETS|gui_in_core/rule.cpp: #include QImage \\(QtGui is not allowed"
  "clean|render,clock|WIDGETS|ok"
  "clean|clock|GUI,WIDGETS|clean/rule.cpp: #include render/face.h \\(folder render/"
)

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 fixture)
  list(GET fields 1 allowed)
  list(GET fields 2 forbidden)
  list(GET fields 3 expected)
  string(REPLACE "," ";" allowed "${allowed}")
  string(REPLACE "GUI" "${QTGUI}" forbidden "${forbidden}")
  string(REPLACE "WIDGETS" "${QTWIDGETS}" forbidden "${forbidden}")
  string(REPLACE "," ";" forbidden "${forbidden}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${FIXTURES}/${fixture} "-DALLOWED=${allowed}"
            "-DPROJECT_FOLDERS=clock;lang;exercise;voice;render;worksheet;app" "-DFORBIDDEN_DIRS=${forbidden}"
            -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${fixture} (allowed ${allowed}): rejected, expected to pass:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "${fixture} (allowed ${allowed}): passed, expected a rejection matching '${expected}'")
    math(EXPR failures "${failures} + 1")
  elseif(NOT err MATCHES "${expected}")
    message(SEND_ERROR "${fixture} (allowed ${allowed}): rejected, but the message does not match '${expected}':\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} include-check case(s) failed")
endif()
