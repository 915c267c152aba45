# The carried book, played through the real reader on the headless backend:
# the shape the reader relies on, and scripted paths into its endings.
qv_test_folder(story)
target_link_libraries(qv_story_tests PRIVATE qv_runner qv_carried_book)
