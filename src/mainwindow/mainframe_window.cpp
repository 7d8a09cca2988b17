// The main window's commands about the window itself and its panes: the status bar, the main toolbar
// and full screen, the bookshelf and its help books, the pane switcher, About and the preferences, the
// samples, the journal's and notebook's entry paging, and the outliner's pane toggles. Commands whose
// tool, pane or toolbar description is missing do nothing, without a message.
#include "mainwindow/mainframe.h"
#include "foundation/files/helpcompiler.h"

#include "foundation/files/paths.h"
#include "foundation/ui/writermessage.h"
#include "toolhost/accessors.h"
#include "app/aboutdialog.h"
#include "app/helpprovider.h"
#include "app/quillmereapp.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "controls/externalcontrollerbook.h"
#include "controls/toolbarcustomisation.h"
#include "dialogs/htmlhelptips.h"
#include "dialogs/switcherdialog.h"
#include "dialogs/switcheritems.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/windowlookup.h"
#include "mainwindow/statusbar.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "outline/model/document.h"
#include "projects/projectmanager.h"

#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/cshelp.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/splitter.h>

namespace
{
// The customisation manager looks the toolbar up by this string, so it is a key and stays
// untranslated even though it reads like a caption.
const char* const kWindowCommandsMainToolBar = "Main Toolbar";
// Read and written through the project manager's configuration, where a missing entry counts as
// shown.
const char* const kWindowCommandsStatusBarKey = "General/ShowStatusBar";
// How long the full-screen tip stays.
const int kWindowCommandsFullScreenTipTime = 5000;
const int kWindowCommandsSwitcherRows = 10;

// Null covers two cases, no customisation manager and no toolbar description under that name, so
// callers need a single test before they touch the shown flag.
wxToolBarCustomisationInfo* WindowCommandsMainToolBarInfo()
{
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    return manager ? manager->FindInfo(wxString::FromUTF8(kWindowCommandsMainToolBar)) : nullptr;
}

// Asked for afresh by each command rather than kept. The result can be null, and each caller
// decides whether to stop or to go on with a default.
qmSettings* WindowCommandsSettings()
{
    return qmGetSettingsHost().GetSettings();
}

// Without an application object the help books are still looked up, as British English.
wxString WindowCommandsLanguageCode()
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->GetLanguageCode() : wxString(wxT("en_GB"));
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Status bar, main toolbar, full screen

void qmMainFrame::OnToggleStatusBar(wxCommandEvent&)
{
    // The stored setting is what gets toggled, not the bar on screen. With no entry yet, ReadBool
    // gives true, so the first use writes false and takes the bar away. Without a project manager
    // or its configuration there is nowhere to keep the choice, and nothing changes.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* config = manager ? manager->GetConfig() : nullptr;
    if (!config)
        return;
    const wxString key = wxString::FromUTF8(kWindowCommandsStatusBarKey);
    const bool show = !config->ReadBool(key, true);
    config->Write(key, show);
    // Each branch also checks whether the frame has a bar, because the setting and the window can
    // disagree. A second bar is then never created over an existing one, and a missing bar is
    // never destroyed.
    if (show && !GetStatusBar())
    {
        CreateMainStatusBar();
        SetStatusText(_("The status bar shows help on menus and tools."), 0);
    }
    else if (!show && GetStatusBar())
    {
        wxStatusBar* bar = GetStatusBar();
        // The frame must let go of the bar before it is destroyed, or it would go on laying out
        // its client area around a dead window.
        SetStatusBar(nullptr);
        bar->Destroy();
    }
    // Neither creating nor removing the bar is relied on to lay out the frame again; the size
    // event makes the contents take up or give back the bar's strip.
    SendSizeEvent();
}

void qmMainFrame::OnToggleMainToolBar(wxCommandEvent&)
{
    // The description's shown flag holds the writer's choice and is flipped first; the gap above
    // the tool book and the toolbar pane then follow it. The flag changes even when this window
    // has no toolbar yet.
    wxToolBarCustomisationInfo* info = WindowCommandsMainToolBarInfo();
    if (!info)
        return;
    info->SetShown(!info->GetShown());
    SetToolBookTopGap(info->GetShown());
    if (m_mainToolBar)
        ShowMainToolBarPane(info->GetShown());
}

void qmMainFrame::OnToggleFullScreen(wxCommandEvent&)
{
    SetFullScreenMode(!IsFullScreen());
}

// Full screen hides the toolbar pane but leaves the description's shown flag alone, so the flag
// still tells on the way back whether to restore it. With the flag true, entering removes the gap
// and the pane, and leaving brings both back; with it false, neither appears in either direction.
void qmMainFrame::SetFullScreenMode(bool on)
{
    wxToolBarCustomisationInfo* info = WindowCommandsMainToolBarInfo();
    const bool toolBarShown = info && info->GetShown() && m_mainToolBar;
    SetToolBookTopGap(!on && info && info->GetShown());
    if (toolBarShown && on)
        ShowMainToolBarPane(false);
    ShowFullScreen(on, wxFULLSCREEN_ALL);
    if (!on)
    {
        // A toolbar the writer switched off stays hidden.
        if (toolBarShown)
            ShowMainToolBarPane(true);
        return;
    }
    qmHelpPopupText help(_("Full Screen Mode"));
    help.SetBody(_("Enable normal viewing with F11."));
    auto* tip = new wxHtmlToolTip(this);
    tip->SetHTML(help.ToHtml());
    tip->SetTimeout(kWindowCommandsFullScreenTipTime);
    // No pointer to the tip is kept after this method, so the tip has to delete itself once it is
    // hidden or timed out.
    tip->SetDestroyOnHide(true);
    // Measured after ShowFullScreen, so the tip is centred on the enlarged frame. For a 1920 by
    // 1080 frame and a 400 by 100 tip the offset is (760, 490) from the frame's screen position.
    const wxSize frameSize = GetSize();
    const wxSize tipSize = tip->GetSize();
    tip->Move(GetScreenPosition() +
              wxPoint((frameSize.x - tipSize.x) / 2, (frameSize.y - tipSize.y) / 2));
    tip->Popup();
}

// ---------------------------------------------------------------------------------------------------
// Bookshelf and help books

wxArrayString qmFindHelpBooks(const wxString& programFolder, const wxString& userDataFolder,
                              const wxString& languageCode)
{
    // The order here is the order in which the books are returned and then put on the bookshelf.
    // The flag picks the folder: one book is looked for in the user data folder, the others in the
    // program folder.
    const struct
    {
        bool inUserData;
        const wxChar* name;
    } kBooks[] = {{false, wxT("quillmere.htb")}, {true, wxT("novelcraft.htb")}, {false, wxT("cookies.htb")},
                  {false, wxT("WritingRecipes.htb")}, {false, wxT("TechTips.htb")}};
    wxArrayString books;
    for (const auto& book : kBooks)
    {
        const wxString path =
            qmLocalisedFilePath(book.inUserData ? userDataFolder : programFolder, book.name, languageCode);
        // A book that is not installed is left out silently, so the result can be shorter than the
        // table or empty, and LoadHelpBooks warns only about files that exist but cannot be added.
        if (wxFileName::FileExists(path))
            books.Add(path);
    }
    return books;
}

void qmMainFrame::LoadHelpBooks()
{
    // Both the window and its controller must exist before this runs; otherwise no book is loaded
    // and the hook for further books is not called either.
    if (!m_bookshelfWindow || !m_bookshelfController)
        return;
    for (const wxString& book :
         qmFindHelpBooks(qmGetSettingsHost().GetAppDir(), GetUserDataDir(), WindowCommandsLanguageCode()))
    {
        wxString problem;
        // One bad book does not stop the rest: the loop warns and goes on. A failure that comes
        // back without a problem text passes without a message.
        if (!qmAddHelpBook(*m_bookshelfController, wxFileName(book), false, &problem) && !problem.empty())
            qmTellWriterWarning(wxString::Format(_("Sorry, the help book %s could not be put on the bookshelf: %s."),
                                                 book, problem));
    }
    // Runs after the loop, so books added by the tools follow the ones found on disk.
    qmGetToolWindowHooks().AddBookshelfBooks(*m_bookshelfController);
}

bool qmMainFrame::HasHelpBooks() const
{
    // Every window loads the same books; the writer's own books count too.
    return m_bookshelfController && !m_bookshelfController->GetHelpData()->GetBookRecArray().IsEmpty();
}

bool qmMainFrame::IsBookshelfShown()
{
    // For an unknown name the pane manager returns its shared empty pane rather than null, so IsOk
    // has to be tested before the shown state means anything.
    wxAuiPaneInfo& pane = m_auiManager.GetPane(wxT("Bookshelf"));
    return pane.IsOk() && pane.IsShown();
}

// Opens the pane and then turns the help window to its contents. The changes to the pane only
// reach the screen with Update, which is why that call comes before the contents are displayed.
void qmMainFrame::ShowBookshelfContents()
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane(wxT("Bookshelf"));
    if (!pane.IsOk() || !m_bookshelfController)
        return;
    const qmSettings* settings = WindowCommandsSettings();
    // The width is the one OnToggleBookshelf saved when it last hid the pane, or 500 without
    // settings. The height of -1 leaves that direction unspecified.
    pane.BestSize(settings ? settings->m_helpWindowWidth : 500, -1);
    pane.Show();
    m_auiManager.Update();
    m_bookshelfController->DisplayContents();
}

