/*
 * Shows an HTML page in a dialog that takes its size from the page once it is laid out. The
 * constructor hands over to CreateControls, which loads the page as text, or builds a warning page
 * when that yields nothing, passes it through qmFillAboutPage, and sizes first the HTML window and
 * then the dialog around the result. Building the dialog can also change the working directory of
 * the whole process.
 */
#include "app/aboutdialog.h"

#include "app/startup.h"
#include "app/veltraneapp.h"
#include "controls/uitheme.h"
#include "foundation/text/appresources.h"
#include "foundation/ui/displayscale.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmAboutDialog, wxDialog);

namespace
{
const wxChar* const kAboutPageResource = wxT("Resources/about.htm");
}

wxString qmAboutVersionText()
{
    // Written with a C decimal point whatever the writer's locale.
    return wxString::FromCDouble(qmPROGRAM_VERSION, 2) + wxString::Format(wxT(".%d (Unicode)"),
                                                                         qmPROGRAM_VERSION_BUILD);
}

wxString qmFillAboutPage(const wxString& page, const wxString& archiveUrl, int year, const wxString& background,
                         const wxString& text)
{
    wxString filled = page;
    filled.Replace(wxT("$VERSION$"), qmAboutVersionText());
    filled.Replace(wxT("$DATE$"), qmPROGRAM_BUILD_DATE);
    filled.Replace(wxT("$BGCOLOR$"), background);
    filled.Replace(wxT("$TEXTCOLOR$"), text);
    // The opening quote limits the change to quoted values that begin with the archive name, and
    // it is put back: in "quillmere.bin#zip:a.png" the URL takes the place of quillmere.bin and
    // #zip:a.png stays.
    filled.Replace(wxT("\"quillmere.bin#zip:"), wxT("\"") + archiveUrl + wxT("#zip:"));
    filled.Replace(wxT("$COPYRIGHTYEAR$"), wxString::Format(wxT("%d"), year));
    return filled;
}

wxSize qmAboutPageArea(double dpiScale)
{
    wxSize area(420, 290);
    // A scale of exactly 1.0 skips the 0.95 factor too. At 1.5 the width is 420 x 1.5 x 0.95 =
    // 598.5, cut to 598, and the height 413.25, cut to 413.
    if (dpiScale != 1.0)
        area = wxSize(int(area.x * dpiScale * 0.95), int(area.y * dpiScale * 0.95));
    return area;
}

qmAboutDialog::qmAboutDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, wxT("dialog"))
{
    CreateControls();
    // Has to follow CreateControls, which fits the dialog to its content; centring earlier would
    // use a size that then changes.
    Centre(wxBOTH);
}

void qmAboutDialog::CreateControls()
{
    const VeltraneApp* app = dynamic_cast<VeltraneApp*>(wxApp::GetInstance());
    const wxString programFolder = app ? app->GetAppDir() : wxString();
    if (!programFolder.empty())
        wxSetWorkingDirectory(programFolder);

    wxAppResources* resources = wxAppResources::Get();
    wxString page;
    if (resources)
        resources->LoadText(page, kAboutPageResource);
    const wxString archiveUrl = resources ? resources->GetArchiveURL() : wxString();
    if (page.empty())
        page = wxString::Format(
            _("<html><head><title>Warning</title></head><body><P>Sorry, could not find resource for About dialog. "
              "The application working directory was:<P>%s<P>Resource zip file: %s<P>Resource URL: %s<P>Version: "
              "%s<BR>Date:%s<P></body></html>"),
            programFolder, resources ? resources->GetArchivePath() : wxString(),
            resources ? resources->GetResourceLocation(kAboutPageResource) : wxString(), qmAboutVersionText(),
            qmPROGRAM_BUILD_DATE);
    page = qmFillAboutPage(page, archiveUrl, wxDateTime::Now().GetYear(), GetWindowColourHtml(),
                           GetWindowTextColourHtml());

    auto* html = new wxHtmlWindow(this, ID_HTML_WINDOW, wxDefaultPosition, qmAboutPageArea(wxGetDPIScaleFactor(this)),
                                  GetThemedBorderStyle() | wxHW_SCROLLBAR_NEVER);
    html->SetBorders(0);
    html->SetPage(page);
    // SetPage has laid the page out, so the cell has its size by now. With scrollbars off, a
    // window smaller than the page would hide part of it; a cell of 400 x 300 gives 410 x 315.
    wxHtmlContainerCell* cell = html->GetInternalRepresentation();
    const wxSize laidOut = cell ? wxSize(cell->GetWidth() + 10, cell->GetHeight() + 15) : html->GetSize();
    html->SetSize(laidOut);
    html->SetMinSize(laidOut);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // With wxID_CANCEL, wxDialog itself closes the box for this button and for Escape, so no
    // handler is needed.
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
    close->SetDefault();
    close->SetFocus();
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(sizer);
    Layout();
    sizer->Fit(this);
    sizer->SetSizeHints(this);
}
