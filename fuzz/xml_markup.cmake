qm_fuzzer(xml_markup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_markup.cpp DEPS qm_projects)
