qm_fuzzer(report_template SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_template.cpp DEPS qm_outline_reports)
