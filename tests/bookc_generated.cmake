# The generated source of a fixture book, compiled into the bookc tests so
# that they can compare it with the same book compiled in memory.
set(_qv_fixture_tables "${CMAKE_CURRENT_BINARY_DIR}/fixture_tables.cpp")
set(_qv_bar_args)
foreach(_id IN LISTS QV_BAR_IMAGES)
  list(APPEND _qv_bar_args --bitmap "${_id}=images/bar.bmp")
endforeach()
file(GLOB _qv_fixture_media "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/images/*" "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sounds/*")
add_custom_command(
  OUTPUT "${_qv_fixture_tables}"
  COMMAND bookc generated.book -o "${_qv_fixture_tables}" --function GeneratedFixtureBook --chunk-bytes 64
          ${_qv_bar_args}
  WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
  DEPENDS bookc "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/generated.book" ${_qv_fixture_media}
  COMMENT "Generating the tables of tests/fixtures/generated.book"
  VERBATIM)
target_sources(qv_bookc_tests PRIVATE "${_qv_fixture_tables}")

# The command line: silent on a good source, gcc's form and exit code 1 on a bad one.
add_test(NAME bookc_compiles_the_example_silently
         COMMAND sh -c "\"$0\" docs/example.book 2>&1; echo \"exit=$?\"" $<TARGET_FILE:bookc>
         WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(bookc_compiles_the_example_silently PROPERTIES PASS_REGULAR_EXPRESSION "^exit=0\n$")
add_test(NAME bookc_reports_a_bad_source
         COMMAND sh -c "\"$0\" bad_directive.book 2>&1; echo \"exit=$?\"" $<TARGET_FILE:bookc>
         WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
set_tests_properties(bookc_reports_a_bad_source PROPERTIES PASS_REGULAR_EXPRESSION
  "^bad_directive.book:1:1: error: the book needs @copyright\n.*bad_directive.book:3:1: error: unknown directive @chapter\nexit=1\n$")
# --stats: the words each paragraph gives a reader, and the book's total.
add_test(NAME bookc_counts_the_words_of_the_example
         COMMAND sh -c "\"$0\" --stats docs/example.book 2>&1; echo \"exit=$?\"" $<TARGET_FILE:bookc>
         WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(bookc_counts_the_words_of_the_example PROPERTIES PASS_REGULAR_EXPRESSION
  "^paragraph  words\n        2     16\n        3      5\n.*       13     25\nbook: 78 words in 7 paragraphs \\(11 a paragraph on average; the longest, paragraph 13, has 25\\)\nexit=0\n$")
