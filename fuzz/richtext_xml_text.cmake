qm_fuzzer(richtext_xml_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/richtext_xml_text.cpp DEPS qm_richtext)
