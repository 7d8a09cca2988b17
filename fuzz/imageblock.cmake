qm_fuzzer(imageblock SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/imageblock.cpp DEPS qm_images)
