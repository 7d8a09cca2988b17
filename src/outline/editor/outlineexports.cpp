// The outline view's exports and printing: the Export command with its file dialog, the OpenDocument
// package, the help book entry, the report in the browser and on the clipboard, and printing with page
// headers and footers. Every file goes to its target through a temporary file beside it, and the work
// files of a run live in a private folder of their own that the run removes.
#include "outline/editor/outlineexports.h"

#include "toolhost/documentkinds.h"
#include "toolhost/hooklist.h"
#include "richtext/odt/odtlanguage.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"

#include "toolhost/fileopening.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settingshost.h"
#include "toolhost/programconstants.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/safesave.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "outline/model/componentselection.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/exportkinds.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "foundation/files/workfolder.h"
#include "foundation/kindcast.h"
#include "projects/htmlprinting.h"
#include "projects/projectmanager.h"
#include "richtext/odt/odtwriter.h"

#include <wx/busyinfo.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <memory>
#include <unordered_set>

// ---------------------------------------------------------------------------------------------------------
// Hooks

namespace
{
// Built on first use, so hooks can be added from another source file's static initialisation
// without depending on the order in which the files are initialised.
qmHookList<qmOutlineExportHooks>& OutlineExportHooksAdded()
{
    static qmHookList<qmOutlineExportHooks> s_hooks;
    return s_hooks;
}

qmApplicationServices* OutlineExportRunningApp()
{
    return qmFindApplicationServices();
}

// The printing object of a program without the application object.
std::unique_ptr<wxHtmlEasyPrinting>& OutlineExportOwnPrinting()
{
    static std::unique_ptr<wxHtmlEasyPrinting> printing;
    return printing;
}

// Frees the fallback printing object during wxWidgets' own clean-up, where module exits run. Left
// to the static's destructor, it would go only after the library had shut down.
class OutlineExportsModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        OutlineExportOwnPrinting().reset();
    }

private:
    wxDECLARE_DYNAMIC_CLASS(OutlineExportsModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(OutlineExportsModule, wxModule);

wxString OutlineExportSettingString(const wxString& key, const wxString& defaultValue = wxEmptyString)
{
    return qmGetPlotweaveServices().ReadSettingString(key, defaultValue);
}

void OutlineExportProblem(const wxString& message, const wxString& caption, wxWindow* parent)
{
    wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, parent);
}


// Generation with the named template, or the current one.
qmPlotweaveReport* OutlineExportTemplate(const wxString& name = wxEmptyString)
{
    // An empty name stands for the current template. The result can be null, and the callers test
    // it.
    return qmPlotweaveReport::FindTemplate(name.empty() ? qmGetReportServices().GetCurrentReportTemplateName()
                                                        : name);
}
} // namespace

// The application's list is looked up again on each call, so it takes over as soon as it exists.
// The fallback list is static and filled once, which keeps the returned reference valid.
const qmPlotweaveReportExport& qmGetOutlineExportKinds()
{
    if (qmApplicationServices* app = OutlineExportRunningApp())
        if (app->GetReportExport())
            return *app->GetReportExport();
    // A program without the application object keeps a list of its own.
    static qmPlotweaveReportExport kinds;
    if (kinds.GetKindCount() == 0)
        kinds.CreateKinds();
    return kinds;
}

// The built-in methods of this class all follow one pattern: hand the request to the next hooks in
// the list, and do the default work only when there are none. An override that calls the base
// method therefore passes the request along. False here means that no wizard took the export, and
// ExportReport goes on to its file dialog.
bool qmOutlineExportHooks::RunExportWizard(qmPlotweaveDocument* document, wxWindow* parent)
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->RunExportWizard(document, parent);
    return false;
}

int qmOutlineExportHooks::ShowPrintSelectionsDialog(bool preview, qmPlotweaveDocument* document,
                                                    qmPlotweaveComponentSelection& selection, wxString& templateName,
                                                    wxWindow* parent, const wxString& title)
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->ShowPrintSelectionsDialog(preview, document, selection, templateName, parent, title);
    // Neither OK nor Cancel: PrintReport takes it as "no dialog was shown" and prints the
    // selection it was given.
    return wxID_NONE;
}

// Writes pass through the hooks, while this code reads settings straight from the outline
// services. Hooks that divert a write do not change what is read back here.
void qmOutlineExportHooks::WriteSetting(const wxString& key, const wxString& value)
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->WriteSetting(key, value);
    qmGetPlotweaveDocumentServices().WriteSettingString(key, value);
}

int qmOutlineExportHooks::ShowFileDialog(wxFileDialog& dialog, wxString& path, int& filterIndex)
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->ShowFileDialog(dialog, path, filterIndex);
    // Path and filter are filled in whatever the answer was, so callers must check for wxID_OK
    // before they use them.
    const int answer = dialog.ShowModal();
    path = dialog.GetPath();
    filterIndex = dialog.GetFilterIndex();
    return answer;
}

// The code ends up in the metadata of OpenDocument exports. Hooks come first, then the
// application, then British English as the last resort.
wxString qmOutlineExportHooks::GetLanguageCode() const
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->GetLanguageCode();
    if (qmApplicationServices* app = OutlineExportRunningApp())
        return app->GetLanguageCode();
    return wxS("en_GB");
}

