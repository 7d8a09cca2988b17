qm_fuzzer(import_presets SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/import_presets.cpp DEPS qm_outline_importexport)
