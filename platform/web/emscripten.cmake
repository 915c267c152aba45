# The browser build with Debian's emscripten (apt-get install emscripten
# node-acorn; tools/install-deps --web):
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=platform/web/emscripten.cmake
# tools/publish-web does this for authors.
find_program(QV_EMCC emcc REQUIRED)
get_filename_component(_qv_emcc "${QV_EMCC}" REALPATH)
get_filename_component(_qv_emscripten_root "${_qv_emcc}" DIRECTORY)
include("${_qv_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# Emscripten's optimiser runs on node and needs acorn, which Debian keeps
# in /usr/share/nodejs, where a node of another origin does not look.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