void qmMainFrame::HideBookshelfNavigation()
{
    // The cast gives null when the bookshelf is not the toolkit's help window. The hook is asked
    // first even then, and the null is only tested for the fallback below.
    auto* bookshelf = qmDynamicCast<wxHtmlHelpWindow>(m_bookshelfWindow);
    // The desktop's bookshelf window folds its panel away itself and remembers that it did.
    if (qmGetToolWindowHooks().ShowBookshelfNavigationPanel(bookshelf, false))
        return;
    if (!bookshelf || !bookshelf->GetSplitterWindow() || !bookshelf->GetSplitterWindow()->IsSplit())
        return;
    // The panel is the splitter's first window. Unsplit hides it without destroying it, so it can
    // be split in again later.
    bookshelf->GetSplitterWindow()->Unsplit(bookshelf->GetSplitterWindow()->GetWindow1());
}

// Acts as a toggle: a visible bookshelf is hidden. Otherwise the application is asked to show help
// with an empty section name, and this window opens its own pane only if there is no application
// object.
void qmMainFrame::OnHelpContents(wxCommandEvent&)
{
    if (!m_bookshelfWindow || !m_bookshelfController)
        return;
    if (IsBookshelfShown())
    {
        m_auiManager.GetPane(wxT("Bookshelf")).Hide();
        m_auiManager.Update();
        return;
    }
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpSection(wxEmptyString, this);
    else
        ShowBookshelfContents();
}