wxHtmlEasyPrinting* qmOutlineExportHooks::GetHtmlPrinting()
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->GetHtmlPrinting();
    if (wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting())
        return printing;
    // Made on first need and kept, so the choices of a page setup still hold for later prints.
    // OutlineExportsModule frees it.
    if (!OutlineExportOwnPrinting())
        OutlineExportOwnPrinting() = std::make_unique<pmHtmlEasyPrinting>(_("Printing"));
    return OutlineExportOwnPrinting().get();
}

bool qmOutlineExportHooks::LaunchFile(const wxString& path, wxWindow* parent)
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->LaunchFile(path, parent);
    // The leading colons matter: the method hides the global function of the same name, and
    // without them this line would call itself without end.
    return ::LaunchFile(path, parent);
}

bool qmOutlineExportHooks::ViewHtmlFile(const wxString& path, wxWindow* parent)
{
    if (qmOutlineExportHooks* next = NextHooks())
        return next->ViewHtmlFile(path, parent);
    return ::ViewHtmlFile(path, parent);
}

// Null marks the end of the chain, where the calling method does the built-in work itself.
qmOutlineExportHooks* qmOutlineExportHooks::NextHooks() const
{
    return OutlineExportHooksAdded().After(this);
}

qmOutlineExportHooks& qmGetOutlineExportHooks()
{
    static qmOutlineExportHooks s_builtIn;
    qmOutlineExportHooks* first = OutlineExportHooksAdded().Front();
    // With hooks in the list the built-in object is not used, because the last hooks' inherited
    // methods do the same default work. Returning a reference spares callers a null check.
    return first ? *first : s_builtIn;
}

void qmAddOutlineExportHooks(qmOutlineExportHooks* hooks)
{
    OutlineExportHooksAdded().Add(hooks);
}

void qmRemoveOutlineExportHooks(qmOutlineExportHooks* hooks)
{
    OutlineExportHooksAdded().Remove(hooks);
}

qmOutlineExportHooks* qmSetOutlineExportHooks(qmOutlineExportHooks* hooks)
{
    return OutlineExportHooksAdded().Replace(hooks);
}

// Turns the template's placeholders into text or into the printing engine's own marks. "Page
// $PAGENUM$ of $PAGECOUNT$" becomes "Page @PAGENUM@ of @PAGESCNT@", which wxHtmlPrintout fills in
// on each page. Without a document, $AUTHOR$ and $PROJECT$ stay as they are.
wxString qmPrintHeaderFooterText(const wxString& text, const qmPlotweaveDocument* document, const wxString& date)
{
    wxString result = text;
    result.Replace(wxS("$PAGENUM$"), wxS("@PAGENUM@"));
    result.Replace(wxS("$PAGECOUNT$"), wxS("@PAGESCNT@"));
    if (document)
    {
        wxString author = document->GetProjectCopyright();
        if (author.empty())
            author = document->GetProjectAuthor();
        result.Replace(wxS("$AUTHOR$"), author);
        result.Replace(wxS("$PROJECT$"), document->GetProjectName());
    }
    // A date passed in is used as it stands; an empty one means today in the short form of the
    // current locale.
    result.Replace(wxS("$DATE$"), date.empty() ? wxDateTime::Now().Format(wxS("%x")) : date);
    return result;
}

wxString qmGetBrowserReportFolder()
{
    return qmGetHeldBrowserWorkFolder();
}

// ---------------------------------------------------------------------------------------------------------
// Commands

void qmPlotweaveView::BindExportCommands()
{
    Bind(wxEVT_MENU, &qmPlotweaveView::OnExportCommand, this, 4613);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnExportOdtCommand, this, 4652);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnShowReportInBrowserCommand, this, 4653);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnCopyReportCommand, this, 4654);
    // Printing and preview share a handler, which tells them apart by the command id: 5013 and
    // 14008 preview, 5010 and 14007 print.
    Bind(wxEVT_MENU, &qmPlotweaveView::OnPrintCommand, this, 5010);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnPrintCommand, this, 5013);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnPrintThisCommand, this, 14007);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnPrintThisCommand, this, 14008);
    Bind(wxEVT_MENU, &qmPlotweaveView::OnPageSetupCommand, this, 5011);
    // Repeats the ids bound above. A new command has to join both places, or the rules in
    // OnUpdateExportCommand will not reach its menu item.
    for (int id : { 4613, 4652, 4653, 4654, 5010, 5011, 5013, 14007, 14008 })
        Bind(wxEVT_UPDATE_UI, &qmPlotweaveView::OnUpdateExportCommand, this, id);
}

void qmPlotweaveView::OnUpdateExportCommand(wxUpdateUIEvent& event)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    switch (event.GetId())
    {
    case 4613:
    case 4652:
        event.Enable(document != nullptr);
        break;
    case 4653:
    case 4654:
        // The browser page and the copied report need a current sheet as well as a document.
        event.Enable(document && m_currentSheet);
        break;
    case 14007:
    case 14008:
        // One card is enough, whether it is being edited or selected. These are the same two
        // sources GetPrintThisCardIds collects from, so an enabled command has at least one card
        // id to print.
        event.Enable(document && (m_editedCard || (m_currentLevel && !m_currentLevel->GetSelectedCards().IsEmpty())));
        break;
    default:
        // Plain print, preview and page setup stay enabled even without a document; OnPrintCommand
        // checks for one itself.
        event.Enable(true);
    }
}

