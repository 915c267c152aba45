# The book compiler for a Windows build. It must run on the build machine:
# built here when the build is native; for a cross build the path of one
# built for this machine (QV_HOST_BOOKC), or else one built at build time
# from this checkout in <build>/host-bookc.
if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools/bookc)
  return()
endif()

set(QV_HOST_BOOKC "" CACHE FILEPATH "bookc built for the build machine (empty: build one)")
add_executable(bookc IMPORTED GLOBAL)
if(QV_HOST_BOOKC)
  set_target_properties(bookc PROPERTIES IMPORTED_LOCATION "${QV_HOST_BOOKC}")
  return()
endif()

include(ExternalProject)
set(_qv_host_dir "${CMAKE_BINARY_DIR}/host-bookc")
ExternalProject_Add(qv_host_bookc
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${_qv_host_dir}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_QT=OFF
  BUILD_COMMAND "${CMAKE_COMMAND}" --build "${_qv_host_dir}" --target bookc --parallel
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${_qv_host_dir}/tools/bookc/bookc")
set_target_properties(bookc PROPERTIES IMPORTED_LOCATION "${_qv_host_dir}/tools/bookc/bookc")
set(QV_HOST_BOOKC_TARGET qv_host_bookc)