void qmMainFrame::OnToggleBookshelf(wxCommandEvent&)
{
    // The command works on the frame that GetMainFrame names, which may be another one than the
    // window that received it. All later steps therefore go through that frame's members and not
    // through this one's.
    qmMainFrame* frame = GetMainFrame();
    if (!frame)
        frame = this;
    if (!frame->m_bookshelfWindow || !frame->m_bookshelfController)
        return;
    if (frame->IsBookshelfShown())
    {
        // The width has to be read while the pane is still laid out; ShowBookshelfContents uses it
        // as the best width the next time the pane opens.
        if (qmSettings* settings = WindowCommandsSettings())
            settings->m_helpWindowWidth = frame->m_bookshelfWindow->GetSize().x;
        frame->m_auiManager.GetPane(wxT("Bookshelf")).Hide();
        frame->m_auiManager.Update();
        return;
    }
    frame->ShowBookshelfContents();
}

// ---------------------------------------------------------------------------------------------------
// Pane switcher

void qmMainFrame::FillSwitcherItems(wxAuiNotebook* notebook, wxSwitcherItems& items)
{
    if (!notebook)
        return;
    for (size_t index = 0; index < notebook->GetPageCount(); ++index)
    {
        const wxString caption = notebook->GetPageText(index);
        items.AppendEntry(caption, caption, int(index), notebook->GetPageBitmap(index))
            .SetWindow(notebook->GetPage(index));
    }
}

