// A desktop database for the tests: "Desktop.db" in a folder of the test's own, no support files of
// the program, no word processor, a large display and no language recorded from a previous run.
#pragma once

#include "desktop/toolsdb.h"

#include <wx/string.h>

class qmFolderToolsDB : public qmToolsDB
{
public:
    explicit qmFolderToolsDB(const wxString& folder) : m_folder(folder) {}
    wxString GetFilename() const override { return m_folder + wxT("/Desktop.db"); }
    bool FindDataFile(const wxString&, wxString&) override { return false; }
    wxString GetWordProcessorCommand() override { return wxEmptyString; }
    bool IsSmallDisplay() override { return false; }
    int GetPreviousLanguage() override { return -1; }

    wxString m_folder;
};
