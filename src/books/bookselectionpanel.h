// The check list in which the writer picks the entries of a journal or notebook that an export or a print
// takes: the entries with text, all checked at first, with a read-only preview of the highlighted one.
//
// Contract: set the document and the journal flag, then Populate. The names come in the book's order of
// entry names (the exports search them by halves) with one flag each, 1 checked, 0 not, kept in step
// with the check marks.
#pragma once
#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxCheckListBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class qmBookDocument;

class qmBookSelectionPanel : public wxPanel
{
public:
    enum
    {
        ID_BOOK_SELECTION_PREVIEW = 24903,
        ID_BOOK_SELECTION_LIST = 24906,
        ID_BOOK_SELECTION_ALL = 24907,
        ID_BOOK_SELECTION_NONE = 24908
    };

    qmBookSelectionPanel() = default;
    qmBookSelectionPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Lists the entries with text; the first is highlighted and previewed.
    void Populate();
    void LoadEntries() { Populate(); }
    void ShowPreview();

    qmBookDocument* m_document = nullptr;
    bool m_isJournal = false;
    wxArrayString m_entryNames;
    wxArrayInt m_checkedFlags;

    wxCheckListBox* GetCheckList() const { return m_checkList; }
    wxRichTextCtrl* GetPreview() const { return m_preview; }

    void OnSelect(wxCommandEvent& event);
    void OnToggle(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectNone(wxCommandEvent& event);

private:
    void SetAllChecked(bool checked);

    wxCheckListBox* m_checkList = nullptr;
    wxRichTextCtrl* m_preview = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmBookSelectionPanel);
    wxDECLARE_EVENT_TABLE();
};
