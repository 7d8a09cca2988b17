qm_fuzzer(recorddb_schemas SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/recorddb_schemas.cpp DEPS qm_recorddb)
