qm_fuzzer(object_urls SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/object_urls.cpp DEPS qm_richtext)
