qm_fuzzer(imagecache_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/imagecache_file.cpp DEPS qm_images)
