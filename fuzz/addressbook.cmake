qm_fuzzer(addressbook SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/addressbook.cpp DEPS qm_app)
