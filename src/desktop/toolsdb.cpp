/*
 * Holds the desktop as a pinboard whose icon notes each carry one tool, and keeps it in a file
 * together with its style sheet. Load is the entry: it reads the file or resets the look, sets a
 * damaged file aside, and then fills a board without tools from the default rows. Lookups hand out
 * pointers into the notes, so such a pointer lasts as long as its note does. The saved style sheet
 * has a second, scaled copy that is applied to the rich text notes, and the copy has to be rebuilt
 * when the first one is read again. Changes mark the board as modified, and the save methods write
 * it when that mark is set.
 */
#include "desktop/toolsdb.h"

#include "foundation/files/safedatafile.h"

#include "desktop/desktopctrl.h"
#include "desktop/desktopshapes.h"
#include "desktop/tool.h"
#include "desktop/toolsmenu.h"
#include "toolhost/accessors.h"
#include "foundation/files/safesave.h"
#include "foundation/kindcast.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/richtextshape.h"
#include "pinboard/scalingeditor.h"
#include "richtext/autostyles.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"
#include "toolhost/applicationservices.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "toolhost/windowhelpers.h"
#include "values/typedstream.h"
#include "foundation/ui/writermessage.h"

#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>


wxIMPLEMENT_CLASS(qmToolsDB, wxObject);

