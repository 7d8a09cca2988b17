/*
 * Counts the steps of a long run and puts up a dialog with a Cancel button once the run has lasted
 * s_showAfter milliseconds. A new object becomes the current one and remembers the one before it,
 * which its destructor makes current again, so nested objects must die in the reverse order of
 * their making. A cancel is kept, and later steps answer false without touching the dialog.
 */
#include "scrapbook/scrapprogress.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <algorithm>

long qmScrapProgress::s_showAfter = 700;
std::function<void(wxProgressDialog*, int)> qmScrapProgress::s_onStep;

namespace
{
qmScrapProgress* g_qmCurrentScrapProgress = nullptr;
}

qmScrapProgress::qmScrapProgress(const wxString& title, int total, wxWindow* parent)
    : m_title(title), m_total(total), m_parent(parent), m_outer(g_qmCurrentScrapProgress)
{
    g_qmCurrentScrapProgress = this;
}

qmScrapProgress::~qmScrapProgress()
{
    g_qmCurrentScrapProgress = m_outer;
}

qmScrapProgress* qmScrapProgress::GetCurrent()
{
    return g_qmCurrentScrapProgress;
}

bool qmScrapProgress::Step(const wxString& what)
{
    if (m_cancelled)
        return false;
    if (!m_dialog && m_clock.Time() >= s_showAfter)
        m_dialog = std::make_unique<wxProgressDialog>(
            m_title, what, std::max(1, m_total), m_parent,
            wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                (m_total > 0 ? wxPD_REMAINING_TIME : 0));
    // The bar stops at m_total - 1, because reaching the maximum would let wxPD_AUTO_HIDE close
    // the dialog: with a total of 3 it shows 0, 1, 2 and then stays at 2.
    if (m_dialog)
    {
        if (s_onStep)
            s_onStep(m_dialog.get(), m_done);
        // Without a known total the bar only shows that the work goes on.
        const bool goOn = m_total > 0 ? m_dialog->Update(std::min(m_done, m_total - 1), what) : m_dialog->Pulse(what);
        if (!goOn)
            m_cancelled = true;
    }
    if (!m_cancelled)
        ++m_done;
    return !m_cancelled;
}

void qmReportCancelledImport(int added, const wxString& caption, wxWindow* parent)
{
    wxMessageBox(wxString::Format(wxPLURAL("The import was cancelled; %d scrap was added.",
                                           "The import was cancelled; %d scraps were added.", added),
                                  added),
                 caption, wxOK | wxICON_INFORMATION, parent);
}
