qm_fuzzer(text_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_import.cpp DEPS qm_outline_importexport)
