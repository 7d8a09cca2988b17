// The main window's keyboard shortcuts and menu bar: the program's command vocabulary. Every menu is a
// table of rows, so the order, the texts and what outliner-only mode leaves out read as the writer sees
// them.
#include "mainwindow/mainframe.h"

#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/appfunctions.h"
#include "foundation/ui/menus.h"
#include "toolhost/toolhooks.h"
#include "projects/projectmanager.h"

#include <wx/accel.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace
{
// Turns static tables of rows into the main window's menus and fills its accelerator table. Rows
// hold untranslated source text; helper functions translate it as a menu is built, drop the rows
// that outliner-only mode leaves out, and join submenus to their rows by id. BuildMenuBar first
// makes the submenus, then the menus that hold them, lets the file histories and tool hooks fill
// some of them, and installs the finished bar last. A null menu pointer stands for a menu that is
// absent in the present mode or settings. Keys reach commands by three ways: shortcuts in the
// labels, the separate accelerator table, and a key handler that runs before the focused control.
enum MainMenuRowKind
{
    MainMenuItem,
    MainMenuCheck,
    MainMenuSeparator,
    MainMenuSubmenu
};

// What outliner-only mode keeps of a row.
enum MainMenuRowMode
{
    // A separator has a mode too. When a whole group is left out, its separator must be
    // MainMenuFullOnly as well, or two separators would stand together.
    MainMenuAllModes,
    MainMenuFullOnly
};

// One row of a menu. The label may carry its shortcut after a tab; a shortcut given apart is translated
// apart and joined to the label. An alternative (an earlier wording) stands in where the interface
// language has no translation of the text itself.
struct MainMenuRow
{
    // The rows are filled by position, so the field order here is part of each table. A row may
    // stop early and take the defaults below, but one that sets a late field must spell out those
    // before it.
    MainMenuRowKind kind;
    // For an item this is the command id its event carries; for a submenu row it is also the key
    // that finds the menu in the map of submenus.
    int id;
    const char* label;
    const char* help;
    MainMenuRowMode mode = MainMenuAllModes;
    // Null means there is nothing to join: the label either has its shortcut after a tab already
    // or has no shortcut.
    const char* shortcut = nullptr;
    const char* labelAlternative = nullptr;
    const char* helpAlternative = nullptr;
};

// The mode is the only thing that varies between separators. The texts are empty rather than null
// because the help text of a kept row is converted before its kind is looked at.
MainMenuRow MainMenuSeparatorRow(MainMenuRowMode mode = MainMenuAllModes)
{
    return MainMenuRow{MainMenuSeparator, wxID_SEPARATOR, "", "", mode};
}

// Turns a table's UTF-8 source text into the text shown, at the moment the menu is built. With an
// alternative the choice between the two wordings is left to TranslateWithAlternative.
wxString MainMenuText(const char* text, const char* alternative)
{
    const wxString source = wxString::FromUTF8(text);
    if (alternative)
        return TranslateWithAlternative(source, wxString::FromUTF8(alternative));
    // Empty text is returned without a look-up, because in gettext catalogues the empty message id
    // belongs to the catalogue's header. Rows such as the recent-file lists come this way with
    // their empty help.
    return source.empty() ? wxString() : wxGetTranslation(source);
}

// Joins the two parts after each has been translated. For "&Manage Backups..." with "Ctrl+M", a
// translator sees two messages, and the key text can be shared by other rows; a label such as
// "&Save\tCtrl+S" is one message and passes through unchanged.
wxString MainMenuRowLabel(const MainMenuRow& row)
{
    const wxString label = MainMenuText(row.label, row.labelAlternative);
    if (!row.shortcut)
        return label;
    return AppendAcceleratorText(label, wxGetTranslation(wxString::FromUTF8(row.shortcut)));
}

// Appends the rows in order; a submenu row takes its menu from the map of submenus by id (a row whose
// submenu is missing is left out).
template <size_t N>
void AppendMainMenuRows(wxMenu* menu, const MainMenuRow (&rows)[N], bool plotweaveOnly,
                        const std::vector<std::pair<int, wxMenu*>>& submenus = {})
{
    for (const MainMenuRow& row : rows)
    {
        // In the File menu, outliner-only mode goes from "Save As" over the full-only separator,
        // "Manage Backups" and "Workspaces" to the next separator and "Import", so one separator
        // remains between the two groups.
        if (plotweaveOnly && row.mode == MainMenuFullOnly)
            continue;
        const wxString help = MainMenuText(row.help, row.helpAlternative);
        switch (row.kind)
        {
        case MainMenuSeparator:
            menu->AppendSeparator();
            break;
        case MainMenuItem:
        case MainMenuCheck:
            // Plain and check rows differ only in the last argument, which asks for a checkable
            // item. The row carries no initial check state.
            AppendMenuItem(menu, row.id, MainMenuRowLabel(row), help, row.kind == MainMenuCheck);
            break;
        case MainMenuSubmenu:
            // The search goes on after a match, so an id may stand only once in the map, or the
            // row would be appended twice. Append hands the submenu to the parent menu, which then
            // deletes it. A submenu whose row was skipped gets no parent, so callers pass null for
            // those.
            for (const auto& submenu : submenus)
                if (submenu.first == row.id && submenu.second)
                    menu->Append(row.id, MainMenuRowLabel(row), submenu.second, help);
            break;
        }
    }
}

// The row count N is deduced from the array, so a table can grow without a count to maintain. The
// caller owns the returned menu until it is appended to a menu bar or to another menu.
template <size_t N>
wxMenu* MakeMainMenu(const MainMenuRow (&rows)[N], bool plotweaveOnly,
                     const std::vector<std::pair<int, wxMenu*>>& submenus = {})
{
    auto* menu = new wxMenu;
    AppendMainMenuRows(menu, rows, plotweaveOnly, submenus);
    return menu;
}

// Ids of the submenus and the recent-file lists.
enum
{
    // These values do double duty: a submenu row carries one as its id, and BuildMenuBar uses the
    // same one as the key in the map. The two must agree, or the row is left out without any
    // message.
    MainMenuWorkspacesId = 2600,
    MainMenuRecentPlotweaveId = 6100,
    MainMenuRecentScrapbooksId = 6101,
    MainMenuRecentNotebooksId = 6102,
    MainMenuRecentJournalsId = 6103,
    MainMenuRecentPinboardsId = 6104,
    MainMenuNavigateId = 1241,
    MainMenuPlotweaveViewId = 1243,
    MainMenuGoToId = 1525,
    // wxWidgets gives an item made with wxID_ANY an id of its own, so this submenu can't be found
    // later by a fixed id. The Tools submenu of the Plotweave menu uses wxID_ANY as well; they
    // don't clash because each is looked up in a different map.
    MainMenuTextFormatId = wxID_ANY
};

// wxTRANSLATE marks a text for the translation catalogue but leaves the source string in place.
// That matters here because the tables are set up before the program has chosen a language; the
// look-up waits for MainMenuText. The submenu rows near the end take their menus from the map that
// BuildMenuBar passes.
const MainMenuRow kFileMenuRows[] = {
    {MainMenuItem, wxID_NEW, wxTRANSLATE("&New Project...\tCtrl+N"), wxTRANSLATE("Creates a new project")},
    {MainMenuItem, wxID_OPEN, wxTRANSLATE("&Open...\tCtrl+O"), wxTRANSLATE("Opens an existing project")},
    {MainMenuItem, wxID_CLOSE, wxTRANSLATE("&Close\tCtrl+W"), wxTRANSLATE("Closes the current document")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_SAVE, wxTRANSLATE("&Save\tCtrl+S"), wxTRANSLATE("Saves changes to the current document")},
    {MainMenuItem, wxID_SAVEAS, wxTRANSLATE("Save &As..."), wxTRANSLATE("Saves to a different file")},
    MainMenuSeparatorRow(MainMenuFullOnly),
    {MainMenuItem, 1259, wxTRANSLATE("&Manage Backups..."), wxTRANSLATE("Shows a tool to help with backing up"),
     MainMenuFullOnly, wxTRANSLATE("Ctrl+M")},
    {MainMenuSubmenu, MainMenuWorkspacesId, wxTRANSLATE("&Workspaces"), wxTRANSLATE("Offers file workspaces to load"),
     MainMenuFullOnly},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4612, wxTRANSLATE("&Import...\tShift+Ctrl+O"), wxTRANSLATE("Imports data into the current document")},
    {MainMenuItem, 4613, wxTRANSLATE("&Export...\tCtrl+E"), wxTRANSLATE("Exports the current document")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_PRINT_SETUP, wxTRANSLATE("Page Set&up..."),
     wxTRANSLATE("Allows you to select page options for printing")},
    {MainMenuItem, wxID_PREVIEW, wxTRANSLATE("Print Pre&view"), wxTRANSLATE("Shows a preview of your document")},
    {MainMenuItem, wxID_PRINT, wxTRANSLATE("&Print...\tCtrl+P"), wxTRANSLATE("Prints your document")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 14008, wxTRANSLATE("Print Preview T&his"), wxTRANSLATE("Previews the selected item only")},
    {MainMenuItem, 14007, wxTRANSLATE("Print &This...\tCtrl+Alt+P"), wxTRANSLATE("Prints the selected item only")},
    MainMenuSeparatorRow(),
    {MainMenuSubmenu, MainMenuRecentPlotweaveId, wxTRANSLATE("Recent Plotweave"), ""},
    {MainMenuSubmenu, MainMenuRecentScrapbooksId, wxTRANSLATE("Recent Scrapbooks"), "", MainMenuFullOnly},
    {MainMenuSubmenu, MainMenuRecentJournalsId, wxTRANSLATE("Recent Journals"), "", MainMenuFullOnly},
    {MainMenuSubmenu, MainMenuRecentNotebooksId, wxTRANSLATE("Recent Notebooks"), "", MainMenuFullOnly},
    {MainMenuSubmenu, MainMenuRecentPinboardsId, wxTRANSLATE("Recent Pinboards"), "", MainMenuFullOnly},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_EXIT, wxTRANSLATE("E&xit\tAlt+F4"), wxTRANSLATE("Exits the application.")},
};