namespace
{
// The default styles and the font scaling are both worked out from this size, so the two uses have
// to stay equal.
const int kToolsDBBaseFontSize = 12;
// Not owned: qmSetToolsDB only stores the pointer, and the destructor clears it when the installed
// database goes away.
qmToolsDB* g_installedToolsDB = nullptr;

const char* const kToolsDBSupportAddress = "https://quillmere.example.org/support";
const char* const kToolsDBDictionaryAddress = "https://en.wiktionary.org/";

// One default tool before translation. The title and description are marked for the message
// catalogs here and translated in MakeDefaultTool, so a change of language needs no change to the
// rows. An empty location means that the caller supplies one found at run time.
struct DefaultToolRow
{
    const char* title;
    const char* category;
    const char* description;
    const char* location;
    const char* icon;
    bool shownOnSmallDisplay;
};

// Rows that need something found first (the help book, the game, the word processor) are added by
// GetDefaultTools in their places.
const DefaultToolRow kDefaultToolRowsBeforeManual[] = {
    {wxTRANSLATE("Plotweave"), "", wxTRANSLATE("Plan your stories with this easy-to-use plotting tool."),
     "tool:plotweave", "quillmere.bin#zip:Resources/tool_plotweave_large.png", true},
    {wxTRANSLATE("Backup"), "", wxTRANSLATE("Keep your files safe with the Quillmere backup tool."), "tool:backup",
     "quillmere.bin#zip:Resources/tool_backup_large.png", false},
    {wxTRANSLATE("Writing Prompt"), "", wxTRANSLATE("Keep your creativity in trim with the Writing Prompt."),
     "tool:prompt", "quillmere.bin#zip:Resources/tool_prompt_large.png", true},
    {wxTRANSLATE("Tips"), "",
     wxTRANSLATE("A random selection of Writing Recipes, Technical Tips and quotations."), "tool:tips",
     "quillmere.bin#zip:Resources/tool_tips_large.png", false},
    {wxTRANSLATE("Novelcraft"), "Document",
     wxTRANSLATE("A guide by Quillmere's own writing teacher to making and shaping stories, from the first "
                 "idea to the finished draft, in PDF format."),
     "tool:novelcraftpdf", "quillmere.bin#zip:Resources/tool_book_large.png", true},
    {wxTRANSLATE("Getting Started Guide"), "Document",
     wxTRANSLATE("A guide to getting started with Quillmere, in PDF format."), "tool:gettingstarted",
     "quillmere.bin#zip:Resources/tool_gettingstarted_large.png", true},
    {wxTRANSLATE("Notebook"), "", wxTRANSLATE("A place for writing practice, or for jotting down your ideas."),
     "tool:notebook", "quillmere.bin#zip:Resources/tool_notebook_large.png", true},
    {wxTRANSLATE("Journal"), "", wxTRANSLATE("Keep a record of your daily thoughts in the Quillmere journal."),
     "tool:journal", "quillmere.bin#zip:Resources/tool_journal_large.png", true},
    {wxTRANSLATE("Cookies"), "", wxTRANSLATE("Get inspiration from the wisdom of other writers."), "tool:cookies",
     "quillmere.bin#zip:Resources/tool_cookies_large.png", true},
    {wxTRANSLATE("Scrapbook"), "", wxTRANSLATE("Organize your ideas, pictures, documents and web addresses."),
     "tool:scraps", "quillmere.bin#zip:Resources/tool_scraps_large.png", true},
    {wxTRANSLATE("Pinboard"), "",
     wxTRANSLATE("Jot down notes and add pictures to the pinboard: a fun way of gathering ideas. You can drag "
                 "notes to and from Plotweave."),
     "tool:pinboard", "quillmere.bin#zip:Resources/tool_pinboard_large.png", true},
    {wxTRANSLATE("Names"), "", wxTRANSLATE("A handy tool to generate male and female character names."),
     "tool:names", "quillmere.bin#zip:Resources/tool_names_large.png", true},
    {wxTRANSLATE("Bookshelf"), "Document", wxTRANSLATE("All the Quillmere literature in one place."),
     "tool:bookshelf", "quillmere.bin#zip:Resources/tool_bookshelf_large.png", false},
    {wxTRANSLATE("Web"), "Tool", wxTRANSLATE("Access to the World Wide Web."), "tool:web",
     "quillmere.bin#zip:Resources/tool_web_large.png", false},
    {wxTRANSLATE("Support"), "Document", wxTRANSLATE("The Quillmere support page."), kToolsDBSupportAddress,
     "quillmere.bin#zip:Resources/tool_web_large.png", false},
};
const DefaultToolRow kDefaultManualRow = {wxTRANSLATE("Manual"), "Document",
                                          wxTRANSLATE("The online help for Quillmere."), "tool:manual",
                                          "quillmere.bin#zip:Resources/tool_help_large.png", false};
const DefaultToolRow kDefaultDictionaryRow = {
    wxTRANSLATE("Dictionary"), "Tool",
    wxTRANSLATE("A dictionary for checking spellings and meanings (external link)"), kToolsDBDictionaryAddress,
    "quillmere.bin#zip:Resources/tool_dictionary_large.png", false};
// The location is empty because GetDefaultTools passes the path at which the game was found.
const DefaultToolRow kDefaultGameRow = {
    wxTRANSLATE("Forty Thieves"), "",
    wxTRANSLATE("Relax your mind and chew over your story while playing this patience game."), "",
    "quillmere.bin#zip:Resources/tool_forty_large.png", false};
const DefaultToolRow kDefaultWordProcessorRow = {wxTRANSLATE("OpenOffice Writer"), "",
                                                 wxTRANSLATE("A great free word processor to use with Quillmere."),
                                                 "", "quillmere.bin#zip:Resources/tool_openoffice_large.png", false};

// Makes a tool that the caller owns and must delete. A location that is not empty replaces the one
// in the row.
qmTool* MakeDefaultTool(qmToolsDB& db, const DefaultToolRow& row, const wxString& location, bool smallDisplay)
{
    auto* tool = new qmTool;
    tool->m_title = db.TranslateText(row.title);
    tool->m_category = row.category;
    tool->m_description = db.TranslateText(row.description);
    // The untranslated location identifies a default tool across languages:
    // RetranslateDefaultTools searches by it, while m_location may differ in each language if a
    // catalog translates the address.
    tool->m_untranslatedLocation = location.empty() ? wxString(row.location) : location;
    tool->m_location = db.TranslateText(tool->m_untranslatedLocation);
    tool->m_largeIconLocation = row.icon;
    // On a large display each default tool is shown; on a small one the row decides. Backup, whose
    // flag is false, gives false || !true = false on a small display and false || !false = true on
    // a large one.
    tool->m_showInQuill = row.shownOnSmallDisplay || !smallDisplay;
    tool->AssignNewId();
    return tool;
}

// Keeps the desktop's note classes in every program that links the database, so that the board reader
// finds them by name.
const wxClassInfo* const kToolsDBNoteClasses[] = {
    wxCLASSINFO(wxIconPinboardShape),   wxCLASSINFO(wxButtonPinboardShape), wxCLASSINFO(qmStartButtonPinboardShape),
    wxCLASSINFO(wxRichTextDesktopShape), wxCLASSINFO(qmImageDesktopShape), wxCLASSINFO(wxClockShape),
    wxCLASSINFO(qmCalendarShape)};
} // namespace

