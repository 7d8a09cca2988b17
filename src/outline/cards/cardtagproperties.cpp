/*
 * Lets the user check the document's tags on one card and create, edit or delete the tags
 * themselves. SetCard stores the card and loads the list through TransferDataToWindow, which also
 * records the checked names in m_shownChecked. A toggle compares the new marks with that record,
 * and qmApplyTagToggle turns the difference into the card's new tag names, submitted as an
 * undoable change. The three buttons work on the document's own tag list and finish in
 * TagListChanged, which reloads or redraws the page and updates the tag search.
 */
#include "outline/cards/cardtagproperties.h"

#include "toolhost/accessors.h"
#include "toolhost/windowhelpers.h"
#include "controls/uitheme.h"
#include "foundation/files/appfunctions.h"
#include "foundation/ui/helppopup.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/tageditordialog.h"
#include "outline/cards/taglistboxes.h"
#include "outline/cards/tagsearchpane.h"
#include "outline/model/cardtags.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

// Builds the result in two passes: the card's names in their order without the newly unchecked
// ones, then the newly checked names at the end. With cardTags A, X, B, before A, B and after A,
// C, name B is dropped, X was never checked and stays, and C is appended, giving A, X, C. Names
// are compared with case.
wxArrayString qmApplyTagToggle(const wxArrayString& cardTags, const wxArrayString& before, const wxArrayString& after)
{
    wxArrayString tags;
    // Only the names whose check changed are touched; a name the card carries that no tag defines is never
    // among them, so it stays.
    for (const wxString& name : cardTags)
    {
        const bool unchecked = before.Index(name, true) != wxNOT_FOUND && after.Index(name, true) == wxNOT_FOUND;
        if (!unchecked)
            tags.Add(name);
    }
    for (const wxString& name : after)
    {
        const bool checked = before.Index(name, true) == wxNOT_FOUND;
        // The second test looks at the result so far, so a name the card already carries is not
        // added twice.
        if (checked && tags.Index(name, true) == wxNOT_FOUND)
            tags.Add(name);
    }
    return tags;
}

wxIMPLEMENT_DYNAMIC_CLASS(qmCardTagProperties, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmCardTagProperties, wxScrolledWindow)
    EVT_CHECKLISTBOX(wxID_ANY, qmCardTagProperties::OnTagToggled)
    EVT_LISTBOX_DCLICK(wxID_ANY, qmCardTagProperties::OnTagDoubleClicked)
    EVT_BUTTON(qmCardTagProperties::ID_CARD_TAG_NEW, qmCardTagProperties::OnNewTag)
    EVT_BUTTON(qmCardTagProperties::ID_CARD_TAG_EDIT, qmCardTagProperties::OnEditTag)
    EVT_BUTTON(qmCardTagProperties::ID_CARD_TAG_REMOVE, qmCardTagProperties::OnRemoveTag)
    EVT_UPDATE_UI(qmCardTagProperties::ID_CARD_TAG_EDIT, qmCardTagProperties::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(qmCardTagProperties::ID_CARD_TAG_REMOVE, qmCardTagProperties::OnUpdateNeedsSelection)
wxEND_EVENT_TABLE()

qmCardTagProperties::~qmCardTagProperties()
{
    // The list may paint once more while the window goes; the document's list may be gone by then.
    if (m_tagList)
        m_tagList->SetTagList(nullptr);
}

void qmCardTagProperties::Init()
{
    // The destructor tests m_tagList, so it must be null in a page that was default-constructed
    // and never got its controls.
    m_tagList = nullptr;
    m_card = nullptr;
    m_document = nullptr;
}

bool qmCardTagProperties::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    m_card = nullptr;
    // On failure no controls exist and m_tagList keeps the null from Init, so Init has to run
    // before Create.
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    // A horizontal rate of 0 leaves the page scrolling vertically only, in steps of 10 pixels.
    SetScrollRate(0, 10);
    return true;
}

void qmCardTagProperties::SetControlHelp(wxWindow* control, const wxString& help)
{
    control->SetHelpText(help);
    // The tooltip setting is read while the controls are built, so a page that already exists
    // keeps the tooltips it was made with.
    if (GetToolTipsSetting())
        control->SetToolTip(help);
}

