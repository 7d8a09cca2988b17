/*
 * Runs the Open dialog for a document manager and decides who opens the chosen file. The manager's
 * own templates are tried first, then the tool the file's kind belongs to, then the program's
 * handler for other files, and last comes a message. Only the first case returns a template and
 * fills path; every other way out leaves path empty.
 */
#include "toolhost/openchooser.h"

#include "toolhost/applicationservices.h"
#include "toolhost/documentkinds.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace
{
wxWindow* OpenChooserParent()
{
    wxWindow* active = wxGetActiveWindow();
    if (active)
        return wxGetTopLevelParent(active);
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
} // namespace

// True means the file was another tool's business, even if opening it failed and was reported, so
// the caller must not try further.
bool qmOpenInItsOwnTool(const wxString& path, int ownKind)
{
    const int kind = qmDocumentKindOfFile(path);
    if (kind == qmDOCUMENT_KIND_NONE || kind == ownKind)
        return false;
    qmApplicationServices* app = qmFindApplicationServices();
    if (!app || !app->OpenOwnDocument(path))
        wxLogError(_("Sorry, %s cannot be opened here."), path);
    return true;
}

wxDocTemplate* qmChooseDocumentToOpen(wxDocManager& manager, wxDocTemplate** templates, int count, wxString& path)
{
    path.clear();
    wxString filters;
    for (int i = 0; i < count; ++i)
    {
        if (!templates[i]->IsVisible())
            continue;
        // Builds description and pattern pairs joined by bars: two visible templates give "A (*.a)
        // |*.a|B (*.b) |*.b".
        if (!filters.empty())
            filters << wxT('|');
        filters << templates[i]->GetDescription() << wxT(" (") << templates[i]->GetFileFilter() << wxT(") |")
                << templates[i]->GetFileFilter();
    }
    wxFileDialog dialog(OpenChooserParent(), _("Open File"), manager.GetLastDirectory(), wxEmptyString, filters,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const wxString chosen = dialog.GetPath();
    if (chosen.empty())
        return nullptr;
    if (!wxFileExists(chosen))
    {
        wxMessageBox(wxString::Format(_("Sorry, could not open the file %s."), chosen), _("Open File"),
                     wxOK | wxICON_EXCLAMATION, OpenChooserParent());
        return nullptr;
    }
    manager.SetLastDirectory(wxPathOnly(chosen));

    // A file the manager knows by its name (or content) is its own, whatever filter was showing.
    if (wxDocTemplate* own = manager.FindTemplateForPath(chosen))
    {
        // The manager's match counts only if it is among the templates passed in; otherwise the
        // search goes on below.
        for (int i = 0; i < count; ++i)
            if (templates[i] == own)
            {
                path = chosen;
                return own;
            }
    }
    // With no kind of its own to exclude, every recognised kind is handed over.
    if (qmOpenInItsOwnTool(chosen, qmDOCUMENT_KIND_NONE))
        return nullptr;
    if (qmApplicationServices* app = qmFindApplicationServices())
        if (app->OpenFileOfNoTool(chosen))
            return nullptr;
    wxMessageBox(_("Sorry, the format for this file is unknown."), _("Open File"), wxOK | wxICON_EXCLAMATION,
                 OpenChooserParent());
    return nullptr;
}