// Builds both style sheets at once, so that a database which has loaded no file can already style
// its notes.
qmToolsDB::qmToolsDB()
{
    (void)kToolsDBNoteClasses;
    m_styleSheet = new wxRichTextStyleSheet;
    CreateDefaultStyleSheet(m_styleSheet, kToolsDBBaseFontSize);
    m_scaledStyleSheet = new wxRichTextStyleSheet;
    m_scaledStyleSheet->Copy(*m_styleSheet);
    // The scaling has to be set before the next line, which reads it back from the board to size
    // the scaled sheet.
    m_board.SetFontScaling(GetPinboardFontSizeDelta(&m_board, kToolsDBBaseFontSize));
    SyncStyleSheetFontSize(m_styleSheet, m_scaledStyleSheet, 0, m_board.GetFontScaling(), false);
}

qmToolsDB::~qmToolsDB()
{
    // Another database may have been installed since; its pointer must stay.
    if (g_installedToolsDB == this)
        g_installedToolsDB = nullptr;
    // A desktop window the toolkit deletes later (a destroyed frame waits for the next idle time, or for
    // the end of the program) must neither save into nor draw a database that is gone.
    if (wxPinboardCtrl* ctrl = m_board.GetCtrl())
    {
        if (auto* desktop = dynamic_cast<qmDesktopCtrl*>(ctrl))
            desktop->ForgetToolsDB();
        else
            ctrl->SetBoard(nullptr);
        m_board.SetCtrl(nullptr);
    }
    // The control is detached by now, so ClearBoard touches no window. The style sheets go last,
    // after the notes that may use them.
    ClearBoard();
    delete m_styleSheet;
    delete m_scaledStyleSheet;
}

// ---- Lookups ----

void qmToolsDB::GetToolShapes(wxPinboardShapes& shapes)
{
    // Keeps the board's order and leaves out notes that carry no tool, such as the clock.
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (qmDynamicCast<wxIconPinboardShape>(shape))
            shapes.Append(shape);
}

int qmToolsDB::GetToolCount()
{
    wxPinboardShapes shapes;
    GetToolShapes(shapes);
    return int(shapes.GetCount());
}

// The index counts icon notes, not notes of the board: with a clock first and one icon after it,
// GetTool(0) gives the icon's tool and GetTool(1) gives null. Indexes shift when a tool is added
// or removed.
qmTool* qmToolsDB::GetTool(int index)
{
    wxPinboardShapes shapes;
    GetToolShapes(shapes);
    if (index < 0 || size_t(index) >= shapes.GetCount())
        return nullptr;
    // The cast needs no check because GetToolShapes takes in nothing but icon notes.
    return &static_cast<wxIconPinboardShape*>(shapes.Item(size_t(index)))->GetTool();
}

// Gives the first match in board order, or null. The tool belongs to its note and must not be
// deleted by the caller.
qmTool* qmToolsDB::FindToolById(int id)
{
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (auto* icon = qmDynamicCast<wxIconPinboardShape>(shape))
            if (icon->GetTool().m_commandId == id)
                return &icon->GetTool();
    return nullptr;
}

// The title is compared exactly, case included, and it is the translated one, so a search by title
// depends on the language. To find a default tool in whatever language, search by its untranslated
// location.
qmTool* qmToolsDB::FindToolByTitle(const wxString& title)
{
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (auto* icon = qmDynamicCast<wxIconPinboardShape>(shape))
            if (icon->GetTool().m_title == title)
                return &icon->GetTool();
    return nullptr;
}

qmTool* qmToolsDB::FindToolByUntranslatedLocation(const wxString& location)
{
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (auto* icon = qmDynamicCast<wxIconPinboardShape>(shape))
            if (icon->GetTool().GetUntranslatedLocation() == location)
                return &icon->GetTool();
    return nullptr;
}

// Compares addresses, not contents: the argument must be the tool inside a note, as the lookups
// return it. A copy with equal fields is not found.
wxIconPinboardShape* qmToolsDB::FindShapeForTool(const qmTool* tool)
{
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (auto* icon = qmDynamicCast<wxIconPinboardShape>(shape))
            if (&icon->GetTool() == tool)
                return icon;
    return nullptr;
}

wxClockShape* qmToolsDB::FindClockShape()
{
    for (wxPinboardShape* shape : m_board.GetShapes())
        if (auto* clock = qmDynamicCast<wxClockShape>(shape))
            return clock;
    return nullptr;
}

// Appends to the given list without emptying it first. The pointers lead into the notes.
void qmToolsDB::GetToolsByCaption(std::vector<qmTool*>& tools)
{
    wxPinboardShapes sorted;
    wxPinboardShapes::SortByCaption(m_board.GetShapes(), sorted);
    for (wxPinboardShape* shape : sorted)
        if (auto* icon = qmDynamicCast<wxIconPinboardShape>(shape))
            tools.push_back(&icon->GetTool());
}

