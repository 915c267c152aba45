# Benchmarks (tests/bench, Google Benchmark from libbenchmark-dev): built
# with everything else; ctest runs them only as a smoke test with a tiny
# measuring time. Run build/tests/qv_benchmarks for the figures.
find_package(benchmark)
qv_require(benchmark_FOUND "Google Benchmark" libbenchmark-dev "the benchmarks of the test suite")
file(GLOB _bench CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
add_executable(qv_benchmarks ${_bench})
target_link_libraries(qv_benchmarks PRIVATE qv_test_support qv_carried_book qv_playthrough benchmark::benchmark
  qv_warnings)
target_compile_definitions(qv_benchmarks PRIVATE QV_BOOK_SOURCE_FILE="${QV_BOOK_SOURCE}" QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME benchmarks_smoke COMMAND qv_benchmarks --benchmark_min_time=0.001 "--benchmark_filter=(Core|Scan|Assemble|Copy).*book:(0|1372)(/|$)|Playthroughs")
