// The floating card editor: a top-level window in which the writer edits the outline's open card with more
// room than the docked panes give. It holds a pane set of its own (summary, content, annotations and
// properties as movable managed panes), its own menus, toolbar and status line.
//
// Contract:
// - While the frame exists it is registered as the outline window set's floating editor, its pane set is the
//   active one and the docked panes are empty. The outline view opens it (qmPlotweaveView::
//   ShowFloatingCardEditor) and loads the card; the frame never loads a card on its own.
// - Every way of ending it (close box, Close on F8, the view's toggle, a forced close when no card is open,
//   CloseEditor) runs CloseFrame: the layout is saved (not while iconised), the frame's panes are emptied,
//   the window set forgets the frame, the view's open card goes back into the docked panes, the frame is
//   destroyed.
// - Menu commands that need the main window's outline document or view do nothing without them.
#pragma once

#include "outline/cards/editwindows.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

class qmPlotweaveDocument;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveView;
class qmPlotweaveWindows;
class wxCustomisableToolBar;
class wxRichTextCtrl;
class wxUpdateUIEvent;

class qmContentEditorFrame : public wxFrame
{
    wxDECLARE_CLASS(qmContentEditorFrame);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FCE_SAVE = 5003,
        ID_FCE_CLOSE = 5001,
        ID_FCE_UNDO = 5007,
        ID_FCE_REDO = 5008,
        ID_FCE_CUT = 5031,
        ID_FCE_COPY = 5032,
        ID_FCE_PASTE = 5033,
        ID_FCE_DELETE = 5034,
        ID_FCE_NEW_CARD = 4650,
        ID_FCE_SELECT_ALL = 5037,
        ID_FCE_FIND = 5035,
        ID_FCE_REPLACE = 4801,
        ID_FCE_CHECK_SPELLING = 4815,
        ID_FCE_SWALLOWED = 4816,
        ID_FCE_NEXT_CARD = 1218,
        ID_FCE_PREVIOUS_CARD = 1219,
        ID_FCE_FIRST_CARD = 1220,
        ID_FCE_LAST_CARD = 1221,
        ID_FCE_EDIT_SUMMARY = 4803,
        ID_FCE_EDIT_CONTENT = 4804,
        ID_FCE_EDIT_ANNOTATIONS = 4806,
        ID_FCE_EDIT_PROPERTIES = 4818,
        ID_FCE_OUTLINE_WINDOW = 1215,
        ID_FCE_TOGGLE_TOOLBAR = 1216,
        ID_FCE_TOGGLE_SUMMARY = 1210,
        ID_FCE_TOGGLE_CONTENT = 1211,
        ID_FCE_TOGGLE_ANNOTATIONS = 1213,
        ID_FCE_TOGGLE_PROPERTIES = 1222,
        ID_FCE_PROJECT_SUMMARY = 4605,
        ID_FCE_SHEET_PROPERTIES = 4619,
        ID_FCE_PREFERENCES = 4602,
        ID_FCE_HELP = 5015,
        // The help topic of the floating card editor.
        HELP_TOPIC_FCE = 1024
    };

    // Pane names of the frame's managed panes (the saved layout refers to panes by these names).
    static const wxChar* const kToolbarPaneName;
    static const wxChar* const kToolbarPaneCaption;

    qmContentEditorFrame(wxWindow* parent, const wxString& title);
    ~qmContentEditorFrame() override;

    qmPlotweaveEditWindows& GetEditWindows() { return m_editWindows; }
    wxAuiManager& GetAuiManager() { return m_auiManager; }
    // The main window's outline document and its first view, null when there is none.
    qmPlotweaveDocument* GetDocument() const;
    qmPlotweaveView* GetView() const;
    // True when the main window's outline view has a card open and its canvas shows no in-place editor.
    bool CanEditCard() const;
    wxCustomisableToolBar* GetToolbar() const { return m_toolbar; }
    void SetToolbar(wxCustomisableToolBar* toolbar) { m_toolbar = toolbar; }
    void SetRaisePending(bool pending) { m_raisePending = pending; }
    // The outline window set that holds this frame as its floating editor; the set sets and clears it.
    void SetWindowSet(qmPlotweaveWindows* windows) { m_windowSet = windows; }
    qmPlotweaveWindows* GetWindowSet() const { return m_windowSet; }
    bool IsRaisePending() const { return m_raisePending; }

    // Shows the frame where the writer left it, or at the first place when that lies on no screen.
    void ShowWhereLeft();
    // Saves the layout, empties the panes, gives the open card back to the docked panes, destroys the frame.
    void CloseFrame();
    // Lets the outline view commit the card edits the panes hold, then CloseFrame.
    void CloseEditor();
    // The layout, size, position and toolbar flag into the settings; nothing while iconised.
    void SaveState();
    // The status line and the title from the card shown, each set only when it changed.
    void UpdateTitle();
    void FocusFirstShownPane();
    // The floating panes are not selected by number: nothing, false.
    bool ShowCard(qmPlotweaveCard* card, int paneNumber);
    // Null: the pane set answers from its focused-pane field.
    wxRichTextCtrl* GetFocusedTextCtrl(int& paneNumber);

    // Command events are offered first to the focused window inside the frame (see the source).
    bool ProcessEvent(wxEvent& event) override;

    // The status text for a card: "Rozudivid <name> | Column <n>", then " | Icons <names>" when it has some.
    static wxString FormatStatusText(const wxString& rozudividName, int columnIndex, const wxString& iconsText);
    // The title for a card: "Plotweave - <project> - <summary excerpt>", each part only when it is not empty.
    static wxString FormatTitle(const wxString& projectName, const wxString& excerpt);

