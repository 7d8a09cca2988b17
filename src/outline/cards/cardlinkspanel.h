// The "Links" page of the card properties notebook: the edited card's links to other cards and to sheets,
// the selected link's description, and the buttons that create a link (to a card or sheet picked in the
// object selector, or to a sheet made on the spot), delete one and follow one.
//
// Contract: adding and deleting a link are undoable card changes ("Add Link", "Delete Link") submitted to the
// main window's outline document; the new sheet of "Link to New Sheet" is added without undo, so undoing its
// "Add Link" removes the link only. Row i of the list is link i of the card.
#pragma once

#include <wx/scrolwin.h>
#include <wx/toplevel.h> // the resize-border style of the default

class qmCardLink;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class wxListBox;
class wxTextCtrl;

class qmCardLinksPanel : public wxScrolledWindow
{
public:
    enum
    {
        ID_CARD_LINKS_PANEL = 8400,
        ID_CARD_LINKS_LIST = 8401,
        ID_CARD_LINKS_CREATE = 8402,
        ID_CARD_LINKS_NEW_SHEET = 8403,
        ID_CARD_LINKS_DELETE = 8404,
        ID_CARD_LINKS_GO_TO = 8405,
        ID_CARD_LINKS_DESCRIPTION = 8406
    };
    static constexpr int HELP_TOPIC = 1017;
    // The longest display text of a link in the list and in the delete question.
    static constexpr int DISPLAY_TEXT_LENGTH = 80;

    qmCardLinksPanel() { Init(); }
    qmCardLinksPanel(wxWindow* parent, wxWindowID id = ID_CARD_LINKS_PANEL, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL | wxRESIZE_BORDER)
    {
        Init();
        Create(parent, id, pos, size, style);
    }

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CARD_LINKS_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    void CreateControls();

    // Shows the card's links with the first selected, or empties the page for no card. The document passed
    // is only used when the page has no main window to ask.
    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    qmPlotweaveCard* GetCard() const { return m_card; }
    // Shows the same card again (after undo and redo).
    void Refresh();
    bool TransferDataToWindow() override;
    void FillList();
    // The link's description in the description box (empty for no link); with select, its row selected.
    void ShowLinkDescription(qmCardLink* link, bool select);
    // The description text of a link: its own description and a blank line, "Sheet: " and the sheet name,
    // and for a card link "Card: " and the linked card's summary when the card exists.
    static wxString MakeLinkDescription(const qmCardLink& link, qmPlotweaveDocument* document);

    wxListBox* GetLinkList() const { return m_linkList; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_description; }

    void OnSelectLink(wxCommandEvent& event);
    void OnGoToLink(wxCommandEvent& event);
    void OnCreateLink(wxCommandEvent& event);
    void OnLinkToNewSheet(wxCommandEvent& event);
    void OnDeleteLink(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);

private:
    qmPlotweaveDocument* GetDocument() const;
    // The card's link at the list's selection, or null.
    qmCardLink* GetSelectedLink() const;
    // Submits the card change for the link, then appends it to the card; the page shows it when it still
    // shows the card. Takes the link.
    void AddLinkToCard(qmPlotweaveDocument* document, qmPlotweaveCard* card, qmCardLink* link);
    void SetControlHelp(wxWindow* control, const wxString& help);
    // A link's row as the list has room for it: the link's label (sheet, "/", an excerpt of the linked
    // card); past the list's edge the sheet name is cut first, with an ellipsis, so the linked card stays
    // in sight, and the whole row ends in an ellipsis where even that is too long.
    wxString MakeRowText(const qmCardLink& link, qmPlotweaveDocument* document) const;
    void OnListSize(wxSizeEvent& event);

    wxListBox* m_linkList;
    wxTextCtrl* m_description;
    qmPlotweaveCard* m_card;
    qmPlotweaveDocument* m_document;
    // The list width the rows were last cut to.
    int m_fittedWidth = 0;

    wxDECLARE_DYNAMIC_CLASS(qmCardLinksPanel);
    wxDECLARE_NO_COPY_CLASS(qmCardLinksPanel);
    wxDECLARE_EVENT_TABLE();
};
