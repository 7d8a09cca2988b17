qm_fuzzer(xml_nesting SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_nesting.cpp DEPS qm_projects qm_richtext)
