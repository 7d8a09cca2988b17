/*
 * Builds and takes down the window frame the note views share, and brings text files in for them.
 * CreateViewContainer stores the container as the view's panel, where the other methods find it
 * again, so it has to run before ShowContainerAndLoad can succeed. Derived classes supply the
 * editor window and drop their own pointers in ForgetWindows. An import takes two calls, one to
 * choose a path and one to read it, and both report problems through the same message box.
 */
#include "projects/noteview.h"
#include "foundation/kindcast.h"

#include "foundation/files/paths.h"
#include "foundation/files/textfiles.h"
#include "projects/containers.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace
{
// A text scrap or note holds what a writer types; a file larger than this is no text to bring in whole.
constexpr size_t kNoteViewImportLimit = 64 * 1024 * 1024;
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(pmNoteView, pmView);

pmViewContainerWindow* pmNoteView::CreateViewContainer(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                                       long style)
{
    auto* container = new pmViewContainerWindow(parent, wxID_ANY, pos, size, style);
    container->SetView(this);
    SetPanel(container);
    return container;
}

pmViewContainerWindow* pmNoteView::GetViewContainer() const
{
    return qmDynamicCast<pmViewContainerWindow>(GetPanel());
}

bool pmNoteView::DestroyWindows()
{
    if (GetToolBar())
    {
        GetToolBar()->Destroy();
        SetToolBar(nullptr);
    }
    if (GetPanel())
        GetPanel()->Destroy();
    SetPanel(nullptr);
    // The inner windows are destroyed along with the container, so pointers a derived class kept
    // to them would dangle.
    ForgetWindows();
    return true;
}

bool pmNoteView::FocusEditor()
{
    if (wxWindow* editor = GetEditorWindow())
        editor->SetFocus();
    // True even when there is no editor to focus.
    return true;
}

bool pmNoteView::ShowContainerAndLoad(bool& loadedNow)
{
    pmViewContainerWindow* container = GetViewContainer();
    pmDocument* document = GetDocument();
    loadedNow = false;
    if (!container || !GetEditorWindow() || !document)
        return false;
    container->Show();
    container->SetHeaderText(document->GetTitle());
    // Noted before Load, which may change the flag. It tells that a load was tried, not that it
    // succeeded.
    loadedNow = !document->IsLoaded();
    if (loadedNow)
        document->Load();
    return true;
}

wxString pmNoteView::ChooseTextFileToImport(wxWindow* parent)
{
    wxFileDialog dialog(parent ? parent : GetPanel(), _("Import text file"), qmChooserStartFolder(), wxEmptyString,
                        _("Text files (*.txt)|*.txt|All files (*)|*"), wxFD_OPEN, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const wxString path = dialog.GetPath();
    // The dialog is opened without wxFD_FILE_MUST_EXIST, so a typed name may have no file behind
    // it.
    if (!wxFileName::FileExists(path))
    {
        TellTextImportProblem(path, _("the file does not exist"), parent);
        return wxString();
    }
    return path;
}

bool pmNoteView::ReadTextFileToImport(const wxString& path, wxString& text, wxWindow* parent)
{
    wxString reason;
    switch (qmReadChosenTextFile(path, text, kNoteViewImportLimit, &reason))
    {
    // Only one line end is removed: "a\n" becomes "a", while "a\n\n" becomes "a\n" and keeps its
    // empty line.
    case qmChosenTextRead::Read:
        // The line end that closes the last line opens no empty line after it.
        if (text.EndsWith(wxT("\n")))
            text.RemoveLast();
        return true;
    case qmChosenTextRead::Missing:
        TellTextImportProblem(path, _("the file does not exist"), parent);
        break;
    case qmChosenTextRead::Unreadable:
        TellTextImportProblem(path, reason.empty() ? _("the file could not be read") : reason, parent);
        break;
    case qmChosenTextRead::TooLarge:
        TellTextImportProblem(path, _("the file is too large"), parent);
        break;
    case qmChosenTextRead::NotText:
        TellTextImportProblem(path, _("it is not a text file"), parent);
        break;
    }
    return false;
}

// The reason is set into a sentence that supplies the full stop, so pass a phrase without one.
void pmNoteView::TellTextImportProblem(const wxString& path, const wxString& reason, wxWindow* parent)
{
    wxMessageBox(wxString::Format(_("Sorry, could not import %s: %s."), path, reason), _("Import text file"),
                 wxOK | wxICON_EXCLAMATION, parent ? parent : GetPanel());
}
