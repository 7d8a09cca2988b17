// The desktop's own note kinds, all created by name when "Desktop.db" is read: the icon that stands for
// one tool, the button and the start button, the text and picture notes of the desktop, the clock and
// the calendar.
#pragma once

#include "desktop/tool.h"
#include "pinboard/imageshape.h"
#include "pinboard/richtextshape.h"

#include <wx/datetime.h>
#include <wx/timer.h>

class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxMenuBar;
class qmToolsDB;

// Start menu and icon menu ids handled by the desktop control.
enum
{
    qmID_DESKTOP_NEW_NOTE = 15700,
    qmID_DESKTOP_NEW_PICTURE_NOTE = 15701,
    qmID_DESKTOP_NEW_SHORTCUT = 15702,
    qmID_DESKTOP_NEW_SLIDESHOW = 15703,
    qmID_DESKTOP_NEW_TOOL = 15704,
    qmID_DESKTOP_OPEN_TOOL = 15705,
    qmID_DESKTOP_PREFERENCES = 15706,
    qmID_DESKTOP_GETTING_STARTED = 15707,
    qmID_DESKTOP_ADD_TO_FAVOURITES = 15708,
    qmID_DESKTOP_ALIGN_LEFT = 13111,
    qmID_DESKTOP_ALIGN_TOP = 13112,
    qmID_DESKTOP_ALIGN_RIGHT = 13113,
    qmID_DESKTOP_ALIGN_BOTTOM = 13114,
    qmID_DESKTOP_ALIGN_NONE = 13115,
    qmID_DESKTOP_FONT = 13108,
    qmID_DESKTOP_MORE = 14003,
    qmID_DESKTOP_FULL_SCREEN = 13200
};

// The Align submenu (left, top, right, bottom, none) of every desktop note's menu.
void qmAppendDesktopAlignMenu(wxMenu* menu);

// The four sizes icons, buttons and clocks keep, with their "icon-shape-*" records, held in one place so
// the three note kinds cannot drift apart in "Desktop.db". Only the default largest icon differs (icons
// 80, buttons and clocks 64), so every constructor names it; a copy made by a constructor keeps the
// defaults unless it copies the sizes itself.
class qmDesktopIconSizes
{
public:
    int GetMaxIconWidth() const { return m_maxIconWidth; }
    int GetMaxIconHeight() const { return m_maxIconHeight; }
    void SetMaxIconSize(int width, int height)
    {
        m_maxIconWidth = width;
        m_maxIconHeight = height;
    }
    int GetContentWidth() const { return m_contentWidth; }
    int GetContentHeight() const { return m_contentHeight; }
    void SetContentSize(int width, int height)
    {
        m_contentWidth = width;
        m_contentHeight = height;
    }

protected:
    explicit qmDesktopIconSizes(int maxIconSize) : m_maxIconWidth(maxIconSize), m_maxIconHeight(maxIconSize) {}

