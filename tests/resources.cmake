# The carried resources (sounds, bar images, icon, pictures) are checked
# as files: their formats and sizes are what the reader and its builds need.
qv_test_folder(resources)