// ---- Changes ----

wxIconPinboardShape* qmToolsDB::CreateToolShape(const qmTool& tool)
{
    // The note gets its own copy of the tool, so the caller keeps the one it passed in.
    auto* shape = new wxIconPinboardShape;
    shape->GetTool().Copy(tool);
    // Comes after the copy, since the call takes no argument and has just the note's own tool to
    // work from.
    shape->LoadIconPicture();
    shape->SetSize(wxSize(80, 50));
    shape->SetContentSize(80, 50);
    shape->SetMaxIconSize(48, 48);
    shape->SetShown(tool.m_showInQuill);
    shape->SetStyle(wxPINBOARD_SHAPE_CAPTION_BOTTOM | wxPINBOARD_SHAPE_CAPTION_WRAP);
    // A "Document" tool gets alignment 2 on a large display; on a small display, or with another
    // category, the alignment is 4.
    shape->SetAlignment(tool.m_category == wxT("Document") && !IsSmallDisplay() ? 2 : 4);
    shape->SetCaption(tool.m_title);
    // The height depends on the caption, so the caption is set first: a caption 26 high gives a
    // note of 26 + 53 = 79.
    shape->SetSize(wxSize(80, shape->GetCaptionHeight() + 53));
    shape->ShowCaption(true, &m_board);
    shape->SetPosition(wxPoint(20, 20));
    return shape;
}

// Takes ownership: the tool is copied into a new note and then deleted, so the caller's pointer is
// dead afterwards. Use a lookup to reach the tool on the board. Null is ignored.
void qmToolsDB::AddTool(qmTool* tool)
{
    if (!tool)
        return;
    m_board.GetShapes().Add(CreateToolShape(*tool), &m_board);
    delete tool;
}

// Takes the note off the board without freeing it. The tool lives inside the note, so a caller
// that wants to free it must find the note beforehand, as DeleteTool does. A tool that is not on
// the board is ignored.
void qmToolsDB::RemoveTool(qmTool* tool)
{
    wxIconPinboardShape* shape = FindShapeForTool(tool);
    if (!shape)
        return;
    // The board keeps separate references to the current note and the selected ones; both are
    // dropped so that neither points to a note that has left.
    if (m_board.GetCurrentShape() == shape)
        m_board.SetCurrentShape(nullptr);
    m_board.GetSelection().Remove(shape);
    m_board.GetShapes().Remove(shape);
    // The note leaves the board outside the undo history, which may still hold it (the command that
    // made it, a change of its properties): undoing those would reach a note that is gone.
    if (wxCommandProcessor* processor = m_board.GetCommandProcessor())
        processor->ClearCommands();
}

// The note is looked up before RemoveTool, because it can no longer be found through the board
// afterwards. The tool is freed with its note, so the pointer passed in is dead on return.
void qmToolsDB::DeleteTool(qmTool* tool)
{
    wxIconPinboardShape* shape = FindShapeForTool(tool);
    if (!shape)
        return;
    RemoveTool(tool);
    delete shape;
    if (wxPinboardCtrl* ctrl = m_board.GetCtrl())
        ctrl->Refresh();
}

// Empties the board of notes and of what refers to them, but leaves the look and the style sheets
// alone; callers that want those reset do it themselves.
void qmToolsDB::ClearBoard()
{
    if (wxPinboardCtrl* ctrl = m_board.GetCtrl())
    {
        // An open edit works on a note, so it is ended while the notes still exist.
        ctrl->EndEdits();
        ctrl->DeselectAll();
    }
    // Needed even after DeselectAll, since the board can be without a control and still hold a
    // selection.
    m_board.ClearSelection();
    m_board.SetCurrentShape(nullptr);
    // Undo commands may hold notes of this board, so they go before the notes do.
    if (wxCommandProcessor* processor = m_board.GetCommandProcessor())
        processor->ClearCommands();
    m_board.GetShapes().Clear();
}

// Sets the board's look and the unscaled style sheet back to their defaults. The notes stay as
// they are.
void qmToolsDB::ResetAppearance()
{
    wxPinboardVisualProperties& look = m_board.GetVisualProperties();
    look.m_shapeFont = wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    look.m_captionFont = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    look.m_textColour = *wxBLACK;
    look.m_shapeSize = wxSize(200, 200);
    look.m_backgroundFilename.clear();
    look.m_backgroundStyle = wxT("Colour");
    look.m_backgroundColour = wxColour(90, 144, 218);
    const wxString logo = GetUserDataDir() + wxT("/Backgrounds/DesktopLogo.png");
    if (wxFileExists(logo))
        look.m_logoFilename = logo;
    {
        // Loading the logo may fail, for instance when no picture is there; log messages are held
        // back until the end of this block.
        wxLogNull quiet;
        look.LoadLogoBitmap();
    }
    m_board.SetModified(true);
    // The old styles are removed first, so that the defaults replace them instead of joining them.
    m_styleSheet->DeleteStyles();
    CreateDefaultStyleSheet(m_styleSheet, kToolsDBBaseFontSize);
}

