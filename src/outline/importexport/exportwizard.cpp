/*
 * Leads the writer through the pages of an export, or of sending by mail, and writes the project
 * in the chosen format. Create builds all pages for both uses, and Run picks the first page by the
 * mail flag. The chosen format is kept in the settings, not in a member: GetCurrentKindId turns
 * the stored index into a kind, and DoExport branches on it. DoExport also puts the selections
 * page's choices into the document before any exporter runs. The static helpers give access to
 * settings, pictures and page layout without a wizard object.
 */
#include "outline/importexport/exportwizard.h"

#include "foundation/files/safesave.h"
#include "foundation/kindcast.h"
#include "foundation/text/appresources.h"
#include "outline/editor/outlineexports.h"
#include "outline/editor/plotweaveview.h"
#include "outline/importexport/componentselectionpanel.h"
#include "outline/importexport/fdxexport.h"
#include "outline/model/componentselection.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/services.h"
#include "outline/reports/exportkinds.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "recorddb/columneditorpanel.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include "foundation/text/fontcolour.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

// The wizard created last, or null; not owned.
qmPlotweaveExportWizard* qmPlotweaveExportWizard::sm_currentWizard = nullptr;

namespace
{
// The picture sits under the pages, centred.
const int kExportWizardPicturePlacement = wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE;

// Restores a flag setting when the export step ends, however it ends.
class ExportWizardBomOff
{
public:
    // The old value must be read before the body overwrites it. A missing key counts as false.
    ExportWizardBomOff() : m_previous(qmPlotweaveExportWizard::ReadSettingBool(wxS("Misc/TextEncodingUseBOM"), false))
    {
        qmPlotweaveExportWizard::WriteSetting(wxS("Misc/TextEncodingUseBOM"), wxS("0"));
    }
    ~ExportWizardBomOff()
    {
        // Writes the saved state back as text: a setting that was on goes to 0 during the export
        // and back to 1 here. A key that was missing is left as 0.
        qmPlotweaveExportWizard::WriteSetting(wxS("Misc/TextEncodingUseBOM"), m_previous ? wxS("1") : wxS("0"));
    }

private:
    bool m_previous;
};

// An export that could not even start (no outline view to export from, a kind the wizard does not know)
// has no step of its own to tell the writer; every step that runs tells its own failures.
bool ExportWizardCouldNotStart(wxWindow* parent)
{
    // Returns false so that a caller can report and set its failed result in one expression.
    wxMessageBox(_("Sorry, the export failed."), _("Report Export Wizard"), wxOK | wxICON_WARNING, parent);
    return false;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizard, wxScrollingWizard);

wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizard, wxScrollingWizard)
    EVT_BUTTON(wxID_HELP, qmPlotweaveExportWizard::OnHelp)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizard::qmPlotweaveExportWizard()
{
    Init();
}

qmPlotweaveExportWizard::qmPlotweaveExportWizard(qmPlotweaveDocument* document, bool mailMode, wxWindow* parent,
                                                 wxWindowID id, const wxPoint& pos)
{
    Init();
    Create(document, mailMode, parent, id, pos);
}

qmPlotweaveExportWizard::~qmPlotweaveExportWizard()
{
    // Only the current wizard clears the pointer. If a second one was created meanwhile,
    // destroying the first leaves the second registered.
    if (sm_currentWizard == this)
        sm_currentWizard = nullptr;
}

// Called by both constructors before anything else, so page pointers are null until CreatePages.
// GetHelpTopicForPage can compare against them at any time.
void qmPlotweaveExportWizard::Init()
{
    m_formatPage = nullptr;
    m_templatePage = nullptr;
    m_selectionsPage = nullptr;
    m_filenamePage = nullptr;
    m_formatNotFoundPage = nullptr;
    m_finishPage = nullptr;
    m_emailStartPage = nullptr;
    m_emailDetailsPage = nullptr;
    m_emailFinishPage = nullptr;
    m_document = nullptr;
    m_mailMode = false;
    m_sendExported = 0;
}

