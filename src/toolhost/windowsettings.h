// A small table of named windows with a shown flag and a size (or, for "CardEditWindowPos", a
// position), so that the card editor's panes and floating windows reopen as the user left them.
// At most 20 entries; entries are never removed. The settings fill it with its defaults at start-up;
// the load only updates entries already in the table.
#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxConfigBase;

class qmWindowSettings : public wxObject
{
public:
    enum
    {
        qmMAX_WINDOW_SETTINGS = 20
    };

    qmWindowSettings();

    // The ten entries of the card editor.
    void AddDefaultEntries();
    // False, storing nothing, when the table is full.
    bool AddEntry(const wxString& name, bool shown, const wxSize& size);
    // The index, or -1 when out of range.
    int SetEntryAt(int index, bool shown, const wxSize& size);
    // The first entry of exactly that name, or -1.
    int FindEntry(const wxString& name) const;
    // The entry's index, or -1 when there is none of that name.
    int SetEntry(const wxString& name, bool shown, const wxSize& size);

    int GetCount() const { return m_count; }
    const wxString& GetName(int index) const { return m_names[index]; }
    bool GetShown(int index) const { return m_shown[index]; }
    const wxSize& GetSize(int index) const { return m_sizes[index]; }

    // Stored entries update the entries of their name; at most the first 1,000 stored entries are
    // looked at, whatever the stored count says.
    bool Load(wxConfigBase& config);
    bool Save(wxConfigBase& config) const;

private:
    int m_count;
    bool m_shown[qmMAX_WINDOW_SETTINGS];
    wxSize m_sizes[qmMAX_WINDOW_SETTINGS];
    wxString m_names[qmMAX_WINDOW_SETTINGS];

    wxDECLARE_CLASS(qmWindowSettings);
};
