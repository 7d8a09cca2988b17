/*
 * Lets the user add, replace and remove dictionary words through the engine, with the list box as
 * a mere view that is refilled from the engine instead of being edited itself. The constructor
 * builds the controls and fills the list; each editing button then reads the controls, calls the
 * engine and refills. Add and Remove share one helper that reports a refusal, while Replace makes
 * its two engine calls directly. The engine pointer may be null, so the editing handlers test it
 * before they touch anything.
 */
#include "spelling/personaldictionarydialog.h"

#include "spelling/spellcheckengineinterface.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(pvPersonalDictionaryDialog, wxDialog);

wxBEGIN_EVENT_TABLE(pvPersonalDictionaryDialog, wxDialog)
    EVT_BUTTON(ID_PERSONAL_ADD, pvPersonalDictionaryDialog::OnAdd)
    EVT_BUTTON(ID_PERSONAL_REPLACE, pvPersonalDictionaryDialog::OnReplace)
    EVT_BUTTON(ID_PERSONAL_REMOVE, pvPersonalDictionaryDialog::OnRemove)
    EVT_BUTTON(wxID_CLOSE, pvPersonalDictionaryDialog::OnClose)
wxEND_EVENT_TABLE()

pvPersonalDictionaryDialog::pvPersonalDictionaryDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine,
                                                       wxWindowID id, const wxString& title, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_pSpellCheckEngine(engine)
{
    // This has to come first: the size hints are computed from the sizer made here, and filling
    // the list returns early while there is no list box.
    CreateControls();
    // The controls with their margins need more room than the initial size gives.
    GetSizer()->SetSizeHints(this);
    // Centring follows the size hints because they may enlarge the dialog, which would then sit
    // off centre.
    Centre(wxBOTH);
    PopulatePersonalWordListBox();
}

// The dialog owns the controls as their parent, and the outer sizer through SetSizer, so nothing
// made here is deleted by hand. Only the row with the word list has a vertical proportion of 1, so
// it takes the spare height while the other rows keep theirs.
void pvPersonalDictionaryDialog::CreateControls()
{
    const int border = 10;
    auto* margin = new wxBoxSizer(wxVERTICAL);
    SetSizer(margin);
    auto* top = new wxBoxSizer(wxVERTICAL);
    margin->Add(top, 1, wxEXPAND | wxALL, border);

    top->Add(new wxStaticText(this, wxID_STATIC, _("New Word:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    auto* newWordRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(newWordRow, 0, wxEXPAND);
    m_newWordCtrl = new wxTextCtrl(this, ID_PERSONAL_NEW_WORD);
    newWordRow->Add(m_newWordCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    newWordRow->Add(new wxButton(this, ID_PERSONAL_ADD, _("Add")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Words in dictionary:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    auto* wordsRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(wordsRow, 1, wxEXPAND);
    m_wordsCtrl = new wxListBox(this, ID_PERSONAL_WORDS, wxDefaultPosition, wxSize(200, 150), 0, nullptr, wxLB_SINGLE);
    wordsRow->Add(m_wordsCtrl, 1, wxEXPAND | wxALL, border);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    wordsRow->Add(buttons, 0, wxALIGN_TOP);
    buttons->Add(new wxButton(this, ID_PERSONAL_REPLACE, _("Replace")), 0, wxEXPAND | wxALL, border);
    buttons->Add(new wxButton(this, ID_PERSONAL_REMOVE, _("Remove")), 0, wxEXPAND | wxALL, border);
    buttons->Add(new wxButton(this, wxID_CLOSE, _("Close")), 0, wxEXPAND | wxALL, border);
}

void pvPersonalDictionaryDialog::PopulatePersonalWordListBox()
{
    if (!m_pSpellCheckEngine || !m_wordsCtrl)
        return;
    wxArrayString words = m_pSpellCheckEngine->GetWordList();
    std::sort(words.begin(), words.end());
    // Clearing drops the selection too, so after each change the user has to pick a word again
    // before Remove or Replace has one to work on.
    m_wordsCtrl->Clear();
    if (!words.empty())
        m_wordsCtrl->Append(words);
    m_wordsCtrl->Enable(true);
}

// Add and Remove: the word without trailing white space, when anything is left, goes to the engine;
// a refusal is shown with the failure text (its %s is the word); the list is refilled either way.
void pvPersonalDictionaryDialog::ChangeWord(wxString word, int (wxSpellCheckEngineInterface::*change)(const wxString&),
                                            const wxString& failureFormat)
{
    // The word is a copy, so trimming does not touch the caller's string. An entry of blanks alone
    // becomes empty here and is skipped without a message.
    word.Trim(true);
    // The call through the member pointer is still virtual, so the concrete engine's version runs.
    // A result of 0 counts as a refusal. The engine must not be null here; both callers have
    // tested it.
    if (!word.empty() && !(m_pSpellCheckEngine->*change)(word))
        wxMessageBox(wxString::Format(failureFormat, word), _("Message"), wxOK, this);
    PopulatePersonalWordListBox();
}

void pvPersonalDictionaryDialog::OnAdd(wxCommandEvent&)
{
    if (!m_pSpellCheckEngine)
        return;
    TransferDataFromWindow();
    ChangeWord(m_newWordCtrl->GetValue(), &wxSpellCheckEngineInterface::AddWordToDictionary,
               _("There was an error adding \"%s\" to the personal dictionary."));
}

void pvPersonalDictionaryDialog::OnReplace(wxCommandEvent&)
{
    if (!m_pSpellCheckEngine)
        return;
    TransferDataFromWindow();
    const wxString selected = m_wordsCtrl->GetStringSelection();
    const wxString replacement = m_newWordCtrl->GetValue();
    // A replacement is a removal followed by an addition, so it needs both a selected word and a
    // typed one. When either is missing, the dictionary stays as it is.
    if (!selected.empty() && !replacement.empty())
    {
        m_pSpellCheckEngine->RemoveWordFromDictionary(selected);
        m_pSpellCheckEngine->AddWordToDictionary(replacement);
    }
    PopulatePersonalWordListBox();
}

void pvPersonalDictionaryDialog::OnRemove(wxCommandEvent&)
{
    if (!m_pSpellCheckEngine)
        return;
    TransferDataFromWindow();
    // With nothing selected the string is empty, and ChangeWord then makes no engine call.
    ChangeWord(m_wordsCtrl->GetStringSelection(), &wxSpellCheckEngineInterface::RemoveWordFromDictionary,
               _("There was an error removing \"%s\" from the personal dictionary."));
}

void pvPersonalDictionaryDialog::OnClose(wxCommandEvent&)
{
    SetReturnCode(1);
    EndDialog(1);
}
