// What the note views share: the view container each one makes, taking it down, focusing the window
// that edits or shows the document, the first steps of showing a document, and importing a text file.
#pragma once

#include "projects/document.h"

#include <wx/gdicmn.h>

class pmViewContainerWindow;

class pmNoteView : public pmView
{
public:
    explicit pmNoteView(const wxString& name = wxEmptyString) : pmView(name) {}

    // Destroys the tool bar and the container with everything in it, and forgets them.
    bool DestroyWindows() override;
    bool FocusEditor() override;

protected:
    // A container under parent whose view is this one; it becomes the view's panel.
    pmViewContainerWindow* CreateViewContainer(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);
    pmViewContainerWindow* GetViewContainer() const;
    // Shows the container with the document's title and loads the document when it is not loaded
    // (loadedNow tells). False when the windows or the document are missing.
    bool ShowContainerAndLoad(bool& loadedNow);
    // The window that takes the focus; null before the windows exist.
    virtual wxWindow* GetEditorWindow() const = 0;
    // Forgets the windows inside the container after it was destroyed.
    virtual void ForgetWindows() = 0;

    // The text views' "Import text file" chooser. Empty when the writer cancels, and, after telling
    // them, when the file chosen is not there.
    wxString ChooseTextFileToImport(wxWindow* parent);
    // The chosen file read as text (its encoding found out); false after telling the writer why it
    // could not be (unreadable, too large, not text).
    bool ReadTextFileToImport(const wxString& path, wxString& text, wxWindow* parent);
    // Tells the writer that the file could not be imported, with the reason.
    void TellTextImportProblem(const wxString& path, const wxString& reason, wxWindow* parent);

private:
    wxDECLARE_ABSTRACT_CLASS(pmNoteView);
};
