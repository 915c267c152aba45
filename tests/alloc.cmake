# No allocation while a page is built or shown: the carried book's pages
# through the real core on a platform stub that allocates nothing, with a
# counting operator new of the test program's own.
qv_test_folder(alloc)
target_link_libraries(qv_alloc_tests PRIVATE qv_carried_book)