// The outline may sit in a top-level window other than the main frame, and a dialog should open
// over the window the user is working in. The main frame serves when there is no outline window.
wxWindow* qmPlotweaveView::GetExportDialogParent() const
{
    if (m_outlineWindow)
        return wxGetTopLevelParent(m_outlineWindow);
    return qmMainFrameWindow(m_mainFrame);
}

void qmPlotweaveView::OnExportCommand(wxCommandEvent& WXUNUSED(event))
{
    // An empty path covers a cancel, a failure and an export the wizard took over. In all three
    // cases no folder is remembered and nothing is launched.
    const wxString path = ExportReport(0);
    if (path.empty())
        return;
    qmOutlineExportHooks& hooks = qmGetOutlineExportHooks();
    // Remembered only after an export that succeeded; ExportReport offers this folder the next
    // time.
    hooks.WriteSetting(wxS("Files/ExportDir"), wxFileName(path).GetPath());
    if (qmGetPlotweaveServices().ReadSettingBool(wxS("Misc/ReportInvokeApp"), false) && wxFileExists(path))
        hooks.LaunchFile(path, qmMainFrameWindow(m_mainFrame));
}

void qmPlotweaveView::OnExportOdtCommand(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    const wxFileName file(document->GetFilename());
    wxFileDialog dialog(GetExportDialogParent(), _("Export OpenDocument File"), qmChooserStartFolder(file.GetPath()),
                        wxFileNameFromPath(qmPlotweaveFileStem(file.GetFullPath())) + wxS(".odt"), _("OpenDocument Files (*.odt)|*.odt"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    wxString path;
    int filter = 0;
    if (qmGetOutlineExportHooks().ShowFileDialog(dialog, path, filter) != wxID_OK || path.empty())
        return;
    // An OpenDocument package is written whatever the name says: one ending in another kind gets ".odt"
    // in its place, as a bare one gets it added; the chooser asked about replacing the name as typed only.
    const wxString chosen = path;
    path = qmWithKindExtension(path, wxS("odt"));
    // Typing "story" when story.odt exists shows the need: the chooser found no file called
    // "story" and asked nothing, the extension then made it "story.odt", and only this question
    // protects the existing file. An unchanged name was already asked about.
    if (path != chosen && wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), path),
                     _("Export OpenDocument File"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                     dialog.GetParent()) != wxYES)
        return;
    if (!path.empty())
        ExportOdt(path);
}

void qmPlotweaveView::OnShowReportInBrowserCommand(wxCommandEvent& WXUNUSED(event))
{
    ShowReportInBrowser();
}

void qmPlotweaveView::OnCopyReportCommand(wxCommandEvent& WXUNUSED(event))
{
    CopyReportToClipboard();
}

void qmPlotweaveView::OnPrintCommand(wxCommandEvent& event)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    qmPlotweaveComponentSelection selection;
    selection.AddAllComponents(document);
    // Every part: the template's elements decide what is printed, as they do for the report.
    selection.SetAllSelected(true);
    PrintReport(event.GetId() == 5013, selection);
}

void qmPlotweaveView::OnPrintThisCommand(wxCommandEvent& event)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document || !m_currentSheet || !m_currentLevel)
        return;
    qmPlotweaveComponentSelection selection;
    selection.AddAllComponents(document);
    // Narrows the run to the current sheet and level. PrintReport then replaces the list of cards
    // with the ids gathered here.
    selection.RestrictToSheet(m_currentSheet->GetName(), m_currentLevel->GetLevelNumber());
    const wxArrayInt ids = GetPrintThisCardIds();
    PrintReport(event.GetId() == 14008, selection, &ids);
}

// The edited card comes first, then the level's selected cards, each id once. With card 12 being
// edited and cards 12 and 15 selected, the result is 12, 15.
wxArrayInt qmPlotweaveView::GetPrintThisCardIds() const
{
    wxArrayInt ids;
    if (m_editedCard)
        ids.Add(m_editedCard->GetCardId());
    if (m_currentLevel)
        for (qmPlotweaveCardList::compatibility_iterator node = m_currentLevel->GetSelectedCards().GetFirst(); node;
             node = node->GetNext())
            if (ids.Index(node->GetData()->GetCardId()) == wxNOT_FOUND)
                ids.Add(node->GetData()->GetCardId());
    return ids;
}

void qmPlotweaveView::OnPageSetupCommand(wxCommandEvent& WXUNUSED(event))
{
    wxBusyCursor busy;
    // The settings stay in the shared printing object, so they apply to the prints that follow.
    if (wxHtmlEasyPrinting* printing = qmGetOutlineExportHooks().GetHtmlPrinting())
        printing->PageSetup();
}

// ---------------------------------------------------------------------------------------------------------
// Export