    void CopyIconSizes(const qmDesktopIconSizes& other) { *this = other; }
    // Tries every record and tells whether all went out.
    bool WriteIconSizeRecords(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Takes one record and tells whether it was one of the four (one of a wrong type marks the stream
    // damaged).
    bool ReadIconSizeRecord(const wxVariant& record, wxDataInputStream& dataStream);

    int m_maxIconWidth;
    int m_maxIconHeight;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
};

// The picture of an icon or button: scaled down to fit its largest icon size less 2, never up.
class wxIconPinboardShape : public wxImagePinboardShape, public qmDesktopIconSizes
{
public:
    wxIconPinboardShape();
    wxIconPinboardShape(const wxIconPinboardShape& other);

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    void ShowCaption(bool show, wxPinboardData* board) override;
    bool EditProperties(wxWindow* window, wxWindow* parent) override;
    bool HasProperties() const override { return true; }
    bool CanMove() const override { return true; }
    bool CanResize() const override { return false; }
    wxMenu* CreateContextMenu() override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;
    bool Activate(wxPinboardCtrl* ctrl) override;
    bool BeginEdit(wxPinboardCtrl*, wxPinboardData*) override { return false; }
    bool EndEdit(wxPinboardCtrl*, wxPinboardData*, bool) override { return false; }
    bool EndEditCaption(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel) override;
    void UpdateLayout(wxPinboardCtrl* ctrl) override;
    void UpdateCaption(wxPinboardCtrl* ctrl) override;
    wxString GetToolTip() const override;
    bool MakeBitmap(bool highQuality) override;

    virtual bool LoadIconPicture();
    virtual bool GetFileTypeIcon(wxImage& image);

    qmTool& GetTool() { return m_tool; }
    const qmTool& GetTool() const { return m_tool; }

protected:
    qmTool m_tool;
    // Set once the reader gave the tool its command id for this read.
    bool m_idAssignedOnRead = false;

private:
    wxDECLARE_DYNAMIC_CLASS(wxIconPinboardShape);
};

// A picture with no frame that may pop up a menu of its own.
class wxButtonPinboardShape : public wxImagePinboardShape, public qmDesktopIconSizes
{
public:
    wxButtonPinboardShape();
    wxButtonPinboardShape(const wxButtonPinboardShape& other);
    ~wxButtonPinboardShape() override;

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    bool EditProperties(wxWindow*, wxWindow*) override { return false; }
    bool HasProperties() const override { return false; }
    bool CanMove() const override { return false; }
    bool CanResize() const override { return false; }
    bool ShowContextMenu(wxMouseEvent& event, const wxPoint& pt, wxPinboardCtrl* ctrl) override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;
    bool BeginEdit(wxPinboardCtrl*, wxPinboardData*) override { return false; }
    bool EndEdit(wxPinboardCtrl*, wxPinboardData*, bool) override { return false; }
    void UpdateLayout(wxPinboardCtrl* ctrl) override;
    wxString GetToolTip() const override;
    bool MakeBitmap(bool highQuality) override;

    // The button owns the menu.
    void SetMenu(wxMenu* menu);
    wxMenu* GetMenu() const { return m_menu; }

protected:
    wxMenu* m_menu = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(wxButtonPinboardShape);
};

// The button in the desktop's bottom-left corner that opens the start menu; never stored.
class qmStartButtonPinboardShape : public wxButtonPinboardShape
{
public:
    qmStartButtonPinboardShape() = default;
    qmStartButtonPinboardShape(const qmStartButtonPinboardShape& other) : wxButtonPinboardShape(other) {}

    wxPinboardShape* Clone() const override;
    bool ShowContextMenu(wxMouseEvent&, const wxPoint&, wxPinboardCtrl*) override { return true; }
    bool Activate(wxPinboardCtrl* ctrl) override;
    bool OnClick(wxPinboardCtrl* ctrl) override;

    // Pops the start menu up in the control at the mouse.
    void ShowStartMenu(wxPinboardCtrl* ctrl);
    // Whether a start menu is up: a command chosen in it runs before the popup returns, and the button
    // that owns the menu must outlive it.
    static bool IsStartMenuShown();

private:
    wxDECLARE_DYNAMIC_CLASS(qmStartButtonPinboardShape);
};

// Makes the start button of a desktop control: its picture, place, tool tip; added to the board
// (not through a command). The control's board must be set.
qmStartButtonPinboardShape* qmCreateStartButton(wxPinboardCtrl* ctrl);
// Fills the start menu: help, the tools (in caption order, ids of this run), workspaces, new
// objects, copies of the main window's menus (without Full Screen), full screen, preferences, quit.
// menuBar may be null (no copies then).
void qmBuildStartMenu(wxMenu* menu, qmToolsDB* db, wxMenuBar* menuBar);

// The desktop's text note: edited with the desktop window's formatting toolbar.
class wxRichTextDesktopShape : public wxRichTextPinboardShape
{
public:
    wxRichTextDesktopShape() = default;
    wxRichTextDesktopShape(const wxRichTextDesktopShape& other) : wxRichTextPinboardShape(other) {}

    wxPinboardShape* Clone() const override;
    bool BeginEdit(wxPinboardCtrl* ctrl, wxPinboardData* board) override;
    bool EndEdit(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel) override;
    qmScalingPinboardRichTextContainerWindow* CreateEditorWindow(
        wxPinboardCtrl* ctrl, qmScalingPinboardRichTextContainerWindow* window) override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxRichTextDesktopShape);
};

// The desktop's picture and slideshow note, with a menu that can align it.
class qmImageDesktopShape : public wxImagePinboardShape
{
public:
    qmImageDesktopShape() = default;
    qmImageDesktopShape(const qmImageDesktopShape& other) : wxImagePinboardShape(other) {}

