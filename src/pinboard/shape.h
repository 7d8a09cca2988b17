// The base of every note on a board: position and size, the shown, selected and saveable flags, an
// optional caption bar, colours, a font and an alignment code; drawing of frame, caption bar and grip,
// hit testing, caption wrapping and in-place caption editing, and the note's own records in the board
// stream. Boards, the board control and the commands treat every note kind through this interface.
//
// A note belongs to the note list of one board (its owner), which deletes it; records of commands own
// the notes they keep while those are off the board.
#pragma once

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/arrstr.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxDC;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxMouseEvent;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class wxVariant;
class wxPinboardData;
class wxPinboardCtrl;

// Style bits of a note.
enum
{
    wxPINBOARD_SHAPE_CAPTION_TOP = 1,
    wxPINBOARD_SHAPE_CAPTION_BOTTOM = 2,
    wxPINBOARD_SHAPE_CAPTION_WRAP = 4
};

// Draw flags.
enum
{
    wxPINBOARD_DRAW_CURRENT = 1,
    wxPINBOARD_DRAW_SELECTED = 2,
    wxPINBOARD_DRAW_NO_GRIP = 4
};

// Hit codes.
enum
{
    wxPINBOARD_HIT_NONE = 0,
    wxPINBOARD_HIT_BODY = 1,
    wxPINBOARD_HIT_CAPTION = 2,
    wxPINBOARD_HIT_GRIP = 3
};

class wxPinboardShape : public wxEvtHandler
{
public:
    wxPinboardShape();
    ~wxPinboardShape() override = default;

    void Init();

    // A new note of the note's own class holding a copy of it.
    virtual wxPinboardShape* Clone() const = 0;
    // Makes this note a copy of the other; the selected flag becomes false, the drag start and the tool
    // tip are not copied, and the note keeps its own owning board (a clone has none until it is added).
    virtual void CopyFrom(const wxPinboardShape& other) = 0;
    virtual bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) = 0;
    virtual bool DrawBackground(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr);
    virtual bool DrawCaption(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr);
    virtual bool DrawSizeHandle(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr);
    virtual bool Erase(wxDC& dc, wxPinboardData* board);
    virtual bool Refresh(wxPinboardData* board, bool erase = false);
    virtual void Move(const wxPoint& pt) { m_position = pt; }
    virtual void OnSizeChanged(const wxSize& WXUNUSED(size), bool WXUNUSED(interim)) {}
    virtual void SetShown(bool shown) { m_shown = shown; }
    virtual void ShowCaption(bool show, wxPinboardData* board);
    virtual bool IsCaptionShown() const { return (m_style & (wxPINBOARD_SHAPE_CAPTION_TOP | wxPINBOARD_SHAPE_CAPTION_BOTTOM)) != 0; }
    virtual bool EditProperties(wxWindow* WXUNUSED(window), wxWindow* WXUNUSED(parent)) { return false; }
    virtual bool HasProperties() const { return false; }
    virtual bool CanMove() const { return true; }
    virtual bool CanResize() const { return true; }
    virtual void SetOnBoard(bool WXUNUSED(onBoard), wxPinboardCtrl* WXUNUSED(ctrl)) {}
    virtual int HitTest(const wxPoint& pt, wxPinboardData* board);
    virtual bool ShowContextMenu(wxMouseEvent& event, const wxPoint& pt, wxPinboardCtrl* ctrl);
    virtual wxMenu* CreateContextMenu() { return nullptr; }
    virtual wxString GetText() const { return m_caption; }
    virtual bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream);
    virtual bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream, bool utf8);
    virtual bool Activate(wxPinboardCtrl* WXUNUSED(ctrl)) { return false; }
    virtual bool OnClick(wxPinboardCtrl* WXUNUSED(ctrl)) { return false; }
    virtual bool BeginEdit(wxPinboardCtrl* WXUNUSED(ctrl), wxPinboardData* WXUNUSED(board)) { return false; }
    virtual bool EndEdit(wxPinboardCtrl* WXUNUSED(ctrl), wxPinboardData* WXUNUSED(board), bool WXUNUSED(cancel)) { return false; }
    // While the shape is edited: what the writer typed so far becomes the shape's content (one undoable
    // change) and the edit goes on; false when nothing new was typed.
    virtual bool KeepEditorText(wxPinboardCtrl* WXUNUSED(ctrl), wxPinboardData* WXUNUSED(board)) { return false; }
    virtual bool BeginEditCaption(wxPinboardCtrl* ctrl, wxPinboardData* board);
    virtual bool EndEditCaption(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel);
    virtual bool CalculateCaptionHeight(wxPinboardData* board);
    virtual wxArrayString WrapText(wxDC& dc, const wxString& text, double maxWidth);
    virtual void DrawTextLines(wxDC& dc, const wxRect& rect, const wxArrayString& lines);
    virtual void UpdateLayout(wxPinboardCtrl* ctrl);
    virtual void UpdateCaption(wxPinboardCtrl* ctrl) { UpdateLayout(ctrl); }
    virtual void UpdateContent(wxPinboardCtrl* WXUNUSED(ctrl)) {}
    virtual void OnCaptionChanged(wxPinboardCtrl* ctrl) { UpdateLayout(ctrl); }
    virtual void OnIdle() {}
    virtual void SetSelected(bool selected) { m_selected = selected; }
    virtual wxPoint GetPosition() const { return m_position; }
    virtual void SetPosition(const wxPoint& pt) { m_position = pt; }
    virtual wxPoint GetDragStartPosition() const { return m_dragStartPosition; }
    virtual wxSize GetSize() const { return m_size; }
    virtual void SetSize(const wxSize& size) { m_size = size; }
    virtual void SetSizeForContent(const wxSize& contentSize);
    virtual wxRect GetRect(wxPinboardData* board, const wxPoint* pos = nullptr) const;
    virtual wxRect GetCaptionRect(wxPinboardData* board, const wxPoint* pos = nullptr) const;
    virtual wxRect GetContentRect(wxPinboardData* board, const wxPoint* pos = nullptr) const;
    virtual wxColour GetCaptionTextColour(wxPinboardData* board) const;
    virtual wxColour GetCaptionBackgroundColour(wxPinboardData* board) const;
    virtual wxColour GetSelectionColour(wxPinboardData* board) const;
    virtual bool IsShown() const { return m_shown; }
    virtual bool IsSelected() const { return m_selected; }
    virtual void SetFont(const wxFont& font) { m_font = font; }
    virtual wxFont GetFont() const { return m_font; }
    virtual wxColour GetBackgroundColour() const { return m_backgroundColour; }
    virtual void SetBackgroundColour(const wxColour& colour) { m_backgroundColour = colour; }
    virtual wxColour GetTextColour() const { return m_textColour; }
    virtual void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    virtual wxString GetToolTip() const { return m_toolTip; }
    virtual void SetToolTip(const wxString& toolTip) { m_toolTip = toolTip; }
    virtual void SetAlignment(int alignment) { m_alignment = alignment; }

    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    const wxString& GetCaption() const { return m_caption; }
    // Sets the caption; with a control and wrapping on, measures the caption again. Draws nothing.
    void SetCaption(const wxString& caption, wxPinboardCtrl* ctrl = nullptr);
    int GetCaptionHeight() const { return m_captionHeight; }
    void SetCaptionHeight(int height) { m_captionHeight = height; }
    bool IsSaveable() const { return m_saveable; }
    void SetSaveable(bool saveable) { m_saveable = saveable; }
    int GetAlignment() const { return m_alignment; }
    wxPinboardData* GetBoardData() const { return m_board; }
    void SetBoardData(wxPinboardData* board) { m_board = board; }
    void SetWidth(int width) { m_size.x = width; }
    void SetHeight(int height) { m_size.y = height; }
    void SetDragStartPosition(const wxPoint& pt) { m_dragStartPosition = pt; }
    // The position less the control's scrolled origin.
    wxPoint GetPositionInCtrl(wxPinboardCtrl* ctrl) const;