wxString qmPlotweaveView::ExportReport(int flags)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return wxString();
    // Text still being typed in the panes or on a card reaches the document before anything is
    // generated. The commit stands even if the user cancels the dialog afterwards.
    CommitAllEdits();
    qmOutlineExportHooks& hooks = qmGetOutlineExportHooks();
    auto& settings = qmGetPlotweaveServices();
    const qmPlotweaveReportExport& kinds = qmGetOutlineExportKinds();

    const wxFileName documentFile(document->GetFilename());
    const wxString exportDir = settings.ReadSettingString(wxS("Files/ExportDir"), wxEmptyString);
    // The remembered folder is used only while it still exists; otherwise the project's own folder
    // is offered. The document's name goes in without its extension, as the kind's extension is
    // added below.
    wxString defaultPath = !exportDir.empty() && wxDirExists(exportDir)
                               ? wxJoinPath(exportDir, documentFile.GetName())
                               : wxJoinPath(documentFile.GetPath(), documentFile.GetName());
    long index = settings.ReadSettingLong(wxS("Misc/ExportFilterIndex"), 0);
    // The stored index may come from a different list of kinds. With five kinds, a stored 5 is
    // already out of range and is set back to 0, in the settings too, so that the lookup of the
    // extension stays inside the list.
    if (index < 0 || index >= kinds.GetKindCount())
    {
        index = 0;
        hooks.WriteSetting(wxS("Misc/ExportFilterIndex"), wxS("0"));
    }
    defaultPath += wxS(".") + kinds.GetKindExtension(static_cast<int>(index));

    wxWindow* parent = GetExportDialogParent();
    // True means that the wizard has done the whole job. The empty result then keeps
    // OnExportCommand from remembering or launching anything.
    if (settings.ReadSettingBool(wxS("Misc/ShowExportWizard"), false) && hooks.RunExportWizard(document, parent))
        return wxString();

    const wxFileName defaultFile(defaultPath);
    wxFileDialog dialog(parent, _("Choose a report export filename"), qmChooserStartFolder(defaultFile.GetPath()),
                        defaultFile.GetFullName(), kinds.GetWildcards(), wxFD_SAVE, wxDefaultPosition,
                        wxDefaultSize, wxS("filedlg"));
    dialog.SetFilterIndex(static_cast<int>(index));
    wxString path;
    int chosen = 0;
    if (hooks.ShowFileDialog(dialog, path, chosen) != wxID_OK || path.empty())
        return wxString();
    // "story.txt" typed while the HTML filter shows is a text export: the writer's extension wins.
    const int typedKind = kinds.FindKindOfPath(path);
    // A recognised extension also changes the chosen kind, so the stored filter and the writer
    // below follow the name. With any other name the filter decides and its extension goes onto
    // the path: "story" under the HTML filter gets the HTML kind's extension.
    if (typedKind >= 0)
        chosen = typedKind;
    else
        kinds.SetKindExtension(path, chosen);
    hooks.WriteSetting(wxS("Misc/ExportFilterIndex"), wxString::Format(wxS("%d"), chosen));
    // The dialog above was opened without an overwrite prompt because the path could still change
    // after it. Only now is the final name known, so the question is asked here.
    if (wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("Overwrite existing %s?"), path), settings.GetMessageTitle(),
                     wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return wxString();

    // Held for the whole export: the idle refresh must not start a run while a question of this one is open.
    qmReportBusyHolder busy;
    // The HTML and help book runs mark the cache invalid while they generate and then put the
    // earlier state back. That happens before the result is tested, so a failed export does not
    // leave the document's cache marked invalid.
    const bool cacheValid = document->IsCacheValid();
    // Decided by the kind's id and not by its position in the filter list, so the order of the
    // list can change without sending an export to the wrong writer.
    switch (kinds.GetKindId(chosen))
    {
    case 1:
    {
        document->SetCacheValid(false);
        // The caller's flags reach only this HTML run; the text and help book runs are given 0.
        const wxString html = qmPlotweaveReport::GenerateWithCurrentTemplate(path, document, m_currentLevel, 1, flags);
        document->SetCacheValid(cacheValid);
        if (!SaveTextFileWithRetry(path, html, parent, qmHtmlEncodingName(settings.ReadSettingString(wxS("Misc/HtmlEncoding"), wxS("utf-8"))),
                                   2, false))
            return wxString();
        break;
    }
    case 2:
    {
        // Unlike HTML, the text run leaves the cache state alone. Its encoding and the byte order
        // mark come from settings of their own.
        const wxString text = qmPlotweaveReport::GenerateWithCurrentTemplate(path, document, m_currentLevel, 2, 0);
        if (!SaveTextFileWithRetry(path, text, parent, settings.ReadSettingString(wxS("Misc/TextEncoding"), wxEmptyString),
                                   2, settings.ReadSettingBool(wxS("Misc/TextEncodingUseBOM"), false)))
            return wxString();
        break;
    }
    case 3:
        if (!ExportOdt(path))
            return wxString();
        break;
    case 4:
    case 5:
    {
        document->SetCacheValid(false);
        // Ids 4 and 5 share one writer and differ only in whether the book is compiled.
        const bool ok = ExportHelpBook(path, parent, kinds.GetKindId(chosen) == 5, 0);
        document->SetCacheValid(cacheValid);
        if (!ok)
            return wxString();
        break;
    }
    case 7:
        // The services tell the writer why (and nothing after a cancel).
        if (!qmGetPlotweaveDocumentServices().ExportOutlineToFDX(path, document, parent, true))
            return wxString();
        break;
    default:
        // A kind without a writer here counts as no export, so the caller neither remembers nor
        // opens the path.
        return wxString();
    }
    return path;
}

