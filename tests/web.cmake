# The browser reader's tests (tests/web, docs/web.md): Playwright, from npm
# as tests/web/package-lock.json pins it, driving Debian's Chromium against
# the page this build made (platform/web/web_build.cmake). The screenshots
# are kept in <build>/tests/web-artifacts.
if(NOT TARGET gamebook-reader-web)
  return()
endif()
if(NOT QV_BOOK_SOURCE STREQUAL "${CMAKE_SOURCE_DIR}/resources/book/grellhaven.book")
  message(STATUS "The browser reader's tests play the carried book: not run for ${QV_BOOK_SOURCE}")
  return()
endif()
find_program(QV_CHROMIUM NAMES chromium chromium-browser)
find_program(QV_NPM npm)
if(NOT QV_CHROMIUM OR NOT QV_NPM)
  message(STATUS "Chromium or npm was not found: the browser reader's tests are not run (tools/install-deps --web)")
  return()
endif()

set(_qv_web_node "${CMAKE_CURRENT_BINARY_DIR}/web-node")
qv_npm_packages(web playwright "${QV_NPM}")

add_test(NAME web.reader
  COMMAND "${QV_NODE}" "${CMAKE_CURRENT_SOURCE_DIR}/web/run.mjs" --html "${QV_WEB_HTML}" --book "${QV_BOOK_SOURCE}"
          --modules "${_qv_web_node}" --artifacts "${CMAKE_CURRENT_BINARY_DIR}/web-artifacts" --chromium "${QV_CHROMIUM}")
set_tests_properties(web.reader PROPERTIES FIXTURES_REQUIRED qv_web_node TIMEOUT 600)

# An author's book: tools/publish-web builds the example book's page in a
# build of its own (a minute on a fresh build, seconds after).
add_test(NAME web.publish
  COMMAND "${QV_NODE}" "${CMAKE_CURRENT_SOURCE_DIR}/web/published.mjs" --modules "${_qv_web_node}"
          --work "${CMAKE_CURRENT_BINARY_DIR}/web-publish" --host-bookc "$<TARGET_FILE:bookc>" --chromium "${QV_CHROMIUM}")
set_tests_properties(web.publish PROPERTIES FIXTURES_REQUIRED qv_web_node TIMEOUT 900)
