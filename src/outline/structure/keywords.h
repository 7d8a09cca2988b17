// The script keyword lists of the outline's screenplay support: transitions into and out of a scene,
// location prefixes of scene headings and times of day.
//
// The application owns one object for the run and calls Load at start-up; the keywords editor works on
// a copy and, when confirmed, copies it back, sorts the lists and saves. The lists live in "Keywords.txt"
// in the user data folder, a settings-style file without groups. Save writes through a temporary file
// beside the target and answers whether the file now holds the lists.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>

#include "outline/model/defaultschemas.h"

class WXDLLIMPEXP_FWD_BASE wxConfigBase;

enum
{
    qmKEYWORDS_TRANSITIONS_IN = 0,
    qmKEYWORDS_TRANSITIONS_OUT = 1,
    qmKEYWORDS_LOCATIONS = 2,
    qmKEYWORDS_TIMES = 3,
    qmKEYWORDS_CATEGORY_COUNT = 4
};

// It also answers the outline model's transition lists, so the application installs this object with
// qmSetPlotweaveKeywordLists and the story tables match the writer's own transitions.
class qmPlotweaveKeywords : public wxObject, public qmPlotweaveKeywordLists
{
public:
    qmPlotweaveKeywords();
    qmPlotweaveKeywords(const qmPlotweaveKeywords& keywords);
    qmPlotweaveKeywords& operator=(const qmPlotweaveKeywords& keywords)
    {
        Copy(keywords);
        return *this;
    }

    // Sets the four category names ("Transitions In", "Transitions Out", "Locations", "Times").
    void Init();
    void Copy(const qmPlotweaveKeywords& keywords);

    // index 0 to 3 (qmKEYWORDS_*); an index outside gives an empty name and an empty list.
    wxString GetCategoryName(int index) const;
    wxArrayString& GetKeywords(int index);
    const wxArrayString& GetKeywords(int index) const;

    wxArrayString GetTransitionInList() const override { return GetKeywords(qmKEYWORDS_TRANSITIONS_IN); }
    wxArrayString GetTransitionOutList() const override { return GetKeywords(qmKEYWORDS_TRANSITIONS_OUT); }

    // Every empty list receives its translated default keywords; then all lists are sorted.
    void SetDefaults();
    // Ascending by character code (upper case before lower case).
    void SortLists();

    static wxString GetFilePath();
    // With a file, reads its lists as they stand; without one, writes the sorted defaults.
    bool Load();
    // Writes the lists into the file, keeping its other entries; false (logged) when it could not be
    // written, in which case the file keeps its old content.
    bool Save();
    // "Name_%d" and "Values_%d" for N = 1 to 4, keywords joined with "|". Entries named exactly like a
    // category are removed: they would win over "Values_%d" at every later load.
    bool WriteConfig(wxConfigBase& config);
    // Per category: an entry named like the category, else the "Values_%d" entry when its "Name_%d"
    // entry exists too, else the list stays as it is. Values are split at "|".
    bool ReadConfig(wxConfigBase& config);

private:
    wxArrayString m_keywords[qmKEYWORDS_CATEGORY_COUNT];
    // The file that Load found unreadable or damaged; the next save keeps it aside first.
    wxString m_damagedPath;
    wxString m_categoryNames[qmKEYWORDS_CATEGORY_COUNT];

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveKeywords);
};
