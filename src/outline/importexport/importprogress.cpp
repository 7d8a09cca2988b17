/*
 * Turns an import's card counts into a pulsing dialog, created on demand, and hands a cancel back
 * as the callback's false answer.
 */
#include "outline/importexport/importprogress.h"

#include <wx/intl.h>
#include <wx/progdlg.h>

qmImportProgressDialog::qmImportProgressDialog(wxWindow* parent, const wxString& caption)
    : m_parent(parent), m_caption(caption)
{
}

// Defined here because unique_ptr needs the complete wxProgressDialog to delete it.
qmImportProgressDialog::~qmImportProgressDialog() = default;

qmImportProgress qmImportProgressDialog::GetCallback()
{
    // Captures this, so the object must outlive the import.
    return [this](int cards) { return Update(cards); };
}

bool qmImportProgressDialog::Update(int cards)
{
    if (m_cancelled)
        return false;
    // With reports every 100 cards, 100 and 200 pass silently and 300 opens the dialog.
    if (cards < GetThreshold())
        return true;
    const wxString text = wxString::Format(_("%d cards read..."), cards);
    if (!m_dialog)
        // The total is not known while the text is read, so the gauge only pulses.
        m_dialog.reset(new wxProgressDialog(m_caption, text, 100, m_parent,
                                            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME));
    if (!m_dialog->Pulse(text))
        m_cancelled = true;
    return !m_cancelled;
}
