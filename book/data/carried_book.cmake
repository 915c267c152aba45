# Generates the carried book's tables from QV_BOOK_SOURCE with bookc, into
# the build tree, and makes them the library qv_carried_book. The control
# bar's images (resources/bar/<id>.bmp, the ids in book/reader_images.h)
# join the bitmap table; bookc fails on one that is missing.
set(_qv_book_out "${CMAKE_CURRENT_BINARY_DIR}/carried_book.cpp")
file(RELATIVE_PATH _qv_book_rel "${CMAKE_SOURCE_DIR}" "${QV_BOOK_SOURCE}")

file(GLOB _qv_bar_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/bar/*.bmp")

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
  COMMAND bookc "${_qv_book_rel}" -o "${_qv_book_out}" --bar-images resources/bar ${_qv_rc_args}
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  DEPENDS bookc "${QV_BOOK_SOURCE}" ${_qv_bar_files} ${_qv_book_media}
  COMMENT "Compiling the book ${_qv_book_rel}"
  VERBATIM)

add_library(qv_carried_book STATIC "${_qv_book_out}")
target_include_directories(qv_carried_book PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(qv_carried_book PUBLIC qv_book)
