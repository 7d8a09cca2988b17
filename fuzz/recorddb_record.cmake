qm_fuzzer(recorddb_record SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/recorddb_record.cpp DEPS qm_recorddb)
