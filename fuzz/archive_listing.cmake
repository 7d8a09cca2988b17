qm_fuzzer(archive_listing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/archive_listing.cpp DEPS qm_filesets)