// Pasting a new scrap is the one row here that outliner-only mode drops. Cut, Copy and Paste show
// their Ctrl+letter keys in the labels; their second keys, with Insert and Delete, come from
// kMainAcceleratorRows.
const MainMenuRow kEditMenuRows[] = {
    {MainMenuItem, wxID_UNDO, wxTRANSLATE("&Undo\tCtrl+Z"), wxTRANSLATE("Undoes the last command")},
    {MainMenuItem, wxID_REDO, wxTRANSLATE("&Redo\tCtrl+Y"), wxTRANSLATE("Repeats the last undone command")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_CUT, wxTRANSLATE("Cu&t\tCtrl+X"), wxTRANSLATE("Cuts the selection")},
    {MainMenuItem, wxID_COPY, wxTRANSLATE("&Copy\tCtrl+C"), wxTRANSLATE("Copies the selection")},
    {MainMenuItem, wxID_PASTE, wxTRANSLATE("&Paste\tCtrl+V"), wxTRANSLATE("Pastes the clipboard contents")},
    {MainMenuItem, 705, wxTRANSLATE("Paste &New Scrap\tCtrl+Alt+V"),
     wxTRANSLATE("Pastes a new scrap using the clipboard contents"), MainMenuFullOnly},
    {MainMenuItem, wxID_CLEAR, wxTRANSLATE("&Delete"), wxTRANSLATE("Deletes the selection")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_SELECTALL, wxTRANSLATE("Select A&ll\tCtrl+A"), wxTRANSLATE("Selects all content")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_FIND, wxTRANSLATE("&Find...\tCtrl+F"), wxTRANSLATE("Finds text")},
    {MainMenuItem, 4801, wxTRANSLATE("&Replace...\tCtrl+R"), wxTRANSLATE("Replaces text")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4815, wxTRANSLATE("Chec&k Spelling..."), wxTRANSLATE("Checks spelling"), MainMenuAllModes,
     wxTRANSLATE("F12")},
};

