qm_fuzzer(fdx_document SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fdx_document.cpp DEPS qm_fdx qm_fdx_conversion)
