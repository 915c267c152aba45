# The carried book, played through the real reader on the headless backend:
# the shape the reader relies on, and scripted paths into its endings.
qv_test_folder(story)
target_link_libraries(qv_story_tests PRIVATE qv_runner qv_carried_book)
# The winning road played at the terminal drives the reader-runner program.
target_compile_definitions(qv_story_tests PRIVATE QV_RUNNER_PROGRAM="$<TARGET_FILE:reader-runner>")
add_dependencies(qv_story_tests reader-runner)
