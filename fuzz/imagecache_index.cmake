qm_fuzzer(imagecache_index SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/imagecache_index.cpp DEPS qm_images)
