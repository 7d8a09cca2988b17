// The storage shared by the file-set and workspace lists: one wxFileConfig group per object, written
// as UTF-8 without a byte-order mark through the safe saving, read through the checked reader. Values
// are kept as written: "$" and "%" are not taken for environment variables either way. Group names are
// the objects' names escaped (a mark at the root says so); files of older writers are read as they stand.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxConfigBase;
class wxFileConfig;

// The file's configuration, or null (missing or damaged; *message says which for a damaged one).
std::unique_ptr<wxFileConfig> qmReadListFile(const wxString& path, wxString* message);
// Fills a fresh configuration with write and saves it over path; false with the old file whole.
bool qmWriteListFile(const wxString& path, const std::function<bool(wxConfigBase&)>& write);
// The root's groups in the order the lists load them (alphabetical, ignoring case).
struct qmListGroup
{
    wxString path; // to enter the group with
    wxString name; // of the object it holds
};
std::vector<qmListGroup> qmListGroupNames(wxConfigBase& config);
// A name that a group can hold and give back: not empty, no "/" (which nests groups).
bool qmIsStorableListName(const wxString& name);
// The groups of one list being written: the absolute path of the group that keeps the object of each
// name, the name escaped so that "/", dots or a line break in it make no other group. The file tells
// groups apart without regard to letter case, so a name that differs from one before it only in case
// gets its letters escaped too. The lists' readers give the names back unescaped.
class qmListGroupPaths
{
public:
    wxString PathFor(const wxString& name);

private:
    std::vector<wxString> m_used; // lower case
};
