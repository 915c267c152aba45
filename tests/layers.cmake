# The layer check (tools/check-layers.cmake) on this checkout, and on a small
# tree whose lower layers include upper ones, which it must name.
add_test(NAME layers_hold
  COMMAND "${CMAKE_COMMAND}" -DROOT=${CMAKE_SOURCE_DIR} -P "${CMAKE_SOURCE_DIR}/tools/check-layers.cmake")
add_test(NAME layers_check_names_each_upward_include
  COMMAND "${CMAKE_COMMAND}" -DROOT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/layers/upward
          -P "${CMAKE_SOURCE_DIR}/tools/check-layers.cmake")
set_tests_properties(layers_check_names_each_upward_include PROPERTIES
  PASS_REGULAR_EXPRESSION
  "book/tables.h:3 includes page/page.h.*platform/platform.h:2 includes platform/qt/qt_platform.h.*script/choices.cpp:3 includes shell/reader.h"
  FAIL_REGULAR_EXPRESSION "page/layout.cpp|shell/window.cpp|platform/qt/qt_platform.h:")
