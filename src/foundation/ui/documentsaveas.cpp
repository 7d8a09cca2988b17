#include "foundation/ui/documentsaveas.h"

#include "foundation/files/paths.h"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

wxString qmAddDefaultExtension(const wxString& path, const wxString& extension)
{
    if (path.empty() || extension.empty())
        return path;
    const wxFileName file(path);
    if (!file.GetExt().empty() || file.GetName().empty())
        return path;
    return path + wxT(".") + extension;
}

wxString qmChosenSavePath(const wxString& chosen, const wxString& extension, wxWindow* parent)
{
    const wxString path = qmAddDefaultExtension(chosen, extension);
    if (path != chosen && wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), path), _("Save As"),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) != wxYES)
        return wxString();
    return path;
}

bool qmDocumentSaveAs(wxDocument& document)
{
    wxDocTemplate* docTemplate = document.GetDocumentTemplate();
    if (!docTemplate)
        return false;
    const wxString filter = docTemplate->GetDescription() + wxT(" (") + docTemplate->GetFileFilter() + wxT(")|") +
                            docTemplate->GetFileFilter();
    wxString folder = docTemplate->GetDirectory();
    if (folder.empty())
        folder = wxPathOnly(document.GetFilename());
    if (folder.empty() && document.GetDocumentManager())
        folder = document.GetDocumentManager()->GetLastDirectory();
    wxWindow* parent = document.GetDocumentWindow();
    wxFileDialog dialog(parent, _("Save As"), qmChooserStartFolder(folder), wxFileNameFromPath(document.GetFilename()),
                        filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
        return false;
    const wxString path = qmChosenSavePath(dialog.GetPath(), docTemplate->GetDefaultExtension(), parent);
    if (path.empty())
        return false;

    const wxString before = document.GetFilename();
    if (!document.OnSaveDocument(path))
        return false;
    // Saving may have gone elsewhere at the writer's choice (a save problem answered with a new place).
    const wxString saved = document.GetFilename() != before ? document.GetFilename() : path;
    document.SetTitle(wxFileNameFromPath(saved));
    document.SetFilename(saved, true);
    if (document.GetDocumentManager())
        document.GetDocumentManager()->SetLastDirectory(wxPathOnly(saved));
    if (docTemplate->FileMatchesTemplate(saved) && document.GetDocumentManager())
        document.GetDocumentManager()->AddFileToHistory(saved);
    return true;
}
