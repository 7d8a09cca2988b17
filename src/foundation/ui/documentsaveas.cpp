#include "foundation/ui/documentsaveas.h"

#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <vector>

wxString qmAddDefaultExtension(const wxString& path, const wxString& extension)
{
    if (path.empty() || extension.empty())
        return path;
    const wxFileName file(path);
    // "Act 2. Draft" and "Harbour.v1" have no extension: what follows the last dot names no kind of file,
    // and a file saved so would be left out of the chooser's filter and taken for another by its copies.
    if (qmIsKnownFileKind(file.GetExt()) || file.GetFullName().empty())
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

wxString qmFilterExtension(const wxString& wildcard, int index)
{
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    // A wildcard of one bare pattern ("*.qmp") is its own filter.
    const size_t patternIndex = parts.size() == 1 ? 0 : size_t(index) * 2 + 1;
    if (index < 0 || patternIndex >= parts.size())
        return wxString();
    const wxString pattern = parts[patternIndex].Strip(wxString::both);
    wxString extension;
    if (!pattern.StartsWith(wxT("*."), &extension) || extension.empty() ||
        extension.find_first_of(wxT("*?;. ")) != wxString::npos)
        return wxString();
    return extension;
}

wxString qmSaveChooserPath(const wxFileDialog& dialog, const wxString& chosen)
{
    const wxString path = dialog.GetPath().empty() ? chosen : dialog.GetPath();
    return qmChosenSavePath(path, qmFilterExtension(dialog.GetWildcard(), dialog.GetFilterIndex()), dialog.GetParent());
}

namespace
{
// The document's own template first, then the visible ones that make the same documents and views (the
// outline's project, screenplay and text templates).
std::vector<wxDocTemplate*> DocumentSaveAsTemplates(wxDocument& document, wxDocTemplate* own)
{
    std::vector<wxDocTemplate*> templates{ own };
    wxDocManager* manager = document.GetDocumentManager();
    if (!manager || !own->GetDocClassInfo() || !own->GetViewClassInfo())
        return templates;
    for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node; node = node->GetNext())
    {
        auto* other = static_cast<wxDocTemplate*>(node->GetData());
        if (other != own && other->IsVisible() && other->GetDocClassInfo() == own->GetDocClassInfo() &&
            other->GetViewClassInfo() == own->GetViewClassInfo())
            templates.push_back(other);
    }
    return templates;
}
} // namespace

bool qmDocumentSaveAs(wxDocument& document)
{
    return qmDocumentSaveAs(document, nullptr);
}

bool qmDocumentSaveAs(wxDocument& document, wxDocTemplate* preferred)
{
    wxDocTemplate* docTemplate = preferred ? preferred : document.GetDocumentTemplate();
    if (!docTemplate)
        return false;
    const std::vector<wxDocTemplate*> templates = DocumentSaveAsTemplates(document, docTemplate);
    wxString filter;
    for (wxDocTemplate* each : templates)
    {
        if (!filter.empty())
            filter += wxT("|");
        filter += each->GetDescription() + wxT(" (") + each->GetFileFilter() + wxT(")|") + each->GetFileFilter();
    }
    wxString folder = docTemplate->GetDirectory();
    if (folder.empty())
        folder = wxPathOnly(document.GetFilename());
    if (folder.empty() && document.GetDocumentManager())
        folder = document.GetDocumentManager()->GetLastDirectory();
    wxWindow* parent = document.GetDocumentWindow();
    wxString name = wxFileNameFromPath(document.GetFilename());
    if (preferred && !name.empty())
    {
        wxFileName named(name);
        named.SetExt(preferred->GetDefaultExtension());
        name = named.GetFullName();
    }
    wxFileDialog dialog(parent, _("Save As"), qmChooserStartFolder(folder), name,
                        filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
        return false;
    const int chosenFilter = dialog.GetFilterIndex();
    wxDocTemplate* chosenTemplate =
        chosenFilter >= 0 && size_t(chosenFilter) < templates.size() ? templates[chosenFilter] : docTemplate;
    const wxString path = qmChosenSavePath(dialog.GetPath(), chosenTemplate->GetDefaultExtension(), parent);
    if (path.empty())
        return false;

    const wxString before = document.GetFilename();
    if (!document.OnSaveDocument(path))
        return false;
    // Saving may have gone elsewhere at the writer's choice (a save problem answered with a new place).
    const wxString saved = document.GetFilename() != before ? document.GetFilename() : path;
    // The next Save As starts from the kind now written, and the next Save writes that kind again.
    if (chosenTemplate->FileMatchesTemplate(saved))
        document.SetDocumentTemplate(chosenTemplate);
    qmDocumentTakeSavedName(document, saved);
    return true;
}

void qmDocumentTakeSavedName(wxDocument& document, const wxString& path)
{
    document.SetTitle(wxFileNameFromPath(path));
    document.SetFilename(path, true);
    // Through the template only: without one the manager asked for is the program's first, whose recent
    // files belong to another kind of document.
    wxDocTemplate* docTemplate = document.GetDocumentTemplate();
    wxDocManager* manager = docTemplate ? docTemplate->GetDocumentManager() : nullptr;
    if (!manager)
        return;
    manager->SetLastDirectory(wxPathOnly(path));
    if (docTemplate->FileMatchesTemplate(path))
        manager->AddFileToHistory(path);
}
