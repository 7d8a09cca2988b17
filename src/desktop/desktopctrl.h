// The control that shows the desktop board: the launcher of the home window. On top of the board control
// it adds the desktop's menus and keys, the commands that make tools, shortcuts, notes, pictures,
// slideshows and the clock, its own delete, copy and paste, file drops that become shortcuts or pictures,
// and the arrangement of notes along the four edges by their alignment codes.
#pragma once

#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"

class qmStartButtonPinboardShape;
class qmTool;
class qmToolsDB;
class wxClockShape;

class qmDesktopCtrl : public wxPinboardCtrl
{
public:
    qmDesktopCtrl() { Init(); }
    // db: the desktop database whose board the control shows (the program's one when null).
    qmDesktopCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL, qmToolsDB* db = nullptr);
    ~qmDesktopCtrl() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);

    void SetVirtualSizeFromSettings();
    void CreateStartButton();
    void AddShortcut(const wxString& path);
    void AddPictureNote(const wxImage& image, const wxPoint& pt);
    void DeleteSelectedObjects();
    void CopySelection();
    void PasteBitmap();
    bool CopyText(const wxString& text);
    bool CanPasteBitmap();
    wxClockShape* FindClockShape();
    void ShowClock(bool show);
    void ResetDesktop();
    bool HasTargets() const;
    // Shows or hides the close button of the desktop book as "General/ShowDesktopCloseButton" says; nothing
    // without a book.
    void ApplyCloseButtonSetting();

    // ---- Edge layout ----
    wxRect LayoutAlignedGroup(int alignment, const wxRect& area, bool place);
    bool LayoutAlignedShapes();
    // The arrangement for a client area of that size.
    void LayoutAlignedShapesFor(const wxSize& client);
    wxPinboardShape* FindNextNote(wxPinboardShape* current, bool forward);
    bool MoveFocus(bool forward);
    // The alignment a note dragged to the board point takes in a client area of that size.
    static int AlignmentAfterDrag(int alignment, const wxPoint& pt, const wxSize& client);

    // ---- Board control overrides ----
    bool MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt) override;
    void OnStateDone(bool done, wxPinboardCommandState* state) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

    qmToolsDB* GetToolsDB() const { return m_db; }
    // The database is going: the window keeps nothing of it.
    void ForgetToolsDB()
    {
        m_db = nullptr;
        SetBoard(nullptr);
    }
    qmStartButtonPinboardShape* GetStartButton() const { return m_startButton; }
    int GetBookMargin() const { return m_bookMargin; }

    void OnNewTool(wxCommandEvent& event);
    void OnNewShortcut(wxCommandEvent& event);
    void OnNewTextNote(wxCommandEvent& event);
    void OnInsertPicture(wxCommandEvent& event);
    void OnNewSlideshow(wxCommandEvent& event);
    void OnOpenTool(wxCommandEvent& event);
    void OnDesktopPreferences(wxCommandEvent& event);
    void OnAddToFavourites(wxCommandEvent& event);
    void OnUpdateAddToFavourites(wxUpdateUIEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCaption(wxCommandEvent& event);
    void OnUpdateCaption(wxUpdateUIEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnDesktopChar(wxKeyEvent& event);
    void OnDesktopSize(wxSizeEvent& event);

private:
    // Ends edits, clears the selection; submits one "add" command for the new note.
    void BeginNewObject();
    void SubmitNewObject(const wxString& name, wxPinboardShape* shape, bool refresh);
    qmTool* ContextMenuTool() const;

    int m_bookMargin = 10;
    int m_horizontalGap = 10;
    int m_verticalGap = 10;
    int m_minCellWidth = 85;
    int m_minCellHeight = 85;
    qmStartButtonPinboardShape* m_startButton = nullptr;
    wxPinboardClipboard m_clipboard;
    qmToolsDB* m_db = nullptr;

    wxDECLARE_CLASS(qmDesktopCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The alignment code of an align command (13111 to 13115).
int qmDesktopAlignmentForCommand(int id);

// The desktop control the program shows, or null while there is none: each control registers itself
// when it is made and leaves when it goes (the latest one made is the one answered).
qmDesktopCtrl* qmGetDesktopCtrl();