// Both modes get this menu whole. "New Card" also answers to Alt+N through the accelerator table,
// which its label doesn't show. The last three rows need entries in the map for Navigate, View and
// wxID_ANY.
const MainMenuRow kPlotweaveMenuRows[] = {
    {MainMenuItem, 4650, wxTRANSLATE("&New Card\tShift+Ctrl+C"), wxTRANSLATE("Creates a new card")},
    {MainMenuItem, 4667, wxTRANSLATE("D&elete Card"), wxTRANSLATE("Deletes a card"), MainMenuAllModes,
     wxTRANSLATE("Alt+Del")},
    {MainMenuItem, 4666, wxTRANSLATE("&Insert Column"), wxTRANSLATE("Inserts a column"), MainMenuAllModes,
     wxTRANSLATE("Alt+Insert")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 6105, wxTRANSLATE("New &Sheet\tShift+Ctrl+N"), wxTRANSLATE("Creates a new sheet")},
    {MainMenuItem, 6106, wxTRANSLATE("De&lete Sheet"), wxTRANSLATE("Deletes this sheet")},
    {MainMenuItem, 6107, wxTRANSLATE("D&uplicate Sheet"), wxTRANSLATE("Duplicates this sheet")},
    {MainMenuItem, 4619, wxTRANSLATE("Sheet &Properties...\tCtrl+L"), wxTRANSLATE("Shows sheet properties")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4549, wxTRANSLATE("&Tag"), wxTRANSLATE("Adds or removes tags")},
    {MainMenuItem, 4604, wxTRANSLATE("Poc&kets...\tCtrl+K"), wxTRANSLATE("Edits pockets")},
    MainMenuSeparatorRow(),
    {MainMenuCheck, 4611, wxTRANSLATE("Edit In &Place"), wxTRANSLATE("Edits the card description in situ")},
    {MainMenuCheck, 4830, wxTRANSLATE("&Floating Card Editor"), wxTRANSLATE("Shows the Floating Card Editor"),
     MainMenuAllModes, wxTRANSLATE("F8")},
    {MainMenuCheck, 4403, wxTRANSLATE("&Wrap\tCtrl+Alt+W"),
     wxTRANSLATE("Turns on wrapping mode so only vertical scrolling is required")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4651, wxTRANSLATE("Generate &Report\tCtrl+G"), wxTRANSLATE("Refreshes the report")},
    {MainMenuItem, 4652, wxTRANSLATE("&Export as OpenDocument...\tCtrl+Alt+D"),
     wxTRANSLATE("Exports the report to OpenDocument format")},
    {MainMenuItem, 4653, wxTRANSLATE("S&how Report in Browser\tCtrl+Alt+B"),
     wxTRANSLATE("Shows the project in a web browser")},
    {MainMenuItem, 4654, wxTRANSLATE("&Copy Report to Clipboard"), wxTRANSLATE("Copies the report to the clipboard")},
    {MainMenuItem, 4655, wxTRANSLATE("Report &Preferences..."), wxTRANSLATE("Shows the report preferences pane")},
    MainMenuSeparatorRow(),
    {MainMenuSubmenu, MainMenuNavigateId, wxTRANSLATE("&Navigate"), ""},
    {MainMenuSubmenu, MainMenuPlotweaveViewId, wxTRANSLATE("&View"), ""},
    {MainMenuSubmenu, wxID_ANY, wxTRANSLATE("T&ools"), ""},
};

// The first six commands, 4660 to 4665, are listed with the same keys in kMainAcceleratorRows. To
// change one of those keys, change it in both tables, or the old key keeps working beside the one
// the menu shows.
const MainMenuRow kNavigateMenuRows[] = {
    {MainMenuItem, 4660, wxTRANSLATE("&Left\tAlt+Left"), wxTRANSLATE("Goes left")},
    {MainMenuItem, 4661, wxTRANSLATE("&Right\tAlt+Right"), wxTRANSLATE("Goes right")},
    {MainMenuItem, 4662, wxTRANSLATE("&Up\tAlt+Up"), wxTRANSLATE("Goes up")},
    {MainMenuItem, 4663, wxTRANSLATE("&Down\tAlt+Down"), wxTRANSLATE("Goes down")},
    {MainMenuItem, 4664, wxTRANSLATE("&Start\tAlt+Home"), wxTRANSLATE("Goes to the start")},
    {MainMenuItem, 4665, wxTRANSLATE("&End\tAlt+End"), wxTRANSLATE("Goes to the end")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4675, wxTRANSLATE("&Previous\tShift+Alt+Left"), wxTRANSLATE("Goes to the previous card")},
    {MainMenuItem, 4676, wxTRANSLATE("Ne&xt\tShift+Alt+Right"), wxTRANSLATE("Goes to the next card")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4803, wxTRANSLATE("S&how Summary"), wxTRANSLATE("Shows the Summary pane"), MainMenuAllModes,
     wxTRANSLATE("F2")},
    {MainMenuItem, 4804, wxTRANSLATE("Sh&ow Content"), wxTRANSLATE("Shows the Content pane"), MainMenuAllModes,
     wxTRANSLATE("F3")},
    {MainMenuItem, 4806, wxTRANSLATE("Show A&nnotations"), wxTRANSLATE("Shows the Annotations pane"),
     MainMenuAllModes, wxTRANSLATE("F4")},
    {MainMenuItem, 4818, wxTRANSLATE("Show P&roperties"), wxTRANSLATE("Shows the Properties pane")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4807, wxTRANSLATE("Show Re&port"), wxTRANSLATE("Shows the Report pane"), MainMenuAllModes,
     wxTRANSLATE("F6")},
};