    wxPinboardShape* Clone() const override;
    wxMenu* CreateContextMenu() override;

private:
    wxDECLARE_DYNAMIC_CLASS(qmImageDesktopShape);
};

// A rounded box with the time and date that looks at the time every two seconds while on a shown
// board, and redraws only when the text changed.
class wxClockShape : public wxImagePinboardShape, public qmDesktopIconSizes
{
public:
    wxClockShape();
    wxClockShape(const wxClockShape& other);
    ~wxClockShape() override;

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    bool DrawBackground(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    void SetOnBoard(bool onBoard, wxPinboardCtrl* ctrl) override;
    bool EditProperties(wxWindow*, wxWindow*) override { return false; }
    bool HasProperties() const override { return false; }
    bool CanMove() const override { return true; }
    bool CanResize() const override { return false; }
    wxMenu* CreateContextMenu() override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;
    bool BeginEdit(wxPinboardCtrl*, wxPinboardData*) override { return false; }
    bool EndEdit(wxPinboardCtrl*, wxPinboardData*, bool) override { return false; }
    void UpdateLayout(wxPinboardCtrl* ctrl) override;
    void UpdateCaption(wxPinboardCtrl* ctrl) override { UpdateLayout(ctrl); }
    wxString GetToolTip() const override { return wxEmptyString; }

    void SizeToText(wxPinboardData* board);
    wxString GetClockText() const;
    // The clock's text for a given moment.
    static wxString FormatClockText(const wxDateTime& time);
    void OnClockTimer(wxTimerEvent& event);
    // The same handler under the name the clock's callers know (the event table binds the one above).
    void OnTimer(wxTimerEvent& event) { OnClockTimer(event); }

    wxTimer& GetClockTimer() { return m_clockTimer; }
    const wxString& GetLastText() const { return m_lastText; }
    int GetMonth() const { return m_month; }

    // Tests fix the clock's time; an invalid time restores the real one.
    static void SetTimeForTesting(const wxDateTime& time);
    static wxDateTime Now();

private:
    void InitClock();

    wxTimer m_clockTimer;
    wxString m_lastText;
    int m_marginX = 3;
    int m_marginY = 3;
    int m_month = 0;

    wxDECLARE_DYNAMIC_CLASS(wxClockShape);
    wxDECLARE_EVENT_TABLE();
};

// A plain square note that remembers the month it was made in; never stored.
class qmCalendarShape : public wxPinboardShape
{
public:
    qmCalendarShape();
    qmCalendarShape(const qmCalendarShape& other);

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    void OnSizeChanged(const wxSize&, bool) override {}
    bool HasProperties() const override { return true; }
    bool CanResize() const override { return false; }
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool Activate(wxPinboardCtrl*) override { return true; }
    bool EndEditCaption(wxPinboardCtrl*, wxPinboardData*, bool) override { return true; }
    void UpdateLayout(wxPinboardCtrl*) override {}

    const wxDateTime& GetDate() const { return m_date; }

private:
    wxDateTime m_date;
    int m_month = 0;
    int m_year = 0;

    wxDECLARE_DYNAMIC_CLASS(qmCalendarShape);
};
