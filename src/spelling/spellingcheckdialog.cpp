/*
 * Puts one misspelt word at a time before the user and hands the answer back to the engine.
 * AskUser stores the word, which fills the suggestions, the replacement and the context, then runs
 * the dialog modally and returns the action that a handler left in m_nLastAction. The word and the
 * replacement live in strings tied to their controls by validators, so handlers must transfer data
 * whenever one side has changed. The engine reads those strings after the dialog has ended.
 */
#include "spelling/spellingcheckdialog.h"

#include "foundation/ui/plainlabelvalidator.h"
#include "foundation/files/checkedxml.h"
#include "spelling/personaldictionarydialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxSpellCheckDialogInterface::wxSpellCheckDialogInterface(wxWindow* parent, wxSpellCheckEngineInterface* engine)
    : wxDialog(parent, wxID_ANY, _("Spell-Checker"), wxDefaultPosition, wxSize(330, 245), wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      wxSpellCheckUserInterface(engine)
{
}

int wxSpellCheckDialogInterface::AskUser(const wxString& word)
{
    // The call is virtual, so in the derived dialog it also fills the controls before they are
    // shown.
    SetMisspelledWord(word);
    // The same dialog is asked about one word after another; without this reset, an ending that
    // records no action would return the answer to the previous word.
    m_nLastAction = SpellActionNone;
    ShowModal();
    return m_nLastAction;
}

wxIMPLEMENT_CLASS(pvSpellingCheckDialog, wxDialog);

wxBEGIN_EVENT_TABLE(pvSpellingCheckDialog, wxDialog)
    EVT_CLOSE(pvSpellingCheckDialog::OnClose)
    EVT_LISTBOX(ID_SPELLING_SUGGESTIONS, pvSpellingCheckDialog::OnSuggestionSelected)
    EVT_LISTBOX_DCLICK(ID_SPELLING_SUGGESTIONS, pvSpellingCheckDialog::OnSuggestionDoubleClicked)
    EVT_BUTTON(ID_SPELLING_IGNORE, pvSpellingCheckDialog::OnIgnore)
    EVT_BUTTON(ID_SPELLING_IGNORE_ALL, pvSpellingCheckDialog::OnIgnoreAll)
    EVT_BUTTON(ID_SPELLING_REPLACE, pvSpellingCheckDialog::OnReplace)
    EVT_BUTTON(wxID_REPLACE_ALL, pvSpellingCheckDialog::OnReplaceAll)
    EVT_BUTTON(ID_SPELLING_ADD_WORD, pvSpellingCheckDialog::OnAddWord)
    EVT_BUTTON(ID_SPELLING_EDIT_DICTIONARY, pvSpellingCheckDialog::OnEditDictionary)
    EVT_BUTTON(ID_SPELLING_CHECK_WORD, pvSpellingCheckDialog::OnCheckWord)
    EVT_BUTTON(wxID_CANCEL, pvSpellingCheckDialog::OnCloseButton)
wxEND_EVENT_TABLE()

pvSpellingCheckDialog::pvSpellingCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine, wxWindowID,
                                             const wxString& title, const wxPoint&, const wxSize&, long)
    : wxSpellCheckDialogInterface(parent, engine)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // The base class has already set a caption, so an empty title leaves "Spell-Checker" in place.
    if (!title.empty())
        SetTitle(title);
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

namespace
{
// The help text shows as context help and as the tool tip.
void SetSpellingControlHelp(wxWindow* control, const wxString& help)
{
    control->SetHelpText(help);
    control->SetToolTip(help);
}
} // namespace

