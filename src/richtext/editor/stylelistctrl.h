// A panel listing a style sheet's styles for a rich-text control: a choice of which kinds are shown, a search
// field that finds a style as the writer types part of its name (Enter and the arrow buttons step through the
// matches), the list itself, and underneath a description of the selected style or, while the focus is
// elsewhere, of the styles in force at the control's caret.
//
// Contract: the caller gives the panel a sheet and a rich-text control, then calls UpdateStyles; the panel
// rebuilds only then. The selection follows the caret and the description follows the selection in idle time.
// The description window stays hidden until ShowDescription(true). No context menu is shown by this class.
#pragma once

#include "foundation/ui/listsearch.h"

#include <wx/panel.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCharacterStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextListStyleDefinition;
class wxBitmapButton;
class wxChoice;
class wxFixedSearchCtrl;
class wxSearchCtrl;
class wxRichTextStyleListBoxEnh;
class wxRichTextStyleDescriptionWindow;

// Style bits of the panel.
enum
{
    // No type choice, search field or result buttons, and a borderless list.
    wxRICHTEXTSTYLELIST_HIDE_SELECTORS = 0x1000,
    // A "More" button beside the type choice; it has no handler of its own.
    wxRICHTEXTSTYLELIST_MORE_BUTTON = 0x2000
};

// Window ids of the search row.
enum
{
    ID_RICHTEXTSTYLELIST_SEARCH = 30510,
    ID_RICHTEXTSTYLELIST_PREVIOUS = 30511,
    ID_RICHTEXTSTYLELIST_NEXT = 30512
};

// The matches of the panel's search: item indices as decimal texts.
class wxRichTextStyleListCtrlSearchHelper : public wxListSearchHelper
{
public:
    // Stores the panel's matches for the text and selects the first.
    void DoSearch(wxWindow* list, const wxString& text) override;
    // Selects the item (a decimal index; anything else reads as 0) in the list without applying it.
    void SelectMatch(wxWindow* list, const wxString& item) override;
};

class wxRichTextStyleListCtrlEnh : public wxPanel
{
    wxDECLARE_CLASS(wxRichTextStyleListCtrlEnh);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextStyleListCtrlEnh() { Init(); }
    wxRichTextStyleListCtrlEnh(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = 0)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    ~wxRichTextStyleListCtrlEnh() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // New virtual operations, in slot order.
    virtual void UpdateStyles();
    // With all kinds shown: " [C]", " [L]" or " [P]" after the name; otherwise the name unchanged.
    virtual wxString DecorateItemName(const wxString& name, wxRichTextStyleDefinition* def) const;
    // Shows a context menu for the panel or one of its children; this class shows none and answers false.
    virtual bool ShowContextMenu(bool fromEvent, const wxPoint& pos, wxWindow* window);
    virtual void ShowDescription(bool show);
    virtual bool IsDescriptionShown() const;
    // Fills the description window for the definition (or, with none, the caret) and fits its height.
    virtual void ShowDescriptionFor(wxRichTextStyleDefinition* def);
    virtual wxString MakeDescriptionPage(wxRichTextStyleDefinition* def);
    virtual wxString MakeDescriptionBody(wxRichTextStyleDefinition* def);
    virtual wxString DescribeParagraphStyle(wxRichTextParagraphStyleDefinition* def, const wxString& name,
                                            const wxRichTextAttr* caretAttr);
    virtual wxString DescribeParagraphAttributes(const wxRichTextAttr& attr);
    virtual wxString DescribeCharacterStyle(wxRichTextCharacterStyleDefinition* def, const wxString& name,
                                            const wxRichTextAttr* caretAttr);
    virtual wxString DescribeCharacterAttributes(const wxRichTextAttr& attr);
    virtual wxString DescribeListStyle(wxRichTextListStyleDefinition* def, const wxString& name,
                                       const wxRichTextAttr* caretAttr);
    // Lets a subclass take a double click in the list; false lets the list apply the style.
    virtual bool HandleItemDoubleClick() { return false; }
    virtual bool ShowToolTips() { return false; }

