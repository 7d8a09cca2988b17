// The dialog that asks which kind of project a new file is to be, and the stand-alone navigation bar of
// tool buttons.
//
// qmNewFileDialog: ShowModal answers the id of the chosen kind (ID_PLOTWEAVE ... ID_PINBOARD), or
// wxID_CANCEL when the writer cancels, presses Escape or closes it. The first kind starts selected.
//
// qmNavigationBar: a panel of toggle buttons, one per main tool; it handles none of their events, which
// travel up to whatever window places the bar.
#pragma once
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/panel.h>

class wxRadioButton;

class qmNewFileDialog : public wxDialog
{
public:
    enum
    {
        ID_PLOTWEAVE = 8841,
        ID_SCRAPBOOK = 8842,
        ID_NOTEBOOK = 8843,
        ID_JOURNAL = 8844,
        ID_PINBOARD = 8845
    };

    qmNewFileDialog() { Init(); }
    qmNewFileDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // Offers the kind (ID_SCRAPBOOK ...) or greys it; a greyed kind is never the answer.
    void EnableKind(int kindId, bool enable);

    void OnOK(wxCommandEvent& event);

    // The picture beside the choices for "image0003.xpm"; the null bitmap for any other name.
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return false; }

private:
    void Init();
    void CreateControls();

    wxRadioButton* m_plotweaveRadio;
    wxRadioButton* m_scrapbookRadio;
    wxRadioButton* m_notebookRadio;
    wxRadioButton* m_journalRadio;
    wxRadioButton* m_pinboardRadio;

    wxDECLARE_DYNAMIC_CLASS(qmNewFileDialog);
    wxDECLARE_EVENT_TABLE();
};

class qmNavigationBar : public wxPanel
{
public:
    qmNavigationBar() = default;
    qmNavigationBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    void CreateControls();

    wxDECLARE_DYNAMIC_CLASS(qmNavigationBar);
    wxDECLARE_EVENT_TABLE();
};
