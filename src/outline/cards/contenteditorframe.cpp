/*
 * Runs a separate top-level window in which one card is edited in four panes, laid out by a
 * wxAuiManager and registered with the frame's own edit window set. Commands from the menu, the
 * toolbar and the accelerators first go to the focused control through ProcessEvent, and to the
 * frame's event table when that control leaves them unhandled. Layout, size and position are read
 * at construction and before the first show, and written back when the frame closes. Closing
 * empties the frame's panes, hands the edited card back to the docked panes of the window set that
 * registered the frame, and then destroys the window.
 */
#include "outline/cards/contenteditorframe.h"

#include "controls/editorcontainer.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/customisabletoolbar.h"
#include "foundation/files/appfunctions.h"
#include "foundation/kindcast.h"
#include "foundation/ui/menus.h"
#include "toolhost/mainframeinterface.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/cards/sheetpropertiesdialog.h"
#include "outline/cards/summarypane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/projectsummarydialog.h"
#include "outline/model/cardtags.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "projects/projectmanager.h"
#include "platform/toplevelshow.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/statusbr.h>


#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(qmContentEditorFrame, wxFrame);

// The pane name is the key under which a saved layout finds the toolbar again; a changed name
// would no longer match the layouts already stored.
const wxChar* const qmContentEditorFrame::kToolbarPaneName = wxT("Floating Card Editor Toolbar");
const wxChar* const qmContentEditorFrame::kToolbarPaneCaption = wxT("FCE Toolbar");