bool qmPlotweaveView::ExportOdt(const wxString& path)
{
    return qmExportOutlineOdt(path, GetPlotweaveDocument(), OutlineExportTemplate(), GetExportDialogParent());
}

// Builds the package in stages: the parts are written into a private work folder, the content
// first because it yields the automatic styles and pictures, and then everything is zipped to the
// target. The first failure makes the later writers skip their work, but the method runs on so
// that the document's style sheet is still cleaned up.
bool qmExportOutlineOdt(const wxString& path, qmPlotweaveDocument* document, qmPlotweaveReport* report,
                        wxWindow* parent)
{
    const wxString caption = _("File Export Problem");
    if (!document || !report)
    {
        OutlineExportProblem(_("Sorry, the export failed."), caption, parent);
        return false;
    }
    qmReportBusyHolder busy;
    // Tested before the work begins, so that a target held open by another program is reported at
    // once and not after a long run.
    if (!qmCanReplaceFile(path))
    {
        OutlineExportProblem(_("Sorry, could not write to this file; you may be editing it."), caption, parent);
        return false;
    }
    qmReportWorkFolder work(wxS("plotweave-odt"));
    // The package needs both subfolders before any part is written to them. The mode keeps them to
    // the current user on systems with Unix permissions.
    if (!work.IsOk() || !wxFileName::Mkdir(work.File(wxS("META-INF")), 0700) ||
        !wxFileName::Mkdir(work.File(wxS("Pictures")), 0700))
    {
        OutlineExportProblem(_("Sorry, could not find a temporary directory."), caption, parent);
        return false;
    }
    const wxString contentPath = work.File(wxS("content.xml"));
    const wxString picturesFolder = work.File(wxS("Pictures"));

    // The content run fills the registry with the automatic styles it makes; the styles part leaves them out
    // and they are taken off the document's sheet afterwards.
    wxGetODTAutomaticStyleRegistry().Clear();
    // No level is passed, unlike in the other report runs here, so the package does not depend on
    // which level is current.
    const wxString content = report->Generate(contentPath, document, nullptr, report->GetName(), qmREPORT_KIND_ODT, 0);
    wxArrayString runPictures = report->GetImageFiles();

    wxRichTextDocumentSettings properties;
    properties.m_generator = wxString::Format(wxS("Veltrane Quillmere %.2f"), qmPROGRAM_VERSION);
    properties.m_language = qmOdtMetaLanguage(qmGetOutlineExportHooks().GetLanguageCode());
    properties.m_title = document->GetProjectName();
    wxRichTextODTHandler handler(wxS("ODT"), wxS("odt"), wxRICHTEXT_TYPE_ODT);
    // Each step runs only while the earlier ones succeeded, since the right side of the test is
    // skipped once ok is false. An early return here would bypass the removal of the automatic
    // styles.
    bool ok = !content.empty();
    ok = ok && handler.WriteManifestXml(work.File(wxS("META-INF/manifest.xml")));
    ok = ok && handler.WriteMetaXml(work.File(wxS("meta.xml")), properties);
    ok = ok && handler.WriteSettingsXml(work.File(wxS("settings.xml")));
    // A content part the writer gave up retrying was told already: no second box for it below.
    bool told = false;
    if (ok && !SaveTextFileWithRetry(contentPath, content, parent,
                                     OutlineExportSettingString(wxS("Misc/OpenOfficeEncoding"), wxS("utf-8")), 0,
                                     false))
    {
        ok = false;
        told = true;
    }
    if (ok)
    {
        qmSafeOutputFile styles(work.File(wxS("styles.xml")));
        // Commit comes last in the chain, so a styles part whose writing failed is not put in
        // place.
        ok = styles.IsOk() && report->WriteOdtStyles(styles.GetStream(), document) && styles.Commit();
    }
    // Runs after a failure as well: the automatic styles belong to this one export and must not
    // stay in the document's own sheet.
    RemoveAutomaticStyles(document->GetStyleSheet());

    wxArrayString files, names;
    // A picture named twice (a note's picture the content also wrote) goes in once.
    std::unordered_set<wxString, wxStringHash, wxStringEqual> taken;
    auto addPart = [&](const wxString& file, const wxString& name) {
        // The key is the name inside the package and the first file to claim it wins. Two pictures
        // called map.png, whatever their folders, both ask for Pictures/map.png, and only the
        // first goes in.
        if (!taken.insert(name).second)
            return;
        files.Add(file);
        names.Add(name);
    };
    for (const wxChar* part : { wxS("content.xml"), wxS("meta.xml"), wxS("settings.xml"), wxS("styles.xml") })
        addPart(work.File(part), part);
    addPart(work.File(wxS("META-INF/manifest.xml")), wxS("META-INF/manifest.xml"));
    // Every picture the content names: the card and project notes' pictures, the tag icons, and the pictures
    // the content conversion wrote.
    wxArrayString pictures;
    // Any one of the three card elements is enough to need the cards' pictures. Elements that are
    // switched off add none, so the package does not carry pictures for parts the template leaves
    // out.
    if (report->IsElementEnabled(wxS("Show Card Summary")) || report->IsElementEnabled(wxS("Show Card Content")) ||
        report->IsElementEnabled(wxS("Show Card Annotations")))
        document->GetCardImageFileNames(picturesFolder, pictures);
    if (report->IsElementEnabled(wxS("Show Project Notes")))
        document->GetProjectNoteImageFileNames(picturesFolder, pictures);
    if (report->IsElementEnabled(wxS("Show Card Tags"), wxS("Show icons")))
        document->GetTagIconFileNames(picturesFolder, pictures);
    for (const wxString& picture : runPictures)
        pictures.Add(picture);
    // Only the bare file name survives in the package, so the paths of the work folder do not end
    // up in it.
    for (const wxString& picture : pictures)
        addPart(picture, wxS("Pictures/") + wxFileName(picture).GetFullName());

    if (ok && !handler.ZipFiles(path, files, names))
    {
        // The writer replaces the package only when it is whole: a target it could not replace is the
        // likely cause.
        OutlineExportProblem(_("Sorry, could not archive Open Office file."), caption, parent);
        return false;
    }
    // Covers the failures before zipping, such as empty content or an unwritten part, unless the
    // retry question has already told the user.
    if (!ok && !told)
        OutlineExportProblem(_("Sorry, could not archive Open Office file."), caption, parent);
    return ok;
}

