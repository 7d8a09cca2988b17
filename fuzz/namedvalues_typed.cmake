qm_fuzzer(namedvalues_typed SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/namedvalues_typed.cpp DEPS qm_values)