// Check rows here don't say whether a pane is showing at the start; that state has to be set on
// the item once the menu exists.
const MainMenuRow kPlotweaveViewMenuRows[] = {
    {MainMenuCheck, 4614, wxTRANSLATE("&Outline View\tCtrl+Alt+O"), wxTRANSLATE("Toggles the outline view on and off")},
    {MainMenuCheck, 4629, wxTRANSLATE("&Edit Window\tCtrl+Alt+E"), wxTRANSLATE("Toggles the edit windows on and off")},
    {MainMenuCheck, 4628, wxTRANSLATE("&Label Window\tCtrl+Alt+L"), wxTRANSLATE("Toggles the label window on and off")},
    {MainMenuCheck, 4658, wxTRANSLATE("&Master Plotweave\tCtrl+Alt+M"),
     wxTRANSLATE("Toggles the master plotweave on and off")},
    {MainMenuCheck, 14000, wxTRANSLATE("&Navigator\tCtrl+Alt+N"), wxTRANSLATE("Toggles the navigator on and off")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4682, wxTRANSLATE("&Restore Default Layout"), wxTRANSLATE("Restores the initial window layout")},
};

// Belongs to the Plotweave menu and is matched there by wxID_ANY. It is a different menu from the
// top-level Tools menu, which has no table and is filled by a hook.
const MainMenuRow kPlotweaveToolsMenuRows[] = {
    {MainMenuItem, 4685, wxTRANSLATE("Edit Standard Str&ucture Definitions"),
     wxTRANSLATE("Edits the default structure definitions")},
    {MainMenuItem, 4694, wxTRANSLATE("&Manage Tables and Schemas"),
     wxTRANSLATE("Lets you edit, create or delete tables and schemas")},
    {MainMenuItem, 4819, wxTRANSLATE("Extract C&haracters from Script"),
     wxTRANSLATE("Finds characters from formatted screenplay content and places them in Players and Characters")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4811, wxTRANSLATE("&Mail This Project..."), wxTRANSLATE("Helps you mail this project to a colleague")},
};

// BuildMenuBar makes this menu in full mode only, so its rows need no mode of their own. Rows that
// name an alternative label must still write the mode and a null shortcut first, since the fields
// are filled by position.
const MainMenuRow kScrapbookMenuRows[] = {
    {MainMenuItem, 1223, wxTRANSLATE("Add &Text Scrap\tCtrl+Alt+T"), wxTRANSLATE("Adds a new text scrap to the scrapbook")},
    {MainMenuItem, 1224, wxTRANSLATE("Add &Image Scrap\tCtrl+Alt+I"),
     wxTRANSLATE("Adds a new image scrap to the scrapbook")},
    {MainMenuItem, 1225, wxTRANSLATE("Add &Web Link Scrap\tCtrl+Alt+U"),
     wxTRANSLATE("Adds a new web link scrap to the scrapbook"), MainMenuAllModes, nullptr,
     wxTRANSLATE("Add &Web Link Scrapz\tCtrl+Alt+U")},
    {MainMenuItem, 1227, wxTRANSLATE("Add &Shortcut Scrap\tCtrl+Alt+S"),
     wxTRANSLATE("Adds a new shortcut scrap to the scrapbook")},
    {MainMenuItem, 1229, wxTRANSLATE("Add &Collage Scrap\tCtrl+Alt+C"),
     wxTRANSLATE("Adds a new collage scrap to the scrapbook")},
    {MainMenuItem, 1226, wxTRANSLATE("Add &Folder Scrap\tCtrl+Alt+F"),
     wxTRANSLATE("Adds a new folder scrap to the scrapbook")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 703, wxTRANSLATE("&Delete Scrap"), wxTRANSLATE("Deletes the selected scrap")},
    {MainMenuItem, 704, wxTRANSLATE("Edit &Title"), wxTRANSLATE("Edits the scrap title")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 701, wxTRANSLATE("&Previous Scrap\tShift+Ctrl+PgUp"),
     wxTRANSLATE("Goes to the previous scrap in the scrapbook"), MainMenuAllModes, nullptr,
     wxTRANSLATE("&Previous Scrap")},
    {MainMenuItem, 702, wxTRANSLATE("&Next Scrap\tShift+Ctrl+PgDn"), wxTRANSLATE("Goes to the next scrap in the scrapbook"),
     MainMenuAllModes, nullptr, wxTRANSLATE("&Next Scrap")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 1256, wxTRANSLATE("Import Ima&ges..."), wxTRANSLATE("Imports images into the scrapbook")},
    {MainMenuItem, 1258, wxTRANSLATE("Import Fa&vourites..."), wxTRANSLATE("Imports Internet Explorer favourites")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 1232, wxTRANSLATE("Show Scraps in &Browser"),
     wxTRANSLATE("Shows the hierarchy from the selected scrap in your browser")},
    {MainMenuItem, 1530, wxTRANSLATE("S&lideshow"),
     wxTRANSLATE("Shows a slideshow of the pictures under the selected scrap, if any")},
};

// Also made in full mode only. The caption row shows the longest form of a row: a mode, a null
// shortcut and a null label alternative are written out just to reach the help alternative.
const MainMenuRow kPinboardMenuRows[] = {
    {MainMenuItem, 13100, wxTRANSLATE("New &Note\tShift+Ctrl+T"), wxTRANSLATE("Creates a new text note")},
    {MainMenuItem, 13101, wxTRANSLATE("New &Picture Note\tShift+Ctrl+P"), wxTRANSLATE("Creates a new picture note")},
    {MainMenuItem, 13102, wxTRANSLATE("New S&lideshow Note"), wxTRANSLATE("Creates a new slideshow note")},
    MainMenuSeparatorRow(),
    {MainMenuCheck, 13105, wxTRANSLATE("Show &Caption"), wxTRANSLATE("Toggles caption on and off"), MainMenuAllModes,
     nullptr, nullptr, wxTRANSLATE("Toggled caption on and off")},
    {MainMenuItem, 13108, wxTRANSLATE("&Font..."), wxTRANSLATE("Select a font for the selected notes")},
    {MainMenuItem, 13107, wxTRANSLATE("C&olour..."), wxTRANSLATE("Select a colour for the selected notes")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 13109, wxTRANSLATE("Add &Word Tiles"), wxTRANSLATE("Add word tiles")},
};