// An empty path makes the method ask for a name itself; ExportReport has already settled one and
// passes it in. False means a cancel or a failure, and ExportReport handles both alike.
bool qmPlotweaveView::ExportHelpBook(const wxString& path, wxWindow* parent, bool compiled, int flags)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveReport* report = OutlineExportTemplate();
    if (!document || !report)
    {
        OutlineExportProblem(_("Sorry, the export failed."), _("File Export Problem"), parent);
        return false;
    }
    wxString target = path;
    if (target.empty())
    {
        wxFileDialog dialog(parent, _("Book Filename"), qmChooserStartFolder(), wxEmptyString,
                            _("Book Files (*.htb)|*.htb"),
                            wxFD_SAVE, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
        int filter = 0;
        if (qmGetOutlineExportHooks().ShowFileDialog(dialog, target, filter) != wxID_OK || target.empty())
            return false;
        // This dialog offers one kind of file only, so the extension is set to match whatever was
        // typed.
        wxSetFileExtension(target, wxS("htb"));
    }
    report->BeginGeneration(document, false);
    return report->GenerateHtmlHelp(target, document, parent, compiled, flags);
}

// ---------------------------------------------------------------------------------------------------------
// Browser and clipboard

void qmPlotweaveView::ShowReportInBrowser()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    CommitAllEdits();
    // A folder of its own for each page: the project's folder may hold a file of the page's name that is
    // not ours to overwrite, and may not be writable at all.
    auto folder = std::make_unique<qmReportWorkFolder>(wxS("plotweave-page"));
    wxString name = wxFileName(document->GetFilename()).GetName();
    // A document without a file name still needs a name for its page.
    if (name.empty())
        name = wxS("report");
    // Worked out before the folder is tested, because the message below names the path.
    const wxString path = folder->File(name + wxS(".htm"));
    if (!folder->IsOk())
    {
        wxMessageBox(wxString::Format(_("Sorry, could not write to %s."), path), _("Quillmere"),
                     wxOK | wxICON_INFORMATION, qmMainFrameWindow(m_mainFrame));
        return;
    }
    wxString page;
    {
        // The inner scope ends the busy mark right after the page is generated, so that it is no
        // longer held when UpdateReportPane below makes up a pending refresh.
        qmReportBusyHolder busy;
        page = qmPlotweaveReport::GenerateWithCurrentTemplate(path, document, m_currentLevel, 1, 0);
    }
    if (document->IsRefreshPending())
        UpdateReportPane();
    // A page that could not be written was told by the question whether to try again.
    if (!SaveTextFileWithRetry(path, page, qmMainFrameWindow(m_mainFrame), qmHtmlEncodingName(OutlineExportSettingString(wxS("Misc/HtmlEncoding"), wxS("utf-8"))),
                               2, false))
        return;
    // Release stops the folder object from removing the folder, as the browser reads the page
    // after this method has returned. It has to follow the save: on the earlier returns the object
    // still removes the folder. Holding it comes before the browser starts, so the folder already
    // has a keeper by then.
    qmHoldBrowserWorkFolder(folder->Release());
    qmGetOutlineExportHooks().ViewHtmlFile(path, qmMainFrameWindow(m_mainFrame));
}

