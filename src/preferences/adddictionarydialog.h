// The dialog that imports a downloaded spelling dictionary: a page on how to do it, and a button that
// copies a ".dic" file with its ".aff" companion into the user's dictionaries folder, puts that folder
// on the dictionary search path, lists the dictionaries again and makes the new one the current one.
//
// Contract: the dialog stays open after an import and never undoes one. Afterwards the caller reads
// WasDictionaryAdded (set only when the new dictionary is listed and chosen) and GetAddedDictionaryName.
// Every question and failure is told to the writer in a message captioned "Add Dictionary".
#pragma once

#include <wx/dialog.h>

class wxHtmlWindow;

class qmAddDictionaryDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmAddDictionaryDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ADD_DICTIONARY_DIALOG = 3300,
        ID_HELP_WINDOW = 3301,
        ID_ADD_DICTIONARY = 3302
    };

    qmAddDictionaryDialog();
    qmAddDictionaryDialog(wxWindow* parent, wxWindowID id = ID_ADD_DICTIONARY_DIALOG,
                          const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_ADD_DICTIONARY_DIALOG, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The import of the ".dic" file at the path, as the file chooser's choice starts it: true when the
    // dictionary was copied, listed and chosen.
    bool ImportDictionary(const wxString& path);

    void OnAddDictionary(wxCommandEvent& event);

    static bool ShowToolTips();

    bool WasDictionaryAdded() const { return m_dictionaryAdded; }
    const wxString& GetAddedDictionaryName() const { return m_addedDictionaryName; }
    wxHtmlWindow* GetHelpWindow() const { return m_helpWindow; }

private:
    void Init();

    wxHtmlWindow* m_helpWindow;
    bool m_dictionaryAdded;
    wxString m_addedDictionaryName;
};