// Built when full mode and the internal browser are both on. Its "Add Web Link Scrap" has the id
// 3711, not the 1225 of the Scrapbook menu's row with a like label, because it takes the address
// of the current page.
const MainMenuRow kBrowserMenuRows[] = {
    {MainMenuItem, 3704, wxTRANSLATE("&Open URL...\tShift+Ctrl+U"),
     wxTRANSLATE("Prompts for a web address to open in the internal web browser")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 3701, wxTRANSLATE("&Back\tShift+Ctrl+Back"), wxTRANSLATE("Goes to the previous page in the browser history")},
    {MainMenuItem, 3702, wxTRANSLATE("&Forward"), wxTRANSLATE("Goes to the next page in the browser history")},
    {MainMenuItem, 3703, wxTRANSLATE("&Stop"), wxTRANSLATE("Stops the current browser operation")},
    {MainMenuItem, 3700, wxTRANSLATE("&Home"), wxTRANSLATE("Goes to your designated home page")},
    {MainMenuItem, 3705, wxTRANSLATE("&Refresh"), wxTRANSLATE("Reloads the current page"), MainMenuAllModes,
     wxTRANSLATE("F5")},
    {MainMenuItem, 3710, wxTRANSLATE("Show in External Bro&wser"),
     wxTRANSLATE("Shows the current web page in an external browser window")},
    {MainMenuItem, 3711, wxTRANSLATE("Add &Web Link Scrap"), wxTRANSLATE("Adds the current web address as a web link scrap")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 3707, wxTRANSLATE("S&earch..."), wxTRANSLATE("Invokes the web search page")},
};

// The separator before "Timer" is full-only because "Timer" and "Go To" are. Outliner-only mode
// therefore passes from "Setup Wizard" to the plain separator and "Smaller Text", with no doubled
// line.
const MainMenuRow kViewMenuRows[] = {
    {MainMenuCheck, 4603, wxTRANSLATE("Main Tool&bar"), ""},
    {MainMenuCheck, 1531, wxTRANSLATE("Status &Bar"), wxTRANSLATE("Shows or hides the status bar")},
    {MainMenuCheck, 1540, wxTRANSLATE("File &Organizer\tAlt+7"), wxTRANSLATE("Shows or hides the file organizer"),
     MainMenuFullOnly},
    MainMenuSeparatorRow(),
    {MainMenuItem, 1255, wxTRANSLATE("&Properties...\tAlt+Enter"), wxTRANSLATE("Shows properties for this document")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4602, wxTRANSLATE("Pre&ferences...\tCtrl+T"), wxTRANSLATE("Shows the preferences editor")},
    {MainMenuItem, 14004, wxTRANSLATE("&Mobile Preferences..."), wxTRANSLATE("Shows the mobile preferences editor")},
    {MainMenuItem, 14019, wxTRANSLATE("Auto-&Replace Preferences..."),
     wxTRANSLATE("Allows you to customise auto-replace and quote replacement")},
    {MainMenuItem, 4831, wxTRANSLATE("Customise &Toolbars..."), wxTRANSLATE("Allows you to customise the toolbars")},
    {MainMenuItem, 4277, wxTRANSLATE("Setup &Wizard..."), wxTRANSLATE("Shows the Setup Wizard")},
    MainMenuSeparatorRow(MainMenuFullOnly),
    {MainMenuItem, 1538, wxTRANSLATE("&Timer..."), wxTRANSLATE("Lets you set a timer"), MainMenuFullOnly},
    {MainMenuSubmenu, MainMenuGoToId, wxTRANSLATE("Go To..."), wxTRANSLATE("Shows journal and notebook commands"),
     MainMenuFullOnly},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4915, wxTRANSLATE("&Smaller Text\tCtrl+Alt+1"), wxTRANSLATE("Decreases overall text size")},
    {MainMenuItem, 4914, wxTRANSLATE("&Larger Text\tCtrl+Alt+2"), wxTRANSLATE("Increases overall text size")},
    MainMenuSeparatorRow(),
    {MainMenuCheck, 13200, wxTRANSLATE("&Full Screen"), wxTRANSLATE("Toggles between normal and full screen mode"),
     MainMenuAllModes, wxTRANSLATE("F11")},
    {MainMenuItem, 4834, wxTRANSLATE("S&witch Window..."), wxTRANSLATE("Switch quickly between panes."),
     MainMenuAllModes, wxTRANSLATE("Ctrl+Tab")},
    {MainMenuItem, 4832, wxTRANSLATE("&Search\tCtrl+Alt+G"),
     wxTRANSLATE("Searches in scrapbooks, notebooks, journals and stories")},
};

// Shown under the View menu's "Go To" row. That row is full-only, so BuildMenuBar makes this menu
// in full mode and passes null otherwise.
const MainMenuRow kGoToMenuRows[] = {
    {MainMenuItem, 1526, wxTRANSLATE("Go to Today's Journal &Entry\tCtrl+Alt+H"),
     wxTRANSLATE("Goes to the journal entry for today")},
    {MainMenuItem, 1527, wxTRANSLATE("Go to &Previous Entry\tCtrl+PgUp"), wxTRANSLATE("Goes to the previous journal entry")},
    {MainMenuItem, 1528, wxTRANSLATE("Go to &Next Entry\tCtrl+PgDn"), wxTRANSLATE("Goes to the next journal entry")},
};