// With the board emptied the tool count is 0, which is what makes EnsureDefaultTools add the whole
// default set.
void qmToolsDB::ResetTools()
{
    ClearBoard();
    EnsureDefaultTools();
}

// Adds the default tools just when the board has none, so a single default that the writer deleted
// does not come back at the next start. The clock is checked separately.
void qmToolsDB::EnsureDefaultTools()
{
    const int before = GetToolCount();
    if (before == 0)
    {
        std::vector<qmTool*> tools;
        GetDefaultTools(tools);
        for (qmTool* tool : tools)
        {
            m_board.GetShapes().Add(CreateToolShape(*tool), &m_board);
            delete tool;
        }
    }
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    // Without settings the clock counts as wanted; with them it follows the writer's choice.
    if (!FindClockShape() && (!settings || settings->m_showDesktopClock))
    {
        auto* clock = new wxClockShape;
        clock->SetAlignment(3);
        clock->SizeToText(&m_board);
        m_board.GetShapes().Add(clock, &m_board);
    }
    // Compares tool counts, so this saves when default tools were added. From an empty board the
    // count goes from 0 to at least 16: the 15 rows before the manual and the dictionary.
    if (GetToolCount() != before)
    {
        m_board.SetModified(true);
        SaveIfModified();
    }
}

// Makes the default set again in the current language and copies its texts onto the tools with the
// same untranslated location. A title changed by the writer on such a tool is replaced too; the
// icon, category and shown state are kept. Tools that match no default are left alone.
void qmToolsDB::RetranslateDefaultTools()
{
    if (GetToolCount() == 0)
        return;
    std::vector<qmTool*> defaults;
    GetDefaultTools(defaults);
    for (qmTool* fresh : defaults)
    {
        if (qmTool* tool = FindToolByUntranslatedLocation(fresh->GetUntranslatedLocation()))
        {
            tool->m_description = fresh->m_description;
            tool->m_title = fresh->m_title;
            tool->m_location = fresh->m_location;
            // The note holds its caption apart from the tool's title, so both have to change.
            if (wxIconPinboardShape* shape = FindShapeForTool(tool))
                shape->SetCaption(tool->m_title);
        }
        delete fresh;
    }
    m_board.SetModified(true);
}

bool qmToolsDB::ApplyLookToNotes(bool applyFontAndTextColour, bool applyShapeBackgroundColour)
{
    wxPinboardCtrl* ctrl = m_board.GetCtrl();
    // Without a control there are no shown notes to restyle, and this counts as success.
    if (!ctrl)
        return true;
    ApplyBoardLookChange(&m_board, FindShownRichTextEditor(ctrl), m_styleSheet, m_scaledStyleSheet,
                         applyFontAndTextColour, applyShapeBackgroundColour);
    m_board.SetModified(true);
    return true;
}

// The entries follow the order of the captions, not of the board.
void qmToolsDB::AppendToolsMenu(wxMenu* menu)
{
    std::vector<qmTool*> sorted;
    GetToolsByCaption(sorted);
    qmAppendToolsMenuEntries(menu, std::vector<const qmTool*>(sorted.begin(), sorted.end()));
}

// Does nothing without a main window, a menu bar or a tools menu, so it can be called before the
// window is complete.
void qmToolsDB::RebuildToolsMenu()
{
    wxFrame* frame = qmMainFrameWindow(GetMainFrame());
    wxMenuBar* menuBar = frame ? frame->GetMenuBar() : nullptr;
    if (!menuBar)
        return;
    // The menu is found by its translated title, so this text has to match the one the menu was
    // made with.
    const int index = menuBar->FindMenu(_("&Tools"));
    if (index == wxNOT_FOUND)
        return;
    wxMenu* menu = menuBar->GetMenu(size_t(index));
    // The first item is destroyed until none is left, because the remaining items move up after
    // each removal.
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    AppendToolsMenu(menu);
}

