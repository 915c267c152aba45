# The authoring tools' tests drive their libraries, and start their programs.
target_link_libraries(qv_tools_tests PRIVATE qv_lint qv_map qv_playthrough qv_runner qv_bookls)
foreach(_program bookc booklint bookmap bookplay bookls reader-runner)
  string(TOUPPER "${_program}" _name)
  string(REPLACE "-" "_" _name "${_name}")
  target_compile_definitions(qv_tools_tests PRIVATE QV_${_name}_PROGRAM="$<TARGET_FILE:${_program}>")
  add_dependencies(qv_tools_tests ${_program})
endforeach()
# The story map's tests run Graphviz, as bookmap does.
find_program(QV_DOT_PROGRAM dot)
qv_require(QV_DOT_PROGRAM "Graphviz's dot" graphviz "the story map's tests")
