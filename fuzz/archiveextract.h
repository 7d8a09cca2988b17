// Shared by the zip and tar extraction targets: unpacks the input into a private folder nested a
// few levels deep, with the path guard (pathguard.h) armed on the target folder, and checks afterwards
// that nothing appeared outside the target folder and that no link was made inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

// Runs extract(archivePath, targetFolder) on the bytes; aborts when anything escaped.
void qmFuzzExtractChecked(const uint8_t* data, size_t size, const char* archiveName,
                          const std::function<bool(const wxString&, const wxString&)>& extract);
