qm_fuzzer(jpeg_upright SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/jpeg_upright.cpp DEPS qm_images)