const MainMenuRow kHelpMenuRows[] = {
    {MainMenuItem, 4404, wxTRANSLATE("&Tips"), wxTRANSLATE("Shows a random tip")},
    {MainMenuItem, 4812, wxTRANSLATE("&Novelcraft"), wxTRANSLATE("Shows the 'Novelcraft' e-book")},
    {MainMenuItem, 1532, wxTRANSLATE("&Writing Prompt...\tCtrl+Alt+J"),
     wxTRANSLATE("Inserts a random writing prompt into the Journal")},
    {MainMenuItem, 15602, wxTRANSLATE("Bro&wse Samples..."), wxTRANSLATE("Shows a selection of sample files.")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_HELP, wxTRANSLATE("&Contents\tCtrl+H"), wxTRANSLATE("Shows the help contents")},
    {MainMenuItem, 4615, wxTRANSLATE("&Keyboard Shortcuts"), wxTRANSLATE("Shows the keyboard shortcuts")},
    {MainMenuItem, 4609, wxTRANSLATE("&Quillmere Home Page"), wxTRANSLATE("Goes to the Quillmere web site")},
    {MainMenuItem, 14005, wxTRANSLATE("Check for &Updates"), wxTRANSLATE("Checks for updates on the Quillmere web site")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4659, wxTRANSLATE("&Describe Window"), wxTRANSLATE("Describes the window under the pointer")},
    MainMenuSeparatorRow(),
    {MainMenuItem, wxID_ABOUT, wxTRANSLATE("&About Quillmere..."),
     wxTRANSLATE("Shows information about this version of Quillmere")},
};

const MainMenuRow kTextFormatMenuRows[] = {
    {MainMenuCheck, 7012, wxTRANSLATE("&Bold\tCtrl+B"), wxTRANSLATE("Applies bold")},
    {MainMenuCheck, 7013, wxTRANSLATE("&Italic\tCtrl+I"), wxTRANSLATE("Applies italic")},
    {MainMenuCheck, 7014, wxTRANSLATE("&Underline\tCtrl+U"), wxTRANSLATE("Applies underlining")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 7047, wxTRANSLATE("&Reset Text Formatting"), wxTRANSLATE("Resets text formatting")},
};

// Alignment and line spacing are check rows, since the row kinds include no radio item. The menu
// itself therefore does not keep one choice of a group from being checked together with another;
// their state has to be set to match the text.
const MainMenuRow kFormatMenuRows[] = {
    {MainMenuItem, 4908, wxTRANSLATE("Insert &Script Element..."), wxTRANSLATE("Inserts a script element")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 4275, wxTRANSLATE("Insert &Linked Annotation...\tCtrl+Alt+A"),
     wxTRANSLATE("Inserts an annotation linked from the content.")},
    {MainMenuItem, 4276, wxTRANSLATE("Delete Linked A&nnotation...\tCtrl+Alt+X"),
     wxTRANSLATE("Deletes an annotation linked from the content.")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 7008, wxTRANSLATE("&Font...\tShift+Ctrl+F"), wxTRANSLATE("Edits font properties")},
    {MainMenuItem, 7010, wxTRANSLATE("&Paragraph..."), wxTRANSLATE("Edits paragraph properties")},
    {MainMenuItem, 7011, wxTRANSLATE("&Bullets and Numbering..."), wxTRANSLATE("Edits bullet and numbering properties")},
    {MainMenuItem, 7033, wxTRANSLATE("St&yles..."), wxTRANSLATE("Chooses a formatting style")},
    {MainMenuItem, 7034, wxTRANSLATE("Edit Sty&les..."), wxTRANSLATE("Edits formatting styles")},
    {MainMenuSubmenu, MainMenuTextFormatId, wxTRANSLATE("&Text"), wxTRANSLATE("Text formatting")},
    MainMenuSeparatorRow(),
    {MainMenuCheck, 7001, wxTRANSLATE("&Left Align"), wxTRANSLATE("Aligns paragraphs with the left margin")},
    {MainMenuCheck, 7003, wxTRANSLATE("&Right Align"), wxTRANSLATE("Aligns paragraphs with the right margin")},
    {MainMenuCheck, 7002, wxTRANSLATE("&Centre"), wxTRANSLATE("Centres paragraphs")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 7036, wxTRANSLATE("Indent &More"), wxTRANSLATE("Increases indent")},
    {MainMenuItem, 7037, wxTRANSLATE("Indent &Less"), wxTRANSLATE("Decreases indent")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 7041, wxTRANSLATE("&Promote"), wxTRANSLATE("Promotes list items")},
    {MainMenuItem, 7042, wxTRANSLATE("&Demote"), wxTRANSLATE("Demotes list items")},
    {MainMenuItem, 7043, wxTRANSLATE("&Renumber"), wxTRANSLATE("Renumbers list items")},
    MainMenuSeparatorRow(),
    {MainMenuCheck, 7038, wxTRANSLATE("Single &Line Spacing"), wxTRANSLATE("Single line spacing")},
    {MainMenuCheck, 7039, wxTRANSLATE("&1.5 Line Spacing"), wxTRANSLATE("One and a half line spacing")},
    {MainMenuCheck, 7040, wxTRANSLATE("D&ouble Line Spacing"), wxTRANSLATE("Double line spacing")},
    MainMenuSeparatorRow(),
    {MainMenuItem, 7018, wxTRANSLATE("Insert &Picture..."), wxTRANSLATE("Inserts a picture")},
    {MainMenuItem, 7017, wxTRANSLATE("Insert Symb&ol..."), wxTRANSLATE("Inserts a symbol")},
    {MainMenuItem, 7019, wxTRANSLATE("Insert &URL..."), wxTRANSLATE("Inserts a web location")},
};

// The accelerator entries, in the table's order. The letters are lower-case codes ('n', 'h').
struct MainAcceleratorRow
{
    // A bit set of wxACCEL_ values; Ctrl and Shift together are written with a bitwise or.
    int flags;
    int keyCode;
    // The id sent as a menu event when the key is pressed, so a key and a menu item with the same
    // id reach the same handler.
    int command;
};