// Same entries as FillSwitcherItems makes, for a book of the other kind, and without page bitmaps.
// A null book adds nothing, so callers pass on what the hooks return unchecked.
void qmMainFrame::AddSwitcherItemsFromBook(wxExternalControllerBook* book, wxSwitcherItems& items)
{
    if (!book)
        return;
    for (size_t index = 0; index < book->GetPageCount(); ++index)
    {
        const wxString text = book->GetPageText(index);
        items.AppendEntry(text, text, int(index)).SetWindow(book->GetPage(index));
    }
}

void qmMainFrame::FillPaneSwitcherItems(wxSwitcherItems& items)
{
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    items.AppendGroup(_("Tools"), wxT("tools"));
    if (!m_plotweaveOnly && m_toolBook)
    {
        // The tool book shows its pages either through a notebook or through a controller book,
        // and only the one in use is listed. The pages over the Home desktop follow in the same
        // group.
        if (m_toolBook->GetNotebook())
            FillSwitcherItems(m_toolBook->GetNotebook(), items);
        else
            AddSwitcherItemsFromBook(m_toolBook->GetControllerBook(), items);
        if (m_homeWindow)
            AddSwitcherItemsFromBook(hooks.GetDesktopBook(m_homeWindow), items);
    }
    // OnSwitchWindow recognises this entry by the name "bookshelf", not by its translated text. It
    // is listed even in an outliner-only window.
    items.AppendEntry(_("Bookshelf"), wxT("bookshelf")).SetWindow(m_bookshelfWindow);
    // In an outliner-only window the first group holds just the bookshelf, so the second group
    // carries on in the same column instead of starting a new one.
    items.AppendGroup(_("Plotweave"), wxT("plotweave")).SetBreakColumn(!m_plotweaveOnly);
    // Areas 0, 1 and 2 of the outliner are asked for in turn; an area without a notebook gives
    // null and adds no entries.
    if (m_plotweaveWindow)
        for (int area = 0; area < 3; ++area)
            FillSwitcherItems(hooks.GetOutlinerNotebook(m_plotweaveWindow, area), items);
}

int qmMainFrame::FindSwitcherEntryOfKeys(const wxSwitcherItems& items)
{
    // The frame's hidden key holder has the toolkit's focus while a page that takes the keys its own way
    // (the Web tool's page) has them, and no entry lists the holder: the keys are then in the tool in front.
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* tool = GetActiveToolWindow();
    // Nor does a window out of sight hold them, nor one that merely holds the tool in front (Home, for a page
    // over its desktop).
    if (!focus || focus == m_keyHolder || wxGetTopLevelParent(focus) != this || !focus->IsShownOnScreen() ||
        (tool && focus != tool && focus->IsDescendant(tool)))
        focus = tool;
    // Entries hold one another (a book over the Home desktop lies in Home, the outliner's Notes tab in the
    // outliner): the one nearest to the keys is the window that holds them.
    int nearest = -1;
    for (int index = 0; focus && index < items.GetItemCount(); ++index)
    {
        // Say the keys are in a Notes tab, the outliner is entry 4 and the tab entry 9. Entry 4
        // encloses the focus and is taken first; entry 9 encloses it too and lies inside entry 4's
        // window, so it replaces it. In the reverse order the outliner would not replace the tab,
        // so the result does not depend on the listing order.
        wxWindow* window = items.GetItem(index).GetWindow();
        if (!window || !(window == focus || window->IsDescendant(focus)))
            continue;
        if (nearest < 0 || items.GetItem(nearest).GetWindow()->IsDescendant(window))
            nearest = index;
    }
    // When no entry encloses the focus, the list's own search has the last word. OnSwitchWindow
    // preselects an entry only for a result of 0 or more.
    return nearest >= 0 ? nearest : items.FindFocusedEntry();
}