// Lists the shown tools in board order, unlike the menu, which is sorted by caption.
wxString qmToolsDB::GetToolsTablePage()
{
    std::vector<const qmTool*> shown;
    for (int i = 0; i < GetToolCount(); ++i)
        if (GetTool(i)->m_showInQuill)
            shown.push_back(GetTool(i));
    return qmMakeToolsTablePage(shown);
}

// Turns the system's command for opening a document into one that starts the word processor alone,
// by dropping the file placeholder and "-o" and adding "-writer". From soffice -o "%s" just
// soffice is kept, which gives soffice -writer. The result is empty when no word is left.
wxString qmToolsDB::MakeWordProcessorLocation(const wxString& openCommand)
{
    // Only whole arguments are dropped: "-o" inside a path or another option stays as it is.
    wxArrayString kept;
    // In this mode a run of spaces or tabs counts as one separator, so no empty words arise.
    wxStringTokenizer words(openCommand, wxT(" \t"), wxTOKEN_STRTOK);
    while (words.HasMoreTokens())
    {
        const wxString word = words.GetNextToken();
        if (word == wxT("-o") || word == wxT("%s") || word == wxT("\"%s\"") || word == wxT("'%s'"))
            continue;
        kept.Add(word);
    }
    if (kept.IsEmpty())
        return wxEmptyString;
    wxString location;
    for (const wxString& word : kept)
        location << word << wxT(' ');
    return location + wxT("-writer");
}

// Appends new tools that the caller must delete; the order here becomes the order on an empty
// board. The manual, the game and the word processor appear just when they are found.
void qmToolsDB::GetDefaultTools(std::vector<qmTool*>& tools)
{
    const bool smallDisplay = IsSmallDisplay();
    for (const DefaultToolRow& row : kDefaultToolRowsBeforeManual)
        tools.push_back(MakeDefaultTool(*this, row, wxEmptyString, smallDisplay));
    wxString helpBook;
    if (FindDataFile(wxT("quillmere.htb"), helpBook))
        tools.push_back(MakeDefaultTool(*this, kDefaultManualRow, wxEmptyString, smallDisplay));
    tools.push_back(MakeDefaultTool(*this, kDefaultDictionaryRow, wxEmptyString, smallDisplay));
    wxString game;
    // The game's location is the path found, so a board that already has a tool with that path
    // gets no second one. The word processor is checked in the same way below.
    if (FindDataFile(wxT("forty.exe"), game) && !FindToolByUntranslatedLocation(game))
        tools.push_back(MakeDefaultTool(*this, kDefaultGameRow, game, smallDisplay));
    const wxString command = GetWordProcessorCommand();
    if (!command.empty())
    {
        const wxString location = MakeWordProcessorLocation(command);
        if (!location.empty() && !FindToolByUntranslatedLocation(location))
            tools.push_back(MakeDefaultTool(*this, kDefaultWordProcessorRow, location, smallDisplay));
    }
}

// ---- What the running program answers ----

bool qmToolsDB::FindDataFile(const wxString& name, wxString& path)
{
    qmApplicationServices* services = qmFindApplicationServices();
    // Without application services nothing is found, and GetDefaultTools then leaves out the
    // manual and the game.
    return services && services->FindDataFile(name, path, false);
}

wxString qmToolsDB::TranslateText(const wxString& text)
{
    // Empty text is returned without a lookup, because gettext catalogs keep their header under
    // the empty key.
    return text.empty() ? text : wxString(wxGetTranslation(text));
}

wxString qmToolsDB::GetWordProcessorCommand()
{
    wxString command;
    // The command registered for this extension stands for the installed word processor; an empty
    // result means there is none, and no tool is made for it.
    if (!GetOpenCommandForExtension(wxT("sxw"), command, wxEmptyString))
        return wxEmptyString;
    return command;
}

bool qmToolsDB::IsSmallDisplay()
{
    // The "::" is needed: the method hides the free function of the same name inside the class.
    return ::IsSmallDisplay(600);
}

int qmToolsDB::GetCurrentLanguage()
{
    return qmGetSettingsHost().GetLanguageId();
}

int qmToolsDB::GetPreviousLanguage()
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    // -1 means that the previous language is unknown; LoadFile then does not retranslate.
    return settings ? settings->m_previousLanguage : -1;
}

void qmToolsDB::ReportDamagedFile(const wxString& filename, const wxString& keptAs)
{
    qmTellWriterWarning(wxString::Format(
        _("The desktop file %s could not be read. It was kept as %s and a new desktop was made."), filename, keptAs));
}

// ---- Files ----

wxString qmToolsDB::GetFilename() const
{
    return GetUserDataDir() + wxT("/Desktop.db");
}

