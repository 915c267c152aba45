# Fails when a file of the core includes a header of a layer above its own.
# The layers, lowest first: the platform boundary (the headers directly in
# platform/), book, page, script, shell; the backends, the tools and the
# tests stand above them all. docs/architecture.md says why this order.
#
#   cmake -DROOT=<checkout> -P tools/check-layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check-layers: give the tree to check with -DROOT=DIR")
endif()

set(_order platform book page script shell)
set(_above tools tests)  # what no layer of the core may include

file(GLOB_RECURSE _files RELATIVE "${ROOT}"
  "${ROOT}/book/*.h" "${ROOT}/book/*.cpp" "${ROOT}/page/*.h" "${ROOT}/page/*.cpp"
  "${ROOT}/script/*.h" "${ROOT}/script/*.cpp" "${ROOT}/shell/*.h" "${ROOT}/shell/*.cpp")
file(GLOB _boundary RELATIVE "${ROOT}" "${ROOT}/platform/*.h")
list(APPEND _files ${_boundary})
list(SORT _files)

set(_faults "")
foreach(_file IN LISTS _files)
  string(REGEX MATCH "^[^/]+" _layer "${_file}")
  list(FIND _order "${_layer}" _rank)
  file(STRINGS "${ROOT}/${_file}" _lines)
  set(_number 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]*)\"")
      continue()
    endif()
    set(_header "${CMAKE_MATCH_1}")
    set(_to "${CMAKE_MATCH_2}")
    list(FIND _order "${_to}" _to_rank)
    list(FIND _above "${_to}" _to_above)
    # platform/ holds the backends too: only its own headers are the boundary.
    if(_to STREQUAL "platform" AND _header MATCHES "^platform/[^/]+/")
      set(_to_above 0)
    endif()
    if(_to_rank GREATER _rank OR _to_above GREATER -1)
      string(APPEND _faults "  ${_file}:${_number} includes ${_header}, above the ${_layer} layer\n")
    endif()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "A lower layer includes an upper one (shell > script > page > book > platform):\n${_faults}")
endif()
