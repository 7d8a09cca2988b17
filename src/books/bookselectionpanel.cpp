/*
 * Fills a check list from a book's entries and shows the highlighted one in a read-only editor.
 * Populate reads each entry once to decide whether it is listed, and the preview reads the chosen
 * entry from the document again, so no page text is held here. Row numbers index the name and flag
 * arrays directly, which is why the list and both arrays are only cleared and extended together.
 */
#include "books/bookselectionpanel.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookkeys.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/xmltext.h"
#include "toolhost/windowhelpers.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmBookSelectionPanel, wxPanel);

wxBEGIN_EVENT_TABLE(qmBookSelectionPanel, wxPanel)
    EVT_LISTBOX(qmBookSelectionPanel::ID_BOOK_SELECTION_LIST, qmBookSelectionPanel::OnSelect)
    EVT_CHECKLISTBOX(qmBookSelectionPanel::ID_BOOK_SELECTION_LIST, qmBookSelectionPanel::OnToggle)
    EVT_BUTTON(qmBookSelectionPanel::ID_BOOK_SELECTION_ALL, qmBookSelectionPanel::OnSelectAll)
    EVT_BUTTON(qmBookSelectionPanel::ID_BOOK_SELECTION_NONE, qmBookSelectionPanel::OnSelectNone)
wxEND_EVENT_TABLE()

namespace
{
// Loads the entry afresh and returns its stored page value, which may be plain text or rich text
// XML. An empty result can mean a failed load, a missing property or an empty page; readable tells
// the first from the others.
wxString BookSelectionEntryText(const qmBookDocument* document, const wxString& name, bool& readable)
{
    qmBookEntry entry(name);
    readable = entry.Load(document);
    const pvProperty* value = readable ? entry.FindProperty(wxT("page-value")) : nullptr;
    return value ? value->GetValueString() : wxString();
}
} // namespace

qmBookSelectionPanel::qmBookSelectionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Create(parent, id, pos, size, style);
}

bool qmBookSelectionPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The block-events style stops command events of the child controls from travelling on to the
    // panel's parents.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmBookSelectionPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    m_checkList = new wxCheckListBox(this, ID_BOOK_SELECTION_LIST, wxDefaultPosition, wxSize(250, 150),
                                     wxArrayString(), wxLB_SINGLE);
    listColumn->Add(m_checkList, 1, wxEXPAND | wxALL, 5);
    row->Add(listColumn, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, ID_BOOK_SELECTION_ALL, _("Select &All")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_BOOK_SELECTION_NONE, _("Select &None")), 0, wxEXPAND | wxALL, 5);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    m_preview = new wxRichTextCtrl(this, ID_BOOK_SELECTION_PREVIEW, wxEmptyString, wxDefaultPosition, wxSize(100, 100),
                                   wxRE_READONLY | wxWANTS_CHARS | wxRE_MULTILINE);
    sizer->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    SetSizer(sizer);

    SetWindowHelpAndTip(this, ID_BOOK_SELECTION_LIST, _("Check the entries you wish to include."), wxEmptyString);
    SetWindowHelpAndTip(this, ID_BOOK_SELECTION_ALL, _("Select all entries."), wxEmptyString);
    SetWindowHelpAndTip(this, ID_BOOK_SELECTION_NONE, _("Clear all entries."), wxEmptyString);
    SetWindowHelpAndTip(this, ID_BOOK_SELECTION_PREVIEW, _("Previews the selected entry."), wxEmptyString);
}

void qmBookSelectionPanel::Populate()
{
    m_checkList->Clear();
    m_entryNames.Clear();
    m_checkedFlags.Clear();
    wxArrayString names;
    if (m_document)
        m_document->GetEntryNames(names);
    for (const wxString& name : names)
    {
        bool readable = false;
        // The call sets readable before the right-hand side is tested. A skipped entry adds
        // neither a row nor array items, so the indices stay aligned.
        if (BookSelectionEntryText(m_document, name, readable).empty() || !readable)
            continue;
        const wxString caption = m_isJournal ? qmJournalHeadingForKey(name) : qmNotebookHeadingForKey(name);
        const int item = m_checkList->Append(caption);
        // Checking a row from code sends no toggle event, so the flag is added by hand below.
        m_checkList->Check(unsigned(item), true);
        m_entryNames.Add(name);
        m_checkedFlags.Add(1);
    }
    // The style sheet is set before the first preview is loaded, so that named styles can be
    // found.
    if (m_document)
        m_preview->SetStyleSheet(m_document->GetStyleSheet());
    if (!m_entryNames.empty())
    {
        // Selecting from code sends no event either, hence the direct call to ShowPreview.
        m_checkList->SetSelection(0);
        // GTK scrolls a list that has no size yet one row past its selected first row: the top is asked for.
        m_checkList->SetFirstItem(0);
        ShowPreview();
    }
    else
        m_preview->Clear();
}

void qmBookSelectionPanel::ShowPreview()
{
    const int item = m_checkList->GetSelection();
    // With no selection the preview keeps what it shows.
    if (item == wxNOT_FOUND || size_t(item) >= m_entryNames.size())
        return;
    bool readable = false;
    const wxString text = BookSelectionEntryText(m_document, m_entryNames[size_t(item)], readable);
    if (text.empty())
    {
        m_preview->Clear();
        return;
    }
    if (IsXmlText(text))
    {
        m_preview->Clear();
        wxRichTextXMLHandler handler;
        handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
        // The memory stream reads these bytes in place without copying them, so the buffer must
        // outlive the load.
        const wxScopedCharBuffer bytes = text.utf8_str();
        wxMemoryInputStream input(bytes.data(), bytes.length());
        // Silences log messages until the end of this block, so a page that fails to load raises
        // no message box while the writer browses.
        wxLogNull quiet;
        // This fills the buffer behind the control's back, so the layout and the repaint must be
        // asked for afterwards; SetValue in the plain text case needs neither.
        wxLoadRichTextXmlChecked(handler, m_preview->GetBuffer(), input);
        m_preview->LayoutContent();
        m_preview->Refresh();
    }
    else
        m_preview->SetValue(text);
}

void qmBookSelectionPanel::SetAllChecked(bool checked)
{
    for (unsigned i = 0; i < m_checkList->GetCount(); ++i)
        m_checkList->Check(i, checked);
    // The flags are written here because the checks set above send no toggle events.
    for (size_t i = 0; i < m_checkedFlags.size(); ++i)
        m_checkedFlags[i] = checked ? 1 : 0;
}

void qmBookSelectionPanel::OnSelect(wxCommandEvent&)
{
    ShowPreview();
}

void qmBookSelectionPanel::OnToggle(wxCommandEvent& event)
{
    const int item = event.GetInt();
    // The flag is copied from the control rather than flipped, so it cannot drift from the check
    // mark.
    if (item >= 0 && size_t(item) < m_checkedFlags.size())
        m_checkedFlags[size_t(item)] = m_checkList->IsChecked(unsigned(item)) ? 1 : 0;
}

void qmBookSelectionPanel::OnSelectAll(wxCommandEvent&)
{
    SetAllChecked(true);
}

void qmBookSelectionPanel::OnSelectNone(wxCommandEvent&)
{
    SetAllChecked(false);
}
