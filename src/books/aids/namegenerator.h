// The name generator: a panel that composes a character's name from an optional title, a forename and a
// surname, draws random male or female forenames and random surnames from the name lists of the
// resource archive (or lets the writer pick from the whole lists), copies the name to the clipboard and
// keeps a list of candidate names that survives restarts ("Names/UserNames"). The writing prompts draw
// their characters' names from it. The panel lives in an editor container, the "Names" tool page.
#pragma once

#include "controls/editorcontainer.h"

#include <wx/arrstr.h>
#include <wx/icon.h>
#include <wx/object.h>
#include <wx/scrolwin.h>

class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;
class wxZipEntry;
class wxZipInputStream;

// The three name lists, filled once.
class qmNameGeneratorData : public wxObject
{
public:
    qmNameGeneratorData() = default;

    // Reads "Resources/malenames.txt", "Resources/femalenames.txt" and "Resources/surnames.txt" from the
    // application's resource archive. False when the archive cannot be opened or a list in it cannot be read
    // to its end (that list is named in m_damagedList); the lists read so far stay. A missing entry leaves
    // its list empty.
    bool Load();
    bool Load(const wxString& archivePath);

    // The entry whose internal name is exactly the name, or null at the end of the archive.
    static wxZipEntry* FindArchiveEntry(wxZipInputStream& zip, const wxString& name);
    // Appends the entry's non-empty lines, each capitalised; false, with nothing appended, for an entry
    // that cannot be read to its end (a damaged entry fails its reads without ever reaching its end).
    static bool ReadNameList(wxZipInputStream& zip, wxZipEntry& entry, wxArrayString& list);
    // Lower case with the first character upper-cased ("o'BRIEN" gives "O'brien").
    static wxString CapitaliseName(const wxString& name);

    wxArrayString m_maleNames;
    wxArrayString m_femaleNames;
    wxArrayString m_surnames;
    // The damaged list and its archive, empty while every list read whole.
    wxString m_damagedList;
};

class qmNameGeneratorWindow : public wxScrolledWindow
{
public:
    enum
    {
        ID_NAME_GENERATOR_PANEL = 8200,
        ID_MALE = 8201,
        ID_FEMALE = 8202,
        ID_TITLE = 8203,
        ID_USE_FORENAME = 8204,
        ID_FORENAME = 8205,
        ID_USE_SURNAME = 8206,
        ID_SURNAME = 8207,
        ID_CANDIDATES = 8208,
        ID_GENERATE = 8209,
        ID_COPY = 8210,
        ID_ADD = 8211,
        ID_REMOVE = 8212,
        ID_CLEAR = 8213,
        ID_FORENAMES = 8214,
        ID_SURNAMES = 8215
    };

    qmNameGeneratorWindow() { Init(); }
    qmNameGeneratorWindow(wxWindow* parent, wxWindowID id = ID_NAME_GENERATOR_PANEL,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxTAB_TRAVERSAL);
    ~qmNameGeneratorWindow() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_NAME_GENERATOR_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Loads the name lists on the first call (under the busy cursor); the result is not a promise that
    // they hold names. Always true.
    bool EnsureDataLoaded();
    qmNameGeneratorData* GetData() const { return m_data; }
    // Random picks; empty without data or from an empty list. Callers run EnsureDataLoaded first.
    wxString GetRandomForename(bool male) const;
    wxString GetRandomSurname() const;
    // Title, forename and surname, those not empty, joined by spaces.
    wxString GetFullName() const;

    void LoadUserNames();
    void SaveUserNames();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Puts name data in place of the archive's (owned; tests).
    void SetData(qmNameGeneratorData* data);

protected:
    void OnGenerate(wxCommandEvent& event);
    void OnCopyToClipboard(wxCommandEvent& event);
    void OnForenames(wxCommandEvent& event);
    void OnSurnames(wxCommandEvent& event);
    void OnAddToList(wxCommandEvent& event);
    void OnRemoveFromList(wxCommandEvent& event);
    void OnClearList(wxCommandEvent& event);
    void OnCandidateSelected(wxCommandEvent& event);
    void OnUpdateNeedsName(wxUpdateUIEvent& event);
    void OnUpdateNeedsList(wxUpdateUIEvent& event);

private:
    // Loads the data and says so when there is nothing to draw from; false then.
    bool HasNamesOrSaySorry();
    void ChooseFromList(const wxString& title, const wxArrayString& names, wxTextCtrl* target);

    qmNameGeneratorData* m_data;
    wxRadioButton* m_male;
    wxRadioButton* m_female;
    wxTextCtrl* m_title;
    wxCheckBox* m_useForename;
    wxTextCtrl* m_forename;
    wxCheckBox* m_useSurname;
    wxTextCtrl* m_surname;
    wxListBox* m_candidates;

    wxDECLARE_DYNAMIC_CLASS(qmNameGeneratorWindow);
    wxDECLARE_EVENT_TABLE();
};

class qmNameGeneratorContainerWindow : public wxEditorContainerWindow
{
public:
    qmNameGeneratorContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                                   int containerFlags = 0);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, int containerFlags = 0);
    // The editors' background look: their colour, or their picture when their style is a picture one.
    void ApplyBackgroundSettings(bool refresh);

    qmNameGeneratorWindow* GetPanel() const { return m_panel; }

private:
    qmNameGeneratorWindow* m_panel = nullptr;

    wxDECLARE_CLASS(qmNameGeneratorContainerWindow);
};
