# Large generated books (tests/generator): a library for the benchmarks and
# tests that build them in memory, and bookgen, which writes one to disk for
# the scale test and for measuring the tools by hand.
add_library(qv_large_book STATIC generator/large_book.cpp)
target_include_directories(qv_large_book PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(qv_large_book PRIVATE qv_warnings)

add_executable(bookgen generator/bookgen_main.cpp)
target_link_libraries(bookgen PRIVATE qv_large_book qv_warnings)

# Tests and benchmarks compile generated books through the test support.
target_link_libraries(qv_test_support PUBLIC qv_large_book)
