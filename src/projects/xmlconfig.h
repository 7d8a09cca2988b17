// A configuration store with the wxConfigBase interface whose contents live in a small XML file:
// groups are "path" elements with a "name", entries are "value" elements with a "name" and a
// "type" ("string", "bool", "Integer", "Float"). The whole file is kept as the node tree of a
// pmXMLHelperParser; every operation works on that tree, and the tree is written back on Flush and,
// when an entry was written, on destruction. Names are found without case and kept as stored.
// A file that exists but was not read whole (unreadable, a stray closing tag, nesting too deep) is
// never written over: such a store logs instead of saving. One thread at a time.
#pragma once

#include "projects/htmlparser.h"

#include <wx/config.h>

class pmXMLConfig : public wxConfigBase
{
public:
    // localFilename (or, when empty, the application's name) is loaded when it exists; a store
    // without a readable file starts from the declaration alone and counts as modified.
    pmXMLConfig(const wxString& appName = wxEmptyString, const wxString& vendorName = wxEmptyString,
                const wxString& localFilename = wxEmptyString, const wxString& globalFilename = wxEmptyString);
    // Reads the whole stream as text of the system's encoding; the file name is the application's.
    explicit pmXMLConfig(wxInputStream& stream);
    ~pmXMLConfig() override;
    pmXMLConfig(const pmXMLConfig&) = delete;
    pmXMLConfig& operator=(const pmXMLConfig&) = delete;

    void SetPath(const wxString& path) override;
    const wxString& GetPath() const override { return m_path; }
    bool GetFirstGroup(wxString& name, long& index) const override;
    bool GetNextGroup(wxString& name, long& index) const override;
    bool GetFirstEntry(wxString& name, long& index) const override;
    bool GetNextEntry(wxString& name, long& index) const override;
    size_t GetNumberOfEntries(bool recursive = false) const override;
    size_t GetNumberOfGroups(bool recursive = false) const override;
    bool HasGroup(const wxString& name) const override;
    bool HasEntry(const wxString& name) const override;
    EntryType GetEntryType(const wxString& name) const override;
    // Writes the whole tree whenever a file name is known (and the file may be replaced).
    bool Flush(bool currentOnly = false) override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    // Deletes the file and leaves an empty store without a file.
    bool DeleteAll() override;

    // The first opening child of parent named tag whose "name" attribute is name, all without case.
    pmHtmlNode* FindElement(pmHtmlNode* parent, const wxString& tag, const wxString& name) const;
    bool IsModified() const { return m_modified; }
    const wxString& GetFileName() const { return m_fileName; }

protected:
    bool DoReadString(const wxString& key, wxString* out) const override;
    bool DoReadLong(const wxString& key, long* out) const override;
    // int and long have the same range here; wxConfigBase reads ints through DoReadLong.
    bool DoReadInt(const wxString& key, int* out) const;
    bool DoReadDouble(const wxString& key, double* out) const override;
    bool DoReadBool(const wxString& key, bool* out) const override;
    bool DoReadBinary(const wxString& key, wxMemoryBuffer* out) const override;
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
    bool DoWriteInt(const wxString& key, int value);
    bool DoWriteDouble(const wxString& key, double value) override;
    bool DoWriteBool(const wxString& key, bool value) override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& value) override;

    bool ReadValue(const wxString& key, wxString& text, EntryType& type) const;
    bool WriteValue(const wxString& key, const wxString& text, EntryType type);
    void InitTree();
    void GoToRoot();

private:
    bool NextChildNamed(const wxString& tag, wxString& name, long& index) const;
    size_t CountChildren(const pmHtmlNode* group, const wxString& tag, bool recursive) const;
    bool RenameChild(const wxString& tag, const wxString& oldName, const wxString& newName);
    bool DeleteChild(const wxString& key, const wxString& tag);
    bool MayWriteFile() const;

    wxString m_fileName;
    wxString m_path;
    pmHtmlNode* m_group = nullptr;
    pmXMLHelperParser m_parser;
    bool m_modified = false;
    // Set when an existing file was not read whole: writing the tree would lose its contents.
    bool m_fileNotReadWhole = false;
};