bool qmPlotweaveView::CopyReportToClipboard()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return false;
    CommitAllEdits();
    wxString html, text;
    {
        // Both forms are generated under one busy mark from the same committed text, so the HTML
        // and the plain text describe the same state of the document. The empty path reflects that
        // no page is written to disk.
        qmReportBusyHolder busy;
        html = qmPlotweaveReport::GenerateWithCurrentTemplate(wxEmptyString, document, m_currentLevel, 1, 0);
        text = qmPlotweaveReport::GenerateWithCurrentTemplate(wxEmptyString, document, m_currentLevel, 2, 0);
    }
    if (document->IsRefreshPending())
        UpdateReportPane();
    // The desktop's clipboard wants Unicode with "\n" line ends.
    html.Replace(wxS("\r\n"), wxS("\n"));
    text.Replace(wxS("\r\n"), wxS("\n"));
    // Opens the clipboard and closes it again when the method returns, on each way out.
    wxClipboardLocker locker;
    if (!locker)
    {
        OutlineExportProblem(_("Sorry, could not open clipboard."), _("Report Copy Problem"), GetExportDialogParent());
        return false;
    }
    // Holds both forms, with plain text marked as the preferred one; the program that pastes takes
    // the form it understands. The clipboard owns the object once SetData has it, so it must not
    // be deleted here.
    auto* data = new wxDataObjectComposite;
    data->Add(new wxTextDataObject(text), true);
    data->Add(new wxHTMLDataObject(html));
    return wxTheClipboard->SetData(data);
}

// ---------------------------------------------------------------------------------------------------------
// Printing

namespace
{
// A header or footer as one paragraph in its style, in the HTML the printing engine shows.
wxString OutlineExportPageDecoration(qmPlotweaveReport* report, qmPlotweaveDocument* document,
                                     const wxString& elementName, const wxString& styleName)
{
    // A template may lack the element, hold another kind under that name or have it switched off.
    // All three give an empty string, which the printing object takes as no header or footer.
    auto* element = dynamic_cast<qmHeaderFooterElementStyle*>(report->FindElementStyle(elementName));
    if (!element || !element->m_enabled)
        return wxString();
    // Placeholders are filled in before the text goes to the report, so an author or project name
    // is written by WriteText like the rest of the line.
    const wxString text = qmPrintHeaderFooterText(element->GetText(), document);
    wxString html;
    // A small generation of its own, begun and ended here. PrintReport calls this only after the
    // page itself is generated and saved, so it does not cut into that run. The flag 32 is the one
    // the page run uses.
    report->BeginGeneration(document, false);
    report->BeginStyle(html, qmREPORT_KIND_HTML, 32, styleName);
    report->BeginParagraph(html, qmREPORT_KIND_HTML, 32);
    report->WriteText(html, qmREPORT_KIND_HTML, 32, text);
    report->EndParagraph(html, qmREPORT_KIND_HTML, 32);
    report->EndStyle(html, qmREPORT_KIND_HTML, 32, styleName);
    report->EndGeneration();
    return html;
}

// The print pages' folder goes when the preview window closes: its pages are drawn from the pictures in it.
void OutlineExportRemoveWithPreview(std::unique_ptr<qmReportWorkFolder> folder, wxWindow* previewBefore)
{
    wxPreviewFrame* preview = nullptr;
    // Searches from the newest window back and stops at the first preview frame. If that is the
    // one noted before printing, no new preview was opened and the folder is not tied to the old
    // window.
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious())
        if (auto* frame = qmDynamicCast<wxPreviewFrame>(node->GetData()))
        {
            if (frame != previewBefore)
                preview = frame;
            break;
        }
    if (!preview)
        return; // the folder goes with the object
    // From here the window's destruction removes the folder, not the object. The path is captured
    // by value because the folder object is gone by then.
    const wxString path = folder->Release();
    preview->Bind(wxEVT_DESTROY, [path, preview](wxWindowDestroyEvent& event) {
        // Destroy events are command events and travel up from child windows. Without this test,
        // the first child to go would take the pictures away while the frame still exists.
        if (event.GetEventObject() == preview)
            qmRemoveFolderTree(path);
        event.Skip();
    });
}
} // namespace