// Several keys may lead to one command: 3500 has four, among them Alt+1 and Ctrl+Shift+Home. There
// are 21 rows now, and qmMAX_MAIN_ACCELERATORS must be at least as large as the number of rows
// here.
const MainAcceleratorRow kMainAcceleratorRows[] = {
    {wxACCEL_ALT, WXK_LEFT, 4660},
    {wxACCEL_ALT, WXK_RIGHT, 4661},
    {wxACCEL_ALT, WXK_UP, 4662},
    {wxACCEL_ALT, WXK_DOWN, 4663},
    {wxACCEL_ALT, WXK_HOME, 4664},
    {wxACCEL_ALT, WXK_END, 4665},
    {wxACCEL_ALT, WXK_INSERT, 4666},
    {wxACCEL_ALT, WXK_DELETE, 4667},
    {wxACCEL_ALT, 'n', 4650},
    {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_HOME, 3500},
    {wxACCEL_CTRL | wxACCEL_SHIFT, 'h', 3500},
    {wxACCEL_ALT | wxACCEL_SHIFT, '1', 3500},
    {wxACCEL_ALT, '1', 3500},
    {wxACCEL_ALT, '2', 3501},
    {wxACCEL_ALT, '3', 3502},
    {wxACCEL_ALT, '4', 3503},
    {wxACCEL_ALT, '5', 3504},
    {wxACCEL_ALT, '6', 3510},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
};

// "Misc/UseRichText" of the settings (on while there are none).
bool MainMenuUsesRichText()
{
    // Asked while the menu bar is being built, so a changed setting shows in the bar only when the
    // bar is built again.
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return !settings || settings->m_useRichText;
}

// Without a project manager the answer is yes, so a full-mode bar built that early still has its
// Browser menu.
bool MainMenuUsesInternalBrowser()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return !manager || manager->GetBoolSetting(wxT("Browser/UseInternalBrowser"), true);
}
} // namespace

// Writes one entry per table row from the start of the array and returns how many it wrote. It is
// not told the array's size, so the caller must provide room for the whole table.
int qmMainFrame::BuildAcceleratorEntries(wxAcceleratorEntry* entries)
{
    int count = 0;
    for (const MainAcceleratorRow& row : kMainAcceleratorRows)
        entries[count++].Set(row.flags, row.keyCode, row.command);
    return count;
}

void qmMainFrame::SetMainAcceleratorTable()
{
    // A local array is enough: wxAcceleratorTable makes its own table from the entries, and the
    // frame keeps that one.
    wxAcceleratorEntry entries[qmMAX_MAIN_ACCELERATORS];
    // The count is passed on rather than the array's size, because entries past it are never set
    // and must not become accelerators.
    const int count = BuildAcceleratorEntries(entries);
    SetAcceleratorTable(wxAcceleratorTable(count, entries));
}

// Makes a fresh pair of menus on each call, the Text submenu first so that it can be handed to its
// row. The caller owns the result. Neither table has full-only rows, so passing false leaves
// nothing out and suits both modes.
wxMenu* qmMainFrame::CreateFormatMenu()
{
    return MakeMainMenu(kFormatMenuRows, false, {{MainMenuTextFormatId, MakeMainMenu(kTextFormatMenuRows, false)}});
}

// Gives menu shortcuts the first chance at a key, then looks for Ctrl+Tab, and passes on what is
// left. Returning without Skip uses the key up, so the control with the focus never sees it.
void qmMainFrame::OnSwitchWindowKey(wxKeyEvent& event)
{
    // Before the control with the keys: a text field, a tree or the in-place card editor would take the
    // menu's Alt and function-key shortcuts (Alt+Enter as a line break), and a text editor Ctrl+H and
    // Ctrl+M (as Backspace and Return), for its own editing. Only for a
    // control of this window: the keys of a window it owns (a note, a tool's own window) come here too.
    auto* origin = wxDynamicCast(event.GetEventObject(), wxWindow);
    // The tests run from left to right, so qmRunMenuShortcut is not called for an event from
    // another top-level window or from something that isn't a window. Such keys still go on to the
    // Ctrl+Tab test below.
    if (origin && wxGetTopLevelParent(origin) == this && qmRunMenuShortcut(this, event))
        return;
    // GetModifiers is compared for equality, so Ctrl must be the sole modifier: Ctrl+Shift+Tab
    // goes on to the control like an ordinary key.
    if (event.GetKeyCode() != WXK_TAB || event.GetModifiers() != wxMOD_CONTROL)
    {
        // Skip lets the event continue to the control. Without it, ordinary typing would stop
        // here.
        event.Skip();
        return;
    }
    // Ctrl+Tab is turned into a menu event, so the switching itself lives in the command's handler
    // and not here. ProcessEvent runs that handler at once, before this method returns.
    wxCommandEvent command(wxEVT_MENU, qmID_SWITCH_WINDOW);
    command.SetEventObject(this);
    ProcessEvent(command);
}

// Ties the window's own file history to its menu and loads the stored list from the configuration,
// if there is one.
void qmMainFrame::AttachFileHistoryMenu(wxMenu* recentMenu)
{
    // Done before the configuration is looked for, so the history has its menu even when there is
    // no stored list to load.
    m_fileHistory.UseMenu(recentMenu);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* config = manager ? manager->GetConfig() : nullptr;
    if (!config)
        return;
    // This path is relative, so it is resolved against the current group: from the root it gives
    // /FileHistory.
    config->SetPath(wxT("FileHistory/"));
    LoadFileHistory(m_fileHistory, *config);
    // Goes back to the root, not to whatever group was current before. If the path stayed where it
    // was, the next relative SetPath, including the one above, would land inside /FileHistory.
    config->SetPath(wxT("/"));
}