bool qmPlotweaveExportWizard::Create(qmPlotweaveDocument* document, bool mailMode, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos)
{
    // Set before the pages are built, so GetCurrentWizard already answers during their
    // construction. The document is only pointed to and must stay alive until DoExport is done.
    sm_currentWizard = this;
    m_document = document;
    m_mailMode = mailMode;
    // An empty subject template means that the mail templates are still to be loaded; otherwise
    // those present are kept.
    if (GetMailSubjectTemplate().empty())
        LoadMailTemplates();
    m_sendExported = 0;
    const wxBitmap picture = GetBitmapResource(wxS("wizard.png"));
    SetBitmapBackgroundColour(wxColour(90, 148, 222, 255));
    SetBitmapPlacement(kExportWizardPicturePlacement);
    // The help button style has to be set before the base Create, which makes the buttons. Picture
    // and placement come first for the same reason: the base lays out the window with them.
    SetExtraStyle(GetExtraStyle() | wxWIZARD_EX_HELPBUTTON | wxWS_EX_CONTEXTHELP);
    if (!wxScrollingWizard::Create(parent, id, _("Export Project"), picture, pos,
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    CreatePages();
    return true;
}

void qmPlotweaveExportWizard::CreatePages()
{
    m_formatPage = new qmPlotweaveExportWizardStartPage(this);
    m_templatePage = new qmPlotweaveExportWizardTemplatePage(this);
    m_selectionsPage = new qmPlotweaveExportWizardSelectionsPage(this);
    m_filenamePage = new qmPlotweaveExportWizardFilenamePage(this);
    m_formatNotFoundPage = new qmPlotweaveExportWizardFormatNotFoundPage(this);
    m_finishPage = new qmPlotweaveExportWizardFinishPage(this);
    m_emailStartPage = new qmPlotweaveExportWizardEmailStartPage(this);
    m_emailDetailsPage = new qmPlotweaveExportWizardEmailDetailsPage(this);
    m_emailFinishPage = new qmPlotweaveExportWizardEmailFinishPage(this);
    // wxWidgets sizes a wizard from the pages in its page area sizer, so each page is added there
    // and the window does not have to grow from step to step.
    wxWizardPage* pages[] = { m_formatPage,   m_templatePage,   m_selectionsPage,   m_filenamePage,   m_formatNotFoundPage,
                              m_finishPage,   m_emailStartPage, m_emailDetailsPage, m_emailFinishPage };
    for (wxWizardPage* page : pages)
        GetPageAreaSizer()->Add(page);
    // Only the export pages size an export wizard.
    if (!m_mailMode)
        for (wxWizardPage* page : { static_cast<wxWizardPage*>(m_emailStartPage),
                                    static_cast<wxWizardPage*>(m_emailDetailsPage),
                                    static_cast<wxWizardPage*>(m_emailFinishPage) })
            GetPageAreaSizer()->Detach(page);

    const struct
    {
        int id;
        wxString help;
    } buttons[] = {
        { wxID_HELP, _("Shows the online help for the current wizard dialog.") },
        { wxID_BACKWARD, _("Returns to the previous step in the wizard.") },
        { wxID_FORWARD, _("Goes to the next step in the wizard, or finishes the wizard.") },
        { wxID_CANCEL, _("Cancels the wizard.") },
    };
    for (const auto& button : buttons)
        if (wxWindow* window = FindWindow(button.id))
            SetControlHelp(window, button.help);
}

bool qmPlotweaveExportWizard::Run()
{
    // RunWizard returns true when the wizard was finished and false when it was cancelled. Nothing
    // is exported by this call itself; that is the work of DoExport.
    return RunWizard(m_mailMode ? static_cast<wxWizardPage*>(m_emailStartPage) : m_formatPage);
}

int qmPlotweaveExportWizard::GetHelpTopicForPage(const wxWizardPage* page) const
{
    const struct
    {
        const wxWizardPage* page;
        int topic;
    } topics[] = {
        { m_formatPage, 1089 },         { m_templatePage, 1090 },     { m_selectionsPage, 1091 },
        { m_filenamePage, 1092 },       { m_formatNotFoundPage, 1093 }, { m_finishPage, 1094 },
        { m_emailStartPage, 1097 },     { m_emailDetailsPage, 1098 },   { m_emailFinishPage, 1099 },
    };
    // The test for null matters: before CreatePages the entries are null as well, and a null page
    // would match the first one and give 1089 instead of the general topic 1088.
    for (const auto& entry : topics)
        if (page && entry.page == page)
            return entry.topic;
    return 1088;
}

void qmPlotweaveExportWizard::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    // Without application services the button does nothing.
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(GetHelpTopicForPage(GetCurrentPage()), this);
}

qmPlotweaveExportWizard* qmPlotweaveExportWizard::GetCurrentWizard()
{
    return sm_currentWizard;
}

bool qmPlotweaveExportWizard::ShowToolTips()
{
    return ReadSettingBool(wxS("Misc/ShowToolTips"), true);
}

wxBitmap qmPlotweaveExportWizard::GetBitmapResource(const wxString& name)
{
    wxBitmap bitmap;
    // One name is known, and it is mapped to a differently named resource file. Any other name, or
    // missing resources, gives an invalid bitmap instead of an error.
    if (name != wxS("wizard.png"))
        return bitmap;
    if (wxAppResources* resources = wxAppResources::Get())
        resources->LoadBitmap(bitmap, wxS("Resources/newprojwizard.png"), wxBITMAP_TYPE_PNG);
    return bitmap;
}

wxIcon qmPlotweaveExportWizard::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

const qmPlotweaveReportExport& qmPlotweaveExportWizard::GetReportExport()
{
    return qmGetOutlineExportKinds();
}

int qmPlotweaveExportWizard::GetCurrentKindIndex()
{
    // A position in the list of export kinds, not a kind id; the first kind is used when nothing
    // is stored.
    return static_cast<int>(ReadSettingLong(wxS("Misc/ExportFilterIndex"), 0));
}

int qmPlotweaveExportWizard::GetCurrentKindId()
{
    const int index = GetCurrentKindIndex();
    // A negative index would not be a position in the list, so it gives 0. DoExport has no case
    // for 0 and reports that the export could not start.
    return index < 0 ? 0 : GetReportExport().GetKindId(index);
}

long qmPlotweaveExportWizard::ReadSettingLong(const wxString& key, long defaultValue)
{
    return qmGetPlotweaveServices().ReadSettingLong(key, defaultValue);
}

bool qmPlotweaveExportWizard::ReadSettingBool(const wxString& key, bool defaultValue)
{
    return qmGetPlotweaveServices().ReadSettingBool(key, defaultValue);
}

wxString qmPlotweaveExportWizard::ReadSettingString(const wxString& key, const wxString& defaultValue)
{
    return qmGetPlotweaveServices().ReadSettingString(key, defaultValue);
}

void qmPlotweaveExportWizard::WriteSetting(const wxString& key, const wxString& value)
{
    // The program's services write a key its settings object holds into that object, whose save at exit
    // would otherwise put the old value back over the store.
    qmGetPlotweaveDocumentServices().WriteSettingString(key, value);
}

void qmPlotweaveExportWizard::SetControlHelp(wxWindow* control, const wxString& help)
{
    wbSetControlHelp(control, help, ShowToolTips());
}

// The outer sizer only supplies the 5 pixel margin; pages add their controls to the inner one
// returned here.
wxBoxSizer* qmPlotweaveExportWizard::MakePageSizer(wxWindow* page)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);
    return inner;
}