void pvSpellingCheckDialog::CreateControls()
{
    // Margins are measured in dialog units, so they grow with the dialog's font.
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* wordRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(wordRow, 0, wxEXPAND | wxALL, border);
    wordRow->Add(new wxStaticText(this, wxID_STATIC, _("Not in dictionary:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 border);
    // No word is known yet, so the placeholder gives the label some width when the constructor
    // fits the dialog to its contents.
    auto* word = new wxStaticText(this, ID_SPELLING_WORD, "XXXXXXXXX");
    word->SetValidator(qmPlainLabelValidator(&m_strMisspelledWord));
    wordRow->Add(word, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    top->Add(middle, 1, wxEXPAND | wxALL, border);

    auto* left = new wxBoxSizer(wxVERTICAL);
    middle->Add(left, 1, wxEXPAND | wxALL, border);
    m_replacementCtrl = new wxTextCtrl(this, ID_SPELLING_REPLACEMENT);
    // The validator keeps a pointer to the string. Typed text therefore reaches
    // m_strReplaceWithText only when TransferDataFromWindow runs, and a handler that needs it has
    // to call that first.
    m_replacementCtrl->SetValidator(wxGenericValidator(&m_strReplaceWithText));
    SetSpellingControlHelp(m_replacementCtrl, _("Replacement text."));
    left->Add(m_replacementCtrl, 0, wxEXPAND | wxALL, border);
    left->Add(new wxStaticText(this, wxID_STATIC, _("&Suggestions:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    m_suggestionsCtrl = new wxListBox(this, ID_SPELLING_SUGGESTIONS, wxDefaultPosition,
                                      ConvertDialogToPixels(wxSize(153, 80)), 0, nullptr, wxLB_SINGLE);
    SetSpellingControlHelp(m_suggestionsCtrl, _("A list of suggested replacement words."));
    left->Add(m_suggestionsCtrl, 1, wxEXPAND | wxALL, border);

    struct ButtonSpec
    {
        int id;
        wxString label;
        wxString help;
    };
    const ButtonSpec buttons[] = {
        {ID_SPELLING_IGNORE, _("&Ignore"), _("Ignore this word.")},
        {ID_SPELLING_IGNORE_ALL, _("Ignore &All"), _("Always ignore the word in this spelling check.")},
        {ID_SPELLING_REPLACE, _("Rep&lace"), _("Replace this word with the specified text.")},
        {wxID_REPLACE_ALL, _("Re&place All"),
         _("Always replace the word with the specified text in this spelling check.")},
        {ID_SPELLING_ADD_WORD, _("&Add Word"), _("Add this word to your personal dictionary.")},
        {ID_SPELLING_EDIT_DICTIONARY, _("Edit Dictionary"), _("Edit your personal dictionary.")},
        {ID_SPELLING_CHECK_WORD, _("Check &Word"), _("Check the specified word.")},
        {wxID_HELP, _("&Help"), _("More help on this dialog.")},
        {wxID_CANCEL, _("Close"), _("Cancel the spelling check.")},
    };
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    middle->Add(grid, 0, wxALIGN_TOP | wxALL, border);
    for (const ButtonSpec& spec : buttons)
    {
        auto* button = new wxButton(this, spec.id, spec.label);
        SetSpellingControlHelp(button, spec.help);
        grid->Add(button, 0, wxEXPAND | wxALL, border);
        // Three empty cells after Check Word put Help and Close on the last row together.
        if (spec.id == ID_SPELLING_CHECK_WORD)
        {
            // In the two-column grid Check Word is cell 7 and the empty cells are 8 to 10, so Help
            // and Close become 11 and 12, the sixth row. Adding or removing a button before them
            // changes how many empty cells are needed.
            for (int i = 0; i < 3; ++i)
                grid->AddSpacer(0);
        }
    }

    top->Add(new wxStaticText(this, wxID_STATIC, _("Context:")), 0, wxLEFT | wxRIGHT | wxTOP, 2 * border);
    m_contextCtrl = new wxRichTextCtrl(this, ID_SPELLING_CONTEXT, wxEmptyString, wxDefaultPosition,
                                       wxSize(-1, ConvertDialogToPixels(wxSize(0, 80)).y),
                                       wxRE_MULTILINE | wxVSCROLL | wxALWAYS_SHOW_SB);
    SetSpellingControlHelp(m_contextCtrl, _("Shows where the word was found."));
    top->Add(m_contextCtrl, 1, wxEXPAND | wxALL, 2 * border);
}

void pvSpellingCheckDialog::SetMisspelledWord(const wxString& word)
{
    // The word is stored first and the transfer comes last, because filling the suggestions also
    // sets the replacement text, and one transfer then shows both strings.
    wxSpellCheckDialogInterface::SetMisspelledWord(word);
    if (m_pSpellCheckEngine && m_suggestionsCtrl)
        FillSuggestions(word, true);
    if (m_pSpellCheckEngine && m_contextCtrl)
    {
        // This reads the context the engine stored last, so an engine has to set the context
        // before it asks about the word.
        ShowContext();
        ShowWordLocation();
    }
    TransferDataToWindow();
}

// With takeFirst, used for a new word, the best-placed suggestion becomes the replacement, or the
// replacement is emptied when there is none. Without it, the replacement text stays as the user
// typed it. Callers must have tested both the engine and the list box for null.
void pvSpellingCheckDialog::FillSuggestions(const wxString& word, bool takeFirst)
{
    m_suggestionsCtrl->Clear();
    const wxArrayString suggestions = m_pSpellCheckEngine->GetSuggestions(word);
    if (suggestions.empty())
    {
        m_suggestionsCtrl->Append(_("(no suggestions)"));
        // Disabling the list keeps the "(no suggestions)" line from being clicked and taken as a
        // replacement; the next word with suggestions enables it again.
        m_suggestionsCtrl->Enable(false);
        if (takeFirst)
            m_strReplaceWithText.clear();
        return;
    }
    m_suggestionsCtrl->Append(suggestions);
    m_suggestionsCtrl->Enable(true);
    if (takeFirst)
    {
        // Selecting from code sends no list box event, so OnSuggestionSelected does not run and
        // the replacement has to be set here as well.
        m_suggestionsCtrl->SetSelection(0);
        m_strReplaceWithText = suggestions[0];
    }
}

// Plain contexts come from the engine's own check; rich-text XML ones from checks of formatted text,
// which pass the whole document with the word's place in its buffer.
void pvSpellingCheckDialog::ShowContext()
{
    wxString context;
    int offset = 0, length = 0;
    m_pSpellCheckEngine->GetContext(context, offset, length);
    m_contextCtrl->SetEditable(false);
    m_contextCtrl->Clear();
    wxRichTextAttr textColour;
    textColour.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    m_contextCtrl->SetDefaultStyle(textColour);
    if (context.StartsWith("<?xml"))
    {
        // A context that does not load shows nothing; the user has no use for the parser's message.
        wxLogNull quiet;
        if (!wxLoadRichTextXmlTextChecked(m_contextCtrl->GetBuffer(), context))
        {
            m_contextCtrl->Clear();
            // Leaving here skips the selection below, whose positions would lie outside the
            // emptied text.
            return;
        }
        // The document was loaded straight into the buffer, so it has to be laid out before the
        // control can scroll to a position in it.
        m_contextCtrl->LayoutContent();
        m_contextCtrl->ShowPosition(offset + 1);
    }
    else
        m_contextCtrl->SetValue(context);
    // The end is exclusive: an offset of 6 and a length of 4 give 6 and 10, which marks the
    // characters 6 to 9.
    m_contextCtrl->SetSelection(offset, offset + length);
}

// The answering handlers all finish through here. The action is stored before the modal loop ends,
// since AskUser returns it as soon as ShowModal comes back and does not look at the return code.
void pvSpellingCheckDialog::EndWithAction(int action, int returnCode)
{
    m_nLastAction = action;
    // Ending a dialog that is not running modally only hides it, without recording the code.
    SetReturnCode(returnCode);
    EndDialog(returnCode);
}

void pvSpellingCheckDialog::OnClose(wxCloseEvent&)
{
    // Closing the window counts as the Close button does: it stops the whole check, not just the
    // question about this word.
    EndWithAction(SpellActionClose, wxID_CANCEL);
}

void pvSpellingCheckDialog::OnSuggestionSelected(wxCommandEvent&)
{
    // The chosen suggestion overwrites whatever was typed in the replacement box.
    m_strReplaceWithText = m_suggestionsCtrl->GetStringSelection();
    TransferDataToWindow();
}

void pvSpellingCheckDialog::OnSuggestionDoubleClicked(wxCommandEvent&)
{
    // The text comes from the list itself, so the box need not be read back before the dialog
    // ends.
    m_strReplaceWithText = m_suggestionsCtrl->GetStringSelection();
    EndWithAction(SpellActionReplace, wxID_OK);
}

void pvSpellingCheckDialog::OnIgnore(wxCommandEvent&)
{
    EndWithAction(SpellActionIgnore, wxID_OK);
}

void pvSpellingCheckDialog::OnIgnoreAll(wxCommandEvent&)
{
    // Only the choice is reported; the engine's HandleMisspelledWord puts the word on the Ignore
    // All list.
    EndWithAction(SpellActionIgnoreAll, wxID_OK);
}

void pvSpellingCheckDialog::OnReplace(wxCommandEvent&)
{
    TransferDataFromWindow();
    EndWithAction(SpellActionReplace, wxID_OK);
}

// Reads the box back like Replace, so a correction typed after the last suggestion is the one stored.
void pvSpellingCheckDialog::OnReplaceAll(wxCommandEvent&)
{
    TransferDataFromWindow();
    EndWithAction(SpellActionReplaceAll, wxID_OK);
}

void pvSpellingCheckDialog::OnAddWord(wxCommandEvent&)
{
    if (m_pSpellCheckEngine)
    {
        // The word is added in the form used for comparison, so "Anna’s" is passed on as "Anna's".
        m_pSpellCheckEngine->AddWordToDictionary(qmStraightApostrophes(m_strMisspelledWord));
    }
    // HandleMisspelledWord treats this action as Ignore, so the occurrence in the text stays
    // unchanged.
    EndWithAction(SpellActionNone, wxID_OK);
}

void pvSpellingCheckDialog::OnEditDictionary(wxCommandEvent&)
{
    // The editor runs on top of this dialog and records no action, so the user still has to answer
    // for the current word afterwards.
    pvPersonalDictionaryDialog dialog(this, m_pSpellCheckEngine);
    dialog.ShowModal();
}

void pvSpellingCheckDialog::OnCheckWord(wxCommandEvent&)
{
    // Check Word looks up the text in the replacement box, not the misspelt word. The box is read
    // first because the closing transfer writes the string back, and an old string would wipe out
    // what was typed.
    TransferDataFromWindow();
    if (m_pSpellCheckEngine && m_suggestionsCtrl)
        FillSuggestions(m_strReplaceWithText, false);
    TransferDataToWindow();
}

void pvSpellingCheckDialog::OnCloseButton(wxCommandEvent&)
{
    EndWithAction(SpellActionClose, wxID_CANCEL);
}
