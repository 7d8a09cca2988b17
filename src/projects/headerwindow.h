// The bar above a document's editing windows that shows its title. A click on the title edits it in
// place (the new title goes to the view's Rename, which may also rename the payload file); a drag pulls
// the document out into a frame of its own, or moves such a frame and docks it again when dropped over
// the main frame's client window.
//
// Contract: a press and release within 2 pixels starts editing, never for a locked document or one whose
// title mode has pmTITLE_NOT_EDITABLE. An edit is committed once: by Enter, by the editor losing the
// focus, or by the view's EndHeaderTitleEdit; a refused rename keeps the old title.
#pragma once
#include "projects/documentdrag.h"
#include <wx/panel.h>
#include <wx/textctrl.h>

class pmContainerWindow;
class pmView;

// Header style bits (the project manager's header style).
enum
{
    pmHEADER_RAISED = 1,
    pmHEADER_CENTRED = 2,
    pmHEADER_SUNKEN_FRAME = 8,
    pmHEADER_BOLD = 16,
    pmHEADER_PLAIN = 32
};

class pmTitleTextCtrl : public wxTextCtrl
{
public:
    pmTitleTextCtrl() = default;
    pmTitleTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

private:
    void OnKillFocus(wxFocusEvent& event);
    void OnEnter(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(pmTitleTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

class pmHeaderWindow : public wxPanel
{
public:
    pmHeaderWindow() = default;
    pmHeaderWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(10, 10), long style = wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);

    void SetTitle(const wxString& title) { m_title = title; }
    wxString GetTitle() const { return m_title; }
    pmTitleTextCtrl* GetTitleEditor() const { return m_titleEditor; }
    bool IsEditingTitle() const { return m_titleEditor && m_titleEditor->IsShown(); }
    int GetDragState() const { return m_drag.GetState(); }
    const pmDocumentDrag& GetDrag() const { return m_drag; }

    void StartTitleEdit();
    void LayoutTitleEdit();
    void CommitTitleEdit();

private:
    pmView* GetView() const;
    pmContainerWindow* FindContainer() const;
    bool DragAllowed() const;

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    wxString m_title;
    pmTitleTextCtrl* m_titleEditor = nullptr;
    pmDocumentDrag m_drag;

    wxDECLARE_DYNAMIC_CLASS(pmHeaderWindow);
    wxDECLARE_EVENT_TABLE();
};
