qm_fuzzer(fdx_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fdx_import.cpp DEPS qm_outline_importexport)
