# The book format's TextMate grammar (tools/editor), run by the tokenizer
# VS Code uses: vscode-textmate and vscode-oniguruma from npm, as
# tests/editor/package-lock.json pins them.
find_program(QV_NODE_PROGRAM node)
find_program(QV_NPM_PROGRAM npm)
if(NOT QV_NODE_PROGRAM OR NOT QV_NPM_PROGRAM)
  message(STATUS "node or npm was not found: the editor grammar's test is not run (tools/install-deps --web)")
  return()
endif()
qv_npm_packages(editor tokenizer "${QV_NPM_PROGRAM}")
add_test(NAME editor.grammar_scopes_the_book_format
  COMMAND "${QV_NODE_PROGRAM}" "${CMAKE_CURRENT_SOURCE_DIR}/editor/grammar.mjs"
          --grammar "${CMAKE_SOURCE_DIR}/tools/editor/gamebook.tmLanguage.json"
          --sample "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/editor/sample.book"
          --modules "${CMAKE_CURRENT_BINARY_DIR}/editor-node")
set_tests_properties(editor.grammar_scopes_the_book_format PROPERTIES FIXTURES_REQUIRED qv_editor_node)