private:
    void CreateMenuBar();
    void CreatePanes();
    void CreateToolbar();
    void AddEditorPane(wxWindow* window, const wxString& name, int position);
    void SetPaneCaptions();
    // The client height the shown panes need at their least, captions, sashes and toolbar included.
    int GetPanesLeastHeight();
    // Grows the window (within its screen) when its shown panes need more height than it has.
    void MakeRoomForPanes();
    // The pane's window for a pane-toggle or go-to-pane command id, with its pane name.
    wxWindow* PaneWindowForCommand(int id, wxString& name) const;
    void FocusPane(const wxString& name);
    // Takes the frame out of its window set and loads the view's open card into the docked panes again.
    // Every way the frame ends comes here, the close box as much as F8, even a destruction without a close.
    void ReturnCardToDockedPanes();
    // The sheet of the card and its first level, remembered while the same card is shown.
    bool FindCardPlace(qmPlotweaveDocument* document, qmPlotweaveCard* card, qmPlotweaveLevel*& level);

    void OnClose(wxCloseEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTogglePane(wxCommandEvent& event);
    void OnToggleToolbar(wxCommandEvent& event);
    void OnGoToPane(wxCommandEvent& event);
    void OnNavigate(wxCommandEvent& event);
    void OnNewCard(wxCommandEvent& event);
    void OnSwallow(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnOutlineWindow(wxCommandEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnCheckSpelling(wxCommandEvent& event);
    void OnProjectSummary(wxCommandEvent& event);
    void OnSheetProperties(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnUpdatePreferences(wxUpdateUIEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnUpdateSave(wxUpdateUIEvent& event);
    void OnUpdateTogglePane(wxUpdateUIEvent& event);
    void OnUpdateToggleToolbar(wxUpdateUIEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);
    void OnUpdateContentOnly(wxUpdateUIEvent& event);

    wxAuiManager m_auiManager;
    qmPlotweaveEditWindows m_editWindows{qmPlotweaveEditWindows::PlacementFloating};
    wxCustomisableToolBar* m_toolbar = nullptr;
    bool m_raisePending = false;
    bool m_closing = false;
    qmPlotweaveWindows* m_windowSet = nullptr;
    // Where the card shown last was found (UpdateTitle runs on every idle event).
    const qmPlotweaveCard* m_placeCard = nullptr;
    qmPlotweaveDocument* m_placeDocument = nullptr;
    qmPlotweaveSheet* m_placeSheet = nullptr;
};