protected:
    // The base part of CopyFrom, called first by every note kind.
    void CopyBaseFrom(const wxPinboardShape& other);

    wxPoint m_position;
    wxPoint m_dragStartPosition;
    wxSize m_size;
    bool m_shown = true;
    bool m_selected = false;
    bool m_saveable = true;
    int m_style = 0;
    int m_captionHeight = 0;
    wxString m_caption;
    wxString m_toolTip;
    wxColour m_backgroundColour;
    wxColour m_textColour;
    wxFont m_font;
    int m_alignment = 0;
    wxPinboardData* m_board = nullptr;

private:
    wxDECLARE_ABSTRACT_CLASS(wxPinboardShape);
};

// One list of note pointers in drawing order; copying the list copies the pointers, not the notes.
class wxPinboardShapes : public wxObject
{
public:
    using Items = std::vector<wxPinboardShape*>;
    using const_iterator = Items::const_iterator;

    // Appends the note and makes the board its owner.
    void Add(wxPinboardShape* shape, wxPinboardData* board);
    // Appends the note as it is (its owner stays).
    void Append(wxPinboardShape* shape) { m_items.push_back(shape); }
    // Takes the note out of the list and clears its owner; the note is not deleted.
    bool Remove(wxPinboardShape* shape);
    // Deletes every note of the list and empties it.
    void Clear();
    // Empties the list without deleting the notes.
    void Empty() { m_items.clear(); }

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    wxPinboardShape* Item(size_t index) const { return m_items[index]; }
    bool Contains(const wxPinboardShape* shape) const { return IndexOf(shape) != wxNOT_FOUND; }
    int IndexOf(const wxPinboardShape* shape) const;
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    // Appends every shown note with the alignment, in list order; true when the filled list is not empty.
    bool GetShapesWithAlignment(int alignment, wxPinboardShapes& shapes) const;
    // The notes of input sorted by the keys "%s-%d" (caption, list index) as strings, into output.
    static void SortByCaption(const wxPinboardShapes& input, wxPinboardShapes& output);

private:
    Items m_items;
    wxDECLARE_DYNAMIC_CLASS(wxPinboardShapes);
};

// The menu that a note popped up last; the control deletes it when it is destroyed.
void DeleteShapeContextMenu();

// b + (a − b) × t, clamped to 0..255.
double BlendColourComponent(double a, double b, double t);
// Towards black up to 100 percent, towards white above (0..200).
wxColour ShadeColour(const wxColour& colour, int percent);
// The caption bar's top and bottom colours for the draw flags.
void GetCaptionGradientColours(int drawFlags, wxColour& top, wxColour& bottom);
// One 1-pixel line per row of the rectangle from top to bottom colour, in integer steps.
void DrawVerticalGradient(wxDC& dc, const wxRect& rect, const wxColour& top, const wxColour& bottom);
