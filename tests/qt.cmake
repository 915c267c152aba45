# The desktop reader's tests drive the real Qt window on the offscreen
# platform; built with the desktop reader (QV_QT).
if(QV_QT)
  file(GLOB _qv_qt_tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/qt/*.cpp")
  add_executable(qv_qt_tests ${_qv_qt_tests})
  target_link_libraries(qv_qt_tests PRIVATE qv_qt qv_qt_media qv_test_support qv_carried_book Qt6::Test
    GTest::gtest qv_warnings)
  target_compile_definitions(qv_qt_tests PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QV_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    QV_READER_PROGRAM="$<TARGET_FILE:gamebook-reader>"
    QV_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
  add_dependencies(qv_qt_tests gamebook-reader)
  set_target_properties(qv_qt_tests PROPERTIES AUTOMOC ON)
  # The test program itself falls back to the offscreen platform and SDL's
  # silent driver. (One variable only: a list would be split into properties.)
  gtest_discover_tests(qv_qt_tests
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/qt/lsan.supp")

  # cmake --install puts the program, its .desktop file and its icon where a desktop finds them.
  add_test(NAME QtInstall.PutsTheProgramTheDesktopFileAndTheIcon
    COMMAND "${CMAKE_COMMAND}" -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-check
            -P "${CMAKE_CURRENT_SOURCE_DIR}/qt/install_check.cmake")
endif()
