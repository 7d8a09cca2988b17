#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <string>

// A private folder for one test, made with mkdtemp and removed with everything in it when the
// object goes out of scope.
class qmTempDir
{
public:
    qmTempDir();
    ~qmTempDir();
    qmTempDir(const qmTempDir&) = delete;
    qmTempDir& operator=(const qmTempDir&) = delete;

    const wxString& Path() const { return m_path; }
    // The path of a name inside the folder.
    wxString File(const wxString& name) const;
    // Writes bytes (or text as UTF-8) to a file inside the folder, making its subfolders; returns its path.
    wxString Write(const wxString& name, const std::string& bytes) const;
    wxString Write(const wxString& name, const char* text) const { return Write(name, std::string(text)); }

private:
    wxString m_path;
};

// Whole-file helpers for assertions.
std::string qmReadFileBytes(const wxString& path);
bool qmWriteFileBytes(const wxString& path, const std::string& bytes);
// Every entry of a zip archive with its bytes, by its name with forward slashes; `names`, when given,
// gets the names in the archive's order.
std::map<wxString, std::string> qmReadZipEntries(const wxString& path, wxArrayString* names = nullptr);
// Sets a file's times an hour back, as of a file left some time ago (clean-ups leave files made a
// moment ago alone); false when that failed.
bool qmBackdateFile(const wxString& path);
// Folder of the checked-in test fixtures (tests/data).
wxString qmTestDataDir();
