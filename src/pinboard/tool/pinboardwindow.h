// The pinboard tool's page in the main window: a dock container holding the pinboard window, which lays
// its two toolbars ("Pinboard" and "Pinboard Text Editor") over the board control, keeps its own document
// manager (one pinboard open at a time, recent pinboards in the main window's submenu), the notes
// clipboard, the word-list names and the auto-save clock, and routes clipboard, undo and formatting
// commands to the note editor while a note is edited in place.
#pragma once

#include "controls/dockcontainer.h"
#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/scalingeditor.h"

#include <memory>

#include <wx/arrstr.h>

class wxDocManager;
class wxDocTemplate;
class wxToolBar;
class wxToolBarCustomisationInfo;
class qmPinboardDocument;
class qmPinboardView;
class qmPinboardClipboardLink;
class qmPinboardWindow;

// Command ids of the pinboard tool.
enum
{
    qmID_PINBOARD_NEW_NOTE = 13100,
    qmID_PINBOARD_NEW_PICTURE_NOTE = 13101,
    qmID_PINBOARD_NEW_SLIDESHOW_NOTE = 13102,
    qmID_PINBOARD_SELECT = 13104,
    qmID_PINBOARD_CAPTION = 13105,
    qmID_PINBOARD_PREFERENCES = 13106,
    qmID_PINBOARD_COLOUR = 13107,
    qmID_PINBOARD_FONT = 13108,
    qmID_PINBOARD_WORD_TILES = 13109,
    qmID_PINBOARD_UNUSED = 13110,
    qmID_PINBOARD_RECENT_FIRST = 13003,
    qmID_PINBOARD_RECENT_LAST = 13011
};

class qmPinboardDockContainerWindow : public wxDockContainerWindow
{
public:
    qmPinboardDockContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                  const wxSize& size = wxDefaultSize, long style = 0);
    qmPinboardWindow* GetPinboardWindow() const;

private:
    wxDECLARE_CLASS(qmPinboardDockContainerWindow);
};

// The tool's board control: a double-click on the empty board makes a note there, and Escape leaves
// full-screen mode unless a note is being edited.
class qmPinboardCtrl : public wxPinboardCtrl
{
public:
    qmPinboardCtrl(qmPinboardWindow* window, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);
    bool OnDoubleClick(wxPinboardShape* shape, const wxPoint& pt) override;
    // Notes dropped on a shown outline card grid become cards there (cut from the board, pasted as cards;
    // the cut is undone when the paste fails); anywhere else they move on the board.
    bool MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt) override;

private:
    void OnChar(wxKeyEvent& event);

    wxDECLARE_CLASS(qmPinboardCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The note editor of the tool's text notes: the open document's two style sheets and modified flag.
class qmPinboardRichTextContainerWindow : public qmScalingPinboardRichTextContainerWindow
{
public:
    qmPinboardRichTextContainerWindow(qmPinboardWindow* window, wxWindow* parent, wxWindowID id = wxID_ANY,
                                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                      long style = wxBORDER_NONE);
    wxRichTextStyleSheet* GetDocumentStyleSheet() override;
    wxRichTextStyleSheet* GetDisplayStyleSheet() override;
    void SetDocumentModified(bool modified) override;

private:
    qmPinboardDocument* GetOpenDocument() const;
    qmPinboardWindow* m_pinboardWindow;

    wxDECLARE_CLASS(qmPinboardRichTextContainerWindow);
};

class qmPinboardWindow : public qmRichTextEditorContainerWindow
{
public:
    qmPinboardWindow(qmPinboardView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxBORDER_NONE);
    ~qmPinboardWindow() override;

    bool ProcessEvent(wxEvent& event) override;

    // The chooser, then a new board saved at the chosen file in place of the open one. Null, with the open
    // board left as it was, when the file cannot be written there or the writer keeps the open board.
    virtual qmPinboardDocument* NewPinboard(wxWindow* parent);
    // A new untitled board in the documents folder, asking nothing: what a command that adds notes makes
    // when no board is open (after an abnormal end none is loaded), so that it still does its work.
    qmPinboardDocument* StartUntitledBoard();
    virtual bool SaveFileHistory();

    // Opens the file (closing the open pinboard first when the file exists); with createIfMissing a
    // missing file becomes a new pinboard. Null when nothing opened (said to the writer).
    qmPinboardDocument* OpenPinboardFile(const wxString& path, bool createIfMissing);
    qmPinboardDocument* OpenFile(const wxString& path, bool show);
    // False when the writer cancelled.
    bool CloseCurrentDocument();
    qmPinboardDocument* GetDocument() const;
    void OpenPinboardPreferences();

    bool LoadWordLists();
    bool SaveWordLists();
    int FindWordList(const wxString& name) const;
    bool LoadWordListFileNames() { return LoadWordLists(); }
    bool SaveWordListFileNames() { return SaveWordLists(); }
    int FindWordListFile(const wxString& name) const { return FindWordList(name); }
    static wxString GetWordListsFile();

    bool SetUpPinboardToolBar(wxToolBarCustomisationInfo* info, wxToolBar* toolBar);
    void ReapplyPinboardToolBar();
    void UpdatePinboardToolBarShown();
    void ReapplyTextEditorToolBar();

    // The idle auto-save check, at the time given (local seconds).
    bool AutoSaveIfDue(long now);

    qmPinboardCtrl* GetPinboardCtrl() const { return m_pinboardCtrl; }
    qmPinboardView* GetView() const { return m_view; }
    void SetView(qmPinboardView* view) { m_view = view; }
    wxDocManager* GetDocManager() const { return m_docManager; }
    wxPinboardClipboard& GetNotesClipboard() { return m_notesClipboard; }
    wxArrayString& GetWordListNames() { return m_wordListNames; }
    wxToolBar* GetPinboardToolBar() const { return m_pinboardToolBar; }
    int GetFontScaling() const { return m_fontScaling; }
    void SetFontScaling(int scaling) { m_fontScaling = scaling; }

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnForwardCommand(wxCommandEvent& event);
    void OnUpdateForwarded(wxUpdateUIEvent& event);
    // The note editor while it is open and shown, else null.
    wxRichTextEditorContainerWindow* GetShownNoteEditor() const;
    wxMenu* MakeContextMenu(bool forNote);
    static long GetToolBarStyle();

    qmPinboardCtrl* m_pinboardCtrl = nullptr;
    qmPinboardView* m_view = nullptr;
    wxDocTemplate* m_docTemplate = nullptr;
    wxDocManager* m_docManager = nullptr;
    wxMenu* m_recentFilesMenu = nullptr;
    wxToolBar* m_pinboardToolBar = nullptr;
    wxPinboardClipboard m_notesClipboard;
    // The outline reads the notes clipboard through this while the window exists.
    std::unique_ptr<qmPinboardClipboardLink> m_clipboardLink;
    qmPinboardClipboardLink* m_previousClipboardLink = nullptr;
    wxArrayString m_wordListNames;
    int m_fontScaling = 0;
    bool m_deleting = false;

    wxDECLARE_CLASS(qmPinboardWindow);
    wxDECLARE_EVENT_TABLE();
};

// The default tools of the "Pinboard" toolbar.
bool AddPinboardToolItems(wxToolBarCustomisationInfo& info);
inline bool AddPinboardToolBarItems(wxToolBarCustomisationInfo& info)
{
    return AddPinboardToolItems(info);
}
