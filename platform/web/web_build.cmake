# From a native build: the browser reader as the target gamebook-reader-web,
# a build of its own in <build>/web with Emscripten and this build's bookc,
# which makes <build>/web/platform/web/gamebook-reader.html. Made when emcc
# and node are there (tools/install-deps --web); not in sanitizer or
# fuzzing builds, whose flags are for this machine's code.
set(QV_WEB "AUTO" CACHE STRING "Build the browser reader: ON, OFF or AUTO (when emcc and node are found)")
if(QV_WEB STREQUAL "OFF" OR NOT QV_WEB OR QV_SANITIZE OR QV_FUZZ OR CMAKE_CROSSCOMPILING OR NOT TARGET bookc)
  return()
endif()
find_program(QV_EMCC emcc)
find_program(QV_NODE node)
if(NOT QV_EMCC OR NOT QV_NODE)
  if(NOT QV_WEB STREQUAL "AUTO")
    message(FATAL_ERROR "The browser reader needs emcc and node (Debian packages emscripten, node-acorn and nodejs; "
                        "its tests need chromium): bash tools/install-deps --web installs them, -DQV_WEB=OFF builds without it")
  endif()
  return()
endif()

include(ExternalProject)
set(QV_WEB_DIR "${CMAKE_BINARY_DIR}/web")
set(QV_WEB_HTML "${QV_WEB_DIR}/platform/web/gamebook-reader.html")
ExternalProject_Add(gamebook-reader-web
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${QV_WEB_DIR}"
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/platform/web/emscripten.cmake
             -DCMAKE_BUILD_TYPE=Release -DQV_WERROR=${QV_WERROR} -DQV_QT=OFF
             -DQV_BOOK_SOURCE=${QV_BOOK_SOURCE} -DQV_HOST_BOOKC=$<TARGET_FILE:bookc>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS bookc
  BUILD_BYPRODUCTS "${QV_WEB_HTML}")
