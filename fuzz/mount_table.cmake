qm_fuzzer(mount_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mount_table.cpp DEPS qm_platform)
