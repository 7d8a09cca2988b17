qm_fuzzer(http_reply SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/http_reply.cpp DEPS qm_updates)
