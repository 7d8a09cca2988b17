// A small outline project for scenarios that need one on disk before the program opens it.
#pragma once

#include <wx/string.h>

#include <vector>

// Writes a project with one "Scene" level and one track "Main" to the path, with a card for each summary
// given, in that order from the first column; false when it could not be saved.
bool qmWriteSmallProject(const wxString& path, const std::vector<wxString>& summaries = {});

// The cards of the first level of the project the file holds, as saved; -1 when the file is missing or does
// not open whole.
int qmSmallProjectCards(const wxString& path);
