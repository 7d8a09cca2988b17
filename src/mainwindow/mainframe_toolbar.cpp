// The main toolbar, built from its customisable description, and the Customise Toolbars command that
// brings every window using a changed description up to date.
#include "mainwindow/mainframe.h"

#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "controls/customisabletoolbar.h"
#include "controls/externalcontrollerbook.h"
#include "controls/toolbarcustomisation.h"
#include "controls/toolbarcustomisationdialog.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "platform/toolbarlayout.h"

#include <wx/cshelp.h>
#include <wx/intl.h>
#include <wx/srchctrl.h>

namespace
{
// Turns a stored description of the main toolbar into a docked toolbar window, and carries changes
// to this and other descriptions over to the windows that use them. The defaults are written into
// a description from a fixed table; building then looks the description up by name and walks
// through its items. The Customise Toolbars dialog reports which descriptions changed and how: the
// main toolbar is rebuilt or just shown and hidden here, while the others are passed to the tool
// window hooks. Whether a toolbar is shown is kept in its description, which the toggle and its
// menu check mark both use.
const char* const kMainToolBarName = "Main Toolbar";
const char* const kCardContentToolBarName = "Card Content";

// The description's rows. A small display (at most 600 pixels high) starts without the tools marked
// so. The pictures are the desktop theme's icons of the same meaning.
enum MainToolBarDefault
{
    MainToolBarOn,
    // Left out at first on displays of either size, though still part of the description.
    MainToolBarOff,
    MainToolBarOffWhenSmall
};

// The name is passed on untranslated, while the label and both help texts are translation keys
// looked up when the description is filled.
struct MainToolBarRow
{
    int id; // 0: a separator
    const char* name;
    const char* label;
    const char* shortHelp;
    const char* help;
    MainToolBarDefault shownByDefault;
    const char* icon;
};

// The order here is the order in which items are added to the description. wxTRANSLATE only marks
// a string for the catalogue and yields it unchanged, so the table can be constant data and the
// lookup happens later, at run time.
const MainToolBarRow kMainToolBarRows[] = {
    {wxID_NEW, "New project", wxTRANSLATE("New"), wxTRANSLATE("Create a new project"),
     wxTRANSLATE("Creates a new project"), MainToolBarOn, "document-new"},
    {wxID_OPEN, "Open project", wxTRANSLATE("Open"), wxTRANSLATE("Open a project"),
     wxTRANSLATE("Opens an existing project"), MainToolBarOn, "document-open"},
    {wxID_SAVE, "Save project", wxTRANSLATE("Save"), wxTRANSLATE("Save the project"),
     wxTRANSLATE("Saves changes to the current document"), MainToolBarOn, "document-save"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {4650, "New card", wxTRANSLATE("Card"), wxTRANSLATE("New card"), wxTRANSLATE("Creates a new card"),
     MainToolBarOffWhenSmall, "list-add"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {wxID_UNDO, "Undo", wxTRANSLATE("TB Undo"), wxTRANSLATE("Undo"), wxTRANSLATE("Undoes the last command"),
     MainToolBarOn, "edit-undo"},
    {wxID_REDO, "Redo", wxTRANSLATE("TB Redo"), wxTRANSLATE("Redo"), wxTRANSLATE("Repeats the last undone command"),
     MainToolBarOn, "edit-redo"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {wxID_COPY, "Copy", wxTRANSLATE("TB Copy"), wxTRANSLATE("Copy"), wxTRANSLATE("Copies the selection"),
     MainToolBarOffWhenSmall, "edit-copy"},
    {wxID_CUT, "Cut", wxTRANSLATE("TB Cut"), wxTRANSLATE("Cut"), wxTRANSLATE("Cuts the selection"),
     MainToolBarOffWhenSmall, "edit-cut"},
    {wxID_PASTE, "Paste", wxTRANSLATE("TB Paste"), wxTRANSLATE("Paste"), wxTRANSLATE("Paste from the clipboard"),
     MainToolBarOffWhenSmall, "edit-paste"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {wxID_PRINT, "Print", wxTRANSLATE("Print"), wxTRANSLATE("Print"), wxTRANSLATE("Prints your document"),
     MainToolBarOffWhenSmall, "document-print"},
    {wxID_PREVIEW, "Print Preview", wxTRANSLATE("Preview"), wxTRANSLATE("Print preview"),
     wxTRANSLATE("Shows a preview of your document"), MainToolBarOffWhenSmall, "document-print-preview"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {703, "Delete", wxTRANSLATE("Delete"), wxTRANSLATE("Delete a scrap"), wxTRANSLATE("Deletes the selected scrap"),
     MainToolBarOff, "edit-delete"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {701, "Previous", wxTRANSLATE("Previous"), wxTRANSLATE("Previous scrap"),
     wxTRANSLATE("Goes to the previous scrap in the hierarchy"), MainToolBarOff, "go-previous"},
    {702, "Next", wxTRANSLATE("Next"), wxTRANSLATE("Next scrap"), wxTRANSLATE("Goes to the next scrap in the hierarchy"),
     MainToolBarOff, "go-next"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {1230, "Scraps", wxTRANSLATE("Scraps"), wxTRANSLATE("Add a scrap"), wxTRANSLATE("Shows a menu for new scraps to add"),
     MainToolBarOff, "bookmark-new"},
    {0, "", "", "", "", MainToolBarOn, ""},
    {1530, "Slideshow", wxTRANSLATE("Slideshow"), wxTRANSLATE("View a slideshow"),
     wxTRANSLATE("Shows a slideshow of the scraps under the selected scrap"), MainToolBarOff, "media-playback-start"},
    {3500, "Home", wxTRANSLATE("Home"), wxTRANSLATE("Home window"), wxTRANSLATE("Shows the home window"), MainToolBarOn,
     "go-home"},
    {1532, "Prompt", wxTRANSLATE("Prompt"), wxTRANSLATE("Writing prompt"),
     wxTRANSLATE("Insert a writing prompt into the journal"), MainToolBarOffWhenSmall, "accessories-text-editor"},
    {4602, "Options", wxTRANSLATE("Options"), wxTRANSLATE("Options"), wxTRANSLATE("Shows the preferences dialog"),
     MainToolBarOn, "preferences-system"},
    {1536, "Bookshelf", wxTRANSLATE("Bookshelf"), wxTRANSLATE("Bookshelf"), wxTRANSLATE("Shows the bookshelf window"),
     MainToolBarOn, "accessories-dictionary"},
    {4659, "Describe", wxTRANSLATE("Describe"), wxTRANSLATE("Describe"),
     wxTRANSLATE("Describe the window under the pointer"), MainToolBarOn, "help-browser"},
    {0, "", "", "", "", MainToolBarOn, ""},
};

const int kMainToolBarSmallDisplayHeight = 600;
const int kMainToolBarSearchWidth = 120;
// In wxAUI a higher layer lies further from the centre, so this toolbar docks outside the panes of
// lower layers.
const int kMainToolBarLayer = 10;

wxString MainToolBarText(const char* text)
{
    // The key must match the table's string exactly; without a catalogue entry wxGetTranslation
    // gives the key back.
    return wxGetTranslation(wxString::FromUTF8(text));
}

// "TB " keys let the toolbar's labels be translated apart from the menus' words. Without a catalogue
// entry the key's own words are shown, not the key.
wxString MainToolBarLabel(const char* key)
{
    // With no entry for it, "TB Undo" comes back unchanged, loses its first three characters and
    // shows as "Undo". A key without the prefix, such as "Print", is returned as it is, and a
    // translation that was found is never cut.
    const wxString source = wxString::FromUTF8(key);
    const wxString label = wxGetTranslation(source);
    wxString rest;
    if (label == source && source.StartsWith(wxT("TB "), &rest))
        return rest;
    return label;
}

wxToolBarCustomisationManager* MainToolBarManager()
{
    return qmGetSettingsHost().GetToolBarCustomisationManager();
}

// Null means either that there is no customisation manager or that it knows no description of this
// name; the callers here treat both alike and leave the toolbar alone.
wxToolBarCustomisationInfo* FindToolBarDescription(const char* name)
{
    wxToolBarCustomisationManager* manager = MainToolBarManager();
    return manager ? manager->FindInfo(wxString::FromUTF8(name)) : nullptr;
}

long MainToolBarStyle(const wxToolBarCustomisationInfo& info)
{
    long style = wxTB_FLAT | wxTB_HORIZONTAL | wxBORDER_NONE;
    // Both flags are needed: a description that forbids labels gets none, even if its setting for
    // using them is on.
    if (info.GetLabelsAllowed() && info.GetUsingLabels())
        style |= wxTB_TEXT;
    return style;
}

// The pane's best size is the toolbar's content. The layout of a fixed pane gives its window the pane's
// earlier size as its minimum size, which would otherwise stand in for the content.
wxSize MainToolBarPaneSize(wxToolBar* toolBar)
{
    toolBar->SetMinSize(wxDefaultSize);
    return toolBar->GetBestSize();
}

// Which windows each description other than the main toolbar's reaches, and in which frames.
enum ToolBarFanOutScope
{
    ToolBarFanOutThisFrame,
    ToolBarFanOutEveryFrame
};

struct ToolBarFanOutRow
{
    const char* description;
    // Handed unchanged to the UpdateToolBars hook to say which windows to update.
    int windows;
    ToolBarFanOutScope scope;
};

// A description may have several rows, and each matching row is carried out. "Notes Text Editor",
// for example, reaches the project notes of this frame only, but the annotations of every main
// frame.
const ToolBarFanOutRow kToolBarFanOutRows[] = {
    {"Card Content", qmTOOLBAR_WINDOWS_CARD_EDITORS, ToolBarFanOutEveryFrame},
    {"Notes Text Editor", qmTOOLBAR_WINDOWS_PROJECT_NOTES, ToolBarFanOutThisFrame},
    {"Notes Text Editor", qmTOOLBAR_WINDOWS_ANNOTATIONS, ToolBarFanOutEveryFrame},
    {"Notes Image Editor", qmTOOLBAR_WINDOWS_PROJECT_NOTES, ToolBarFanOutThisFrame},
    {"Notes Image Editor", qmTOOLBAR_WINDOWS_ANNOTATIONS, ToolBarFanOutEveryFrame},
    {"Pinboard", qmTOOLBAR_WINDOWS_PINBOARD, ToolBarFanOutThisFrame},
    {"Pinboard Text Editor", qmTOOLBAR_WINDOWS_PINBOARD_NOTE_EDITOR, ToolBarFanOutThisFrame},
    {"Scrapbook", qmTOOLBAR_WINDOWS_SCRAPBOOK, ToolBarFanOutThisFrame},
    {"Plotweave", qmTOOLBAR_WINDOWS_PLOTWEAVE, ToolBarFanOutThisFrame},
    {"Text Scrap", qmTOOLBAR_WINDOWS_TEXT_SCRAPS, ToolBarFanOutThisFrame},
};

// The desktop editors are the book containers in tabs mode, else the home window's editor.
int DesktopEditorToolBarWindows()
{
    // Missing settings count as tabs mode being off, so the home window's editor is chosen.
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings && settings->m_useToolTabs ? qmTOOLBAR_WINDOWS_BOOK_CONTAINERS : qmTOOLBAR_WINDOWS_DESKTOP_EDITOR;
}
} // namespace

bool qmMainFrame::DescribeMainToolBar(wxToolBarCustomisationInfo& info)
{
    return DescribeMainToolBarForDisplay(info, IsSmallDisplay(kMainToolBarSmallDisplayHeight));
}

// Fills the description with the starting state for the given display size, taking the size as an
// argument so that the result does not depend on the real screen. Of the 21 tools in the table, 9
// start enabled on a small display and 16 on a larger one, where the 7 marked
// MainToolBarOffWhenSmall join them. It only appends, so it expects a description that does not
// hold these items yet.
bool qmMainFrame::DescribeMainToolBarForDisplay(wxToolBarCustomisationInfo& info, bool small)
{
    for (const MainToolBarRow& row : kMainToolBarRows)
    {
        if (row.id == 0)
        {
            info.AddSeparatorItem();
            continue;
        }
        // The icon is requested in three sizes; BuildMainToolBar sets the toolbar to 24 pixels.
        const wxMultiSizeBitmap bitmaps(wxString::FromUTF8(row.icon), wxMSB_SOURCE_ART, 16, 24, 32);
        wxToolBarCustomisationInfoItem* item =
            info.AddToolItem(row.id, wxString::FromUTF8(row.name), MainToolBarLabel(row.label), bitmaps,
                             MainToolBarText(row.shortHelp), MainToolBarText(row.help));
        item->SetEnabled(row.shownByDefault == MainToolBarOn ||
                         (row.shownByDefault == MainToolBarOffWhenSmall && !small));
    }
    // Only the place of the search field is recorded here. BuildMainToolBar recognises it by this
    // id and makes the actual control.
    info.AddControlItem(qmID_MAIN_TOOLBAR_SEARCH, wxT("Search"), _("Search"), _("Searches in all Quillmere data"));
    info.SetLabelsAllowed(true);
    info.SetUsingLabels(!small);
    return true;
}

// Serves both the first build and later rebuilds. A rebuild keeps the same window and its pane,
// and replaces only the tools, so the docking is not set up a second time.
void qmMainFrame::BuildMainToolBar()
{
    wxToolBarCustomisationInfo* info = FindToolBarDescription(kMainToolBarName);
    if (!info)
        return;

    const long style = MainToolBarStyle(*info);
    // Must be noted before the pointer is set below, because the pane is registered further down
    // only on the first build.
    const bool created = !m_mainToolBar;
    if (created)
    {
        m_mainToolBar = new wxCustomisableToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
        m_mainToolBar->SetCustomisationName(wxString::FromUTF8(kMainToolBarName));
        m_mainToolBar->SetHelpText(_("The toolbar gives you easy access to commonly used commands."));
    }
    else
    {
        if (m_mainToolBar->GetWindowStyleFlag() != style)
            m_mainToolBar->SetWindowStyleFlag(style);
        // The old tools go first, or refilling from the description would add each one a second
        // time.
        m_mainToolBar->ClearTools();
    }

    // wxToolBar needs its bitmap size before tools are added, hence the place ahead of the filling
    // loop.
    m_mainToolBar->SetToolBitmapSize(wxSize(24, 24));
    info->StartFilling(m_mainToolBar);
    while (info->NextItem())
    {
        // Tools add themselves from the description, but a control needs a window created here
        // with the toolbar as its parent. A control with another id is passed over, so a new kind
        // of control needs its own branch.
        if (info->IsCurrentTool())
            info->AddCurrentToolToToolBar();
        else if (info->IsCurrentControl() && info->GetCurrentItem()->GetId() == qmID_MAIN_TOOLBAR_SEARCH)
            info->AddControlToToolBar(new wxSearchCtrl(m_mainToolBar, qmID_MAIN_TOOLBAR_SEARCH, wxEmptyString,
                                                       wxDefaultPosition, wxSize(kMainToolBarSearchWidth, -1),
                                                       wxTE_PROCESS_ENTER, wxDefaultValidator, wxT("searchCtrl")));
    }
    // Realize has to follow the last added item, since it is what makes wxToolBar lay out its
    // tools. The fitting after it and the pane size taken later depend on that layout.
    m_mainToolBar->Realize();
    qmFitToolBarItemsToContent(m_mainToolBar);

    if (created)
    {
        // The best size given in this block is only a starting value; the measured size replaces
        // it below. The pane can dock only at the top, but it can also float and be closed.
        m_auiManager.AddPane(m_mainToolBar, wxAuiPaneInfo()
                                                .Name(wxString::FromUTF8(kMainToolBarName))
                                                .Caption(_("Main Toolbar"))
                                                .ToolbarPane()
                                                .Top()
                                                .Layer(kMainToolBarLayer)
                                                .Gripper(false)
                                                .CaptionVisible(false)
                                                .PaneBorder(false)
                                                .Resizable(false)
                                                .Movable(true)
                                                .Floatable(true)
                                                .CloseButton(true)
                                                .TopDockable(true)
                                                .BottomDockable(false)
                                                .LeftDockable(false)
                                                .RightDockable(false)
                                                .BestSize(10, 10));
        m_auiManager.Update();
    }
    // The pane follows the toolbar's content on every build: a style change, and tools switched on or
    // off, change the room it needs.
    m_auiManager.GetPane(m_mainToolBar).BestSize(MainToolBarPaneSize(m_mainToolBar));
    // Comes last because it also calls Update on the manager, which puts the new best size into
    // effect together with the visibility.
    ShowMainToolBarPane(info->GetShown());
}

void qmMainFrame::ShowMainToolBarPane(bool shown)
{
    // Show only changes the pane's record, and the window follows when Update runs. The toolbar
    // must already be managed, as GetPane otherwise returns wxAUI's shared null pane.
    m_auiManager.GetPane(m_mainToolBar).Show(shown);
    m_auiManager.Update();
}

bool qmMainFrame::IsMainToolBarWindowShown() const
{
    // Asks the window itself and not the description's flag; before the first build the answer is
    // false.
    return m_mainToolBar && m_mainToolBar->IsShown();
}

void qmMainFrame::SetToolBookTopGap(bool gap)
{
    if (wxExternalControllerBook* book = m_toolBook ? m_toolBook->GetControllerBook() : nullptr)
        book->SetTopGap(gap);
}

// Rebuilds only when the content changed, since showing or hiding needs no new tools. A toolbar
// that does not exist yet is built in either case, and the build applies the shown flag itself.
void qmMainFrame::ApplyMainToolBarChange(bool rebuild)
{
    if (rebuild || !m_mainToolBar)
    {
        BuildMainToolBar();
        return;
    }
    if (wxToolBarCustomisationInfo* info = FindToolBarDescription(kMainToolBarName))
        ShowMainToolBarPane(info->GetShown());
}

// Runs the dialog modally and then updates the windows for each description it reports as changed.
// Without a given parent the frame's usual dialog parent is used.
void qmMainFrame::CustomiseToolBars(const wxString& selectName, wxWindow* parent)
{
    wxToolBarCustomisationManager* manager = MainToolBarManager();
    if (!manager)
        return;
    auto* dialog = new wxToolBarCustomisationDialog;
    dialog->SetShowToolTips(GetToolTipsSetting());
    dialog->SetInitialToolBarName(selectName);
    dialog->Create(manager, parent ? parent : GetDialogParent(this), qmID_CUSTOMISE_TOOLBARS_DIALOG,
                   _("Customise Toolbars"), wxDefaultPosition, wxSize(400, 300),
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->ShowModal();

    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    // The dialog's return code is not consulted; its list of changed names alone decides what is
    // updated.
    for (const wxString& name : dialog->GetChangedToolBarNames())
    {
        const bool toolsChanged = dialog->WereToolsChanged(name);
        const bool shownChanged = dialog->WasShownChanged(name);
        if (name == wxString::FromUTF8(kMainToolBarName))
        {
            // Changed tools or labels ask for a rebuild. If only the visibility changed, false is
            // passed and the existing toolbar is just shown or hidden.
            if (toolsChanged || dialog->WereLabelsChanged(name) || shownChanged)
                ApplyMainToolBarChange(toolsChanged || dialog->WereLabelsChanged(name));
            continue;
        }
        // The fixed table is copied so that the desktop editor's row can be added with windows
        // chosen by the current tabs setting, which a constant table could not hold. A name
        // matching no row updates nothing.
        std::vector<ToolBarFanOutRow> rows(std::begin(kToolBarFanOutRows), std::end(kToolBarFanOutRows));
        if (name == wxT("Desktop Text Editor"))
            rows.push_back({"Desktop Text Editor", DesktopEditorToolBarWindows(), ToolBarFanOutThisFrame});
        for (const ToolBarFanOutRow& row : rows)
        {
            if (name != wxString::FromUTF8(row.description))
                continue;
            std::vector<qmMainFrame*> frames;
            if (row.scope == ToolBarFanOutThisFrame)
                frames.push_back(this);
            else
                for (wxObject* object : sm_mainFrames)
                    frames.push_back(static_cast<qmMainFrame*>(object));
            for (qmMainFrame* frame : frames)
            {
                // The last argument tells the two kinds of change apart: true for changed tools,
                // false for changed visibility. If both changed, the tools are updated first and
                // the visibility after them.
                if (toolsChanged)
                    hooks.UpdateToolBars(frame, row.windows, name, true);
                if (shownChanged)
                    hooks.UpdateToolBars(frame, row.windows, name, false);
            }
        }
    }
    // Destroyed only now, because the loop above still asks the dialog what changed.
    dialog->Destroy();
}

void qmMainFrame::OnToggleCardContentToolBar(wxCommandEvent&)
{
    wxToolBarCustomisationInfo* info = FindToolBarDescription(kCardContentToolBarName);
    if (!info)
        return;
    // The description is flipped first, so the card editors find the new state when the hook asks
    // them to update.
    info->SetShown(!info->GetShown());
    qmGetToolWindowHooks().UpdateToolBars(this, qmTOOLBAR_WINDOWS_CARD_EDITORS, info->GetName(), false);
}

void qmMainFrame::OnUpdateToolBarToggle(wxUpdateUIEvent& event)
{
    event.Enable(true);
    // Every id other than the main toolbar's is taken for the Card Content toggle, so binding a
    // further toggle to this handler needs another case here.
    const char* name = event.GetId() == qmID_TOGGLE_MAIN_TOOLBAR ? kMainToolBarName : kCardContentToolBarName;
    // Without a description the item stays enabled and its check mark is left untouched.
    if (wxToolBarCustomisationInfo* info = FindToolBarDescription(name))
        event.Check(info->GetShown());
}
