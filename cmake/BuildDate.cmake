# Writes the day of the build into a source file of the tool host library (cmake -DOUT=<file> -P).
# The file is rewritten only when the day changed, so a build on the same day compiles nothing again.
# SOURCE_DATE_EPOCH, when set, gives a reproducible day. The text reads like "Dec 5 2026".
string(TIMESTAMP _qm_day "%b %d %Y" UTC)
string(REGEX REPLACE " 0([1-9]) " " \\1 " _qm_day "${_qm_day}")
set(_qm_text "// Made by the build (cmake/BuildDate.cmake) each day it runs.
#include \"toolhost/programconstants.h\"

const char* qmProgramBuildDateText()
{
    return \"${_qm_day}\";
}
")
set(_qm_old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" _qm_old)
endif()
if(NOT _qm_old STREQUAL _qm_text)
  file(WRITE "${OUT}" "${_qm_text}")
endif()
