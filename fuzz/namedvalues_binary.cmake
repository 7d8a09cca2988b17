qm_fuzzer(namedvalues_binary SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/namedvalues_binary.cpp DEPS qm_values)
