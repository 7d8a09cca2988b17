/*
 * Composes random writing prompts and shows them in a dialog. Create builds the controls, loads
 * four line lists (topics, goals, obstacles, settings) and draws the first prompt; New Prompt
 * repeats only the last step. GeneratePrompt settles the type and ComposePrompt fills an HTML form
 * for the view and a plain form for the caller. Character names are borrowed from the name
 * generator page of the main window, and most prompts do without them when that page or its data
 * is absent. The dialog inserts nothing itself: the button that ends it becomes the result, and
 * the caller acts on it.
 */
#include "books/aids/exercises.h"

#include "books/aids/aidrandom.h"
#include "books/aids/aidwindows.h"
#include "books/aids/namegenerator.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/text/appresources.h"
#include "projects/configvalidator.h"
#include "toolhost/accessors.h"
#include "toolhost/toolwindows.h"
#include "toolhost/writingaidhooks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

wxIMPLEMENT_CLASS(qmExerciseDialog, wxDialog);

// Close shares the handler of the insert buttons. Left to wxDialog, the cancel button would end
// the dialog without copying the controls' values back.
wxBEGIN_EVENT_TABLE(qmExerciseDialog, wxDialog)
    EVT_BUTTON(qmExerciseDialog::ID_NEW_PROMPT, qmExerciseDialog::OnNewPrompt)
    EVT_BUTTON(qmExerciseDialog::ID_INSERT_JOURNAL, qmExerciseDialog::OnEndingButton)
    EVT_BUTTON(qmExerciseDialog::ID_INSERT_NOTEBOOK, qmExerciseDialog::OnEndingButton)
    EVT_BUTTON(wxID_CANCEL, qmExerciseDialog::OnEndingButton)
    EVT_BUTTON(wxID_HELP, qmExerciseDialog::OnHelp)
    EVT_UPDATE_UI(qmExerciseDialog::ID_INSERT_JOURNAL, qmExerciseDialog::OnUpdateInsertJournal)
    EVT_UPDATE_UI(qmExerciseDialog::ID_INSERT_NOTEBOOK, qmExerciseDialog::OnUpdateInsertNotebook)
    EVT_UPDATE_UI(qmExerciseDialog::ID_MINUTES, qmExerciseDialog::OnUpdateMinutes)
wxEND_EVENT_TABLE()

