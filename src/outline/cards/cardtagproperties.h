// The "Tags" page of the card properties notebook: every tag of the outline document with a check mark on
// each one the edited card carries, and the buttons that make, change and delete the document's tags.
//
// Contract: the page keeps no tags of its own; its list points straight at the document's tag list while a
// card is shown, and is detached (empty) without one, so a closing document leaves no pointer behind.
// Checking or unchecking a tag is one undoable card change ("Add Tag" / "Remove Tag"). It adds or removes the
// toggled name only: names the card carries that no tag of the document defines (a deleted or renamed tag,
// an older file) stay on the card in their order. New, Edit and Remove change the document's tag list in
// place, without undo, mark the document modified and refresh the "Search Tags" pane.
#pragma once

#include <wx/scrolwin.h>
#include <wx/toplevel.h> // the resize-border style of the default

class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveTagHtmlListBox;

class qmCardTagProperties : public wxScrolledWindow
{
public:
    enum
    {
        ID_CARD_TAG_PROPERTIES = 1600,
        ID_CARD_TAG_NEW = 1602,
        ID_CARD_TAG_REMOVE = 1603,
        ID_CARD_TAG_EDIT = 1604,
        ID_CARD_TAG_LIST = 1606
    };
    static constexpr int HELP_TOPIC = 1016;

    qmCardTagProperties() { Init(); }
    qmCardTagProperties(wxWindow* parent, wxWindowID id = ID_CARD_TAG_PROPERTIES,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxRESIZE_BORDER)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    ~qmCardTagProperties() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_CARD_TAG_PROPERTIES, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    void CreateControls();

    // Shows the card's tags, or an empty, detached list for no card. The document passed is only used when
    // the page has no main window to ask (the main window's outline document is the one worked on).
    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    qmPlotweaveCard* GetCard() const { return m_card; }
    bool TransferDataToWindow() override;
    // Reloads the list from the document while a card is shown; nothing otherwise.
    void RefreshTags();

    qmPlotweaveTagHtmlListBox* GetTagListCtrl() const { return m_tagList; }

    void OnTagToggled(wxCommandEvent& event);
    void OnTagDoubleClicked(wxCommandEvent& event);
    void OnNewTag(wxCommandEvent& event);
    void OnEditTag(wxCommandEvent& event);
    void OnRemoveTag(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);

private:
    qmPlotweaveDocument* GetDocument() const;
    // After the tag list changed: the list again, the modified mark, the tag search pane (its search applied
    // again when applySearch) and the card redrawn.
    void TagListChanged(qmPlotweaveDocument* document, bool applySearch);
    void SetControlHelp(wxWindow* control, const wxString& help);

    qmPlotweaveTagHtmlListBox* m_tagList;
    // The list's checked names as last loaded or toggled: a toggle is told apart from them.
    wxArrayString m_shownChecked;
    qmPlotweaveCard* m_card;
    qmPlotweaveDocument* m_document;

    wxDECLARE_DYNAMIC_CLASS(qmCardTagProperties);
    wxDECLARE_NO_COPY_CLASS(qmCardTagProperties);
    wxDECLARE_EVENT_TABLE();
};

// The card's tag names after a toggle turned the list's checked names from before into after: names newly
// checked are appended unless the card has them, names newly unchecked leave the card (every copy); all
// other names, those no tag defines included, keep their places.
wxArrayString qmApplyTagToggle(const wxArrayString& cardTags, const wxArrayString& before,
                               const wxArrayString& after);