void qmMainFrame::OnSwitchWindow(wxCommandEvent&)
{
    wxSwitcherItems items;
    items.SetRowCount(kWindowCommandsSwitcherRows);
    FillPaneSwitcherItems(items);
    // Worked out before the dialog is created, because the dialog takes the focus and the place
    // the writer came from could then no longer be found.
    const int focused = FindSwitcherEntryOfKeys(items);
    if (focused >= 0)
        items.SetSelection(focused);

    wxSwitcherDialog dialog(items, GetDialogParent(this), wxID_ANY, _("Pane Switcher"), wxDefaultPosition,
                            wxDefaultSize, wxSTAY_ON_TOP | wxDIALOG_NO_PARENT | wxBORDER_SIMPLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int selection = dialog.GetSelection();
    if (selection < 0 || selection >= items.GetItemCount())
        return;
    const wxSwitcherItem& item = items.GetItem(selection);
    // The bookshelf is handled apart from the tools because its pane may be hidden; it has to be
    // shown before its window can usefully take the keys.
    if (item.GetName() == wxT("bookshelf"))
    {
        if (!m_bookshelfController)
            return;
        if (!IsBookshelfShown())
            ShowBookshelfContents();
        if (m_bookshelfWindow)
            m_bookshelfWindow->SetFocus();
        return;
    }
    // Group headings are added without a window, so choosing one ends here with nothing changed.
    wxWindow* window = item.GetWindow();
    if (!window)
        return;
    // The order matters: the notebooks around the window turn to its page, the application brings
    // its tool forward, and only then does the window get the focus, which it could not hold
    // sensibly on a hidden page.
    wxShowWindowInNotebooks(window);
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowToolWindow(window);
    window->SetFocus();
}

// ---------------------------------------------------------------------------------------------------
// About, preferences, toolbars, writing aids

void qmMainFrame::OnAbout(wxCommandEvent&)
{
    const qmSettings* settings = WindowCommandsSettings();
    qmAboutDialog dialog(GetDialogParent(this), wxID_ANY,
                         _("About ") + (settings ? settings->GetMessageTitle() : wxString()), wxDefaultPosition,
                         wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
}

void qmMainFrame::OnPreferences(wxCommandEvent&)
{
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    wxString page;
    wxWindow* current = m_toolBook ? m_toolBook->GetCurrentPage() : nullptr;
    // The test of current is needed because without a tool book it is null and would equal a tool
    // pointer that is null as well. The outliner can be in front through its dock container or
    // directly, so both are compared. For other tools the page name stays empty.
    if (current && (current == m_plotweaveDockContainer || current == m_plotweaveWindow))
        page = _("Plotweave");
    else if (current && current == m_pinboardContainer)
        page = _("Pinboards");
    else if (current && current == m_scrapbookWindow)
        page = _("Scrapbooks");
    settings->ShowPreferencesDialog(page, wxEmptyString, GetPlotweaveDocument(), GetDialogParent(this));
}

void qmMainFrame::OnAppearancePreferences(wxCommandEvent&)
{
    // The card sheet's "Appearance..." is the outliner's own appearance: the Plotweave page's Appearance tab,
    // not the program's Appearance page.
    if (qmSettings* settings = WindowCommandsSettings())
        settings->ShowPreferencesDialog(_("Plotweave"), _("Appearance"), GetPlotweaveDocument(),
                                        GetDialogParent(this));
}

void qmMainFrame::OnReportPreferences(wxCommandEvent& event)
{
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    // The report settings are shown for the document of the window that holds the control which
    // sent the event. If the sender is not a window, or no frame is found for it, this frame's
    // document is used; the dialog's parent comes from this frame either way.
    qmMainFrame* frame = FindMainFrame(qmDynamicCast<wxWindow>(event.GetEventObject()));
    if (!frame)
        frame = this;
    settings->ShowPreferencesDialog(_("Plotweave"), _("Report"), frame->GetPlotweaveDocument(),
                                    GetDialogParent(this));
}

void qmMainFrame::OnCustomiseToolBars(wxCommandEvent& event)
{
    // A customisable toolbar asks with its own name; the menu command preselects none.
    CustomiseToolBars(event.GetId() == 815 ? event.GetString() : wxString(), nullptr);
}

void qmMainFrame::OnTimerDialog(wxCommandEvent&)
{
    ShowTimerDialog();
}

void qmMainFrame::OnWritingPrompt(wxCommandEvent&)
{
    ShowWritingPrompt();
}

void qmMainFrame::OnAdjacentEntry(wxCommandEvent& event)
{
    // Only while the journal's (else the notebook's) page is in front, its own tool page or its page
    // over the home window's desktop.
    wxWindow* current = GetActiveToolWindow();
    wxWindow* container = nullptr;
    // The container is tested for null before the comparison, since a null front window would
    // otherwise match a tool that was never created.
    if (m_journalContainer && current == m_journalContainer)
        container = m_journalContainer;
    else if (m_notebookContainer && current == m_notebookContainer)
        container = m_notebookContainer;
    // One handler serves both paging commands, and the hook learns from the flag whether it was
    // 1528 or the other one. With neither tool in front, the command does nothing.
    if (container)
        qmGetToolWindowHooks().GoToAdjacentEntry(container, event.GetId() == 1528);
}

// ---------------------------------------------------------------------------------------------------
// Samples

void qmMainFrame::OnBrowseSamples(wxCommandEvent&)
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    const wxString documents = app ? app->GetDocumentDir() : wxString();
    // The Samples folder under the document folder is preferred if it exists. Otherwise the one
    // under the user data folder is used without a check here, and qmChooserStartFolder receives
    // whichever was picked.
    const wxString folder = !documents.empty() && wxFileName::DirExists(documents + wxT("/Samples"))
                                ? documents + wxT("/Samples")
                                : GetUserDataDir() + wxT("/Samples");
    wxString filter;
    // The home window can supply a filter for more kinds of file. An outliner-only window never
    // asks for it, and an empty answer falls back to stories alone.
    if (m_homeWindow && !m_plotweaveOnly)
        filter = qmGetToolWindowHooks().GetHomeFileFilter(m_homeWindow);
    if (filter.empty())
        filter = _("Stories (*.pvk)|*.pvk");
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Open Sample"), qmChooserStartFolder(folder), wxEmptyString,
                        filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (app)
        app->OpenDocumentInTool(dialog.GetPath());
}

// ---------------------------------------------------------------------------------------------------
// The outliner's panes

void qmMainFrame::ShowOutlinerPane(const wxString& name, bool show)
{
    wxAuiManager* manager =
        m_plotweaveWindow ? qmGetToolWindowHooks().GetOutlinerAuiManager(m_plotweaveWindow) : nullptr;
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(name);
    if (!pane.IsOk())
        return;
    pane.Show(show);
    manager->Update();
}

void qmMainFrame::OnToggleMasterTrack(wxCommandEvent&)
{
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    // The setting flips even when no outline is open; only the redraw through the hook needs a
    // document.
    settings->m_showMasterTrack = !settings->m_showMasterTrack;
    if (GetPlotweaveDocument())
        qmGetToolWindowHooks().ApplyMasterTrack(this);
}

void qmMainFrame::OnToggleOutlineView(wxCommandEvent&)
{
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    settings->m_showOutlineView = !settings->m_showOutlineView;
    ShowOutlinerPane(wxT("Project"), settings->m_showOutlineView);
}

void qmMainFrame::OnToggleLabelWindow(wxCommandEvent&)
{
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    settings->m_showLabelWindow = !settings->m_showLabelWindow;
    const bool show = settings->m_showLabelWindow;
    // One setting governs the label windows of all main windows, so every frame's sheets are
    // brought into line. The list stores plain wxObject pointers and the cast is unchecked, so it
    // may hold nothing but main frames.
    for (wxObject* object : sm_mainFrames)
    {
        std::vector<qmTrackLabelSplitter> sheets;
        qmGetToolWindowHooks().GetTrackLabelSplitters(static_cast<qmMainFrame*>(object), sheets);
        for (const qmTrackLabelSplitter& sheet : sheets)
        {
            if (!sheet.splitter || !sheet.labelWindow || !sheet.canvas)
                continue;
            // Only splitters that disagree with the new setting are touched; one already in the
            // wanted state keeps its sash where it is.
            if (show && !sheet.splitter->IsSplit())
            {
                // Unsplit hid the label window when it was taken out, so it has to be shown again
                // before it goes back in, to the left of the canvas.
                sheet.labelWindow->Show();
                sheet.splitter->SplitVertically(sheet.labelWindow, sheet.canvas, settings->m_trackLabelSashSize);
            }
            else if (!show && sheet.splitter->IsSplit())
            {
                // The position must be read before Unsplit, while there still is a sash. With
                // several sheets the last one read wins: sashes at 120 and then 150 leave 150, and
                // the next showing splits them all at 150.
                settings->m_trackLabelSashSize = sheet.splitter->GetSashPosition();
                sheet.splitter->Unsplit(sheet.labelWindow);
            }
        }
    }
}

void qmMainFrame::OnToggleEditOrTrackWindow(wxCommandEvent& event)
{
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    const bool editWindow = event.GetId() == 4629;
    // A reference, so flipping it changes the setting itself. Id 4629 selects the edit panes, and
    // any other id sent here selects the canvas pane.
    bool& shown = editWindow ? settings->m_showEditWindow : settings->m_showRozudividWindow;
    shown = !shown;
    // Card editing moves from the canvas to the edit panes when those appear or the canvas goes.
    const bool leavesCanvasEditing = editWindow ? shown : !shown;
    // The open edit is moved before ShowOutlinerPane runs, so the canvas pane is still there to
    // hand it over. Editing in place is then switched off and is not switched back on by a later
    // toggle here.
    if (leavesCanvasEditing && settings->m_editInPlace)
    {
        qmGetToolWindowHooks().MoveInPlaceEditToEditPanes(this);
        settings->m_editInPlace = false;
    }
    ShowOutlinerPane(editWindow ? wxT("Editors") : wxT("Plotweave"), shown);
}

void qmMainFrame::OnRestoreDefaultLayout(wxCommandEvent&)
{
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    wxAuiManager* manager = m_plotweaveWindow ? hooks.GetOutlinerAuiManager(m_plotweaveWindow) : nullptr;
    if (!manager)
        return;
    // The second argument makes the manager apply the layout at once, so the pane states read back
    // below are those of the default layout.
    manager->LoadPerspective(hooks.GetOutlinerDefaultPerspective(m_plotweaveWindow), true);
    qmSettings* settings = WindowCommandsSettings();
    if (!settings)
        return;
    // A pane the layout does not know counts as hidden. Copying the states into the settings keeps
    // the next toggle from acting on a value that the restored layout has overtaken.
    const auto isShown = [manager](const wxChar* name) {
        wxAuiPaneInfo& pane = manager->GetPane(name);
        return pane.IsOk() && pane.IsShown();
    };
    settings->m_showEditWindow = isShown(wxT("Editors"));
    settings->m_showRozudividWindow = isShown(wxT("Plotweave"));
    settings->m_showOutlineView = isShown(wxT("Project"));
}

void qmMainFrame::OnUpdateMasterTrack(wxUpdateUIEvent& event)
{
    // Tick and availability are independent: without a document the item can be ticked and greyed
    // at the same time.
    const qmSettings* settings = WindowCommandsSettings();
    event.Check(settings && settings->m_showMasterTrack);
    event.Enable(GetPlotweaveDocument() != nullptr);
}

void qmMainFrame::OnUpdateNeedsOutlineDocument(wxUpdateUIEvent& event)
{
    event.Enable(GetPlotweaveDocument() != nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Services

void qmMainFrame::ApplyPlotweaveFonts()
{
    if (GetPlotweaveDocument())
        qmGetToolWindowHooks().ApplyPlotweaveFonts(this);
}

void qmMainFrame::SetPlotweaveStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    // Without a document the style sheet is not passed on, and it is not kept here for later
    // either.
    if (GetPlotweaveDocument())
        qmGetToolWindowHooks().SetPlotweaveStyleSheet(this, styleSheet);
}