void qmCardTagProperties::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Check required tags for this card.")), 0,
             wxLEFT | wxRIGHT | wxTOP, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    m_tagList = new qmPlotweaveTagHtmlListBox(this, ID_CARD_TAG_LIST, wxDefaultPosition, wxSize(50, 80),
                                              GetThemedBorderStyle() | wxTAB_TRAVERSAL);
    SetControlHelp(m_tagList, _("Lists the available tags."));
    row->Add(m_tagList, 1, wxEXPAND | wxRIGHT, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_TOP);
    // The labels and help texts are translated when this runs, so the table is an ordinary local
    // and not a static one.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } kButtons[] = {
        {ID_CARD_TAG_NEW, _("&New Tag"), _("Create a new tag to be used in your project.")},
        {ID_CARD_TAG_EDIT, _("&Edit Tag"), _("Edits the selected tag.")},
        {ID_CARD_TAG_REMOVE, _("&Remove Tag"), _("Deletes the selected tag from your project.")},
    };
    for (const auto& button : kButtons)
    {
        auto* control = new wxButton(this, button.id, button.label);
        SetControlHelp(control, button.help);
        buttons->Add(control, 0, wxEXPAND | wxBOTTOM, 5);
    }

    qmHelpPopupText popup(_("Plotweave Tags"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("Add and delete tags here."));
    popup.AddHelpLink(HELP_TOPIC, wxString());
    SetHelpText(popup.ToHtml());
    // This takes the place of the short help text given to the list above; the short one remains
    // as its tooltip when tooltips are on.
    m_tagList->SetHelpText(popup.ToHtml());
}

qmPlotweaveDocument* qmCardTagProperties::GetDocument() const
{
    qmPlotweaveDocument* document = FindPlotweaveDocument(const_cast<qmCardTagProperties*>(this));
    return document ? document : m_document;
}

// The members are set first because TransferDataToWindow reads them. The document is kept only
// together with a card, so no pointer to it outlives the card's display.
void qmCardTagProperties::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    m_card = card;
    m_document = card ? document : nullptr;
    if (card)
    {
        TransferDataToWindow();
        return;
    }
    // Both pointers are detached before RefreshList, so that the redraw no longer reads the
    // document's tags.
    m_tagList->SetIconList(nullptr);
    m_tagList->SetTagList(nullptr);
    m_tagList->SetCheckedTags(wxArrayString());
    m_tagList->SetSelection(wxNOT_FOUND);
    m_tagList->RefreshList();
    m_shownChecked.Clear();
}

bool qmCardTagProperties::TransferDataToWindow()
{
    const bool transferred = wxScrolledWindow::TransferDataToWindow();
    qmPlotweaveDocument* document = GetDocument();
    m_tagList->SetIconList(&qmGetIconManager().GetIconList());
    m_tagList->SetTagList(document ? &document->GetCardTags() : nullptr);
    if (m_card && document)
        m_tagList->SetCheckedTags(m_card->GetTags());
    // Drops a selection that lies past the end of a list that has shrunk: with index 2 and two
    // tags left, 2 >= 2 clears it. The count is cast to int so that wxNOT_FOUND, which is -1,
    // compares as smaller and not as a huge unsigned number.
    if (m_tagList->GetSelection() >= int(m_tagList->GetTagList() ? m_tagList->GetTagList()->GetCount() : 0))
        m_tagList->SetSelection(wxNOT_FOUND);
    m_tagList->RefreshList();
    // Read back from the list and not taken from the card, so that the next toggle compares two
    // results of the same GetCheckedTags call.
    m_shownChecked = m_tagList->GetCheckedTags();
    return transferred;
}

void qmCardTagProperties::RefreshTags()
{
    if (m_card)
        TransferDataToWindow();
}

void qmCardTagProperties::OnTagToggled(wxCommandEvent& event)
{
    // Without a card the list's mark changes and the card does not.
    qmPlotweaveDocument* document = GetDocument();
    if (!m_card || !document)
        return;
    const wxArrayString checked = m_tagList->GetCheckedTags();
    const wxArrayString tags = qmApplyTagToggle(m_card->GetTags(), m_shownChecked, checked);
    // Moved forward before the early return below, so the next toggle is measured from the marks
    // now on screen even when the card did not change.
    m_shownChecked = checked;
    // Equal lists mean there is nothing to undo, so no command is submitted and the document is
    // not marked modified.
    if (tags == m_card->GetTags())
        return;
    const wxString action = event.GetInt() ? _("Add Tag") : _("Remove Tag");
    // The change is made here, after the command has its copy: its first run leaves the card alone.
    document->SubmitCardChange(document->GetCurrentLevel(), m_card, new qmPlotweaveCard(*m_card), action, true);
    m_card->SetTags(tags);
    m_card->Refresh(document, nullptr, false);
    document->Modify(true);
    // The Summary page's Tags field shows the same tags.
    if (qmPlotweaveViewLink* view = document->GetViewLink())
        view->UpdateCardEditorTags(m_card);
}

