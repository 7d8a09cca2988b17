#include "toolhost/testmainwindow.h"

#include "toolhost/accessors.h"
#include "toolhost/toolhooks.h"

#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace
{
// The program's Format menu stands in as a menu of one item.
wxMenu* TestMainWindowFormatMenu()
{
    auto* menu = new wxMenu;
    menu->Append(wxID_BOLD, "&Bold");
    return menu;
}
} // namespace

qmTestMainWindow::qmTestMainWindow(wxDocManager* manager, const wxSize& size)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, "test", wxDefaultPosition, size)
{
    qmRegisterMainFrame(GetMainFrame(), this);
    // The shape of the program's menu bar that tools copy from: File first, then Edit.
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_CLOSE, "&Close");
    bar->Append(file, "&File");
    m_editMenu = new wxMenu;
    m_editMenu->Append(wxID_UNDO, "&Undo");
    m_editMenu->Append(wxID_REDO, "&Redo");
    bar->Append(m_editMenu, "&Edit");
    SetMenuBar(bar);
    CreateStatusBar(3);

    qmSetFormatMenuMaker(&TestMainWindowFormatMenu);

    // The tools' pages sit in a tool book, as in the program.
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    hooks.CreateToolWindows(GetMainFrame());
    auto* book = new wxAuiNotebook(this, wxID_ANY);
    if (wxWindow* outliner = hooks.CreatePlotweaveWindow(GetMainFrame(), book))
        book->AddPage(outliner, "Plotweave", true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book, 1, wxEXPAND);
    SetSizer(sizer);
    hooks.AttachOutlinerPanes(GetMainFrame());
    hooks.FillReportTemplateChoice(GetMainFrame());
    Layout();
}

qmTestMainWindow::~qmTestMainWindow()
{
    qmUnregisterMainFrame(GetMainFrame());
    if (qmGetMainFrames().empty())
        qmSetFormatMenuMaker(nullptr);
}

void qmTestMainWindow::SetPlotweaveWindows(wxWindow* plotweaveWindow, wxWindow* dockContainer)
{
    m_plotweaveWindow = plotweaveWindow;
    m_dockContainer = dockContainer;
}

qmPlotweaveDocument* qmTestMainWindow::GetPlotweaveDocument()
{
    return FindPlotweaveDocument(this);
}

void qmTestMainWindow::ShowFindReplaceDialog(wxWindow* /*parent*/, bool replace, int targetKind,
                                             wxRichTextCtrl* /*control*/)
{
    ++findReplaceShows;
    findReplaceReplaces = replace;
    findReplaceTarget = targetKind;
}