// Writes the board, then a named record followed by the style sheet, then the end record. Read
// depends on this order.
bool qmToolsDB::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    if (!m_board.Write(stream, dataStream))
        return false;
    if (m_styleSheet)
    {
        if (!WriteVariantRecord(wxString(), wxT("style-sheet"), stream, dataStream) ||
            !WriteStyleSheet(m_styleSheet, stream, dataStream))
            return false;
    }
    // The end record is what tells a finished file from a cut one: ReadTrailingRecords treats a
    // file without it as damaged.
    return WriteVariantEndRecord(stream, dataStream) && stream.IsOk();
}

bool qmToolsDB::SaveFile(const wxString& filename)
{
    // Written beside the target and put in place only when every byte is on the disk, so a failed
    // save leaves the previous desktop whole; the board stays modified and the next save tries again.
    if (!qmSaveDataFileSafely(filename, [this](wxOutputStream& output, wxDataOutputStream& dataStream) {
            return Write(output, dataStream);
        }))
        return false;
    m_board.SetModified(false);
    return true;
}

// True means that nothing is left unsaved, not that a file was written: an unmodified board also
// gives true.
bool qmToolsDB::SaveIfModified()
{
    if (!m_board.IsModified())
        return true;
    return SaveFile(GetFilename());
}

bool qmToolsDB::SaveIfDue(long now, long intervalSeconds)
{
    // The first call starts the count. With an interval of 60 and a first call at 1000, a call at
    // 1060 still returns early (60 <= 60) and one at 1061 saves.
    if (m_lastSaveTime == 0)
        m_lastSaveTime = now;
    // As the documents' auto-saves count it: the interval must have passed, so even an interval of 0
    // writes at most once a second.
    if (now - m_lastSaveTime <= intervalSeconds)
        return true;
    // Text still being edited has to reach the note first; otherwise the check for changes below
    // could miss it.
    if (wxPinboardCtrl* ctrl = m_board.GetCtrl())
        ctrl->KeepEditedNoteText();
    // Set before the save, so that a failed save is tried again after another interval and not at
    // each call.
    m_lastSaveTime = now;
    return SaveIfModified();
}

bool qmToolsDB::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    return m_board.Read(stream, dataStream) && ReadTrailingRecords(stream, dataStream);
}

bool qmToolsDB::ReadTrailingRecords(wxInputStream& stream, wxDataInputStream& dataStream)
{
    while (true)
    {
        wxVariant record;
        wxNamedValueRead status;
        // The status tells why no record came back, which the return value alone cannot.
        if (!ReadVariantRecord(record, stream, dataStream, &status))
            // The end record finishes the file; anything else that stops the reader is damage.
            return status == wxNAMEDVALUE_END;
        // A record with another name is passed over. This works for records that hold their whole
        // value; one followed by data of its own, as the style sheet is, would have to read that
        // data here.
        if (record.GetName() != wxT("style-sheet"))
            continue;
        if (!m_styleSheet)
            m_styleSheet = new wxRichTextStyleSheet;
        // The styles in the file replace the present ones. A file without this record leaves the
        // sheet as it was.
        m_styleSheet->DeleteStyles();
        if (!ReadStyleSheet(m_styleSheet, stream, dataStream))
            return false;
    }
}

void qmToolsDB::KeepDamagedFile(const wxString& filename)
{
    // The damaged desktop stays beside the new one for the writer (or support) to rescue; a second
    // damaged file in a row does not overwrite the first.
    wxString keptAs = filename + wxT(".damaged");
    // Tries ".damaged", then ".damaged2" up to ".damaged99". If all of them exist, the last name
    // stays, the rename and the copy both refuse to overwrite it, and the name is cleared.
    for (int n = 2; wxFileExists(keptAs) && n < 100; ++n)
        keptAs = wxString::Format(wxT("%s.damaged%d"), filename, n);
    if (!wxRenameFile(filename, keptAs, false))
    {
        // A file that cannot be renamed is copied instead; the original then stays in its place.
        if (!wxCopyFile(filename, keptAs, false))
            keptAs.clear();
    }
    // Load reads this name to learn that a damaged file was put aside.
    m_keptDamagedFile = keptAs;
    wxLogMessage(wxT("The desktop file %s was damaged; kept as %s."), filename, keptAs);
    // The writer is told once for each database object, however many damaged files it meets; the
    // log gets an entry each time.
    if (!m_damageReported)
    {
        m_damageReported = true;
        ReportDamagedFile(filename, keptAs);
    }
}

