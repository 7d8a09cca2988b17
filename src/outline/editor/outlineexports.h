// What the outline view's exports and printing need of the program around them, and the small rules they
// follow, kept apart so that they can be checked on their own.
//
// The export wizard and the print selections dialog belong to the outline import and export library;
// until that library adds them with qmAddOutlineExportHooks the built-in hooks answer "absent": the
// Export command then always shows its file dialog, and printing prints the selection the command gives.
// Settings are written through the outline document's services, files and pages open through the
// application's launching functions (xdg-open underneath), and the HTML printing object is the
// application's, or one of this library's own in a program without the application object.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_CORE wxFileDialog;
class WXDLLIMPEXP_FWD_HTML wxHtmlEasyPrinting;
class qmPlotweaveDocument;
class qmPlotweaveComponentSelection;
class qmPlotweaveReport;
class qmPlotweaveReportExport;

class qmOutlineExportHooks
{
public:
    virtual ~qmOutlineExportHooks() = default;

    // The export wizard for the document in export mode (id 24704). False when there is no wizard.
    virtual bool RunExportWizard(qmPlotweaveDocument* document, wxWindow* parent);
    // The print selections dialog preset with the template and the selection, titled so; on wxID_OK the
    // selection and template name hold the user's choice. wxID_NONE when there is no dialog.
    virtual int ShowPrintSelectionsDialog(bool preview, qmPlotweaveDocument* document,
                                          qmPlotweaveComponentSelection& selection, wxString& templateName,
                                          wxWindow* parent, const wxString& title);
    virtual void WriteSetting(const wxString& key, const wxString& value);
    // Shows an export's file dialog; on wxID_OK the path and filter index hold the user's choice.
    virtual int ShowFileDialog(wxFileDialog& dialog, wxString& path, int& filterIndex);
    // The interface language's code ("en_GB"); the application's when it runs.
    virtual wxString GetLanguageCode() const;
    virtual wxHtmlEasyPrinting* GetHtmlPrinting();
    // Opening an exported file with its program, and a page in the HTML viewer.
    virtual bool LaunchFile(const wxString& path, wxWindow* parent);
    virtual bool ViewHtmlFile(const wxString& path, wxWindow* parent);

protected:
    // The hooks added after these ones, which the base class's methods hand a call on to; null after the
    // last (the built-in answers).
    qmOutlineExportHooks* NextHooks() const;
};

// The rule of toolhost/hooklist.h holds: hooks answer what they override and hand the rest on.
// Adds hooks (not owned; adding them twice keeps one entry); removing them leaves the others.
void qmAddOutlineExportHooks(qmOutlineExportHooks* hooks);
void qmRemoveOutlineExportHooks(qmOutlineExportHooks* hooks);
// Makes the hooks the only ones (null: none, the built-in ones answer); returns the hooks added first before.
qmOutlineExportHooks* qmSetOutlineExportHooks(qmOutlineExportHooks* hooks);
// The hooks added first, which hand on what they do not answer; the built-in ones without any.
qmOutlineExportHooks& qmGetOutlineExportHooks();


// A page header or footer text for the HTML printing engine: $PAGENUM$ and $PAGECOUNT$ become the engine's
// page number and page count, $AUTHOR$ the project's copyright (else its author), $PROJECT$ its name and
// $DATE$ the date given (today's short date when empty).
wxString qmPrintHeaderFooterText(const wxString& text, const qmPlotweaveDocument* document,
                                 const wxString& date = wxEmptyString);

// The application's report export kinds; a list of this library's own in a program without it.
const qmPlotweaveReportExport& qmGetOutlineExportKinds();

// The private folder the last page shown in the browser was written to; removed when the next page is
// shown or the program ends. Empty before the first.
wxString qmGetBrowserReportFolder();

// The OpenDocument package of the document under the report template: content, metadata, settings, styles,
// manifest and every picture the content names, zipped with "mimetype" first. The target is replaced only
// by a whole package; failures are told over the parent ("File Export Problem"). True when written.
bool qmExportOutlineOdt(const wxString& path, qmPlotweaveDocument* document, qmPlotweaveReport* report,
                        wxWindow* parent);