wxStaticText* qmPlotweaveExportWizard::AddPageTitle(wxWindow* page, wxSizer* sizer, const wxString& title)
{
    auto* text = new wxStaticText(page, wxID_STATIC, title);
    // Starts from the system's GUI font, so only the weight differs from the other labels.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(text, font);
    sizer->Add(text, 0, wxALIGN_LEFT | wxALL, 5);
    return text;
}

wxString qmPlotweaveExportWizard::ColourHtml(const wxString& html)
{
    const wxString face = wxS("#") + wxColourToHexString(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    const wxString text = wxS("#") + wxColourToHexString(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    wxString coloured = html;
    // Both spellings of each placeholder are replaced, so page text may use either. The colours
    // are those of the system's buttons, which lets the HTML blend with the wizard.
    coloured.Replace(wxS("$BACKGROUND-COLOUR$"), face);
    coloured.Replace(wxS("$BACKGROUND-COLOR$"), face);
    coloured.Replace(wxS("$TEXT-COLOUR$"), text);
    coloured.Replace(wxS("$TEXT-COLOR$"), text);
    return coloured;
}

// Tells whether the program that a format depends on can be found. Kinds without such a need, and
// unknown ones, give true. DoExport does not ask here, so acting on a false answer is up to the
// caller.
bool qmPlotweaveExportWizard::IsOutsideProgramFound(int kindId)
{
    switch (kindId)
    {
    case 5:
        return !qmGetReportServices().FindHtmlHelpWorkshopDir().empty();
    case 4:
        // A help book needs no program of its own: the program's help viewer reads it.
        return true;
    case 3:
    {
        // Silences log messages while this block looks up the file type, as a missing association
        // is an ordinary answer here.
        wxLogNull quiet;
        // The caller owns the returned object, hence the unique_ptr. Null means that no type is
        // registered for odt files.
        std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(wxS("odt")));
        return type != nullptr;
    }
    default:
        return true;
    }
}

// Exports under the file name in m_exportFileName and returns whether it worked. After the
// document test all branches run on to the end, so the folder is stored and the flag restored
// after a failure too.
bool qmPlotweaveExportWizard::DoExport()
{
    const int kindId = GetCurrentKindId();
    qmPlotweaveDocument* document = m_document;
    if (!document)
        return ExportWizardCouldNotStart(this);
    qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    // Saved before the next two lines change the selection. This is the document's own object,
    // taken by reference, so the exporters see the page's choices through it. Only the flag is put
    // back at the end; the copied choices remain in the document.
    const bool allSelected = selection.GetAllSelected();
    selection.Copy(m_selectionsPage->GetSelection());
    selection.SetAllSelected(false);

    // Null if there is no view or the first one is of another type. Kinds 3, 4 and 5 need the view
    // and then cannot start; 1, 2 and 7 work from the document alone.
    auto* view = qmDynamicCast<qmPlotweaveView>(document->GetFirstView());
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    bool result = false;
    switch (kindId)
    {
    case 1:
    {
        wxString html;
        {
            // The braces limit the guard to generating the text: the setting has its old value
            // again before the file is saved. The save itself is told to write no byte order mark
            // by its last argument.
            ExportWizardBomOff bomOff;
            html = qmPlotweaveReport::GenerateWithCurrentTemplate(m_exportFileName, document, level, 1, 0);
        }
        // Mended: the write's own result counts, so a declined retry keeps the wizard on its page.
        result = SaveTextFileWithRetry(m_exportFileName, html, this,
                                       qmHtmlEncodingName(ReadSettingString(wxS("Misc/HtmlEncoding"), wxS("utf-8"))), 3, false);
        break;
    }
    case 2:
    {
        // Plain text is generated without the guard, and the save below follows the writer's own
        // byte order mark setting.
        const wxString text = qmPlotweaveReport::GenerateWithCurrentTemplate(m_exportFileName, document, level, 2, 0);
        result = SaveTextFileWithRetry(m_exportFileName, text, this,
                                       ReadSettingString(wxS("Misc/TextEncoding"), wxEmptyString), 3,
                                       ReadSettingBool(wxS("Misc/TextEncodingUseBOM"), false));
        break;
    }
    case 3:
        result = view ? view->ExportOdt(m_exportFileName) : ExportWizardCouldNotStart(this);
        break;
    case 4:
    case 5:
        if (view)
        {
            // Here the guard covers the whole call, as the view both generates and writes the
            // files.
            ExportWizardBomOff bomOff;
            // The two kinds share one exporter; the third argument is true only for kind 5.
            result = view->ExportHelpBook(m_exportFileName, this, kindId == 5, 0);
        }
        else
            result = ExportWizardCouldNotStart(this);
        break;
    case 7:
        result = qmGetPlotweaveDocumentServices().ExportOutlineToFDX(m_exportFileName, document,
                                                                    wxGetTopLevelParent(this), true);
        break;
    default:
        result = ExportWizardCouldNotStart(this);
        break;
    }
    if (!m_exportFileName.empty())
    {
        // Finds the last separator of either style. In "/books/plan.html" it is at 6, and Left(6)
        // gives "/books". A bare "plan.html" has none; the result then converts to -1, which
        // equals wxNOT_FOUND, and an empty folder is stored.
        const int slash = m_exportFileName.find_last_of(wxS("/\\"));
        WriteSetting(wxS("Files/ExportDir"), slash == wxNOT_FOUND ? wxString() : m_exportFileName.Left(slash));
    }
    // Needed after each outcome, since the flag was switched off only for this export.
    selection.SetAllSelected(allSelected);
    return result;
}