// Builds the bar from the inside out: submenus, then the menus that hold them, then the bar. The
// mode, the rich-text setting and the browser setting are read during this call and decide which
// menus exist.
void qmMainFrame::BuildMenuBar()
{
    const bool full = !m_plotweaveOnly;
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();

    // Kept in a local variable because the file history is attached to it further down, after the
    // File menu has taken it over. Both modes have this list.
    auto* recentPlotweave = new wxMenu;
    // Null in outliner-only mode, where its row is skipped; a menu made anyway would have no
    // parent to delete it.
    auto* recentScrapbooks = full ? new wxMenu : nullptr;
    if (full)
        m_workspacesMenu = new wxMenu;
    // The map follows the modes of the rows: each full-only submenu gets a menu in full mode. The
    // journal, notebook and pinboard lists are created in place, since nothing below needs their
    // pointers; they can still be reached through the bar by id.
    wxMenu* fileMenu = MakeMainMenu(kFileMenuRows, m_plotweaveOnly,
                                    {{MainMenuWorkspacesId, m_workspacesMenu},
                                     {MainMenuRecentPlotweaveId, recentPlotweave},
                                     {MainMenuRecentScrapbooksId, recentScrapbooks},
                                     {MainMenuRecentJournalsId, full ? new wxMenu : nullptr},
                                     {MainMenuRecentNotebooksId, full ? new wxMenu : nullptr},
                                     {MainMenuRecentPinboardsId, full ? new wxMenu : nullptr}});
    m_editMenu = MakeMainMenu(kEditMenuRows, m_plotweaveOnly);

    // An empty submenu opens onto nothing: until a tool fills it (a recent file, a workspace) it is greyed.
    for (int id : {int(MainMenuWorkspacesId), int(MainMenuRecentPlotweaveId), int(MainMenuRecentScrapbooksId),
                   int(MainMenuRecentJournalsId), int(MainMenuRecentNotebooksId), int(MainMenuRecentPinboardsId)})
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) {
                // The item is looked up by id at each update instead of being captured, so the
                // handler holds no menu pointer that could go stale. The bar is null until
                // SetMenuBar has run at the end of this method.
                wxMenuBar* bar = GetMenuBar();
                wxMenuItem* item = bar ? bar->FindItem(event.GetId()) : nullptr;
                // A submenu with no items is greyed and one with a single item is enabled. If the
                // id belongs to no submenu in the current bar, as with the full-only ids in
                // outliner-only mode, Skip leaves the event to other handlers.
                if (item && item->GetSubMenu())
                    event.Enable(item->GetSubMenu()->GetMenuItemCount() > 0);
                else
                    event.Skip();
            },
            id);

    AttachFileHistoryMenu(recentPlotweave);
    // Recent scrapbooks come from the project manager's history, not from the window's own, so
    // this needs both the manager and the full-mode menu.
    if (recentScrapbooks && manager)
        manager->GetFileHistory().UseMenu(recentScrapbooks);
    // The menu is already inside the File menu by now. The pointer stays good because the parent
    // owns the menu, and items added later simply appear in it.
    if (m_workspacesMenu)
        hooks.AppendWorkspaceMenuItems(this, m_workspacesMenu);

    // Null when rich text is off; the loop that fills the bar then passes over the Format title.
    wxMenu* formatMenu = MainMenuUsesRichText() ? CreateFormatMenu() : nullptr;
    // The three submenus are made as part of the map, so they exist before the Plotweave rows that
    // look for them. Their keys must match the ids in the last rows of kPlotweaveMenuRows.
    wxMenu* plotweaveMenu =
        MakeMainMenu(kPlotweaveMenuRows, m_plotweaveOnly,
                     {{MainMenuNavigateId, MakeMainMenu(kNavigateMenuRows, m_plotweaveOnly)},
                      {MainMenuPlotweaveViewId, MakeMainMenu(kPlotweaveViewMenuRows, m_plotweaveOnly)},
                      {wxID_ANY, MakeMainMenu(kPlotweaveToolsMenuRows, m_plotweaveOnly)}});

    // These start as null and stay so in outliner-only mode, which is how the bar learns to leave
    // them out.
    wxMenu* scrapbookMenu = nullptr;
    wxMenu* pinboardMenu = nullptr;
    wxMenu* toolsMenu = nullptr;
    wxMenu* browserMenu = nullptr;
    if (full)
    {
        scrapbookMenu = MakeMainMenu(kScrapbookMenuRows, false);
        pinboardMenu = MakeMainMenu(kPinboardMenuRows, false);
        toolsMenu = new wxMenu;
        // Must come before the count below, which tells from the number of items whether the hook
        // added anything.
        hooks.AppendToolsMenu(this, toolsMenu);
        // Until the desktop tools are installed the menu says so instead of opening empty.
        if (toolsMenu->GetMenuItemCount() == 0)
            toolsMenu->Append(wxID_ANY, _("No tools are installed"))->Enable(false);
        if (MainMenuUsesInternalBrowser())
            browserMenu = MakeMainMenu(kBrowserMenuRows, false);
    }
    // The Go To menu follows its row: made in full mode, null in outliner-only mode, where the row
    // is skipped.
    wxMenu* viewMenu = MakeMainMenu(kViewMenuRows, m_plotweaveOnly,
                                    {{MainMenuGoToId, full ? MakeMainMenu(kGoToMenuRows, false) : nullptr}});
    wxMenu* helpMenu = MakeMainMenu(kHelpMenuRows, m_plotweaveOnly);

    auto* menuBar = new wxMenuBar;
    // The order here is the order on the bar. With rich text on, outliner-only mode shows six
    // titles: File, Edit, Format, Plotweave, View and Help. Full mode with the internal browser
    // shows all ten.
    const std::pair<wxMenu*, const char*> titles[] = {
        {fileMenu, wxTRANSLATE("&File")},         {m_editMenu, wxTRANSLATE("&Edit")},
        {formatMenu, wxTRANSLATE("F&ormat")},     {plotweaveMenu, wxTRANSLATE("&Plotweave")},
        {scrapbookMenu, wxTRANSLATE("S&crapbook")}, {pinboardMenu, wxTRANSLATE("&Pinboard")},
        {toolsMenu, wxTRANSLATE("&Tools")},       {browserMenu, wxTRANSLATE("&Browser")},
        {viewMenu, wxTRANSLATE("&View")},         {helpMenu, wxTRANSLATE("&Help")}};
    // Append hands each menu to the bar, which deletes it in the end. Titles are translated here,
    // since the table holds source text like the row tables.
    for (const auto& title : titles)
        if (title.first)
            menuBar->Append(title.first, wxGetTranslation(wxString::FromUTF8(title.second)));
    // Comes last, so the frame receives a complete bar. From here on GetMenuBar returns it and the
    // update handlers above can find their items.
    SetMenuBar(menuBar);
}
