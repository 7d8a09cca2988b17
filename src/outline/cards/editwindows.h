// The card editor pane set: the four panes that always show the same card of one outline document (the
// main tab with the summary, the content pane, the annotation tab and the properties tab), and the routing
// of card loading, fonts, style sheets, editor appearance, enabling and focus queries to them.
//
// Two sets exist per outline window: the docked one, a member of the outline window set, whose panes are
// notebook pages, and the floating card editor's, whose panes are managed panes of that frame. The set
// copies no card data: each pane reads the card as it is loaded and writes its own edits back; the outline
// view commits what is still pending. A pane that does not exist (null pointer) is skipped everywhere.
//
// Contract: SetCard(card, document) shows a card, SetCard(nullptr, nullptr) empties every pane; neither
// marks the document modified. The pane pointers are not owned: the panes die with their notebook or frame.
#pragma once

#include <wx/event.h>

class qmCardEditorAnnotationTab;
class qmCardEditorContentWindow;
class qmCardEditorMainTab;
class qmCardPropertiesTab;
class qmContentEditorFrame;
class qmMainFrame;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class wxFocusEvent;
class wxFont;
class wxRichTextCtrl;
class wxRichTextStyleSheet;
class wxWindow;

class qmPlotweaveEditWindows : public wxEvtHandler
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveEditWindows);

public:
    enum Placement
    {
        PlacementFloating = 0,
        PlacementDocked = 1
    };
    enum Pane
    {
        PaneNone = 0,
        PaneSummary = 1,
        PaneContent = 2,
        PaneAnnotations = 3
    };

    explicit qmPlotweaveEditWindows(int placement = PlacementDocked);

    // Clears every pointer and the focused pane; placement docked.
    void Init();

    // Shows the card in the panes (main tab, content, annotations, properties, in that order, with the
    // loading-card flag raised meanwhile), or empties them for no card. Always true.
    bool SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The card shown was changed by a command, its undo or its redo: every pane shows what it holds now
    // (fields whose value did not change are left as they are, caret and all). Nothing for another card.
    void ShowChangedCard(qmPlotweaveCard* card);
    // The three text panes' fonts, each control's change suppression raised around its change; with the
    // flag, the document's effective style sheet is given to the content pane again.
    void SetFonts(const wxFont& summaryFont, const wxFont& contentFont, const wxFont& annotationFont,
                  bool applyStyleSheet);
    // The style sheet to the content pane and the annotation tab. Always true.
    bool SetStyleSheet(wxRichTextStyleSheet* styleSheet);
    void EnablePanes(bool enable);
    // The editor appearance settings again, each pane relaid out.
    void ApplyEditorSettings();
    // Brings the pane with the number to the front (docked: its notebook page; floating: nothing). Always
    // true.
    bool ShowCard(qmPlotweaveCard* card, int paneNumber);
    // The text control the user works in, and its pane number (written only when a control is found in
    // the docked set's selected page, or by the floating set's focused pane); null when none.
    wxRichTextCtrl* GetFocusedTextCtrl(int& paneNumber);
    wxRichTextCtrl* GetActivePane(int& paneNumber) { return GetFocusedTextCtrl(paneNumber); }
    // The control's focus events report to this set (floating set).
    void TrackFocusOf(wxWindow* control);
    void OnChildSetFocus(wxFocusEvent& event);
    // Makes the properties pane (the card properties notebook, window name "Properties") as a child of the
    // parent (a notebook or the floating frame) and keeps it as this set's properties tab; the caller adds it
    // to its notebook or frame. Both the docked and the floating set make theirs here.
    wxWindow* CreatePropertiesPane(wxWindow* parent);
    // The content pane's toolbar set up again from its customisation ("Card Content").
    void ApplyToolbarCustomisation();
    void RebuildContentToolBar() { ApplyToolbarCustomisation(); }

    // The owner when it is a main window, else null; the owner when it is the floating card editor, else null.
    qmMainFrame* GetOwnerMainFrame() const;
    qmContentEditorFrame* GetOwnerFloatingFrame() const;


    static void SetLoadingCard(bool loading) { sm_loadingCard = loading; }
    static bool IsLoadingCard() { return sm_loadingCard; }

    qmCardEditorContentWindow* GetContentWindow() const { return m_contentWindow; }
    // A pane given while no card is shown waits for one greyed, as SetCard(nullptr) leaves it: typing
    // into it would go nowhere.
    void SetContentWindow(qmCardEditorContentWindow* pane);
    qmCardEditorMainTab* GetMainTab() const { return m_mainTab; }
    void SetMainTab(qmCardEditorMainTab* tab);
    qmCardEditorAnnotationTab* GetAnnotationTab() const { return m_annotationTab; }
    void SetAnnotationTab(qmCardEditorAnnotationTab* tab);
    qmCardPropertiesTab* GetPropertiesTab() const { return m_propertiesTab; }
    void SetPropertiesTab(qmCardPropertiesTab* tab) { m_propertiesTab = tab; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }
    qmPlotweaveCard* GetCard() const { return m_card; }
    int GetPlacement() const { return m_placement; }
    void SetPlacement(int placement) { m_placement = placement; }
    wxWindow* GetOwner() const { return m_owner; }
    void SetOwner(wxWindow* owner) { m_owner = owner; }
    int GetFocusedPane() const { return m_focusedPane; }
    void SetFocusedPane(int pane) { m_focusedPane = pane; }

    // The summary and content controls of the set's panes, or null.
    wxRichTextCtrl* GetSummaryCtrl() const;
    wxRichTextCtrl* GetContentCtrl() const;
    // The annotation tab's text control while it is shown and enabled, else null.
    wxRichTextCtrl* GetAnnotationCtrl() const;
    // The pane number of a page name: "Summary" 1, "Content" 2, "Annotations" 3, any other 0.
    static int GetPaneNumberFromName(const wxString& name);

private:
    // The set's control for a pane number, or null.
    wxRichTextCtrl* GetPaneCtrl(int paneNumber) const;

    qmCardEditorContentWindow* m_contentWindow;
    qmCardEditorMainTab* m_mainTab;
    qmCardEditorAnnotationTab* m_annotationTab;
    qmCardPropertiesTab* m_propertiesTab;
    qmPlotweaveDocument* m_document;
    qmPlotweaveCard* m_card;
    int m_placement;
    wxWindow* m_owner;
    int m_focusedPane;

    static bool sm_loadingCard;
};

// The card open in the outline view of the main window that holds the window, and that view's document;
// null when there is none.
qmPlotweaveCard* qmGetEditedCardForWindow(wxWindow* window);
qmPlotweaveDocument* qmGetEditedDocumentForWindow(wxWindow* window);