    void SetStyleSheet(wxRichTextStyleSheet* sheet);
    wxRichTextStyleSheet* GetStyleSheet() const;
    void SetRichTextCtrl(wxRichTextCtrl* ctrl);
    wxRichTextCtrl* GetRichTextCtrl() const;
    void SetStyleType(int type);
    int GetStyleType() const;
    wxChoice* GetStyleChoice() const { return m_styleChoice; }
    void SetStyleChoice(wxChoice* choice) { m_styleChoice = choice; }
    wxRichTextStyleListBoxEnh* GetStyleListBox() const { return m_styleListBox; }
    wxRichTextStyleDescriptionWindow* GetDescriptionWindow() const { return m_descriptionWindow; }
    wxSearchCtrl* GetSearchCtrl() const;
    wxRichTextStyleListCtrlSearchHelper& GetSearchResults() { return m_searchResults; }

    // Choice index 0-3 for a type 0-3 (anything else 0); type for an index (1-3 unchanged, else all kinds).
    static int StyleTypeToIndex(int type);
    static int IndexToStyleType(int index);

    void ClearDescription();
    // Searches for the search field's text.
    void DoSearch();
    // The indices (as decimal texts) of the items whose lower-cased name contains the lower-cased text; every
    // item for an empty text.
    wxArrayString FindMatches(const wxString& text) const;
    // Describes the selection (focus in the panel) or the caret (focus elsewhere) when that changed.
    void UpdateDescription(bool force = false);
    // Selects the style at the caret while the focus is outside the panel, then updates the description.
    void UpdateFromCaret();
    // Gives the list the focus unless the rich-text control has it, and lets idle processing run again.
    void SetFocusToList();
    void SuspendIdle(bool suspend) { m_suspendIdle = suspend; }

    // Keys pushed onto the search field: Up, Down and Shift+Return.
    bool HandleSearchKey(wxKeyEvent& event);

protected:
    void OnChooseType(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSearchText(wxCommandEvent& event);
    void OnSearchEnter(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);

    void CreateSelectorRows(wxSizer* sizer, int border, bool moreButton);
    // Whether the window is one of the panel's own list, search field or buttons.
    bool IsOwnInputWindow(wxWindow* window) const;
    // Selects the item and puts its name into the search field without searching.
    void SelectItemFromSearchKey(int index);
    // What the idle handler last saw; it does nothing while this stays the same.
    wxString MakeIdleStateKey() const;

    bool m_suppressEvents = false;
    wxRichTextStyleListBoxEnh* m_styleListBox = nullptr;
    wxRichTextStyleDescriptionWindow* m_descriptionWindow = nullptr;
    wxChoice* m_styleChoice = nullptr;
    wxString m_lastDescriptionKey;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    wxFixedSearchCtrl* m_searchCtrl = nullptr;
    wxBitmapButton* m_previousButton = nullptr;
    wxBitmapButton* m_nextButton = nullptr;
    bool m_suspendIdle = false;
    wxRichTextStyleListCtrlSearchHelper m_searchResults;
    wxEvtHandler* m_searchKeyHandler = nullptr;
    wxString m_lastIdleState;
};

// Pushed onto the panel's search field so Up, Down and Shift+Return reach the panel.
class wxRichTextStyleListCtrlEnhSearchCtrlEventHandler : public wxEvtHandler
{
public:
    explicit wxRichTextStyleListCtrlEnhSearchCtrlEventHandler(wxRichTextStyleListCtrlEnh* owner) : m_owner(owner) {}

    void OnKeyDown(wxKeyEvent& event);

private:
    wxRichTextStyleListCtrlEnh* m_owner;

    wxDECLARE_EVENT_TABLE();
};
