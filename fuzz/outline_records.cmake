qm_fuzzer(outline_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/outline_records.cpp DEPS qm_outline_model)
