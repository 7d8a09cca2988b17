// The "Search Tags" pane of the outline tool window: the outline document's tags with check boxes, the
// buttons that make, change and delete tags, and the choice of which cards the canvas shows (all, those
// matching all, any or none of the checked tags, or those containing a text).
//
// The search state belongs to the bound view's document; the pane writes it there and has the view lay its
// current level out again. The view binds the pane (SetView) and then calls ApplySearch whenever a level
// becomes current, and unbinds it (SetView(nullptr)) when it has no current level or its document closes.
// Binding only reads the document: the change events its loading causes are ignored.
//
// Mode, text and checked tags do not mark the document modified; the options and the tag list do. Tag
// edits start from the document's own list as it is at that moment, so tags the document gained elsewhere
// are never lost; a deleted or renamed tag leaves or renames its place among the checked (active) tags,
// and the search is applied again.
#pragma once

#include "outline/model/cardtags.h"

#include <wx/scrolwin.h>

class qmPlotweaveDocument;
class qmPlotweaveEditWindows;
class qmPlotweaveTagHtmlListBox;
class qmPlotweaveView;
class wxRadioButton;
class wxTextCtrl;

class qmTagSearchPanel : public wxScrolledWindow
{
public:
    enum
    {
        ID_TAG_SEARCH_TAGS = 8781,
        ID_TAG_SEARCH_NEW_TAG = 8782,
        ID_TAG_SEARCH_EDIT_TAG = 8783,
        ID_TAG_SEARCH_REMOVE_TAG = 8784,
        ID_TAG_SEARCH_ALL_CARDS = 8786,
        ID_TAG_SEARCH_MATCH_ALL = 8787,
        ID_TAG_SEARCH_MATCH_ANY = 8788,
        ID_TAG_SEARCH_MATCH_TEXT = 8789,
        ID_TAG_SEARCH_TEXT = 8790,
        ID_TAG_SEARCH_HELP = 8791,
        ID_TAG_SEARCH_UPDATE = 8792,
        ID_TAG_SEARCH_OPTIONS = 8793,
        ID_TAG_SEARCH_MATCH_NONE = 8794
    };
    static constexpr int HELP_TOPIC = 1023;

    qmTagSearchPanel() { Init(); }
    qmTagSearchPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    ~qmTagSearchPanel() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL);
    void CreateControls();

    // Binds the pane to a view (null unbinds) and reloads the controls from its document.
    void SetView(qmPlotweaveView* view);
    qmPlotweaveView* GetView() const { return m_view; }

    // Lays the view's current level out under the document's search and updates the view's status text.
    void ApplySearch();
    // Applies the search again (for callers that changed cards or tags elsewhere).
    void RefreshResults() { ApplySearch(); }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Writes mode and text into the bound document and, with tags, the tag list and the checked tags.
    void StoreSearch(bool withTags);

    qmPlotweaveTagHtmlListBox* GetTagListCtrl() const { return m_tagList; }
    wxTextCtrl* GetSearchCtrl() const { return m_searchCtrl; }
    const qmCardTagList& GetTagListCopy() const { return m_tags; }

    void OnTagToggled(wxCommandEvent& event);
    void OnNewTag(wxCommandEvent& event);
    void OnEditTag(wxCommandEvent& event);
    void OnRemoveTag(wxCommandEvent& event);
    void OnModeSelected(wxCommandEvent& event);
    void OnSearchTextChanged(wxCommandEvent& event);
    void OnSearchTextEnter(wxCommandEvent& event);
    void OnSearchOptions(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnUpdateNeedsLevel(wxUpdateUIEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateNeedsTextMode(wxUpdateUIEvent& event);

private:
    qmPlotweaveDocument* GetBoundDocument() const;
    bool HasCurrentLevel() const;
    // The tag list copy made anew from the document, with the checked names kept.
    void ReloadTagCopy(qmPlotweaveDocument* document);
    // The document's tags become a copy of the pane's; the document is marked modified and the card
    // panes' Tags page refreshed.
    void StoreTagList(qmPlotweaveDocument* document);
    // The selected tag's name, empty without a selection.
    wxString GetSelectedTagName() const;
    void SetControlHelp(wxWindow* control, const wxString& help);

    qmPlotweaveView* m_view;
    qmPlotweaveTagHtmlListBox* m_tagList;
    wxRadioButton* m_textModeButton;
    wxTextCtrl* m_searchCtrl;
    bool m_modes[5];
    wxString m_searchText;
    qmCardTagList m_tags;
    bool m_updating;

    wxDECLARE_DYNAMIC_CLASS(qmTagSearchPanel);
    wxDECLARE_NO_COPY_CLASS(qmTagSearchPanel);
    wxDECLARE_EVENT_TABLE();
};

// A tag of the document was renamed: its name among the document's active tags follows. Whoever renames a
// tag (the tag search pane, the card properties' Tags page) calls this and then applies the search again.
void qmRenameActiveTag(qmPlotweaveDocument* document, const wxString& oldName, const wxString& newName);
// A tag of the document was deleted: its name leaves the document's active tags.
void qmRemoveActiveTag(qmPlotweaveDocument* document, const wxString& name);

// The document's tag list changed outside the tag search pane (the card properties' Tags page, a name typed
// into a card's Tags field): the pane of the document's view shows the list again and, when asked, applies
// its search again.
void qmShowChangedTagList(qmPlotweaveDocument* document, bool applySearch);

// Refreshes the Tags page of a card pane set after the document's tag list changed. The card properties'
// Tags page installs it; until then nothing is refreshed.
using qmTagsPageRefresher = void (*)(qmPlotweaveEditWindows* editWindows);
void qmSetTagsPageRefresher(qmTagsPageRefresher refresher);