namespace
{
const int kExerciseDialogHelpTopic = 1107;

// A character of a prompt: both names, or none.
struct ExerciseCharacter
{
    wxString forename;
    wxString surname;
    bool IsWhole() const { return !forename.empty() && !surname.empty(); }
    wxString GetName() const { return forename + wxT(" ") + surname; }
};

// The name generator panel of the main window's "Names" page (tool book or desktop), or null.
qmNameGeneratorWindow* ExerciseFindNameGenerator()
{
    wxFrame* frame = qmMainFrameWindow(GetMainFrame());
    wxWindow* page = frame ? frame->FindWindow(qmID_NAME_GENERATOR_WINDOW) : nullptr;
    // The window found under the id may be the container around the panel or the panel itself, so
    // both kinds are tried.
    if (auto* container = qmDynamicCast<qmNameGeneratorContainerWindow>(page))
        return container->GetPanel();
    return qmDynamicCast<qmNameGeneratorWindow>(page);
}

// The panel with its name lists loaded, or null when it has none.
qmNameGeneratorWindow* ExerciseNameGeneratorWithData()
{
    qmNameGeneratorWindow* names = ExerciseFindNameGenerator();
    if (!names)
        return nullptr;
    // Loading is requested before GetData is tested, so a prompt can use names even if nothing has
    // asked for them yet.
    names->EnsureDataLoaded();
    return names->GetData() ? names : nullptr;
}

// The dialog passes the ids of its insert buttons as the book number, so those ids have to be
// values that GetOpenBookEditor understands.
bool ExerciseBookIsOpen(int book)
{
    return qmGetWritingAidHooks().GetOpenBookEditor(GetMainFrame(), book) != nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Entries, lists and the table

wxString qmExercise::GetHtmlPage() const
{
    wxString text = m_text;
    // The ampersand goes first: done after the others, it would turn the fresh "&lt;" into
    // "&amp;lt;". The tags are added after all three escapes, or their own brackets would be
    // escaped too.
    text.Replace(wxT("&"), wxT("&amp;"));
    text.Replace(wxT(">"), wxT("&gt;"));
    text.Replace(wxT("<"), wxT("&lt;"));
    // Blank lines have to be replaced before single line ends, or each would become two breaks
    // instead of a paragraph. Three line feeds in a row give one "<P>" followed by one "<BR>".
    text.Replace(wxT("\r\n\r\n"), wxT("<P>"));
    text.Replace(wxT("\n\n"), wxT("<P>"));
    text.Replace(wxT("\n"), wxT("<BR>\n"));
    return wxT("<HTML><BODY>\n<center>\n<font size=-1>\n") + text + wxT("</font>\n</center>\n</BODY></HTML>\n");
}

// Replaces the list with one entry for each non-empty line of the resource. Without a resources
// object the list is simply left empty, and the result is true in that case as well, so it says
// nothing about how many entries there are.
bool qmExercisesDB::Load(const wxString& resourceName)
{
    Clear();
    wxArrayString lines;
    if (wxAppResources* resources = wxAppResources::Get())
        resources->LoadLines(resourceName, lines);
    for (const wxString& line : lines)
        if (!line.empty())
            Add(line);
    return true;
}

// The list owns its entries through raw pointers, so they are deleted before the pointers are
// dropped. Load calls this first, which keeps a second load from adding to the old entries.
void qmExercisesDB::Clear()
{
    for (qmExercise* entry : m_entries)
        delete entry;
    m_entries.clear();
}

wxString qmExercisesDB::GetRandomText() const
{
    // The empty case has to be caught here: qmWritingAidRandomIndex answers 0 for a count of 0,
    // and an empty list has no element 0.
    return m_entries.empty() ? wxString() : m_entries[qmWritingAidRandomIndex(m_entries.size())]->GetText();
}

void qmExerciseTableBuilder::BeginTable(int border)
{
    // The doubled percent sign prints as one, so a border of 0 gives a table tag with border=0 and
    // width="100%".
    m_html << wxString::Format(wxT("<table border=%d width=\"100%%\">"), border);
}

void qmExerciseTableBuilder::AddRow(const wxString& label, const wxString& value)
{
    m_html << wxT("<tr><td align=right valign=top>") << label << wxT("</td><td valign=top><b>") << value
           << wxT("</b></td></tr>\n");
    // The plain copy is kept only while m_plainText is set. Label "Goal:" with value "find home"
    // adds the line "Goal: find home".
    if (m_plainText)
        m_text << label << wxT(" ") << value << wxT("\n");
}

// ---------------------------------------------------------------------------------------------------
// The dialog

qmExerciseDialog::qmExerciseDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool qmExerciseDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // The controls are built inside this call, once the window exists, so that the dialog can be
    // fitted to them and centred on its parent.
    qmWritingAidCreateDialog(this, parent, id, caption, pos, size, style, true, [this]() { CreateControls(); });
    // The four lists have to be loaded before GeneratePrompt; otherwise the first prompt would be
    // drawn from empty lists and show blank values.
    m_topics.Load(wxT("Resources/exercises.txt"));
    m_goals.Load(wxT("Resources/goals.txt"));
    m_obstacles.Load(wxT("Resources/obstacles.txt"));
    m_settings.Load(wxT("Resources/settings.txt"));
    GeneratePrompt();
    return true;
}

void qmExerciseDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    // Only this row and the HTML view in it have a stretch factor, so extra height and width go to
    // the prompt text.
    top->Add(upper, 1, wxGROW | wxALL, 5);
    m_htmlWindow = new wxHtmlWindow(this, ID_PROMPT_VIEW, wxDefaultPosition, wxSize(400, 220),
                                    wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle());
    qmWritingAidSetHelp(m_htmlWindow, _("Displays a writing prompt"));
    upper->Add(m_htmlWindow, 1, wxGROW | wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    upper->Add(column, 0, wxGROW | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Prompt &type:")), 0, wxALIGN_LEFT | wxALL, 5);
    // The position in this list is the prompt type: GeneratePrompt uses the selection directly as
    // a PROMPT_ value, so a new or moved entry needs the matching change there and in
    // ComposePrompt. wxTRANSLATE only marks the strings for the catalogue; the loop below looks up
    // the translation at run time.
    const char* const types[] = {wxTRANSLATE("Random Prompt"),
                                 wxTRANSLATE("Simple Topic"),
                                 wxTRANSLATE("Character Sketch"),
                                 wxTRANSLATE("Obstacle"),
                                 wxTRANSLATE("Goal"),
                                 wxTRANSLATE("Goal and Obstacle"),
                                 wxTRANSLATE("Character and Setting"),
                                 wxTRANSLATE("Characters and Setting"),
                                 wxTRANSLATE("Character versus Character")};
    wxArrayString typeNames;
    for (const char* type : types)
        typeNames.Add(wxGetTranslation(type));
    m_promptType = new wxChoice(this, ID_PROMPT_TYPE, wxDefaultPosition, wxDefaultSize, typeNames);
    m_promptType->SetSelection(PROMPT_RANDOM);
    qmWritingAidSetHelp(m_promptType, _("The prompt type."));
    column->Add(m_promptType, 0, wxGROW | wxALL, 5);
    column->AddStretchSpacer();
    auto* journal = new wxButton(this, ID_INSERT_JOURNAL, _("&Insert in Journal"));
    qmWritingAidSetHelp(journal, _("Click to insert in the journal"));
    column->Add(journal, 0, wxGROW | wxALL, 5);
    auto* notebook = new wxButton(this, ID_INSERT_NOTEBOOK, _("Insert in Note&book"));
    qmWritingAidSetHelp(notebook, _("Click to insert in the notebook"));
    column->Add(notebook, 0, wxGROW | wxALL, 5);
    auto* newPrompt = new wxButton(this, ID_NEW_PROMPT, _("&New Prompt"));
    // As the default button, it makes Enter draw another prompt instead of inserting one or
    // closing.
    newPrompt->SetDefault();
    qmWritingAidSetHelp(newPrompt, _("Click to show a new prompt"));
    column->Add(newPrompt, 0, wxGROW | wxALL, 5);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lower, 0, wxGROW | wxALL, 5);
    auto* writeFor = new wxCheckBox(this, ID_WRITE_FOR, _("&Write for"));
    // The validator holds the address of m_timedWriting: the box is filled from it when the dialog
    // opens and written back by TransferDataFromWindow.
    writeFor->SetValidator(wxGenericValidator(&m_timedWriting));
    qmWritingAidSetHelp(writeFor, _("Check to set a time limit for this piece"));
    lower->Add(writeFor, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxSpinCtrl* minutes = qmWritingAidMakeMinutesSpin(this, ID_MINUTES, 1000);
    qmWritingAidSetHelp(minutes, _("Enter the number of minutes for this piece"));
    // With a store, the minutes are bound to its "General/TimerMinutes" entry. Without one the
    // field starts at 1 and its value is not kept.
    if (wxConfigBase* config = qmWritingAidConfig())
        minutes->SetValidator(wxConfigValidator(wxT("General/TimerMinutes"), wxCONFIG_VALIDATOR_INTEGER, config));
    lower->Add(minutes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lower->Add(new wxStaticText(this, wxID_STATIC, _("minutes")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lower->AddStretchSpacer();
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmWritingAidSetHelp(help, _("Click to display help about this dialog"));
    lower->Add(help, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Escape and the title bar's close box count as a press of the wxID_CANCEL button in wxDialog,
    // so they too reach OnEndingButton.
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
    qmWritingAidSetHelp(close, _("Click to close this dialog"));
    lower->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Draws the sex first, an odd number meaning male, then a forename to match. Without name data it
// returns an empty string and uses up no random number, which shifts the later draws of a seeded
// run.
wxString qmExerciseDialog::PickForename()
{
    qmNameGeneratorWindow* names = ExerciseNameGeneratorWithData();
    if (!names)
        return wxString();
    const bool male = qmWritingAidRandomNumber() % 2 == 1;
    return names->GetRandomForename(male);
}

wxString qmExerciseDialog::PickSurname()
{
    qmNameGeneratorWindow* names = ExerciseNameGeneratorWithData();
    return names ? names->GetRandomSurname() : wxString();
}

// Fills html for the view and text for the caller. A topic or a character sketch is finished at
// once and returns early; the other types go through two switches on the same type, the first
// drawing values and the second arranging them, so a new table type needs a case in both.
void qmExerciseDialog::ComposePrompt(int type, wxString& html, wxString& text)
{
    auto pickCharacter = [this]() {
        ExerciseCharacter character;
        // Separate statements fix the order of the two draws, forename before surname, so a given
        // seed repeats the same character.
        character.forename = PickForename();
        character.surname = PickSurname();
        return character;
    };
    if (type == PROMPT_SIMPLE_TOPIC)
    {
        const wxString topic = GetRandomTopic();
        html = wxT("<center>\n") + _("Write about the following.") + wxT("<p><b>") + topic + wxT("</b></center>\n");
        text = topic;
        return;
    }
    if (type == PROMPT_CHARACTER_SKETCH)
    {
        const ExerciseCharacter character = pickCharacter();
        // The failure message is set first and replaced only when both names are there. If it
        // stays, text is empty, so the caller receives no prompt to insert.
        html = _("Sorry, there was a problem loading the name database.");
        text.clear();
        if (character.IsWhole())
        {
            html = wxT("<center>") + _("Write about the following character.") + wxT("<p>\n<b>") + character.GetName() +
                   wxT("</b></center>");
            text = character.GetName();
        }
        return;
    }

    // The table types: the values are drawn in the order each type gives, then laid out as rows.
    wxString introduction, setting, obstacle, goal;
    ExerciseCharacter first, second;
    // The order of the draws matters to a seeded run: swapping two lines in a case changes which
    // values the same seed gives. It is independent of the order on the page.
    switch (type)
    {
    case PROMPT_OBSTACLE:
        introduction = _("Write about a situation in which an obstacle causes problems for this character.");
        obstacle = GetRandomObstacle();
        first = pickCharacter();
        break;
    case PROMPT_GOAL:
        introduction = _("Write about a character who wants to achieve the following goal.");
        goal = GetRandomGoal();
        first = pickCharacter();
        break;
    case PROMPT_GOAL_AND_OBSTACLE:
        introduction = _("Write about a situation with the following goal and obstacle.");
        goal = GetRandomGoal();
        obstacle = GetRandomObstacle();
        first = pickCharacter();
        break;
    case PROMPT_CHARACTER_AND_SETTING:
        introduction = _("Write about a character in the following setting.");
        setting = GetRandomSetting();
        first = pickCharacter();
        break;
    // Drawn as setting, obstacle, goal, but shown further down as setting, goal, obstacle.
    case PROMPT_CHARACTERS_AND_SETTING:
        introduction = _("Write about two characters in the following setting, with a goal and an obstacle.");
        setting = GetRandomSetting();
        obstacle = GetRandomObstacle();
        goal = GetRandomGoal();
        first = pickCharacter();
        second = pickCharacter();
        break;
    // Stands for the character versus character type and takes in whatever value has no case of
    // its own.
    default:
        introduction = _("Write about a situation where the first character wishes to achieve a certain goal, but is "
                         "prevented by the second character.");
        goal = GetRandomGoal();
        first = pickCharacter();
        second = pickCharacter();
        break;
    }

    qmExerciseTableBuilder table;
    table.BeginCentre();
    table.Append(introduction + wxT("<p>"));
    table.BeginTable(0);
    // Leaves the row out when either name is missing. A goal prompt without name data therefore
    // still works and shows just its goal row.
    auto addCharacter = [&table](const wxString& label, const ExerciseCharacter& character) {
        if (character.IsWhole())
            table.AddRow(label, character.GetName());
    };
    switch (type)
    {
    case PROMPT_OBSTACLE:
        addCharacter(_("Character:"), first);
        table.AddRow(_("Obstacle:"), obstacle);
        break;
    case PROMPT_GOAL:
        addCharacter(_("Character:"), first);
        table.AddRow(_("Goal:"), goal);
        break;
    case PROMPT_GOAL_AND_OBSTACLE:
        addCharacter(_("Character:"), first);
        table.AddRow(_("Goal:"), goal);
        table.AddRow(_("Obstacle:"), obstacle);
        break;
    case PROMPT_CHARACTER_AND_SETTING:
        addCharacter(_("Character:"), first);
        table.AddRow(_("Setting:"), setting);
        break;
    case PROMPT_CHARACTERS_AND_SETTING:
        addCharacter(_("Character 1:"), first);
        addCharacter(_("Character 2:"), second);
        table.AddRow(_("Setting:"), setting);
        table.AddRow(_("Goal:"), goal);
        table.AddRow(_("Obstacle:"), obstacle);
        break;
    default:
        // The goal stands between the two characters, so the page reads as the introduction puts
        // it: who wants something, what it is, and who prevents it.
        addCharacter(_("Character 1:"), first);
        table.AddRow(_("Goal:"), goal);
        addCharacter(_("Character 2:"), second);
        break;
    }
    table.EndTable();
    table.EndCentre();
    html = table.GetHtml();
    text = table.GetText();
}

void qmExerciseDialog::GeneratePrompt()
{
    // The random entry, an empty selection (-1) and a choice control not yet made all lead to a
    // drawn type. The modulo is taken on the unsigned number before the cast, so the result stays
    // within 1 to 8: a draw of 13 gives 1 + 5 = 6, the character and setting type.
    int type = m_promptType ? m_promptType->GetSelection() : PROMPT_RANDOM;
    if (type <= PROMPT_RANDOM)
        type = 1 + int(qmWritingAidRandomNumber() % 8);
    ComposePrompt(type, m_promptHtml, m_promptText);
    // The prompt is kept in the members whether or not there is a view to show it.
    if (m_htmlWindow)
        m_htmlWindow->SetPage(m_promptHtml);
}

bool qmExerciseDialog::ShowToolTips()
{
    return qmWritingAidUseToolTips();
}

void qmExerciseDialog::OnNewPrompt(wxCommandEvent& WXUNUSED(event))
{
    GeneratePrompt();
}

void qmExerciseDialog::OnEndingButton(wxCommandEvent& event)
{
    // The Write for box and the minutes are kept however the dialog ends.
    TransferDataFromWindow();
    // Run modally, the button's id becomes the result of ShowModal, which is how the caller tells
    // journal from notebook from Close. Otherwise the same id is left as the return code and the
    // dialog is only hidden, not destroyed, so whoever made it still has to dispose of it.
    if (IsModal())
        EndModal(event.GetId());
    else
    {
        SetReturnCode(event.GetId());
        Hide();
    }
}

void qmExerciseDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmWritingAidShowHelpTopic(kExerciseDialogHelpTopic, this);
}

void qmExerciseDialog::OnUpdateInsertJournal(wxUpdateUIEvent& event)
{
    // Update events keep coming while the dialog is open, so the button follows a journal that is
    // opened or closed in the meantime.
    event.Enable(ExerciseBookIsOpen(ID_INSERT_JOURNAL));
}

void qmExerciseDialog::OnUpdateInsertNotebook(wxUpdateUIEvent& event)
{
    event.Enable(ExerciseBookIsOpen(ID_INSERT_NOTEBOOK));
}

void qmExerciseDialog::OnUpdateMinutes(wxUpdateUIEvent& event)
{
    // Asks the check box itself, because m_timedWriting does not change until the dialog's values
    // are transferred; the minutes field thus reacts to a click at once. A box that cannot be
    // found counts as unchecked.
    auto* writeFor = qmDynamicCast<wxCheckBox>(FindWindow(ID_WRITE_FOR));
    event.Enable(writeFor && writeFor->GetValue());
}
