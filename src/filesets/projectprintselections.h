// Asked before a scrapbook project, the journal or the notebook is printed or previewed: which scraps or
// entries go in. The panel of the kind shows everything checked; "Show next time" switches
// "General/ShowBookAndScrapbookPrintSelectionsDialog", which decides whether the print commands ask at all.
//
// After OK the caller reads the selection from the panel of the kind (the scrap panel's identifiers, or
// the book panel's entry names and flags) and prints; after Cancel it prints nothing, and the key is left
// as it was.
#pragma once

#include "dialogs/scrollingdialog.h"

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class qmBookDocument;
class qmBookSelectionPanel;
class qmScrapSelectionPanel;

class qmPrintProjectSelectionsDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_PRINT_SCRAP_PANEL = 25001,
        ID_PRINT_SHOW_NEXT_TIME = 25002,
        ID_PRINT_BOOK_PANEL = 25003
    };
    // The kinds: what is printed.
    enum
    {
        KIND_SCRAPBOOK = 1,
        KIND_JOURNAL = 2,
        KIND_NOTEBOOK = 3
    };

    qmPrintProjectSelectionsDialog() { Init(); }
    qmPrintProjectSelectionsDialog(bool preview, int kind, wxWindow* parent, wxWindowID id = wxID_ANY,
                                   const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxSize(400, 300),
                                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                                wxTAB_TRAVERSAL);

    void Init();
    bool Create(bool preview, int kind, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnHelp(wxCommandEvent& event);
    static bool ShowToolTips();

    int GetKind() const { return m_kind; }
    bool IsPreview() const { return m_preview; }
    qmBookSelectionPanel* GetBookPanel() const { return m_bookPanel; }
    qmScrapSelectionPanel* GetScrapPanel() const { return m_scrapPanel; }
    wxStaticText* GetHeading() const { return m_heading; }
    wxStaticText* GetInstruction() const { return m_instruction; }

private:
    wxBoxSizer* m_innerSizer;
    wxStaticText* m_heading;
    wxStaticText* m_instruction;
    qmBookSelectionPanel* m_bookPanel;
    qmScrapSelectionPanel* m_scrapPanel;
    int m_kind;
    bool m_preview;

    wxDECLARE_DYNAMIC_CLASS(qmPrintProjectSelectionsDialog);
    wxDECLARE_EVENT_TABLE();
};

// The book the main window's journal (kind 2) or notebook (kind 3) window shows; null without one.
qmBookDocument* qmGetMainFrameBookOfKind(int kind);

// Installs the dialog as the print selections of the scrapbook and of the book tools (install false:
// their own fallbacks again).
void qmInstallProjectPrintSelections(bool install);
