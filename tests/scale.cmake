# The scale test (tests/scale): every tool on generated books of the
# format's largest size, under a memory limit and a time limit.
qv_test_folder(scale)
target_link_libraries(qv_scale_tests PRIVATE qv_large_book)
foreach(_program bookc booklint bookmap bookplay reader-runner)
  string(TOUPPER "${_program}" _name)
  string(REPLACE "-" "_" _name "${_name}")
  target_compile_definitions(qv_scale_tests PRIVATE QV_${_name}_PROGRAM="$<TARGET_FILE:${_program}>")
  add_dependencies(qv_scale_tests ${_program})
endforeach()