void qmCardTagProperties::OnTagDoubleClicked(wxCommandEvent& WXUNUSED(event))
{
}

void qmCardTagProperties::TagListChanged(qmPlotweaveDocument* document, bool applySearch)
{
    // With a card the whole load runs again, which also corrects the selection and m_shownChecked
    // for the changed list.
    if (m_card)
        TransferDataToWindow();
    else
        m_tagList->RefreshList();
    document->Modify(true);
    qmShowChangedTagList(document, applySearch);
    if (m_card)
        m_card->Refresh(document, nullptr, false);
}

void qmCardTagProperties::OnNewTag(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document)
        return;
    // The page owns the new tag until the dialog is accepted; on cancel the unique_ptr deletes it.
    // After OK, release hands it to the document's list.
    auto tag = std::make_unique<qmCardTag>();
    qmTagEditorDialog dialog(&document->GetCardTags(), -1, tag.get(), GetTopLevelParentWindow(this),
                             qmTagEditorDialog::ID_TAG_EDITOR_DIALOG, _("Tag Editor"), wxDefaultPosition,
                             wxSize(400, 300),
                             wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    document->GetCardTags().AddTag(tag.release());
    TagListChanged(document, false);
}

void qmCardTagProperties::OnEditTag(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    const int index = m_tagList->GetSelection();
    qmCardTag* original = document && index != wxNOT_FOUND ? document->GetCardTags().GetTag(index) : nullptr;
    if (!original)
        return;
    const wxString oldName = original->GetName();
    // The dialog edits a copy, so cancelling leaves the document's tag as it was. The old name is
    // saved separately because Copy overwrites it in the original.
    qmCardTag edited(*original);
    qmTagEditorDialog dialog(&document->GetCardTags(), index, &edited, GetTopLevelParentWindow(this),
                             qmTagEditorDialog::ID_TAG_EDITOR_DIALOG, _("Tag Editor"), wxDefaultPosition,
                             wxSize(400, 300),
                             wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Fetched again because the modal dialog ran its own event loop, during which the list may
    // have changed.
    original = document->GetCardTags().GetTag(index);
    if (!original)
        return;
    original->Copy(edited);
    // Cards keep the names they carry; only the search's checked tags follow a rename.
    const bool renamed = edited.GetName() != oldName;
    if (renamed)
        qmRenameActiveTag(document, oldName, edited.GetName());
    // The search is applied again only after a rename; other edits leave the names it works with
    // alone.
    TagListChanged(document, renamed);
}

void qmCardTagProperties::OnRemoveTag(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    const int index = m_tagList->GetSelection();
    qmCardTag* tag = document && index != wxNOT_FOUND ? document->GetCardTags().GetTag(index) : nullptr;
    if (!tag)
        return;
    // A copy, because the name is still needed after the tag has been removed.
    const wxString name = tag->GetName();
    if (wxMessageBox(wxString::Format(_("Delete tag %s?"), name), _("Delete Tag"), wxYES_NO | wxICON_QUESTION,
                     GetTopLevelParentWindow(this)) != wxYES)
        return;
    // Looked up by name and not through the earlier pointer or index, which may be out of date
    // once the message box has closed.
    tag = document->GetCardTags().FindTag(name);
    if (!tag)
        return;
    document->GetCardTags().RemoveTag(tag, true);
    // Without this the next tag would slide into the selection: after removing index 1 of A, B, C,
    // index 1 would be C, and a second click on Remove would offer that one.
    m_tagList->SetSelection(wxNOT_FOUND);
    document->SetPendingRefresh(true);
    // The name leaves the active search before TagListChanged applies that search again.
    qmRemoveActiveTag(document, name);
    TagListChanged(document, true);
}

void qmCardTagProperties::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    // Serves both the Edit and the Remove button; an empty list disables them even if a selection
    // index is still set.
    event.Enable(m_tagList->GetSelection() != wxNOT_FOUND && m_tagList->GetItemCount() > 0);
}
