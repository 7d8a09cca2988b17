// The project summary dialog: a "Summary" page with the project's name, file, content length, card count,
// description and copyright, and a "Debug" page with the current sheet's column structure and the result
// of its integrity check. Both pages are written once, when the dialog is made; they do not follow later
// edits. The caller shows the dialog modally and destroys it; Close ends it with wxID_CANCEL.
#pragma once

#include "controls/documentpropertiesdialog.h"

class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class qmPlotweaveDocument;
class qmPlotweaveSheet;

class qmPlotweaveProjectSummaryDialog : public pvDocumentPropertiesDialog
{
public:
    qmPlotweaveProjectSummaryDialog(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id,
                                    const wxString& title, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxSize(500, 400), long style = wxDEFAULT_DIALOG_STYLE);
    ~qmPlotweaveProjectSummaryDialog() override = default;

    // The notebook with the two pages over the Close button; then the debug page is written.
    void CreateControls();
    // Appends the current sheet's report to the debug page; nothing without a view or a current sheet.
    void WriteDebugInfo();

    // The summary page of the document, every label and value escaped.
    static wxString FormatSummaryPage(qmPlotweaveDocument* document);
    // The debug report of one sheet: its levels' column ranges, then the integrity check's failure.
    static wxString FormatDebugInfo(const qmPlotweaveSheet* sheet);

    wxTextCtrl* GetDebugTextCtrl() const { return m_debugText; }

private:
    qmPlotweaveDocument* m_document;
    wxTextCtrl* m_debugText = nullptr;

    wxDECLARE_CLASS(qmPlotweaveProjectSummaryDialog);
};