namespace
{
// The command event the frame is passing to the focused window, while it does: one process-wide pair, as
// everything here runs on the user-interface thread.
wxEventType g_fceForwardedType = wxEVT_NULL;
// The resting pair, wxEVT_NULL with wxID_NONE, means that nothing is being forwarded. ProcessEvent
// restores the previous pair after each forwarding.
int g_fceForwardedId = wxID_NONE;

// This key goes to the configuration object, while the three entry names below it go to the window
// settings. SaveState writes all four.
const wxChar* const kFcePerspectiveKey = wxT("Windows/FCEPerspective");
const wxChar* const kFceSizeEntry = wxT("CardEditWindowSize");
const wxChar* const kFcePosEntry = wxT("CardEditWindowPos");
const wxChar* const kFceToolbarEntry = wxT("CardEditToolbar");

// The four editor panes: name (also the translated caption), and the command ids that toggle and focus it.
struct FceEditorPane
{
    // Used untranslated as the key in the manager and in saved layouts. Only the caption made from
    // it is translated.
    const wxChar* name;
    int toggleId;
    int goToId;
};
// Drives the command lookup, the captions and the least height. A pane added here must also be
// created and added in CreatePanes under the same name, be named in the minimum size loop there,
// and have its two ids in the event table.
const FceEditorPane kFceEditorPanes[] = {
    {wxT("Summary"), qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY, qmContentEditorFrame::ID_FCE_EDIT_SUMMARY},
    {wxT("Content"), qmContentEditorFrame::ID_FCE_TOGGLE_CONTENT, qmContentEditorFrame::ID_FCE_EDIT_CONTENT},
    {wxT("Annotations"), qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS,
     qmContentEditorFrame::ID_FCE_EDIT_ANNOTATIONS},
    {wxT("Properties"), qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES, qmContentEditorFrame::ID_FCE_EDIT_PROPERTIES},
};

// One menu row: a separator when the id is 0. The label carries its accelerator unless `shortcut` is
// given, in which case it is appended to the translated label.
struct FceMenuRow
{
    int id;
    const char* label;
    const char* help;
    bool check;
    const char* shortcut;
};

// Builds the menu row by row and hands it to the caller, which passes it on to a menu bar that
// then owns it. A separator row is finished before its label and help are looked at, so these may
// be null.
wxMenu* FceMakeMenu(std::initializer_list<FceMenuRow> rows)
{
    auto* menu = new wxMenu;
    for (const FceMenuRow& row : rows)
    {
        if (row.id == 0)
        {
            menu->AppendSeparator();
            continue;
        }
        wxString label = wxGetTranslation(row.label);
        // The key is added after the translation, so the text to translate holds words only. "Edit
        // &Summary" is translated first and then gets F2.
        if (row.shortcut)
            label = AppendAcceleratorText(label, row.shortcut);
        menu->Append(row.id, label, wxGetTranslation(row.help), row.check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

// The card's icons: those of its tags that show an icon, in the card's tag order.
wxString FceCardIconsText(qmPlotweaveDocument* document, qmPlotweaveCard* card)
{
    wxString text;
    for (const wxString& name : card->GetTags())
    {
        // A card may carry a tag name that the document's tag list does not know. Such a tag is
        // passed over, as is one without the show-icon style or with an empty icon name.
        const qmCardTag* tag = document->GetCardTags().FindTag(name);
        if (!tag || !(tag->GetStyle() & qmCARD_TAG_SHOW_ICON) || tag->GetIconName().empty())
            continue;
        // Tests the text built so far and not the position in the list, so skipped tags leave no
        // stray commas. With icons "star" and "flag" on the first and third tags and none on the
        // second, the result is "star, flag".
        if (!text.empty())
            text += wxT(", ");
        text += tag->GetIconName();
    }
    return text;
}

// Wayland compositors ignore a raise: asking for attention then shows the writer where the window is. The
// request runs the event loop for a moment, so it is made only from inside one.
void FceAskForAttention(wxTopLevelWindow* window)
{
    if (!window->IsActive() && wxEventLoopBase::GetActive())
        window->RequestUserAttention();
}

// Prefers the project manager's configuration and falls back to the global one. Get(false) does
// not create a configuration on demand, so the answer can be null and callers test it.
wxConfigBase* FceConfig()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (wxConfigBase* config = manager ? manager->GetConfig() : nullptr)
        return config;
    return wxConfigBase::Get(false);
}

// Points into the settings object, so it is fetched again for each use and not kept. Null while
// the host has no settings.
qmWindowSettings* FceWindowSettings()
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? &settings->GetWindowSettings() : nullptr;
}

// The least a pane may be squeezed to: 200 x 100, and for a pane with bars above its editor (or a notebook
// as its editor) room for the bars or the tabs and a few lines below them, so that no control is laid out
// below the size the toolkit needs for it.
wxSize FcePaneMinSize(wxWindow* window)
{
    wxSize least(200, 100);
    if (auto* container = wxDynamicCast(window, wxEditorContainerWindow))
    {
        // Bars of 60 pixels give 60 + 72 = 132, which replaces the 100. Bars of 20 give 92, so the
        // 100 stays. The tabs of a notebook count as further bars.
        int above = container->GetShownBarsHeight();
        if (auto* book = wxDynamicCast(container->GetEditorWindow(), wxAuiNotebook))
            above += book->GetTabCtrlHeight();
        least.y = std::max(least.y, above + 72);
    }
    return least;
}

// Where the writer left the editor and its size (600 x 600 at 50,50 the first time). A place whose title
// bar lies on no screen (a screen since unplugged, a larger one of another machine) gives way to the
// first time's, so the editor always opens where the writer can reach it.
wxRect FceRememberedRect()
{
    wxRect rect(50, 50, 600, 600);
    if (qmWindowSettings* windows = FceWindowSettings())
    {
        // Size and position are separate entries, each with its own index, negative when it is
        // missing. One that was never stored leaves its default in place without affecting the
        // other.
        const int sizeEntry = windows->FindEntry(kFceSizeEntry);
        const int posEntry = windows->FindEntry(kFcePosEntry);
        if (sizeEntry >= 0)
            rect.SetSize(windows->GetSize(sizeEntry));
        // The position is stored in a size entry: its x holds the left edge and its y the top
        // edge, as SaveState writes them.
        if (posEntry >= 0)
            rect.SetPosition(wxPoint(windows->GetSize(posEntry).x, windows->GetSize(posEntry).y));
    }
    // The probe lies 10 pixels below the top edge and at most 50 in from the left. For the default
    // 600 x 600 at 50,50 it is the point 100,60. A narrower window is probed at half its width.
    const wxPoint titleBar(rect.x + std::min(rect.width, 100) / 2, rect.y + 10);
    if (wxDisplay::GetFromPoint(titleBar) == wxNOT_FOUND)
        rect.SetPosition(wxPoint(50, 50));
    return rect;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(qmContentEditorFrame, wxFrame)
    EVT_CLOSE(qmContentEditorFrame::OnClose)
    EVT_MENU(qmContentEditorFrame::ID_FCE_CLOSE, qmContentEditorFrame::OnCloseCommand)
    EVT_SIZE(qmContentEditorFrame::OnSize)
    EVT_CHAR_HOOK(qmContentEditorFrame::OnCharHook)
    EVT_IDLE(qmContentEditorFrame::OnIdle)
    EVT_MENU(qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY, qmContentEditorFrame::OnTogglePane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_TOGGLE_CONTENT, qmContentEditorFrame::OnTogglePane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS, qmContentEditorFrame::OnTogglePane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES, qmContentEditorFrame::OnTogglePane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_TOGGLE_TOOLBAR, qmContentEditorFrame::OnToggleToolbar)
    EVT_MENU(qmContentEditorFrame::ID_FCE_EDIT_SUMMARY, qmContentEditorFrame::OnGoToPane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_EDIT_CONTENT, qmContentEditorFrame::OnGoToPane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_EDIT_ANNOTATIONS, qmContentEditorFrame::OnGoToPane)
    EVT_MENU(qmContentEditorFrame::ID_FCE_EDIT_PROPERTIES, qmContentEditorFrame::OnGoToPane)
    EVT_MENU_RANGE(qmContentEditorFrame::ID_FCE_NEXT_CARD, qmContentEditorFrame::ID_FCE_LAST_CARD,
                   qmContentEditorFrame::OnNavigate)
    EVT_MENU(qmContentEditorFrame::ID_FCE_NEW_CARD, qmContentEditorFrame::OnNewCard)
    EVT_MENU(qmContentEditorFrame::ID_FCE_SWALLOWED, qmContentEditorFrame::OnSwallow)
    EVT_MENU(qmContentEditorFrame::ID_FCE_HELP, qmContentEditorFrame::OnHelp)
    EVT_MENU(qmContentEditorFrame::ID_FCE_OUTLINE_WINDOW, qmContentEditorFrame::OnOutlineWindow)
    EVT_MENU(qmContentEditorFrame::ID_FCE_FIND, qmContentEditorFrame::OnFind)
    EVT_MENU(qmContentEditorFrame::ID_FCE_REPLACE, qmContentEditorFrame::OnFind)
    EVT_MENU(qmContentEditorFrame::ID_FCE_CHECK_SPELLING, qmContentEditorFrame::OnCheckSpelling)
    EVT_MENU(qmContentEditorFrame::ID_FCE_PROJECT_SUMMARY, qmContentEditorFrame::OnProjectSummary)
    EVT_MENU(qmContentEditorFrame::ID_FCE_SHEET_PROPERTIES, qmContentEditorFrame::OnSheetProperties)
    EVT_MENU(qmContentEditorFrame::ID_FCE_PREFERENCES, qmContentEditorFrame::OnPreferences)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_PREFERENCES, qmContentEditorFrame::OnUpdatePreferences)
    EVT_MENU(qmContentEditorFrame::ID_FCE_SELECT_ALL, qmContentEditorFrame::OnSelectAll)
    EVT_MENU(qmContentEditorFrame::ID_FCE_SAVE, qmContentEditorFrame::OnSave)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_SAVE, qmContentEditorFrame::OnUpdateSave)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY, qmContentEditorFrame::OnUpdateTogglePane)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_TOGGLE_CONTENT, qmContentEditorFrame::OnUpdateTogglePane)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS, qmContentEditorFrame::OnUpdateTogglePane)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES, qmContentEditorFrame::OnUpdateTogglePane)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_TOGGLE_TOOLBAR, qmContentEditorFrame::OnUpdateToggleToolbar)
    EVT_UPDATE_UI(qmContentEditorFrame::ID_FCE_SELECT_ALL, qmContentEditorFrame::OnUpdateSelectAll)
    EVT_UPDATE_UI_RANGE(7001, 7003, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI_RANGE(7005, 7008, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI_RANGE(7010, 7019, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI_RANGE(7033, 7034, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI_RANGE(7036, 7043, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI(4900, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI(4908, qmContentEditorFrame::OnUpdateContentOnly)
    EVT_UPDATE_UI_RANGE(4275, 4276, qmContentEditorFrame::OnUpdateContentOnly)
wxEND_EVENT_TABLE()
// clang-format on

// ---------------------------------------------------------------------------------------------------
// Construction

qmContentEditorFrame::qmContentEditorFrame(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, FceRememberedRect().GetSize(), wxDEFAULT_FRAME_STYLE)
{
    // The base class received only the remembered size. The position is left to ShowWhereLeft,
    // which applies it together with the corrected height just before the first show.
    m_editWindows.Init();
    m_editWindows.SetPlacement(qmPlotweaveEditWindows::PlacementFloating);
    m_editWindows.SetOwner(this);
    // Commands the frame does not handle stop here: the main window would act on its own outline pages.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    SetIcon(wxArtProvider::GetIcon(wxART_NORMAL_FILE, wxART_FRAME_ICON));

    // The menu bar and the status bar come before the panes, because CreatePanes ends with a
    // layout that should work on the client area those bars leave over.
    CreateMenuBar();
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, wxT("status_line"));
    CreatePanes();

    // The older clipboard keys, next to the Ctrl+X, Ctrl+C and Ctrl+V of the menu labels. They
    // send the same command ids, so they take the same path to the focused control.
    wxAcceleratorEntry entries[3];
    entries[0].Set(wxACCEL_SHIFT, WXK_INSERT, ID_FCE_PASTE);
    entries[1].Set(wxACCEL_CTRL, WXK_INSERT, ID_FCE_COPY);
    entries[2].Set(wxACCEL_SHIFT, WXK_DELETE, ID_FCE_CUT);
    SetAcceleratorTable(wxAcceleratorTable(3, entries));
}

qmContentEditorFrame::~qmContentEditorFrame()
{
    // Destroyed without CloseFrame (its parent going, say): the window set must not keep the frame's panes.
    if (!m_closing)
    {
        // Set before the panes are emptied, so that a close request arriving from within SetCard
        // finds the frame already closing and returns. After CloseFrame the flag is already true
        // and this whole block is skipped.
        m_closing = true;
        // The floating panes let go of the card before the docked panes load it, in the same order
        // as in CloseFrame.
        m_editWindows.SetCard(nullptr, nullptr);
        ReturnCardToDockedPanes();
    }
    // The manager lets go of the frame before the frame's windows go.
    m_auiManager.UnInit();
}

// Builds the whole menu bar from row lists. Undo, Redo, Cut, Copy, Paste and Delete have no entry
// in the frame's event table: they work through ProcessEvent, which offers them to the focused
// control. The labels are only marked for translation here, and FceMakeMenu translates them.
void qmContentEditorFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    bar->Append(FceMakeMenu({{ID_FCE_SAVE, wxTRANSLATE("&Save\tCtrl+S"),
                              wxTRANSLATE("Saves changes to the current document"), false, nullptr},
                             {0, nullptr, nullptr, false, nullptr},
                             {ID_FCE_CLOSE, wxTRANSLATE("&Close\tF8"), wxTRANSLATE("Closes the Floating Card Editor"),
                              false, nullptr}}),
                _("&File"));
    bar->Append(
        FceMakeMenu({{ID_FCE_UNDO, wxTRANSLATE("&Undo\tCtrl+Z"), wxTRANSLATE("Undoes the last command"), false, nullptr},
                     {ID_FCE_REDO, wxTRANSLATE("&Redo\tCtrl+Y"), wxTRANSLATE("Repeats the last undone command"), false,
                      nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_CUT, wxTRANSLATE("Cu&t\tCtrl+X"), wxTRANSLATE("Cuts the selection"), false, nullptr},
                     {ID_FCE_COPY, wxTRANSLATE("&Copy\tCtrl+C"), wxTRANSLATE("Copies the selection"), false, nullptr},
                     {ID_FCE_PASTE, wxTRANSLATE("&Paste\tCtrl+V"), wxTRANSLATE("Pastes the clipboard contents"), false,
                      nullptr},
                     {ID_FCE_DELETE, wxTRANSLATE("&Delete"), wxTRANSLATE("Deletes the selection."), false, nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_NEW_CARD, wxTRANSLATE("&New Card\tCtrl+N"), wxTRANSLATE("Creates a new card"), false,
                      nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_SELECT_ALL, wxTRANSLATE("Select A&ll\tCtrl+A"), wxTRANSLATE("Selects all content"), false,
                      nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_FIND, wxTRANSLATE("&Find...\tCtrl+F"), wxTRANSLATE("Finds text"), false, nullptr},
                     {ID_FCE_REPLACE, wxTRANSLATE("&Replace...\tCtrl+R"), wxTRANSLATE("Replaces text"), false, nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_CHECK_SPELLING, wxTRANSLATE("Chec&k Spelling...\tF12"), wxTRANSLATE("Checks spelling"),
                      false, nullptr}}),
        _("&Edit"));
    // The Format menu comes ready made from elsewhere and can be null, in which case the bar goes
    // without it.
    if (wxMenu* formatMenu = qmMakeFormatMenu())
        bar->Append(formatMenu, _("F&ormat"));
    bar->Append(
        FceMakeMenu({{ID_FCE_PREVIOUS_CARD, wxTRANSLATE("&Previous Card\tAlt+Left"),
                      wxTRANSLATE("Goes to the previous card"), false, nullptr},
                     {ID_FCE_NEXT_CARD, wxTRANSLATE("&Next Card\tAlt+Right"), wxTRANSLATE("Goes to the next card"),
                      false, nullptr},
                     {ID_FCE_FIRST_CARD, wxTRANSLATE("&First Card\tAlt+Home"), wxTRANSLATE("Goes to the first card"),
                      false, nullptr},
                     {ID_FCE_LAST_CARD, wxTRANSLATE("&Last Card\tAlt+End"), wxTRANSLATE("Goes to the last card"),
                      false, nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_EDIT_SUMMARY, wxTRANSLATE("Edit &Summary"), wxTRANSLATE("Goes to the Summary pane"), false,
                      "F2"},
                     {ID_FCE_EDIT_CONTENT, wxTRANSLATE("Edit &Content"), wxTRANSLATE("Goes to the Content pane"), false,
                      "F3"},
                     {ID_FCE_EDIT_ANNOTATIONS, wxTRANSLATE("Edit &Annotations"),
                      wxTRANSLATE("Goes to the Annotations pane"), false, "F4"},
                     {ID_FCE_EDIT_PROPERTIES, wxTRANSLATE("Edit P&roperties"),
                      wxTRANSLATE("Goes to the Properties pane"), false, nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_OUTLINE_WINDOW, wxTRANSLATE("Rozudivid &Window\tAlt+S"),
                      wxTRANSLATE("Shows the rozudivid editor window"), false, nullptr}}),
        _("&Navigate"));
    // The toolbar and pane rows are check items. Their marks are not kept here:
    // OnUpdateToggleToolbar and OnUpdateTogglePane derive them from what is shown.
    bar->Append(
        FceMakeMenu({{ID_FCE_TOGGLE_TOOLBAR, wxTRANSLATE("&Toolbar"), wxTRANSLATE("Shows or hides the toolbar"), true,
                      nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_TOGGLE_SUMMARY, wxTRANSLATE("&Summary"), wxTRANSLATE("Shows or hides the Summary pane"),
                      true, nullptr},
                     {ID_FCE_TOGGLE_CONTENT, wxTRANSLATE("&Content"), wxTRANSLATE("Shows or hides the Content pane"),
                      true, nullptr},
                     {ID_FCE_TOGGLE_ANNOTATIONS, wxTRANSLATE("&Annotations"),
                      wxTRANSLATE("Shows or hides the Annotations pane"), true, nullptr},
                     {ID_FCE_TOGGLE_PROPERTIES, wxTRANSLATE("&Properties"),
                      wxTRANSLATE("Shows or hides the Properties pane"), true, nullptr},
                     {0, nullptr, nullptr, false, nullptr},
                     {ID_FCE_PROJECT_SUMMARY, wxTRANSLATE("Proje&ct Summary...\tAlt+Enter"),
                      wxTRANSLATE("Shows the project summary"), false, nullptr},
                     {ID_FCE_PREFERENCES, wxTRANSLATE("Pre&ferences...\tCtrl+T"),
                      wxTRANSLATE("Shows the Preferences dialog"), false, nullptr}}),
        _("&View"));
    bar->Append(FceMakeMenu({{ID_FCE_HELP, wxTRANSLATE("&Contents"), wxTRANSLATE("Shows the Floating Card Editor help"),
                              false, nullptr}}),
                _("&Help"));
    SetMenuBar(bar);
}

// The tools use the same ids as the menu rows, so one handler, or one forwarding to the focused
// control, serves both. CreatePanes calls this before it hands the toolbar to the manager.
void qmContentEditorFrame::CreateToolbar()
{
    m_toolbar = new wxCustomisableToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER | wxBORDER_NONE);
    // An id of 0 stands for a separator, as in the menu rows. The texts are only marked for
    // translation and are translated in the loop, once the language is known.
    const struct
    {
        int id;
        const char* text;
        wxArtID art;
    } tools[] = {{ID_FCE_NEW_CARD, wxTRANSLATE("New card"), wxART_NEW},
                 {ID_FCE_SAVE, wxTRANSLATE("Save the project"), wxART_FILE_SAVE},
                 {0, nullptr, wxArtID()},
                 {ID_FCE_UNDO, wxTRANSLATE("Undo"), wxART_UNDO},
                 {ID_FCE_REDO, wxTRANSLATE("Redo"), wxART_REDO},
                 {0, nullptr, wxArtID()},
                 {ID_FCE_CUT, wxTRANSLATE("Cut"), wxART_CUT},
                 {ID_FCE_COPY, wxTRANSLATE("Copy"), wxART_COPY},
                 {ID_FCE_PASTE, wxTRANSLATE("Paste"), wxART_PASTE},
                 {0, nullptr, wxArtID()},
                 {ID_FCE_PREVIOUS_CARD, wxTRANSLATE("Previous card"), wxART_GO_BACK},
                 {ID_FCE_NEXT_CARD, wxTRANSLATE("Next card"), wxART_GO_FORWARD},
                 {ID_FCE_FIRST_CARD, wxTRANSLATE("First card"), wxART_GOTO_FIRST},
                 {ID_FCE_LAST_CARD, wxTRANSLATE("Last card"), wxART_GOTO_LAST}};
    for (const auto& tool : tools)
    {
        if (tool.id == 0)
        {
            m_toolbar->AddSeparator();
            continue;
        }
        const wxString text = wxGetTranslation(tool.text);
        // The same text serves as the tool's label and as its tooltip.
        m_toolbar->AddTool(tool.id, text, wxArtProvider::GetBitmap(tool.art, wxART_TOOLBAR, wxSize(16, 16)), text);
    }
    // Needed after the last tool: wxToolBar shows and measures the added tools only once it has
    // been realized, and the manager takes the toolbar's size from it.
    m_toolbar->Realize();
}

// Registers a window with the manager. The name stays untranslated because lookups and saved
// layouts match on it; the caption is the part that follows the language. The position orders the
// panes within the centre, and Floatable(false) keeps a pane from being torn off into a window of
// its own.
void qmContentEditorFrame::AddEditorPane(wxWindow* window, const wxString& name, int position)
{
    // CenterPane resets the option flags, so the caption, button and docking options have to come
    // after it in the chain. Placed before it they would be lost.
    m_auiManager.AddPane(window, wxAuiPaneInfo()
                                     .Name(name)
                                     .Caption(wxGetTranslation(name))
                                     .CenterPane()
                                     .Position(position)
                                     .CaptionVisible(true)
                                     .PaneBorder(true)
                                     .CloseButton(true)
                                     .MaximizeButton(true)
                                     .Resizable(true)
                                     .Dockable(true)
                                     .Floatable(false)
                                     .MinSize(FcePaneMinSize(window)));
}

// Works in a fixed order: the manager gets its window, the toolbar and the four panes are created
// and added, the default visibility is set, and only then is a saved layout laid over it. A layout
// finds panes by name, so they have to exist before it is loaded.
void qmContentEditorFrame::CreatePanes()
{
    m_auiManager.SetManagedWindow(this);

    CreateToolbar();
    m_auiManager.AddPane(m_toolbar, wxAuiPaneInfo()
                                        .Name(kToolbarPaneName)
                                        .Caption(kToolbarPaneCaption)
                                        .ToolbarPane()
                                        .Top()
                                        .Layer(10)
                                        .Gripper(false)
                                        .CaptionVisible(false)
                                        .PaneBorder(false)
                                        .Resizable(false)
                                        .LeftDockable(false)
                                        .RightDockable(false)
                                        .BottomDockable(false)
                                        .Floatable(false));

    auto* mainTab = new qmCardEditorMainTab(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    mainTab->ShowRozudividRow(false);
    m_editWindows.SetMainTab(mainTab);
    // Like the content and annotation editors below, the summary control is registered for focus
    // tracking, so the set can tell which editor was worked in.
    m_editWindows.TrackFocusOf(mainTab->GetSummaryCtrl());

    auto* content = new qmCardEditorContentWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_editWindows.SetContentWindow(content);
    m_editWindows.TrackFocusOf(content->GetContentCtrl());

    auto* annotations = new qmCardEditorAnnotationTab(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_editWindows.SetAnnotationTab(annotations);
    // The pane set counts the annotation editor as worked in once it had the focus (find and replace use it).
    m_editWindows.TrackFocusOf(annotations->GetTextCtrl());
    wxWindow* properties = m_editWindows.CreatePropertiesPane(this);

    // These names have to match kFceEditorPanes exactly, since the command lookup, the captions
    // and FocusPane find the panes by them. Positions 1 to 4 give the default order.
    AddEditorPane(mainTab, wxT("Summary"), 1);
    AddEditorPane(content, wxT("Content"), 2);
    AddEditorPane(annotations, wxT("Annotations"), 3);
    AddEditorPane(properties, wxT("Properties"), 4);
    // The default for a frame without a saved layout. It is set before the layout is loaded, so
    // that a stored layout which shows these panes can override it.
    m_auiManager.GetPane(wxT("Annotations")).Hide();
    m_auiManager.GetPane(wxT("Properties")).Hide();

    wxConfigBase* config = FceConfig();
    const wxString perspective = config ? config->Read(kFcePerspectiveKey, wxString()) : wxString();
    // An empty string means that no layout was stored or that there is no configuration; the
    // defaults set above then stand.
    if (!perspective.empty())
    {
        // The false holds back the layout that loading would otherwise run, so the captions and
        // minimum sizes can be corrected first and the panes are laid out once, by the Update at
        // the end.
        m_auiManager.LoadPerspective(perspective, false);
        // A layout saved under another interface language keeps that language's captions; one saved
        // before the panes' bars were counted keeps too small a minimum.
        SetPaneCaptions();
        for (const wxString& name : {wxString(wxT("Summary")), wxString(wxT("Content")), wxString(wxT("Annotations")),
                                     wxString(wxT("Properties"))})
            if (wxAuiPaneInfo& pane = m_auiManager.GetPane(name); pane.IsOk())
                pane.MinSize(FcePaneMinSize(pane.window));
    }
    // Changes to pane entries take effect on the windows only here, for the defaults as well as
    // for a loaded layout.
    m_auiManager.Update();
}

void qmContentEditorFrame::SetPaneCaptions()
{
    for (const FceEditorPane& pane : kFceEditorPanes)
    {
        // For an unknown name the manager returns a shared empty entry. The IsOk test keeps the
        // caption from being written into that.
        wxAuiPaneInfo& info = m_auiManager.GetPane(pane.name);
        if (info.IsOk())
            info.Caption(wxGetTranslation(pane.name));
    }
}

// ---------------------------------------------------------------------------------------------------
// Document, view, state

qmPlotweaveDocument* qmContentEditorFrame::GetDocument() const
{
    // Looked up through the main window on each call and never stored, so the answer follows the
    // main window and can become null. The const_cast is there because the lookup takes a
    // non-const window.
    qmMainFrame* main = FindMainFrame(const_cast<qmContentEditorFrame*>(this));
    return qmMainFramePlotweaveDocument(main);
}

// Null also when the document's first view is of another kind than qmPlotweaveView, so callers
// test the view and not the document.
qmPlotweaveView* qmContentEditorFrame::GetView() const
{
    qmPlotweaveDocument* document = GetDocument();
    return document ? qmDynamicCast<qmPlotweaveView>(document->GetFirstView()) : nullptr;
}

// True when the view has an edited card and its canvas shows no in-place editor. A view without a
// current canvas counts as having no in-place editor, so the card can still be edited.
bool qmContentEditorFrame::CanEditCard() const
{
    qmPlotweaveView* view = GetView();
    if (!view || !view->GetEditedCard())
        return false;
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    return !canvas || !canvas->HasInPlaceEditor();
}

void qmContentEditorFrame::ShowWhereLeft()
{
    // Placed and laid out at its own size before it is shown: the toolkit would otherwise lay out the
    // toolbar and the panes at a placeholder size for a moment (GTK criticals on stderr) and, under a
    // reparenting window manager, take the window for one at the screen's corner.
    wxRect rect = FceRememberedRect();
    // Panes squeezed below their least size lay their controls out below the toolkit's minimum.
    const int frameOverhead = GetSize().y - GetClientSize().y;
    // The least height concerns the client area, so the height of the title bar, menu and status
    // bar is added before the comparison. With 700 for the panes and 80 around them, a remembered
    // height of 600 becomes 780.
    rect.height = std::max(rect.height, GetPanesLeastHeight() + frameOverhead);
    // Applied last, so the screen limit wins over the least height. On a screen whose client area
    // ends at 749, a window starting at y 50 gets at most 699. Without a screen under the corner
    // the height is not limited.
    if (const int display = wxDisplay::GetFromPoint(rect.GetPosition()); display != wxNOT_FOUND)
        rect.height = std::min(rect.height, wxDisplay(unsigned(display)).GetClientArea().GetBottom() - rect.y);
    qmPlaceBeforeFirstShow(this, rect);
    Show();
}

// Adds up the shown panes as if stacked on top of each other, so panes placed side by side get
// more than they need. With minimums of 100 and 132, captions of 20, borders of 1 and sashes of 5,
// the panes take 122 + 154 + 5 = 281, to which a shown toolbar adds its best height.
int qmContentEditorFrame::GetPanesLeastHeight()
{
    wxAuiDockArt* art = m_auiManager.GetArtProvider();
    const int caption = art ? art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) : 0;
    const int sash = art ? art->GetMetric(wxAUI_DOCKART_SASH_SIZE) : 0;
    const int border = art ? art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
    int height = 0;
    int shown = 0;
    for (const FceEditorPane& each : kFceEditorPanes)
    {
        // Reads the manager's flags, not the windows, so a pane that was just switched on counts
        // before Update has shown it. MakeRoomForPanes relies on this.
        const wxAuiPaneInfo& pane = m_auiManager.GetPane(each.name);
        if (!pane.IsOk() || !pane.IsShown())
            continue;
        height += pane.min_size.y + caption + 2 * border;
        ++shown;
    }
    // Sashes lie between panes, so there is one fewer than the shown panes, and none for zero or
    // one pane.
    if (shown > 1)
        height += (shown - 1) * sash;
    const wxAuiPaneInfo& toolbar = m_auiManager.GetPane(kToolbarPaneName);
    if (toolbar.IsOk() && toolbar.IsShown() && toolbar.window)
        height += toolbar.window->GetBestSize().y;
    return height;
}

// Grows the frame when the shown panes no longer fit and never shrinks it. It belongs between the
// change of a pane's flag and the manager's Update, so that the layout already has the new height.
// A maximized frame is left as it is.
void qmContentEditorFrame::MakeRoomForPanes()
{
    const wxSize client = GetClientSize();
    const int needed = GetPanesLeastHeight();
    if (client.y >= needed || IsMaximized())
        return;
    // Turns the missing client height into a frame height. With a frame of 470, a client area of
    // 400 and 500 needed, the result is 570.
    int height = GetSize().y + needed - client.y;
    if (const int display = wxDisplay::GetFromWindow(this); display != wxNOT_FOUND)
        height = std::min(height, wxDisplay(unsigned(display)).GetClientArea().GetBottom() - GetPosition().y);
    // The screen limit can bring the height down to the present one or below it. The frame then
    // keeps its size, and the panes share what there is.
    if (height > GetSize().y)
        SetSize(GetSize().x, height);
}

// Stores the layout string in the configuration, and the size, position and toolbar visibility in
// the window settings. Either store may be absent without affecting the other.
void qmContentEditorFrame::SaveState()
{
    // The place and size of a minimized window are not those the writer chose, so the values
    // stored earlier are kept.
    if (IsIconized())
        return;
    if (wxConfigBase* config = FceConfig())
        config->Write(kFcePerspectiveKey, m_auiManager.SavePerspective());
    if (qmWindowSettings* windows = FceWindowSettings())
    {
        const wxPoint position = GetPosition();
        windows->SetEntry(kFceSizeEntry, true, GetSize());
        // The window settings hold sizes, so the position travels as one. FceRememberedRect reads
        // it back in the same order.
        windows->SetEntry(kFcePosEntry, true, wxSize(position.x, position.y));
        windows->SetEntry(kFceToolbarEntry, m_toolbar && m_toolbar->IsShown(), wxSize(-1, -1));
    }
}

void qmContentEditorFrame::CloseFrame()
{
    // A forced close inside the close path (the view emptying the panes) must not run it twice.
    if (m_closing)
        return;
    m_closing = true;
    // Saved first, while the panes still stand as the writer left them. After that the panes are
    // emptied, the card is returned and the window is destroyed.
    SaveState();
    m_editWindows.SetCard(nullptr, nullptr);
    ReturnCardToDockedPanes();
    // For a top-level window the deletion is put off until pending events are done, so an event
    // handler that led here can still return through the frame.
    Destroy();
}

void qmContentEditorFrame::ReturnCardToDockedPanes()
{
    // The set that registered the frame, not one found again through the main window: the frame must leave
    // the set that holds it even when the main window no longer answers for the outline.
    qmPlotweaveWindows* windows = m_windowSet;
    // Leaves the set alone when another editor has been registered in the meantime: that one now
    // has the card.
    if (!windows || windows->GetFloatingEditor() != this)
        return;
    // Unregistered before the docked panes are loaded, so that from here on the set no longer
    // leads to a frame that is going away.
    windows->SetFloatingEditor(nullptr);
    qmPlotweaveWindow* owner = windows->GetOwner();
    qmPlotweaveView* view = owner ? owner->GetView() : nullptr;
    qmPlotweaveCard* card = view ? view->GetEditedCard() : nullptr;
    qmPlotweaveDocument* document = view ? view->GetPlotweaveDocument() : nullptr;
    // Without an open card there is nothing to return, but the frame has been unregistered by then
    // in any case.
    if (!card || !document)
        return;
    qmPlotweaveEditWindows* docked = windows->GetDockedEditWindows();
    // Loading the panes is no change to the document.
    const bool wasModified = document->IsModified();
    docked->SetCard(card, document);
    docked->EnablePanes(true);
    // Clears only a mark that the loading itself caused. A document with unsaved changes from
    // before keeps its modified mark.
    if (!wasModified)
        document->Modify(false);
}

// The view commits the card edits while the panes still hold the card; CloseFrame then empties
// them. The view is optional, and the frame closes without one too.
void qmContentEditorFrame::CloseEditor()
{
    if (qmPlotweaveView* view = GetView())
        view->CommitCardEdits(false);
    CloseFrame();
}

bool qmContentEditorFrame::ShowCard(qmPlotweaveCard* WXUNUSED(card), int WXUNUSED(paneNumber))
{
    return false;
}

wxRichTextCtrl* qmContentEditorFrame::GetFocusedTextCtrl(int& WXUNUSED(paneNumber))
{
    return nullptr;
}

// Tries Summary, Content, Annotations and Properties in that order and stops at the first one
// shown. If the annotation pane is that one and has no current editor, the focus stays where it
// is.
void qmContentEditorFrame::FocusFirstShownPane()
{
    // Asks the manager's flag, not the window, so the answer is already right for a pane whose
    // change has not been laid out yet.
    const auto shown = [this](wxWindow* window) { return window && m_auiManager.GetPane(window).IsShown(); };
    if (shown(m_editWindows.GetMainTab()))
        m_editWindows.GetSummaryCtrl()->SetFocus();
    else if (shown(m_editWindows.GetContentWindow()))
        m_editWindows.GetContentCtrl()->SetFocus();
    else if (shown(m_editWindows.GetAnnotationTab()))
    {
        if (wxWindow* editor = m_editWindows.GetAnnotationTab()->GetCurrentEditor())
            editor->SetFocus();
    }
    else if (wxWindow* properties = m_auiManager.GetPane(wxT("Properties")).window; shown(properties))
        properties->SetFocus();
}

// ---------------------------------------------------------------------------------------------------
// Title and status line

wxString qmContentEditorFrame::FormatStatusText(const wxString& rozudividName, int columnIndex,
                                                const wxString& iconsText)
{
    // The column index counts from 0 and is shown from 1. Name "Anna", index 2 and icons "star"
    // give "Rozudivid Anna | Column 3 | Icons star", and without icons the last part is left out
    // with its bar.
    wxString text = wxString::Format(_("%s %s | %s %d"), _("Rozudivid"), rozudividName, _("Column"), columnIndex + 1);
    if (!iconsText.empty())
        text += wxString::Format(wxT(" | %s %s"), _("Icons"), iconsText);
    return text;
}

wxString qmContentEditorFrame::FormatTitle(const wxString& projectName, const wxString& excerpt)
{
    // An empty part leaves out its separator too.
    wxString title = wxT("Plotweave");
    // Project "Draft" with excerpt "Opening" adds " - Draft - Opening" to the program name; with
    // an empty excerpt only " - Draft" is added.
    for (const wxString& part : {projectName, excerpt})
        if (!part.empty())
            title << wxT(" - ") << part;
    return title;
}

// Finds the first level of the sheet that holds the card and remembers the sheet, since
// UpdateTitle asks at idle time and a search through the sheets each time would be wasteful. False
// when no sheet holds the card or the sheet has no first level; level is then null.
bool qmContentEditorFrame::FindCardPlace(qmPlotweaveDocument* document, qmPlotweaveCard* card,
                                         qmPlotweaveLevel*& level)
{
    qmPlotweaveSheets& sheets = document->GetSheets();
    bool known = m_placeCard == card && m_placeDocument == document && m_placeSheet;
    if (known)
    {
        // The sheet may have gone since: a deleted sheet is no longer in the document's list.
        known = false;
        // Compares addresses only. The remembered sheet may have been deleted, so it must not be
        // used before it is found in the document's list again.
        for (int index = 0; index < sheets.GetCount() && !known; ++index)
            known = sheets.GetSheet(index) == m_placeSheet;
    }
    if (!known)
    {
        m_placeCard = card;
        m_placeDocument = document;
        // A failed search stores null, and a null sheet never counts as known, so the next call
        // searches again.
        m_placeSheet = sheets.FindSheetOfCard(card);
    }
    level = m_placeSheet ? m_placeSheet->GetLevel(0) : nullptr;
    return level != nullptr;
}

void qmContentEditorFrame::UpdateTitle()
{
    wxStatusBar* bar = GetStatusBar();
    qmCardEditorContentWindow* content = m_editWindows.GetContentWindow();
    qmPlotweaveCard* card = content ? content->GetCard() : nullptr;
    qmPlotweaveDocument* document = content ? content->GetDocument() : nullptr;
    // Without a card or document the last title and status text stay as they are.
    if (!bar || !card || !document)
        return;
    qmPlotweaveLevel* level = nullptr;
    if (!FindCardPlace(document, card, level))
        return;
    // A card may have no track on this level; the status line then shows an empty name.
    qmPlotweaveTrack* track = card->GetTrack(level);
    const wxString status =
        FormatStatusText(track ? track->GetName() : wxString(), card->GetColumn(), FceCardIconsText(document, card));
    // This runs at idle time, so the text is set only when it differs. Setting it each time would
    // repaint the status bar over and over; the title below is handled the same way.
    if (bar->GetStatusText(0) != status)
        bar->SetStatusText(status, 0);

    const wxString title = FormatTitle(document->GetDisplayName(), MakeTextExcerpt(card->GetSummary(), 80));
    if (GetTitle() != title)
        SetTitle(title);
}

// ---------------------------------------------------------------------------------------------------
// Forwarding commands to the focused window

bool qmContentEditorFrame::ProcessEvent(wxEvent& event)
{
    // Only commands are forwarded. A child-focus notice is a command event by its class, but it
    // reports a change of focus and asks for nothing, so it takes the normal path.
    if (!event.IsCommandEvent() || event.GetEventType() == wxEVT_CHILD_FOCUS)
        return wxFrame::ProcessEvent(event);
    // The forwarded event coming back up from the focused window: the frame handles it after the forwarding
    // returns. Only that event stops here; any other command sent meanwhile is processed as usual.
    if (event.GetEventType() == g_fceForwardedType && event.GetId() == g_fceForwardedId)
        return false;
    wxWindow* focus = wxWindow::FindFocus();
    // Forwards only to a control inside this frame. With the focus on the frame itself, or in
    // another window, the command goes straight to the frame's own handlers.
    if (focus && focus != this && IsDescendant(focus))
    {
        // An event that started inside the focused window has been through its handlers on the way up.
        auto* source = qmDynamicCast<wxWindow>(event.GetEventObject());
        const bool fromFocus = source && (source == focus || focus->IsDescendant(source));
        if (!fromFocus)
        {
            // The previous pair is kept and put back because forwardings can nest: a handler in
            // the focused control may send another command through the frame before this one
            // returns.
            const wxEventType previousType = g_fceForwardedType;
            const int previousId = g_fceForwardedId;
            g_fceForwardedType = event.GetEventType();
            g_fceForwardedId = event.GetId();
            // Update-UI events are commands too and come this way, so the focused control decides
            // first whether an item such as Undo or Cut is enabled.
            const bool handled = focus->GetEventHandler()->ProcessEvent(event);
            g_fceForwardedType = previousType;
            g_fceForwardedId = previousId;
            if (handled)
                return true;
        }
    }
    // Reached when the focused control left the event unhandled, or when nothing was forwarded.
    // The frame's own event table gets its turn here.
    return wxFrame::ProcessEvent(event);
}

// ---------------------------------------------------------------------------------------------------
// Event handlers

void qmContentEditorFrame::OnClose(wxCloseEvent& WXUNUSED(event))
{
    CloseFrame();
}

void qmContentEditorFrame::OnCloseCommand(wxCommandEvent& WXUNUSED(event))
{
    CloseFrame();
}

void qmContentEditorFrame::OnCharHook(wxKeyEvent& event)
{
    // Before any pane's control: the menu's shortcuts (F2-F4, F8, F12, Alt+Left..Alt+End, Alt+Enter, Alt+S)
    // work wherever the keys are; other keys go on to the focused control.
    if (!qmRunMenuShortcut(this, event))
        event.Skip();
}

void qmContentEditorFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void qmContentEditorFrame::OnIdle(wxIdleEvent& event)
{
    if (m_raisePending)
    {
        // Cleared before the window is raised, because asking for attention can run the event loop
        // and bring another idle event, which would otherwise raise the window again.
        m_raisePending = false;
        Raise();
        FceAskForAttention(this);
    }
    // Polling here lets the title and status line follow changes of the card, its column or its
    // tags without a notice from the document.
    UpdateTitle();
    event.Skip();
}

// Serves both the toggle and the go-to commands, as either id of a row matches. The name is filled
// in only on a match. Null means an unknown id or a pane without a window, and callers then leave
// the manager alone.
wxWindow* qmContentEditorFrame::PaneWindowForCommand(int id, wxString& name) const
{
    for (const FceEditorPane& pane : kFceEditorPanes)
    {
        if (pane.toggleId != id && pane.goToId != id)
            continue;
        name = pane.name;
        return const_cast<wxAuiManager&>(m_auiManager).GetPane(pane.name).window;
    }
    return nullptr;
}

void qmContentEditorFrame::OnTogglePane(wxCommandEvent& event)
{
    wxString name;
    wxWindow* window = PaneWindowForCommand(event.GetId(), name);
    if (!window)
        return;
    // The new state is the opposite of what is on screen. It is only a flag in the manager until
    // Update, and MakeRoomForPanes in between already counts it, so the order of the three calls
    // matters.
    m_auiManager.GetPane(name).Show(!window->IsShown());
    MakeRoomForPanes();
    m_auiManager.Update();
}

void qmContentEditorFrame::OnToggleToolbar(wxCommandEvent& WXUNUSED(event))
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane(kToolbarPaneName);
    if (!pane.IsOk() || !pane.window)
        return;
    // The same three steps as for the editor panes. The toolbar's best height is part of the least
    // height, so showing it can enlarge the frame.
    pane.Show(!pane.window->IsShown());
    MakeRoomForPanes();
    m_auiManager.Update();
    Refresh();
}

// Puts the focus into the editor inside the pane and not on the pane window, so that typing and
// forwarded commands reach the text. The last branch serves Properties, where the pane window
// itself takes the focus.
void qmContentEditorFrame::FocusPane(const wxString& name)
{
    if (name == wxT("Summary"))
    {
        if (wxWindow* summary = m_editWindows.GetSummaryCtrl())
            summary->SetFocus();
    }
    else if (name == wxT("Content"))
    {
        if (wxWindow* content = m_editWindows.GetContentCtrl())
            content->SetFocus();
    }
    else if (name == wxT("Annotations"))
    {
        qmCardEditorAnnotationTab* tab = m_editWindows.GetAnnotationTab();
        if (wxWindow* editor = tab ? tab->GetCurrentEditor() : nullptr)
            editor->SetFocus();
    }
    else if (wxWindow* properties = m_auiManager.GetPane(name).window)
        properties->SetFocus();
}

void qmContentEditorFrame::OnGoToPane(wxCommandEvent& event)
{
    wxString name;
    wxWindow* window = PaneWindowForCommand(event.GetId(), name);
    if (!window)
        return;
    // A hidden window cannot take the focus, so the pane is shown and laid out before FocusPane
    // runs.
    if (!window->IsShown())
    {
        m_auiManager.GetPane(name).Show();
        MakeRoomForPanes();
        m_auiManager.Update();
    }
    FocusPane(name);
}

void qmContentEditorFrame::OnNavigate(wxCommandEvent& event)
{
    qmCardEditorContentWindow* content = m_editWindows.GetContentWindow();
    qmPlotweaveView* view = GetView();
    qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr;
    if (!content || !canvas)
        return;
    // Indexed by the distance from ID_FCE_NEXT_CARD, so the four navigation ids must stay
    // consecutive and in the order of these values: ID_FCE_NEXT_CARD itself has distance 0 and
    // yields 3. The event table range admits no id outside them.
    static const int kDirections[] = {3, 4, 5, 6};
    canvas->NavigateCards(kDirections[event.GetId() - ID_FCE_NEXT_CARD], content->GetCard());
}

void qmContentEditorFrame::OnNewCard(wxCommandEvent& WXUNUSED(event))
{
    qmCardEditorContentWindow* content = m_editWindows.GetContentWindow();
    // Taken from the content pane and not from the main window, so the new card goes to the
    // document whose card is open here. Without one the command does nothing.
    qmPlotweaveDocument* document = content ? content->GetDocument() : nullptr;
    if (qmPlotweaveView* view = document ? qmDynamicCast<qmPlotweaveView>(document->GetFirstView()) : nullptr)
        view->NewCardAtCurrentPosition();
}

// The empty body is the purpose: without a Skip the command counts as handled and goes no further.
void qmContentEditorFrame::OnSwallow(wxCommandEvent& WXUNUSED(event))
{
}

void qmContentEditorFrame::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(HELP_TOPIC_FCE, this);
}

void qmContentEditorFrame::OnOutlineWindow(wxCommandEvent& WXUNUSED(event))
{
    // The window that shows the outline: the top-level window of the outline tool, else the main window.
    qmPlotweaveView* view = GetView();
    wxWindow* outline = view && view->GetOutlineWindow() ? wxGetTopLevelParent(view->GetOutlineWindow()) : nullptr;
    if (!outline)
        outline = qmMainFrameWindow(FindMainFrame(this));
    auto* frame = qmDynamicCast<wxTopLevelWindow>(outline);
    if (!frame)
        return;
    // Restored before it is raised, since raising a minimized window would not bring it into view.
    if (frame->IsIconized())
        frame->Iconize(false);
    frame->Raise();
    FceAskForAttention(frame);
}

void qmContentEditorFrame::OnFind(wxCommandEvent& event)
{
    // Find and Replace share this handler, and the command id chooses between the two forms of the
    // dialog.
    if (qmPlotweaveView* view = GetView())
        view->ShowFindDialog(this, event.GetId() == ID_FCE_REPLACE);
}

void qmContentEditorFrame::OnCheckSpelling(wxCommandEvent& WXUNUSED(event))
{
    if (qmPlotweaveView* view = GetView())
        view->CheckSpelling(this);
}

void qmContentEditorFrame::OnProjectSummary(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document)
        return;
    qmPlotweaveProjectSummaryDialog dialog(document, this, wxID_ANY, _("Project Summary"), wxDefaultPosition,
                                           wxSize(500, 400));
    dialog.ShowModal();
}

void qmContentEditorFrame::OnSheetProperties(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveView* view = GetView();
    qmPlotweaveSheet* sheet = view ? view->GetCurrentSheet() : nullptr;
    if (document && sheet)
        qmShowSheetPropertiesDialog(document, sheet, this, _("Sheet Properties"), false);
}

void qmContentEditorFrame::OnPreferences(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (document && settings)
        settings->ShowPreferencesDialog(wxEmptyString, wxEmptyString, document, this);
}

void qmContentEditorFrame::OnUpdatePreferences(wxUpdateUIEvent& event)
{
    // Greyed while no preferences dialog is installed.
    event.Enable(GetDocument() && qmHasPreferencesDialog());
}

void qmContentEditorFrame::OnSelectAll(wxCommandEvent& WXUNUSED(event))
{
    // Works on whatever text control has the focus, and does nothing when the focused window is
    // not one. OnUpdateSelectAll greys the item by the same test.
    if (wxTextCtrlPtr text = AsTextCtrl(wxWindow::FindFocus()))
        text->SelectAll();
}

void qmContentEditorFrame::OnSave(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetDocument();
    // The same condition that enables the item in OnUpdateSave. It is repeated here because a
    // command can arrive before the item has been updated.
    if (document && document->IsModified())
        document->Save();
}

void qmContentEditorFrame::OnUpdateSave(wxUpdateUIEvent& event)
{
    qmPlotweaveDocument* document = GetDocument();
    event.Enable(document && document->IsModified());
}

void qmContentEditorFrame::OnUpdateTogglePane(wxUpdateUIEvent& event)
{
    wxString name;
    wxWindow* window = PaneWindowForCommand(event.GetId(), name);
    event.Enable(window != nullptr);
    // Takes the mark from the window's real visibility, so it is also right after a pane was
    // closed with its own close button or hidden by a loaded layout.
    event.Check(window && window->IsShown());
}

void qmContentEditorFrame::OnUpdateToggleToolbar(wxUpdateUIEvent& event)
{
    event.Check(m_toolbar && m_toolbar->IsShown());
}

void qmContentEditorFrame::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    event.Enable(bool(AsTextCtrl(wxWindow::FindFocus())));
}

// Greys the listed commands when the update event gets this far. ProcessEvent asks the focused
// control first, so one that handles the event keeps its own answer, and the command is off
// elsewhere.
void qmContentEditorFrame::OnUpdateContentOnly(wxUpdateUIEvent& event)
{
    event.Enable(false);
}
