qm_fuzzer(html_pages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/html_pages.cpp DEPS qm_foundation)
