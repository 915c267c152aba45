# The runner's tests drive the runner library, and start the program once.
target_link_libraries(qv_runner_tests PRIVATE qv_runner)
target_compile_definitions(qv_runner_tests PRIVATE QV_RUNNER_PROGRAM="$<TARGET_FILE:reader-runner>")
add_dependencies(qv_runner_tests reader-runner)
