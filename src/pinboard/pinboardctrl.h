// The scrollable window that shows one board. Here: what the board, its notes and its commands reach
// in the control that shows them (ending edits, refreshing, scrollbars, the caption editor).
#pragma once

#include <wx/scrolwin.h>
#include <wx/textctrl.h>

class wxPinboardData;
class wxPinboardShape;
class wxPinboardCommandState;

// The one-line editor laid over a caption while it is edited.
class wxPinboardCaptionTextCtrl : public wxTextCtrl
{
public:
    wxPinboardCaptionTextCtrl() = default;
    wxPinboardCaptionTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                              const wxSize& size, long style);

    void SetBoardData(wxPinboardData* board) { m_board = board; }
    wxPinboardData* GetBoardData() const { return m_board; }
    void SetShape(wxPinboardShape* shape) { m_shape = shape; }
    wxPinboardShape* GetShape() const { return m_shape; }

private:
    // Return commits and the Cancel key (not Escape) cancels; leaving the editor commits.
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    wxPinboardData* m_board = nullptr;
    wxPinboardShape* m_shape = nullptr;

    wxDECLARE_CLASS(wxPinboardCaptionTextCtrl);
};

class wxPinboardCtrl : public wxScrolledWindow
{
public:
    wxPinboardCtrl() = default;
    wxPinboardCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);
    ~wxPinboardCtrl() override;

    void SetBoard(wxPinboardData* board) { m_board = board; }
    wxPinboardData* GetBoard() const { return m_board; }

    // Ends an open caption edit and an open text edit, committing both.
    virtual void EndEdits();
    virtual bool BeginCaptionEdit(wxPinboardShape* shape);
    virtual bool EndCaptionEdit(bool cancel);
    virtual bool EndTextEdit(bool cancel);
    virtual void AdjustScrollbars(int pixelsPerUnit = 5);
    // Told after each record of a command was done (true) or undone (false).
    virtual void OnStateDone(bool WXUNUSED(done), wxPinboardCommandState* WXUNUSED(state)) {}
    // The board's colour or tiles and the logo; the context is already prepared for scrolling.
    virtual void DrawBackground(wxDC& dc, bool prepared);

    wxPoint GetViewStartInPixels() const;
    wxPinboardCaptionTextCtrl* GetCaptionEditor() const { return m_captionEditor; }
    void SetCaptionEditor(wxPinboardCaptionTextCtrl* editor) { m_captionEditor = editor; }
    bool IsEditingCaption() const { return m_editingCaption; }
    wxPinboardShape* GetTextEditShape() const { return m_textEditShape; }
    void SetMenuPoint(const wxPoint& pt) { m_menuPoint = pt; }
    const wxPoint& GetMenuPoint() const { return m_menuPoint; }

protected:
    wxPinboardData* m_board = nullptr;
    wxPinboardCaptionTextCtrl* m_captionEditor = nullptr;
    bool m_editingCaption = false;
    wxPinboardShape* m_textEditShape = nullptr;
    wxPoint m_menuPoint{-1, -1};

private:
    wxDECLARE_CLASS(wxPinboardCtrl);
};
