// The application's standard structure definitions: the named definitions a new project or a sheet
// can start from, kept in "StandardLevelDefinitions.levels" in the user data folder, and two fixed
// built-in definitions ("Scene", "Chapter/Scene") that readers of older outline files fall back on.
//
// The application owns one object for the run and calls LoadAtStartUp once. The list is changed in
// place by the standard structure definitions dialog, which saves it when it closes. Save writes
// through a temporary file beside the target and answers whether the file now holds the list.
#pragma once

#include "outline/model/structuredefinition.h"

#include <wx/arrstr.h>
#include <wx/list.h>
#include <wx/object.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;

class qmStructureTemplates : public wxObject
{
public:
    qmStructureTemplates();
    // Copies the other object's list as Assign does; the built-in copies stay empty.
    qmStructureTemplates(const qmStructureTemplates& templates);
    ~qmStructureTemplates() override;
    qmStructureTemplates& operator=(const qmStructureTemplates& templates)
    {
        Assign(templates);
        return *this;
    }

    // Appends "Scene", "Chapter/Scene" and "Part/Chapter/Scene" and sets the two built-in copies.
    void CreateStandardDefinitions();
    // 1 gives the built-in "Chapter/Scene", any other value the built-in "Scene".
    const qmStructureDefinition& GetStandardDefinition(int which) const;

    static wxString GetFilePath();
    // Replaces the list by the file's definitions; false when there is no file or it is damaged (the
    // list then holds what was read before the damage).
    bool Load();
    // Writes the list to the file safely; false (logged) when the file could not be written, in which
    // case it keeps its old content.
    bool Save() const;
    // The start-up sequence: the built-in list, replaced by the file's when the file is whole. A missing
    // file or one holding no definitions is (re)written with the built-in list; a damaged file is kept
    // as it is, logged, and the built-in list serves for the run. Answers whether the list came from
    // the file.
    bool LoadAtStartUp();

    // The file's layout: a 32-bit little-endian count, then each definition's records. Read answers
    // false when the stream broke off; a count is never taken beyond what the bytes left could hold.
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;

    // The caller keeps 0 <= index < GetCount(); an index outside gives null.
    qmStructureDefinition* GetDefinition(int index) const;
    int GetCount() const { return static_cast<int>(m_definitions.GetCount()); }
    // Case-sensitive.
    qmStructureDefinition* FindDefinitionByName(const wxString& name) const;
    // Takes ownership.
    void AddDefinition(qmStructureDefinition* definition);
    bool RemoveDefinition(qmStructureDefinition* definition, bool deleteDefinition = true);
    bool DeleteDefinitionByName(const wxString& name);
    void GetNames(wxArrayString& names) const;

    // The list becomes copies of the other's definitions; the built-in copies are not touched.
    void Assign(const qmStructureTemplates& templates);
    // Appends copies of the other's definitions whose names are not in the list yet.
    void Merge(const qmStructureTemplates& templates);
    void Clear();
    // Compares the lists only.
    bool IsEqual(const qmStructureTemplates& templates) const;

    const wxList& GetDefinitions() const { return m_definitions; }

private:
    wxList m_definitions;
    // The file that LoadAtStartUp found damaged; the next save keeps it aside first. Not copied.
    mutable wxString m_damagedPath;
    qmStructureDefinition m_standardScene;
    qmStructureDefinition m_standardChapterScene;

    wxDECLARE_DYNAMIC_CLASS(qmStructureTemplates);
};

// The application's standard definitions, which the structure pages list. The application installs its
// object at start-up (not owned; null removes it); until then an empty list answers.
qmStructureTemplates& qmGetStandardStructureTemplates();
qmStructureTemplates* qmSetStandardStructureTemplates(qmStructureTemplates* templates);
