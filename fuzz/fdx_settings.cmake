qm_fuzzer(fdx_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fdx_settings.cpp DEPS qm_fdx)
