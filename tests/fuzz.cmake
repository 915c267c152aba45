# The fuzz targets (tests/fuzz): a library that the libFuzzer programs
# (QV_FUZZ=ON, clang) and the regression test share. The regression test
# runs every committed corpus and crash input through the same targets in
# every build.

add_library(qv_fuzz_targets STATIC
  fuzz/book_source_target.cpp fuzz/paragraph_book.cpp fuzz/paragraph_target.cpp fuzz/state_file_target.cpp)
target_include_directories(qv_fuzz_targets PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(qv_fuzz_targets PUBLIC qv_headless qv_bookc qv_carried_book PRIVATE qv_warnings)

add_executable(qv_fuzz_tests fuzz/regression_test.cpp)
target_link_libraries(qv_fuzz_tests PRIVATE qv_fuzz_targets qv_test_support qv_warnings GTest::gtest GTest::gtest_main)
target_compile_definitions(qv_fuzz_tests PRIVATE QV_FUZZ_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fuzz")
gtest_discover_tests(qv_fuzz_tests WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" DISCOVERY_TIMEOUT 60)

if(QV_FUZZ)
  foreach(_target CompileBookSource PlayParagraph LoadStateFile)
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" _name "${_target}")
    string(TOLOWER "fuzz_${_name}" _name)
    add_executable(${_name} fuzz/fuzzer_main.cpp)
    target_compile_definitions(${_name} PRIVATE QV_FUZZ_TARGET=${_target})
    target_link_libraries(${_name} PRIVATE qv_fuzz_targets)
    target_link_options(${_name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
