qm_fuzzer(richtextsettings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/richtextsettings.cpp DEPS qm_values)
