qm_fuzzer(crash_report SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/crash_report.cpp DEPS qm_updates)
