/*
 * Shows the links of one card as a list with a description below it, and lets the user add, delete
 * and follow them. SetCard chooses the card, FillList turns its links into rows and
 * ShowLinkDescription fills the description. Rows follow the order of the card's links, so a
 * selection is turned back into a link by its index. Adding or deleting submits a copy of the card
 * as an undoable command first, then changes the card in place and refills the list. Create must
 * run before SetCard, because the controls are used without a null check.
 */
#include "outline/cards/cardlinkspanel.h"

#include "toolhost/accessors.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/appfunctions.h"
#include "foundation/ui/helppopup.h"
#include "outline/cards/sheetpropertiesdialog.h"
#include "outline/model/cardlinks.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"
#include "outline/structure/objectselectordialog.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

namespace
{
// A link's text cut to the panel's length, for the delete question: the sheet name comes before the card's
// excerpt, so a long sheet name alone could pass it.
wxString CardLinksPanelDisplayText(const qmCardLink& link, qmPlotweaveDocument* document)
{
    const int maxLength = qmCardLinksPanel::DISPLAY_TEXT_LENGTH;
    wxString text = link.GetDisplayText(document, maxLength);
    // Three characters go to the dots, so the result has exactly the limit's length: a limit of 50
    // would keep 47 characters and add "...".
    if (int(text.length()) > maxLength)
        text = text.Left(maxLength - 3) + wxT("...");
    return text;
}

// The room a row's text has: the list's width less the cell's padding on both sides.
const int kCardLinksRowPadding = 12;
// The least of a long sheet name that stays in a row beside the linked card.
const int kCardLinksShortestSheet = 60;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmCardLinksPanel, wxScrolledWindow);

// A double click on a row and the Go To button share OnGoToLink, and one update handler disables
// both Delete and Go To while no row is selected.
wxBEGIN_EVENT_TABLE(qmCardLinksPanel, wxScrolledWindow)
    EVT_LISTBOX(qmCardLinksPanel::ID_CARD_LINKS_LIST, qmCardLinksPanel::OnSelectLink)
    EVT_LISTBOX_DCLICK(qmCardLinksPanel::ID_CARD_LINKS_LIST, qmCardLinksPanel::OnGoToLink)
    EVT_BUTTON(qmCardLinksPanel::ID_CARD_LINKS_CREATE, qmCardLinksPanel::OnCreateLink)
    EVT_BUTTON(qmCardLinksPanel::ID_CARD_LINKS_NEW_SHEET, qmCardLinksPanel::OnLinkToNewSheet)
    EVT_BUTTON(qmCardLinksPanel::ID_CARD_LINKS_DELETE, qmCardLinksPanel::OnDeleteLink)
    EVT_UPDATE_UI(qmCardLinksPanel::ID_CARD_LINKS_DELETE, qmCardLinksPanel::OnUpdateNeedsSelection)
    EVT_BUTTON(qmCardLinksPanel::ID_CARD_LINKS_GO_TO, qmCardLinksPanel::OnGoToLink)
    EVT_UPDATE_UI(qmCardLinksPanel::ID_CARD_LINKS_GO_TO, qmCardLinksPanel::OnUpdateNeedsSelection)
wxEND_EVENT_TABLE()

void qmCardLinksPanel::Init()
{
    m_linkList = nullptr;
    m_description = nullptr;
    m_card = nullptr;
    m_document = nullptr;
}

bool qmCardLinksPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    return true;
}

void qmCardLinksPanel::SetControlHelp(wxWindow* control, const wxString& help)
{
    control->SetHelpText(help);
    if (GetToolTipsSetting())
        control->SetToolTip(help);
}

void qmCardLinksPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* box = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 5);

    box->Add(new wxStaticText(this, wxID_STATIC, _("Links from this card")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The description stands under the list beside the column of buttons, not under both: below them it
    // was cut by the edge of the card editor's short pane. The list takes the height the column has left.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 1, wxEXPAND);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    row->Add(listColumn, 1, wxEXPAND);
    m_linkList = new wxListBox(this, ID_CARD_LINKS_LIST, wxDefaultPosition, wxSize(-1, 40), 0, nullptr,
                               wxLB_SINGLE | wxLB_HSCROLL);
    m_linkList->SetMinSize(wxSize(150, 100));
    m_linkList->Bind(wxEVT_SIZE, &qmCardLinksPanel::OnListSize, this);
    SetControlHelp(m_linkList, _("The list of links for this card."));
    listColumn->Add(m_linkList, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_TOP);
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } kButtons[] = {
        {ID_CARD_LINKS_CREATE, _("&Create Link"), _("Create a link to a sheet or card.")},
        {ID_CARD_LINKS_NEW_SHEET, _("Link to New &Sheet"), _("Create a new sheet and link.")},
        {ID_CARD_LINKS_DELETE, _("&Delete Link"), _("Delete the selected link.")},
        {ID_CARD_LINKS_GO_TO, _("&Go To Link"), _("Go to the linked sheet or card.")},
    };
    // The buttons appear in the order of the table, and each id has its handler in the event table
    // above; a new button needs an entry there too.
    for (const auto& button : kButtons)
    {
        auto* control = new wxButton(this, button.id, button.label);
        SetControlHelp(control, button.help);
        buttons->Add(control, 0, wxEXPAND | wxALL, 5);
    }

    listColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Link description:")), 0, wxLEFT | wxRIGHT, 5);
    m_description = new qmMultiLineTextCtrl(this, ID_CARD_LINKS_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    // Three whole lines, measured with three lines in the box (the size for the lines' text height leaves
    // out the text view's own margins): the sheet and the card linked to, with room to spare. A box
    // lower than that has no room for the scroll bar that a longer description (a long sheet name
    // wrapped) brings, and the toolkit reports the bar's negative size.
    m_description->ChangeValue(wxT("X\nX\nX"));
    m_description->SetMinSize(wxSize(-1, std::max(m_description->GetBestSize().y,
                                                  m_description->GetSizeFromTextSize(-1, 3 * m_description->GetCharHeight()).y)));
    m_description->ChangeValue(wxEmptyString);
    SetControlHelp(m_description, _("The link description."));
    listColumn->Add(m_description, 0, wxEXPAND | wxALL, 5);

    qmHelpPopupText popup(_("Plotweave Links"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("Edit links to other cards and sheets here."));
    popup.AddHelpLink(HELP_TOPIC, wxString());
    SetHelpText(popup.ToHtml());

    // A horizontal step of 0 turns sideways scrolling off; the panel scrolls only up and down, in
    // steps of 10 pixels.
    SetScrollRate(0, 10);
}

qmPlotweaveDocument* qmCardLinksPanel::GetDocument() const
{
    // The document found from the window comes first; the one given to SetCard serves when none is
    // found, and the answer may still be null.
    qmPlotweaveDocument* document = FindPlotweaveDocument(const_cast<qmCardLinksPanel*>(this));
    return document ? document : m_document;
}

void qmCardLinksPanel::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    m_card = card;
    m_document = card ? document : nullptr;
    if (!card)
    {
        m_linkList->Clear();
        m_description->ChangeValue(wxEmptyString);
        return;
    }
    TransferDataToWindow();
    // The first link is selected and described at once. This has to follow the filling, since
    // FillList empties both the list and the description.
    if (card->HasLinks())
        ShowLinkDescription(card->GetLinks()->GetLink(0), true);
}

void qmCardLinksPanel::Refresh()
{
    // Going through SetCard selects the first link again, whatever was selected before.
    if (m_card)
        SetCard(m_card, m_document);
}

bool qmCardLinksPanel::TransferDataToWindow()
{
    const bool transferred = wxScrolledWindow::TransferDataToWindow();
    FillList();
    return transferred;
}

void qmCardLinksPanel::FillList()
{
    // Clearing the list drops the selection as well, so a caller that wants a link selected does
    // that afterwards, as SetCard and AddLinkToCard do.
    m_linkList->Clear();
    m_description->ChangeValue(wxEmptyString);
    qmPlotweaveDocument* document = GetDocument();
    qmCardLinks* links = m_card ? m_card->GetLinks() : nullptr;
    if (document && links)
    {
        for (int index = 0; index < links->GetCount(); ++index)
            m_linkList->Append(MakeRowText(*links->GetLink(index), document));
    }
    // Records the width the rows were just cut for, so that OnListSize can pass over size events
    // that leave it unchanged.
    m_fittedWidth = m_linkList->GetClientSize().x;
    m_linkList->SetMinSize(wxSize(150, 100));
}

wxString qmCardLinksPanel::MakeRowText(const qmCardLink& link, qmPlotweaveDocument* document) const
{
    const wxString label = link.GetDisplayText(document, DISPLAY_TEXT_LENGTH);
    // A list 300 pixels wide leaves 288 for the text. Below a width of 72 the room falls under
    // kCardLinksShortestSheet, and the label is cut by its number of characters instead.
    const int room = m_linkList->GetClientSize().x - kCardLinksRowPadding;
    // Before the list has a width, the length the link's label has in the delete question.
    if (room < kCardLinksShortestSheet)
        return CardLinksPanelDisplayText(link, document);
    wxClientDC dc(m_linkList);
    // The widths must be measured in the list's own font, or the cut would not match the drawn
    // row.
    dc.SetFont(m_linkList->GetFont());
    if (dc.GetTextExtent(label).x <= room)
        return label;
    // The sheet name gives way first, so that the card the link goes to stays in sight.
    const wxString sheetName = link.GetSheetName();
    // The split needs a label that really begins with the sheet name and a slash; any other label
    // is cut at its end as a whole.
    if (!sheetName.empty() && label.length() > sheetName.length() && label.StartsWith(sheetName + wxT("/")))
    {
        const wxString card = label.Mid(sheetName.length());
        // With 288 pixels of room, a card part of 150 leaves the sheet name 138. A card part of
        // 260 would leave only 28, so the name gets 60 instead; together they can then reach 320,
        // and the last Ellipsize cuts the end of the card part.
        const int sheetRoom = std::max(room - dc.GetTextExtent(card).x, kCardLinksShortestSheet);
        const wxString shortSheet = wxControl::Ellipsize(sheetName, dc, wxELLIPSIZE_END, sheetRoom);
        return wxControl::Ellipsize(shortSheet + card, dc, wxELLIPSIZE_END, room);
    }
    return wxControl::Ellipsize(label, dc, wxELLIPSIZE_END, room);
}

void qmCardLinksPanel::OnListSize(wxSizeEvent& event)
{
    event.Skip();
    // The rows are cut to the list's width: a new width fits them again.
    const int width = m_linkList->GetClientSize().x;
    if (width == m_fittedWidth)
        return;
    // Noted before the rows are rewritten, so that a size event arriving meanwhile at the same
    // width returns above.
    m_fittedWidth = width;
    qmPlotweaveDocument* document = GetDocument();
    qmCardLinks* links = m_card ? m_card->GetLinks() : nullptr;
    if (!document || !links)
        return;
    // Rewrites the texts in place instead of calling FillList, which would lose the selection and
    // the description. The second bound covers links that have no row yet.
    for (int index = 0; index < links->GetCount() && index < int(m_linkList->GetCount()); ++index)
    {
        const wxString text = MakeRowText(*links->GetLink(index), document);
        if (m_linkList->GetString(unsigned(index)) != text)
            m_linkList->SetString(unsigned(index), text);
    }
}

wxString qmCardLinksPanel::MakeLinkDescription(const qmCardLink& link, qmPlotweaveDocument* document)
{
    wxString text;
    // A link described as "Foreshadowing" to the sheet "Act One" gives "Foreshadowing", an empty
    // line and "Sheet: Act One"; without a description the text begins at the sheet.
    if (!link.GetDescription().empty())
        text << link.GetDescription() << wxT("\n\n");
    text << _("Sheet: ") << link.GetSheetName() << wxT("\n");
    if (link.GetKind() == qmCARD_LINK_CARD)
    {
        text << _("Card: ");
        // A linked card that is not found leaves the "Card: " label with nothing behind it.
        if (const qmPlotweaveCard* card = link.GetLinkedCard(document))
            text << card->GetSummary() << wxT("\n");
    }
    return text;
}

void qmCardLinksPanel::ShowLinkDescription(qmCardLink* link, bool select)
{
    if (!link)
    {
        m_description->ChangeValue(wxEmptyString);
        return;
    }
    qmCardLinks* links = m_card ? m_card->GetLinks() : nullptr;
    if (select && links)
    {
        for (int index = 0; index < links->GetCount(); ++index)
        {
            if (links->GetLink(index) == link)
            {
                // Selecting a row from code raises no selection event, so OnSelectLink does not
                // run and the description has to be set below.
                m_linkList->SetSelection(index);
                break;
            }
        }
    }
    m_description->ChangeValue(MakeLinkDescription(*link, GetDocument()));
}

qmCardLink* qmCardLinksPanel::GetSelectedLink() const
{
    const int selection = m_linkList->GetSelection();
    qmCardLinks* links = m_card ? m_card->GetLinks() : nullptr;
    return selection == wxNOT_FOUND || !links ? nullptr : links->GetLink(selection);
}

void qmCardLinksPanel::OnSelectLink(wxCommandEvent& WXUNUSED(event))
{
    if (qmCardLink* link = GetSelectedLink())
        ShowLinkDescription(link, false);
}

void qmCardLinksPanel::OnGoToLink(wxCommandEvent& WXUNUSED(event))
{
    qmCardLink* link = GetSelectedLink();
    if (link)
        link->GoTo(GetDocument());
}

void qmCardLinksPanel::AddLinkToCard(qmPlotweaveDocument* document, qmPlotweaveCard* card, qmCardLink* link)
{
    // The copy is taken before the link goes in: the command's first run leaves the card alone.
    document->SubmitCardChange(document->GetCurrentLevel(), card, new qmPlotweaveCard(*card), _("Add Link"), true);
    card->GetLinks(true)->AddLink(link);
    document->Modify(true);
    // The card may no longer be the one shown, as OnLinkToNewSheet runs a dialog and adds a sheet
    // before it gets here; the panel's list is then left alone.
    if (card == m_card)
    {
        FillList();
        ShowLinkDescription(link, true);
    }
    card->Refresh(document, nullptr, false);
}

void qmCardLinksPanel::OnCreateLink(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_card)
        return;
    qmObjectSelectorDialog dialog(document, GetTopLevelParentWindow(this), qmObjectSelectorDialog::ID_OBJECT_SELECTOR_DIALOG,
                                  _("Object Selection"), wxDefaultPosition, wxSize(400, 300),
                                  wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK || !dialog.HasSelection())
        return;
    qmPlotweaveCard* target = dialog.GetSelectedCard();
    const wxString sheetName = dialog.GetSelectedSheetName();
    auto link = std::make_unique<qmCardLink>();
    if (!target && !sheetName.empty())
    {
        // A sheet or one of its levels.
        link->SetKind(qmCARD_LINK_SHEET);
        link->SetSheetName(sheetName);
    }
    else if (target)
    {
        if (target->GetId() == m_card->GetId())
        {
            wxMessageBox(_("Sorry, you cannot link to the same card."), _("Card Link"), wxOK | wxICON_INFORMATION,
                         GetTopLevelParentWindow(this));
            return;
        }
        link->SetKind(qmCARD_LINK_CARD);
        link->SetCardId(target->GetId());
        // The row text and the description read the sheet name from the link itself, so a card
        // link carries it as well as the card's id.
        link->SetSheetName(sheetName);
    }
    else
        return; // a selection naming neither a sheet nor a card would only make a link that leads nowhere
    AddLinkToCard(document, m_card, link.release());
}