// True only when the whole file was read. False leaves an empty board, both for a missing file and
// for a damaged one; just the damaged one is set aside.
bool qmToolsDB::LoadFile(const wxString& filename)
{
    ClearBoard();
    if (!wxFileExists(filename))
        return false;
    bool read = false;
    {
        // This block ends before KeepDamagedFile runs, so the file is closed when it is renamed
        // and the log message about it is not swallowed.
        wxLogNull quiet;
        wxFileInputStream input(filename);
        if (input.IsOk())
        {
            wxDataInputStream dataStream(input, wxConvUTF8);
            read = Read(input, dataStream);
        }
    }
    if (!read)
    {
        // Half a desktop is not loaded: the board starts empty and gets the defaults, and the file is
        // kept aside so that saving them does not destroy the writer's desktop.
        ClearBoard();
        // Reading may have stopped in the middle of the style sheet, so the styles are made anew.
        m_styleSheet->DeleteStyles();
        CreateDefaultStyleSheet(m_styleSheet, kToolsDBBaseFontSize);
        KeepDamagedFile(filename);
        return false;
    }

    if (!m_styleSheet)
    {
        m_styleSheet = new wxRichTextStyleSheet;
        CreateDefaultStyleSheet(m_styleSheet, kToolsDBBaseFontSize);
    }
    else if (m_styleSheet->GetParagraphStyleCount() == 0 && m_styleSheet->GetCharacterStyleCount() == 0 &&
             m_styleSheet->GetListStyleCount() == 0)
        CreateDefaultStyleSheet(m_styleSheet, kToolsDBBaseFontSize);
    if (!m_scaledStyleSheet)
        m_scaledStyleSheet = new wxRichTextStyleSheet;
    // The copy starts again from the styles just read, before the scaling is applied to it below.
    m_scaledStyleSheet->Copy(*m_styleSheet);

    // Taken before SetFontScaling overwrites it: RestyleRichTextNotes needs both values to bring
    // the notes from the old scaling to the new one.
    const int oldScaling = m_board.GetFontScaling();
    const int newScaling = GetPinboardFontSizeDelta(&m_board, kToolsDBBaseFontSize);
    m_board.SetFontScaling(newScaling);
    SyncStyleSheetFontSize(m_styleSheet, m_scaledStyleSheet, 0, newScaling, false);
    RestyleRichTextNotes(oldScaling, newScaling);

    const int previousLanguage = GetPreviousLanguage();
    // The texts in the file are in the language of the last run; they are renewed when that
    // language is known and differs from the present one.
    if (previousLanguage != -1 && previousLanguage != GetCurrentLanguage())
    {
        RetranslateDefaultTools();
        m_board.SetModified(true);
        SaveIfModified();
    }
    return true;
}

void qmToolsDB::RestyleRichTextNotes(int oldScaling, int newScaling)
{
    for (wxPinboardShape* shape : m_board.GetShapes())
    {
        auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape);
        if (!note)
            continue;
        wxAutomaticStylesHelper helper(&note->GetBuffer());
        // Done even when the scaling is unchanged, because the scaled sheet has just been rebuilt.
        helper.ApplyStyleSheet(m_scaledStyleSheet);
        // The sizes are adjusted from the old scaling to the new one, so with equal values, say 2
        // and 2, the text and layout are left alone.
        if (oldScaling != newScaling)
        {
            AdjustPinboardBufferFontSizes(note->GetBuffer(), oldScaling, newScaling);
            note->InvalidateLayout();
            note->StoreContent();
        }
    }
}

// False means that no desktop was loaded, either because there is no file or because it was
// damaged. The look is reset here just for the missing file.
bool qmToolsDB::LoadUserFile()
{
    const wxString filename = GetFilename();
    if (wxFileExists(filename))
        return LoadFile(filename);
    ResetAppearance();
    return false;
}

void qmToolsDB::Load()
{
    // A damaged file may have changed the look before reading stopped, and ClearBoard does not
    // undo that. The kept name marks this case.
    if (!LoadUserFile() && !m_keptDamagedFile.empty())
        ResetAppearance();
    // Runs after a successful load too, so that a desktop saved without tools gets the defaults.
    EnsureDefaultTools();
}

// Null until a database is installed, and again after the installed one is destroyed.
qmToolsDB* qmGetToolsDB()
{
    return g_installedToolsDB;
}

// Returns the database installed before, so that a caller can put it back. Neither one is deleted
// here.
qmToolsDB* qmSetToolsDB(qmToolsDB* db)
{
    qmToolsDB* previous = g_installedToolsDB;
    g_installedToolsDB = db;
    return previous;
}
