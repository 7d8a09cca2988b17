// Writing prompts: a random subject for a piece of writing (a topic, a character to sketch, or a small
// scenario of characters, goal, obstacle and setting) drawn from the word lists of the resource archive
// and the name generator's lists, shown as HTML in the prompt dialog and handed to the caller as plain
// text to insert into the journal or the notebook.
//
// Caller's contract for qmExerciseDialog: SetTimedWriting before ShowModal; ShowModal ends with
// ID_INSERT_JOURNAL, ID_INSERT_NOTEBOOK or wxID_CANCEL, the values of its controls (the Write for box and
// "General/TimerMinutes") transferred in every case; then GetPromptText and IsTimedWriting.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/object.h>

#include <vector>

class wxChoice;
class wxHtmlWindow;

// One entry of a word list.
class qmExercise : public wxObject
{
public:
    qmExercise() = default;
    explicit qmExercise(const wxString& text) : m_text(text) {}

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    // The text escaped as a small centred HTML page, its paragraphs and line breaks kept.
    wxString GetHtmlPage() const;

private:
    wxString m_text;
};

// A word list: one entry per non-empty line of a resource.
class qmExercisesDB : public wxObject
{
public:
    qmExercisesDB() = default;
    ~qmExercisesDB() override { Clear(); }
    qmExercisesDB(const qmExercisesDB&) = delete;
    qmExercisesDB& operator=(const qmExercisesDB&) = delete;

    // Replaces the list with the resource's lines (an unreadable resource leaves it empty). Always true.
    bool Load(const wxString& resourceName);
    // Appends one entry.
    void Add(const wxString& text) { m_entries.push_back(new qmExercise(text)); }
    void Clear();
    size_t GetCount() const { return m_entries.size(); }
    // Null when the index is not below the count.
    qmExercise* GetItem(size_t index) const { return index < m_entries.size() ? m_entries[index] : nullptr; }
    // A random entry's text; empty for an empty list.
    wxString GetRandomText() const;

private:
    std::vector<qmExercise*> m_entries;
};

// Builds the HTML of a prompt's table and, row by row, its plain text.
class qmExerciseTableBuilder
{
public:
    void BeginCentre() { m_html << wxT("<center>"); }
    void EndCentre() { m_html << wxT("</center>"); }
    void BeginTable(int border);
    void EndTable() { m_html << wxT("</table>"); }
    void BeginRow() { m_html << wxT("<tr>"); }
    void EndRow() { m_html << wxT("</tr>"); }
    void AddRow(const wxString& label, const wxString& value);
    void Append(const wxString& html) { m_html << html; }

    const wxString& GetHtml() const { return m_html; }
    const wxString& GetText() const { return m_text; }
    void SetPlainText(bool on) { m_plainText = on; }

private:
    wxString m_html;
    wxString m_text;
    bool m_plainText = true;
};

class qmExerciseDialog : public wxDialog
{
public:
    enum
    {
        ID_PROMPT_VIEW = 4901,
        ID_NEW_PROMPT = 4902,
        ID_INSERT_JOURNAL = 4903,
        ID_INSERT_NOTEBOOK = 4904,
        ID_WRITE_FOR = 4905,
        ID_MINUTES = 4906,
        ID_PROMPT_TYPE = 4907
    };
    // The prompt types, in the order of the type choice.
    enum
    {
        PROMPT_RANDOM = 0,
        PROMPT_SIMPLE_TOPIC,
        PROMPT_CHARACTER_SKETCH,
        PROMPT_OBSTACLE,
        PROMPT_GOAL,
        PROMPT_GOAL_AND_OBSTACLE,
        PROMPT_CHARACTER_AND_SETTING,
        PROMPT_CHARACTERS_AND_SETTING,
        PROMPT_CHARACTER_VERSUS_CHARACTER
    };

    qmExerciseDialog() = default;
    qmExerciseDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Writing Prompt"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Writing Prompt"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // Composes a prompt of the chosen type (a random one for "Random Prompt") and shows it.
    void GeneratePrompt();
    // The composition of one type (1 to 8): the page to show and the prompt's plain text.
    void ComposePrompt(int type, wxString& html, wxString& text);
    // The plain text of the prompt on show: its table rows, or the topic or name.
    const wxString& GetPromptText() const { return m_promptText; }
    const wxString& GetPrompt() const { return m_promptText; }
    // The page on show.
    const wxString& GetPromptHtml() const { return m_promptHtml; }

    void SetTimedWriting(bool on) { m_timedWriting = on; }
    bool IsTimedWriting() const { return m_timedWriting; }

    wxString GetRandomTopic() const { return m_topics.GetRandomText(); }
    wxString GetRandomGoal() const { return m_goals.GetRandomText(); }
    wxString GetRandomObstacle() const { return m_obstacles.GetRandomText(); }
    wxString GetRandomSetting() const { return m_settings.GetRandomText(); }
    // Names from the main window's name generator; empty without one or without its name lists.
    virtual wxString PickForename();
    virtual wxString PickSurname();

    // The word lists (tests fill them directly).
    qmExercisesDB& GetTopics() { return m_topics; }
    qmExercisesDB& GetGoals() { return m_goals; }
    qmExercisesDB& GetObstacles() { return m_obstacles; }
    qmExercisesDB& GetSettings() { return m_settings; }

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString& name) { return wxNullIcon; }

protected:
    void OnNewPrompt(wxCommandEvent& event);
    void OnEndingButton(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateInsertJournal(wxUpdateUIEvent& event);
    void OnUpdateInsertNotebook(wxUpdateUIEvent& event);
    void OnUpdateMinutes(wxUpdateUIEvent& event);

private:
    qmExercisesDB m_topics;
    qmExercisesDB m_goals;
    qmExercisesDB m_obstacles;
    qmExercisesDB m_settings;
    wxString m_promptText;
    wxString m_promptHtml;
    bool m_timedWriting = false;
    wxHtmlWindow* m_htmlWindow = nullptr;
    wxChoice* m_promptType = nullptr;

    wxDECLARE_CLASS(qmExerciseDialog);
    wxDECLARE_EVENT_TABLE();
};