void qmCardLinksPanel::OnLinkToNewSheet(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    // Kept in a local because the dialog and the adding of the sheet come before the link: it must
    // go to the card shown when the button was pressed, even if the panel is given another
    // meanwhile.
    qmPlotweaveCard* card = m_card;
    if (!document || !card)
        return;
    auto sheet = std::make_unique<qmPlotweaveSheet>(wxEmptyString);
    qmStructureDefinition definition;
    qmGetPlotweaveDocumentServices().GetStandardStructureDefinition(1, definition);
    sheet->GetStructureDefinition().Copy(definition);
    qmPlotweaveSheet* first = document->GetSheets().GetSheet(0);
    if (first && first->GetFirstLevel() && sheet->GetFirstLevel())
        sheet->GetFirstLevel()->CopyTracks(*first->GetFirstLevel());
    sheet->SyncLevelsWithStructure(true);
    sheet->RecalcLevels(document);
    {
        // The inner block ends the dialog's life before the sheet it was given is handed on.
        qmSheetPropertiesDialog dialog(0, true, document, sheet.get(), GetTopLevelParentWindow(this), wxID_ANY,
                                       _("New Sheet"));
        if (dialog.ShowModal() != wxID_OK)
            return; // the new sheet goes with the unique pointer
    }
    document->Modify(true);
    // From here the sheet no longer belongs to this method: it goes to the view when there is one,
    // otherwise straight to the document's sheets.
    qmPlotweaveSheet* added = sheet.release();
    if (qmPlotweaveViewLink* view = document->GetViewLink())
        view->AddSheetWindow(document, added);
    else
        document->GetSheets().AddSheet(added);
    auto* link = new qmCardLink;
    link->SetKind(qmCARD_LINK_SHEET);
    // The link refers to the sheet by name, read only after the dialog and the adding, so it
    // carries whatever name they left.
    link->SetSheetName(added->GetName());
    AddLinkToCard(document, card, link);
}

void qmCardLinksPanel::OnDeleteLink(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    qmCardLink* link = GetSelectedLink();
    if (!document || !link)
        return;
    if (wxMessageBox(wxString::Format(_("Delete link %s?"), CardLinksPanelDisplayText(*link, document)),
                     _("Delete Link"), wxYES_NO | wxICON_QUESTION, GetTopLevelParentWindow(this)) != wxYES)
        return;
    // The copy must be made while the link is still in the card, since undo brings the link back
    // by restoring that copy.
    document->SubmitCardChange(document->GetCurrentLevel(), m_card, new qmPlotweaveCard(*m_card), _("Delete Link"),
                               true);
    m_card->GetLinks()->RemoveLink(link, true);
    document->Modify(true);
    // The refill leaves no row selected, so Delete and Go To stay disabled until another row is
    // picked.
    FillList();
    m_card->Refresh(document, nullptr, false);
}

void qmCardLinksPanel::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_linkList->GetSelection() != wxNOT_FOUND);
}
