// The dialog in which the user sees and edits the words of the personal dictionary.
#pragma once

#include <wx/dialog.h>

class wxListBox;
class wxSpellCheckEngineInterface;
class wxTextCtrl;

// Works only through the engine's personal-dictionary operations, so every change reaches the
// dictionary at once (and is saved with it). Show it modally and destroy it afterwards; Close ends
// it with the return code 1. Without an engine the buttons do nothing.
class pvPersonalDictionaryDialog : public wxDialog
{
    wxDECLARE_CLASS(pvPersonalDictionaryDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PERSONAL_NEW_WORD = 115,
        ID_PERSONAL_WORDS = 116,
        ID_PERSONAL_ADD = 117,
        ID_PERSONAL_REPLACE = 118,
        ID_PERSONAL_REMOVE = 119
    };

    pvPersonalDictionaryDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine = nullptr,
                               wxWindowID id = wxID_ANY, const wxString& title = _("Personal Dictionary"),
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(230, 175),
                               long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls();
    // Refills the list with the engine's words in character-code order (capitals first).
    void PopulatePersonalWordListBox();

private:
    void ChangeWord(wxString word, int (wxSpellCheckEngineInterface::*change)(const wxString&),
                    const wxString& failureFormat);
    void OnAdd(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    wxSpellCheckEngineInterface* m_pSpellCheckEngine;
    wxTextCtrl* m_newWordCtrl = nullptr;
    wxListBox* m_wordsCtrl = nullptr;
};
