# Generates the carried book's tables from QV_BOOK_SOURCE with bookc, into
# the build tree, and makes them the library qv_carried_book. The reader's
# own bitmaps (resources/bar/1107.bmp to 1115.bmp) join the bitmap table
# when they exist.
set(_qv_book_out "${CMAKE_CURRENT_BINARY_DIR}/carried_book.cpp")
file(RELATIVE_PATH _qv_book_rel "${CMAKE_SOURCE_DIR}" "${QV_BOOK_SOURCE}")

set(_qv_bar_args)
set(_qv_bar_files)
foreach(_id RANGE 1107 1115)
  set(_file "${CMAKE_SOURCE_DIR}/resources/bar/${_id}.bmp")
  if(EXISTS "${_file}")
    list(APPEND _qv_bar_args --bitmap "${_id}=resources/bar/${_id}.bmp")
    list(APPEND _qv_bar_files "${_file}")
  endif()
endforeach()

# Every file the source names (pictures, sounds) is a dependency too, so
# that changing one rebuilds the tables: they carry the pictures' sizes.
get_filename_component(_qv_book_dir "${QV_BOOK_SOURCE}" DIRECTORY)
file(GLOB_RECURSE _qv_book_media CONFIGURE_DEPENDS "${_qv_book_dir}/*.bmp" "${_qv_book_dir}/*.wav")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QV_BOOK_SOURCE}")

# The Windows reader's resource script of the same bitmaps and sounds
# (platform/win32) comes from the same run.
set(_qv_rc_out)
set(_qv_rc_args)
if(WIN32)
  set(_qv_rc_out "${CMAKE_CURRENT_BINARY_DIR}/book_resources.rc")
  set(_qv_rc_args --rc "${_qv_rc_out}")
endif()

add_custom_command(
  OUTPUT "${_qv_book_out}" ${_qv_rc_out}
  COMMAND bookc "${_qv_book_rel}" -o "${_qv_book_out}" ${_qv_bar_args} ${_qv_rc_args}
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  DEPENDS bookc "${QV_BOOK_SOURCE}" ${_qv_bar_files} ${_qv_book_media}
  COMMENT "Compiling the book ${_qv_book_rel}"
  VERBATIM)

add_library(qv_carried_book STATIC "${_qv_book_out}")
target_include_directories(qv_carried_book PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(qv_carried_book PUBLIC qv_book)
