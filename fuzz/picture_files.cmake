qm_fuzzer(picture_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_files.cpp DEPS qm_images)
