# The scale test (tests/scale): every tool on generated books of the
# format's largest size, under a memory limit and a time limit. Its cases
# run alone: each takes a gigabyte or more and a minute or two under the
# sanitizers, and beside them the tests that time a save to kill it during
# it (and the scale test's own time limits) would be thrown off.
add_executable(qv_scale_tests scale/scale_test.cpp scale/limited_run.cpp)
target_link_libraries(qv_scale_tests PRIVATE qv_warnings qv_test_support qv_large_book GTest::gtest GTest::gtest_main)
foreach(_program bookc booklint bookmap bookplay reader-runner)
  string(TOUPPER "${_program}" _name)
  string(REPLACE "-" "_" _name "${_name}")
  target_compile_definitions(qv_scale_tests PRIVATE QV_${_name}_PROGRAM="$<TARGET_FILE:${_program}>")
  add_dependencies(qv_scale_tests ${_program})
endforeach()
gtest_discover_tests(qv_scale_tests WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" DISCOVERY_TIMEOUT 60
                     PROPERTIES RUN_SERIAL TRUE)
