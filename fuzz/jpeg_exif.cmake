qm_fuzzer(jpeg_exif SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/jpeg_exif.cpp DEPS qm_images)
