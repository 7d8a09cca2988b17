// The dialog in which the user answers for each misspelt word of a spelling check: it shows the word,
// suggestions, an editable replacement and the text around the word.
#pragma once

#include "spelling/spellcheckengineinterface.h"

#include <wx/dialog.h>

class wxListBox;
class wxRichTextCtrl;
class wxTextCtrl;

// A dialog that is also the engine's user interface. Create it hidden, hand it to the engine with
// SetUserInterface (the engine then owns and finally deletes it), and run the check: the engine calls
// AskUser for each word, which shows the dialog modally and returns the button's SpellCheckAction.
// The check is over when GetLastAction() is SpellActionClose.
class wxSpellCheckDialogInterface : public wxDialog, public wxSpellCheckUserInterface
{
public:
    wxSpellCheckDialogInterface(wxWindow* parent, wxSpellCheckEngineInterface* engine = nullptr);

    // Shows the word, forgets the last answer, runs the dialog modally and returns the new answer.
    int AskUser(const wxString& word) override;
};

// The spelling dialog of every tool (the outline's own is a subclass that overrides ShowWordLocation).
// Replace and Replace All take the replacement as it stands in the box, typed or chosen; Add Word puts
// the word (typographic apostrophes made plain) into the personal dictionary and leaves this
// occurrence as it is; Close and the close box stop the check.
class pvSpellingCheckDialog : public wxSpellCheckDialogInterface
{
    wxDECLARE_CLASS(pvSpellingCheckDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_SPELLING_REPLACEMENT = 14001,
        ID_SPELLING_SUGGESTIONS = 14002,
        ID_SPELLING_IGNORE_ALL = 14003,
        ID_SPELLING_ADD_WORD = 14004,
        ID_SPELLING_WORD = 14005,
        ID_SPELLING_CHECK_WORD = 14006,
        ID_SPELLING_EDIT_DICTIONARY = 14007,
        ID_SPELLING_CONTEXT = 14008,
        ID_SPELLING_IGNORE = 14009,
        ID_SPELLING_REPLACE = 14010
    };

    // The identifier, position, size and style are not used: the dialog takes its own size.
    pvSpellingCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine = nullptr, wxWindowID id = wxID_ANY,
                          const wxString& title = _("Spell-Checker"), const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls();

    // Shows the word with the engine's suggestions (the first becomes the replacement) and context.
    void SetMisspelledWord(const wxString& word) override;
    // Called after a word has been shown, to point at its place in the document; nothing here.
    virtual void ShowWordLocation() {}

protected:
    // Ends the modal loop (or hides the dialog when it is not running modally).
    void EndWithAction(int action, int returnCode);

    wxTextCtrl* m_replacementCtrl = nullptr;
    wxListBox* m_suggestionsCtrl = nullptr;
    wxRichTextCtrl* m_contextCtrl = nullptr;

private:
    // Fills the list with the engine's suggestions for the word; with takeFirst the first one (or
    // nothing) becomes the replacement and is selected.
    void FillSuggestions(const wxString& word, bool takeFirst);
    void ShowContext();

    void OnClose(wxCloseEvent& event);
    void OnSuggestionSelected(wxCommandEvent& event);
    void OnSuggestionDoubleClicked(wxCommandEvent& event);
    void OnIgnore(wxCommandEvent& event);
    void OnIgnoreAll(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    void OnReplaceAll(wxCommandEvent& event);
    void OnAddWord(wxCommandEvent& event);
    void OnEditDictionary(wxCommandEvent& event);
    void OnCheckWord(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
};
