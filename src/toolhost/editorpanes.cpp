/*
 * Gives panes their appearance menu and carries its command to a dialog that other code installs.
 * A right click pops up the menu the pane holds; the chosen item comes back through the event
 * table to OnWindowAppearance, which hands the pane's kind and window to the runner all panes
 * share.
 */
#include "toolhost/editorpanes.h"

#include "toolhost/accessors.h"
#include "toolhost/settingshost.h"

#include <wx/intl.h>
#include <wx/menu.h>

wxIMPLEMENT_CLASS(qmEditorContainerWindow, wxEditorContainerWindow);

wxBEGIN_EVENT_TABLE(qmEditorContainerWindow, wxEditorContainerWindow)
    EVT_CONTEXT_MENU(qmEditorContainerWindow::OnContextMenu)
    EVT_MENU(ID_QM_WINDOW_APPEARANCE, qmEditorContainerWindow::OnWindowAppearance)
wxEND_EVENT_TABLE()

namespace
{
qmWindowAppearanceDialogRunner EditorPanesAppearanceRunner = nullptr;
} // namespace

wxImageCache* qmGetImageCache()
{
    return qmGetSettingsHost().GetImageCache();
}

qmWindowAppearanceDialogRunner qmSetWindowAppearanceDialogRunner(qmWindowAppearanceDialogRunner runner)
{
    qmWindowAppearanceDialogRunner previous = EditorPanesAppearanceRunner;
    EditorPanesAppearanceRunner = runner;
    return previous;
}

bool qmShowWindowAppearanceDialog(bool editorPanes, wxWindow* pane)
{
    if (!EditorPanesAppearanceRunner)
        return false;
    EditorPanesAppearanceRunner(editorPanes, pane ? wxGetTopLevelParent(pane) : nullptr);
    return true;
}

wxMenu* qmCreateAppearanceMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_QM_WINDOW_APPEARANCE, _("Window &Appearance..."), wxEmptyString);
    return menu;
}

qmEditorContainerWindow::qmEditorContainerWindow(const wxString& settingsName, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size, long style,
                                                 int containerFlags)
{
    CreateAppearanceMenu();
    Create(settingsName, parent, id, pos, size, style, containerFlags);
}

qmEditorContainerWindow::~qmEditorContainerWindow()
{
    // PopupMenu does not take the menu over, so the pane has to free it.
    delete m_appearanceMenu;
    m_appearanceMenu = nullptr;
}

bool qmEditorContainerWindow::Create(const wxString& settingsName, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style, int containerFlags)
{
    // Set before the base class creates the window, so code that asks for the name during creation
    // finds it.
    m_settingsName = settingsName;
    return wxEditorContainerWindow::Create(parent, id, pos, size, style, containerFlags);
}

void qmEditorContainerWindow::CreateAppearanceMenu()
{
    // A repeated call replaces the menu, so a pointer got earlier from GetAppearanceMenu is no
    // longer valid.
    delete m_appearanceMenu;
    m_appearanceMenu = qmCreateAppearanceMenu();
}

void qmEditorContainerWindow::OnContextMenu(wxContextMenuEvent&)
{
    if (m_appearanceMenu)
        PopupMenu(m_appearanceMenu); // at the mouse position
}

void qmEditorContainerWindow::OnWindowAppearance(wxCommandEvent&)
{
    // The name is compared at each command, so a later SetSettingsName takes effect; "report" in
    // lower case counts as an editor pane.
    qmShowWindowAppearanceDialog(IsEditorPaneAppearance(), this);
}
