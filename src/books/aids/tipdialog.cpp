/*
 * Shows tips in an HTML view and keeps a list of their positions, with m_current as the cursor
 * into it. Next moves the cursor forward and, at the end of the list, asks the provider for a
 * random tip; Previous only moves back. The list holds positions and not page text, so going back
 * reads the page from its book again. The check boxes reach the option and the books' flags
 * through validators, which is why Next and Close transfer the data first.
 */
#include "books/aids/tipdialog.h"

#include "books/aids/aidwindows.h"
#include "books/aids/tipfile.h"
#include "controls/uitheme.h"
#include "outline/reports/reportwindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmTipDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmTipDialog, wxDialog)
    EVT_BUTTON(qmTipDialog::ID_PREVIOUS, qmTipDialog::OnPrevious)
    EVT_UPDATE_UI(qmTipDialog::ID_PREVIOUS, qmTipDialog::OnUpdatePrevious)
    EVT_BUTTON(qmTipDialog::ID_NEXT, qmTipDialog::OnNext)
    EVT_BUTTON(wxID_CANCEL, qmTipDialog::OnClose)
wxEND_EVENT_TABLE()

qmTipDialog::qmTipDialog(wxWindow* parent, qmHtmlTipProvider* provider, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, provider, id, caption, pos, size, style);
}

bool qmTipDialog::Create(wxWindow* parent, qmHtmlTipProvider* provider, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    // Must be set before the controls are built, since CreateControls asks the provider for the
    // books and for the first tip.
    m_provider = provider;
    return qmWritingAidCreateDialog(this, parent, id, caption, pos, size, style, false, [this]() { CreateControls(); });
}

void qmTipDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_tipView = new qmPlotweaveReportWindow(this, ID_TIP_VIEW, wxDefaultPosition, wxSize(500, 320),
                                            wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle() | wxHSCROLL | wxVSCROLL);
    top->Add(m_tipView, 1, wxGROW | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_bookRow = row;
    top->Add(row, 0, wxGROW | wxALL, 5);

    m_showOnStartupBox = new wxCheckBox(this, ID_SHOW_ON_STARTUP, _("&Show on startup"));
    m_showOnStartupBox->SetValue(false);
    // The validator holds a pointer to the member, so the option reaches the box, and comes back
    // from it, only when the dialog transfers its data.
    m_showOnStartupBox->SetValidator(wxGenericValidator(&m_showOnStartup));
    qmWritingAidSetHelp(m_showOnStartupBox, _("Click to show this window each time the program starts."));
    row->Add(m_showOnStartupBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // One box a titled book, only when there is a choice to make.
    if (m_provider && m_provider->GetCount() > 1)
        for (size_t i = 0; i < m_provider->GetCount(); i++)
        {
            qmHtmlTipFile* file = m_provider->GetTipFile(i);
            // A book without a title gets no box, so its enabled flag cannot be changed here and
            // keeps its value.
            if (file->m_title.empty())
                continue;
            auto* box = new wxCheckBox(this, wxID_ANY, file->m_title);
            // Writes straight into the provider's own book object, so the provider and its books
            // must outlive the dialog's controls.
            box->SetValidator(wxGenericValidator(&file->m_enabled));
            row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        }

    row->AddStretchSpacer();
    auto* previous = new wxButton(this, ID_PREVIOUS, _("<< &Previous"));
    qmWritingAidSetHelp(previous, _("Click to show the previous tip."));
    row->Add(previous, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* next = new wxButton(this, ID_NEXT, _("&Next >>"));
    qmWritingAidSetHelp(next, _("Click to show the next tip."));
    row->Add(next, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
    close->SetDefault();
    qmWritingAidSetHelp(close, _("Close this window."));
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    ShowNextTip();
}

void qmTipDialog::ShowTipText(const wxString& text)
{
    // A page that can no longer be read leaves the previous text on view, although the cursor has
    // already moved.
    if (!text.empty())
        m_tipView->SetPage(text);
}

void qmTipDialog::ShowNextTip()
{
    if (!m_provider)
        return;
    // With three tips and the cursor at 1, Next shows entry 2 again; the Next after that draws a
    // new tip as entry 3.
    if (m_current == -1 || m_current == int(m_history.size()) - 1)
    {
        wxString position;
        const wxString text = m_provider->GetRandomTip(-1, &position);
        // Returning before the history is touched keeps the cursor on the tip that is still on
        // view.
        if (text.empty())
            return;
        m_tipView->SetPage(text);
        m_history.Add(position);
        m_current = int(m_history.size()) - 1;
        return;
    }
    m_current++;
    ShowTipText(m_provider->GetTipAtPosition(m_history[size_t(m_current)]));
}

void qmTipDialog::ShowPreviousTip()
{
    if (m_current <= 0 || !m_provider)
        return;
    m_current--;
    ShowTipText(m_provider->GetTipAtPosition(m_history[size_t(m_current)]));
}

void qmTipDialog::OnPrevious(wxCommandEvent& WXUNUSED(event))
{
    ShowPreviousTip();
}

void qmTipDialog::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    // Entry 0 is the oldest, so there is nothing before it; -1 means that no tip has been shown
    // yet.
    event.Enable(m_current > 0);
}

void qmTipDialog::OnNext(wxCommandEvent& WXUNUSED(event))
{
    // Unticking a book takes effect at the very next draw.
    TransferDataFromWindow();
    ShowNextTip();
}

void qmTipDialog::OnClose(wxCommandEvent& WXUNUSED(event))
{
    TransferDataFromWindow();
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
