// The choice of a word list for word tiles: the pinboard's word-list names shown without extension and
// folder, and the chosen entry returned exactly as it is stored.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;
class WXDLLIMPEXP_FWD_CORE wxCommandEvent;

class wtNewDocumentDialog : public wxDialog
{
public:
    enum
    {
        ID_WORD_LISTS = 20001,
        ID_ADD_LIST = 20002,
        ID_OK_BUTTON = 5100,
        ID_CANCEL_BUTTON = 5101
    };

    wtNewDocumentDialog() = default;
    // The names of the main window's pinboard window.
    wtNewDocumentDialog(wxWindow* parent, wxWindowID id = 20000, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The names given.
    wtNewDocumentDialog(const wxArrayString& names, wxWindow* parent, wxWindowID id = 20000,
                        const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id = 20000, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();
    // The chosen entry as stored; empty without a selection.
    wxString GetSelectedWordList() const;
    // The text a stored name shows as.
    static wxString MakeWordListLabel(const wxString& name);
    // Adds the word list file to the names and chooses it; a file already listed is only chosen. False,
    // after a message, when it cannot be read.
    bool AddWordList(const wxString& path);
    // The lists added in the dialog, which the caller keeps among the pinboard window's word lists
    // (whatever the dialog's answer: the writer chose them).
    const wxArrayString& GetAddedWordLists() const { return m_added; }

private:
    // OK with no list chosen would close the dialog and import nothing without a word.
    void OnUpdateOK(wxUpdateUIEvent& event);
    // A writer without word lists would find nothing to choose here: any text file of words can be added.
    void OnAddList(wxCommandEvent& event);

    wxArrayString m_names;
    bool m_namesGiven = false;
    wxArrayString m_added;
    wxListBox* m_list = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wtNewDocumentDialog);
};