// Prints or previews through one HTML page in a private folder. The command's selection is put
// into the document for the length of the run, the page is generated from it, and helper objects
// undo the temporary changes on each way out. With cardIds given, just those cards are listed,
// whatever the dialog chose.
bool qmPlotweaveView::PrintReport(bool preview, const qmPlotweaveComponentSelection& selection,
                                  const wxArrayInt* cardIds)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return false;
    CommitAllEdits();
    qmOutlineExportHooks& hooks = qmGetOutlineExportHooks();
    // Starts as the current template, but the selections dialog may put another name here, and the
    // report is looked up by whatever it holds afterwards.
    wxString templateName = qmGetReportServices().GetCurrentReportTemplateName();
    qmPlotweaveComponentSelection chosen(selection);

    pmProjectManager* projects = pmProjectManager::GetProjectManager();
    if (projects && projects->GetBoolSetting(wxS("General/ShowPrintSelectionsDialog"), false))
    {
        const wxString title = (preview ? _("Preview") : _("Print")) + wxS(" ") +
                               qmShownFileName(document->GetFilename(), wxS("pvk"));
        const int answer =
            hooks.ShowPrintSelectionsDialog(preview, document, chosen, templateName,
                                            qmMainFrameWindow(m_mainFrame), title);
        // Cancel stops before the document's selection has been touched. Any answer other than OK
        // and Cancel prints the selection as the command made it.
        if (answer == wxID_CANCEL)
            return false;
        if (answer == wxID_OK)
            chosen.SetAllSelected(false);
    }
    // The run prints the command's choice; the document's own selection comes back afterwards.
    qmPlotweaveComponentSelection& printSelection = document->GetComponentSelection();
    // The line above took a reference to the document's live selection; this is a true copy, made
    // before it is overwritten.
    const qmPlotweaveComponentSelection remembered(printSelection);
    printSelection.Copy(chosen);
    if (cardIds)
    {
        // The text list holds card ids as decimal strings, so ids 12 and 15 become "12" and "15".
        // The all-selected mark is cleared because it would override the list.
        printSelection.SetAllSelected(false);
        printSelection.GetTexts().Clear();
        for (int id : *cardIds)
            printSelection.GetTexts().Add(wxString::Format(wxS("%d"), id));
    }
    // Restores the selection in its destructor, so each return below is covered. It holds
    // references only, which is sound because the remembered copy is declared earlier and
    // therefore destroyed later.
    struct RestoreSelection
    {
        qmPlotweaveComponentSelection& target;
        const qmPlotweaveComponentSelection& saved;
        ~RestoreSelection() { target.Copy(saved); }
    } restore{ printSelection, remembered };

    qmPlotweaveReport* report = OutlineExportTemplate(templateName);
    wxWindow* parent = GetExportDialogParent();
    qmReportBusyHolder busy;
    // Held by pointer so that it can be dropped early: the normal pointer must be back before a
    // message box, the print dialog or the preview appears.
    std::unique_ptr<wxBusyCursor> busyCursor = std::make_unique<wxBusyCursor>();
    auto work = std::make_unique<qmReportWorkFolder>(wxS("plotweave-print"));
    // An empty name stands for a work folder that could not be made, and both the generation and
    // the test after it rely on that.
    const wxString printFile = work->IsOk() ? work->File(wxS("plotweave.htm")) : wxString();
    // Without its folder the run would put its pictures elsewhere: nothing is generated then.
    const wxString page = report && !printFile.empty()
                              ? report->Generate(printFile, document, m_currentLevel, templateName, qmREPORT_KIND_HTML, 32)
                              : wxString();
    // A missing folder, a missing template and a page that could not be saved all end in the same
    // message. The name and the template are tested first, so nothing is saved for a run that did
    // not happen.
    if (printFile.empty() || !report ||
        !SaveTextFileWithRetry(printFile, page, parent,
                               qmHtmlEncodingName(OutlineExportSettingString(wxS("Misc/HtmlEncoding"), wxS("utf-8"))), 0, false))
    {
        busyCursor.reset();
        OutlineExportProblem(_("Sorry, could not open file for writing."), _("Print/Preview Problem"), parent);
        return false;
    }

    wxHtmlEasyPrinting* printing = hooks.GetHtmlPrinting();
    // Set before the page is sent, since the printouts copy the header and footer when they are
    // made.
    printing->SetHeader(OutlineExportPageDecoration(report, document, wxS("Use Header"), wxS("PW Header")), wxPAGE_ALL);
    printing->SetFooter(OutlineExportPageDecoration(report, document, wxS("Use Footer"), wxS("PW Footer")), wxPAGE_ALL);
    busyCursor.reset();
    // The printing object is shared with the other tools: they must not inherit this report's header and
    // footer (the printouts made below have taken their own copies).
    struct ClearDecorations
    {
        wxHtmlEasyPrinting* printing;
        ~ClearDecorations()
        {
            printing->SetHeader(wxEmptyString, wxPAGE_ALL);
            printing->SetFooter(wxEmptyString, wxPAGE_ALL);
        }
    } clearDecorations{ printing };
    if (preview)
    {
        // Notes the newest preview that is already open. Comparing against it afterwards shows
        // whether this run opened a window of its own.
        wxPreviewFrame* before = nullptr;
        for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node && !before;
             node = node->GetPrevious())
            before = qmDynamicCast<wxPreviewFrame>(node->GetData());
        if (pmSendHtmlFile(*printing, printFile, false) != pmPrintOutcome::Done)
        {
            wxMessageBox(pmPrintFailureText(false), pmPrintProblemCaption(), wxOK | wxICON_EXCLAMATION);
            // The work folder is still owned here, so it is removed on this return.
            return false;
        }
        // Ownership moves on because the preview outlives this method and still draws the page's
        // pictures.
        OutlineExportRemoveWithPreview(std::move(work), before);
        return true;
    }
    // Printing needs no such handover: the folder is removed when the method returns, after the
    // page has been sent.
    const pmPrintOutcome outcome = pmSendHtmlFile(*printing, printFile, true);
    // An outcome that is neither Done nor Failed, as after a cancelled print dialog, returns false
    // without a message.
    if (outcome == pmPrintOutcome::Failed)
        wxMessageBox(pmPrintFailureText(true), pmPrintProblemCaption(), wxOK | wxICON_EXCLAMATION);
    return outcome == pmPrintOutcome::Done;
}
