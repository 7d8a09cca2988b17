qm_fuzzer(text_formatter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_formatter.cpp DEPS qm_outline_reports)
