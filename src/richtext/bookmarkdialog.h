// The small modal dialog in which the writer names the bookmark of a piece of rich text, or removes it. It
// only edits and checks the name; it changes no text.
//
// Contract for callers: create it with the id ID_BOOKMARK_DIALOG, put the current name in with SetBookmark
// and show it modally. wxID_OK: GetBookmark holds a valid, non-empty name (an empty or invalid one never
// leaves through OK: the writer is told why and offered a repaired name). ID_REMOVE_BOOKMARK: remove the
// bookmark (the field is not checked). wxID_CANCEL: change nothing.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;

class wxRichTextBookmarkDialog : public wxDialog
{
public:
    enum
    {
        ID_BOOKMARK_DIALOG = 27200,
        ID_BOOKMARK_TEXT = 27201,
        ID_REMOVE_BOOKMARK = 27202
    };

    wxRichTextBookmarkDialog() { Init(); }
    wxRichTextBookmarkDialog(wxWindow* parent, wxWindowID id = ID_BOOKMARK_DIALOG,
                             const wxString& caption = _("Bookmark"), const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_BOOKMARK_DIALOG, const wxString& caption = _("Bookmark"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void CreateControls();

    void SetBookmark(const wxString& name);
    wxString GetBookmark() const;
    void SetBookmarkName(const wxString& name) { SetBookmark(name); }
    wxString GetBookmarkName() const { return GetBookmark(); }

    // Shows or hides the Remove Bookmark button; nothing before CreateControls.
    void ShowRemoveButton(bool show);

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

private:
    void OnRemoveBookmark(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_bookmarkCtrl;
    wxBoxSizer* m_buttonSizer;
    wxButton* m_removeButton;

    wxDECLARE_DYNAMIC_CLASS(wxRichTextBookmarkDialog);
    wxDECLARE_EVENT_TABLE();
};
