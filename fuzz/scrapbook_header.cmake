qm_fuzzer(scrapbook_header SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scrapbook_header.cpp DEPS qm_scrapbook)
