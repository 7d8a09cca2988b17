// The screenplay element commands, menu and toolbar tool of the card content pane.
#include "outline/cards/contentwindow.h"

#include "toolhost/accessors.h"
#include "toolhost/editorpanes.h"
#include "toolhost/applicationservices.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolbardefaults.h"
#include "controls/toolbarcustomisation.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/objectstables.h"
#include "outline/structure/keywords.h"

#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/module.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// A stand-by set of keyword lists, used by qmGetScriptKeywords only when there is no application
// services object. It is a plain pointer that nothing here deletes.
qmPlotweaveKeywords* g_scriptElementsKeywords = nullptr;
// Null until a runner is set; OnEditKeywords does nothing while it is null.
qmScriptKeywordsDialogRunner g_scriptElementsKeywordsDialog = nullptr;

// A keyword submenu shows at most this many entries; the character menu this many records.
constexpr size_t ScriptElementsMaxKeywordItems = 99;
constexpr size_t ScriptElementsMaxCharacterItems = 100;

// Returns a reference, so the empty list for the case without keywords has to be static: a local
// one would be gone when the caller reads it. Callers can therefore loop over the result without a
// null test.
const wxArrayString& ScriptElementsKeywordList(int category)
{
    static const wxArrayString s_none;
    qmPlotweaveKeywords* keywords = qmGetScriptKeywords();
    return keywords ? keywords->GetKeywords(category) : s_none;
}

// Data texts become menu labels with their "&" kept as written.
void ScriptElementsAppendKeywords(wxMenu* menu, int firstId, const wxArrayString& words, size_t limit)
{
    // The position in the list is coded in the menu id, and the command handlers get it back by
    // subtracting the first id: the third word has firstId + 2. EscapeMnemonics doubles each "&",
    // so "A & B" goes in as "A && B" and shows as written.
    for (size_t i = 0; i < words.size() && i < limit; i++)
        menu->Append(firstId + int(i), wxControl::EscapeMnemonics(words[i]));
}

// A large and a small letter: the overall size of the text.
const char* const ScriptElementsTextSizeXpm[] = {
    "16 16 2 1",
    "  c None",
    "# c #202020",
    "                ",
    "    ##          ",
    "    ##          ",
    "   ####         ",
    "   ## ##        ",
    "  ##   #        ",
    "  ##   ##       ",
    "  #######    #  ",
    " ##     ##  ### ",
    " ##     ##  # # ",
    "##       ## ### ",
    "##       ## # # ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// Takes the artwork picture when there is one and otherwise draws three lines, so that the tool
// has a valid picture in both cases.
wxBitmap ScriptElementsToolPicture()
{
    wxBitmap bitmap = qmFindArtworkBitmap(wxS("qmART_SCRIPT_ELEMENT"));
    if (bitmap.IsOk())
        return bitmap;
    wxBitmap plain(16, 16);
    wxMemoryDC dc(plain);
    // A new bitmap has undefined contents, so it is cleared to white before the lines are drawn.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(3, 4, 13, 4);
    dc.DrawLine(5, 8, 11, 8);
    dc.DrawLine(3, 12, 13, 12);
    // The bitmap must leave the device context before it is handed on, as wxWidgets does not allow
    // general use of a bitmap that is still selected into one.
    dc.SelectObject(wxNullBitmap);
    return plain;
}

wxBitmap ScriptElementsTextSizePicture()
{
    return wxBitmap(ScriptElementsTextSizeXpm);
}

// The toolbar filler of "Card Content".
void ScriptElementsCardContentToolItems(wxToolBarCustomisationInfo& info)
{
    AddCardContentToolItems(info);
}

// The toolbar filler of "Notes Text Editor": the project notes and annotation panes' text toolbars.
void ScriptElementsNotesTextToolItems(wxToolBarCustomisationInfo& info)
{
    pwAddRichTextEditorToolItems(info);
}

// Installs the card content and notes panes' default tools before the application registers its toolbars at
// start-up, so that the panes have their toolbars from the first run.
class qmCardContentToolBarModule : public wxModule
{
public:
    // wxWidgets runs this while it initialises its modules. Returning false would make the whole
    // start-up fail.
    bool OnInit() override
    {
        qmSetToolBarDefaultItems(wxS("Card Content"), &ScriptElementsCardContentToolItems);
        qmSetToolBarDefaultItems(wxS("Notes Text Editor"), &ScriptElementsNotesTextToolItems);
        return true;
    }
    void OnExit() override
    {
        // The filler is withdrawn only if it is still the one installed above, so a filler that
        // other code has put in its place stays. The second test does the same for the notes
        // toolbar.
        if (qmGetToolBarDefaultItems(wxS("Card Content")) == &ScriptElementsCardContentToolItems)
            qmSetToolBarDefaultItems(wxS("Card Content"), nullptr);
        if (qmGetToolBarDefaultItems(wxS("Notes Text Editor")) == &ScriptElementsNotesTextToolItems)
            qmSetToolBarDefaultItems(wxS("Notes Text Editor"), nullptr);
    }

private:
    wxDECLARE_DYNAMIC_CLASS(qmCardContentToolBarModule);
};
} // namespace

// wxWidgets finds modules through their class information, so this macro is what gets the module
// created and run; no other call here does it.
wxIMPLEMENT_DYNAMIC_CLASS(qmCardContentToolBarModule, wxModule);

// The application's keywords win over the set given to qmSetScriptKeywords, which then has no
// effect. The result is null when neither exists, so callers must test it, as
// ScriptElementsKeywordList does.
qmPlotweaveKeywords* qmGetScriptKeywords()
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        return &app->GetKeywords();
    return g_scriptElementsKeywords;
}

// Only the pointer is stored. The caller keeps ownership and must set null, or another object,
// before destroying this one.
void qmSetScriptKeywords(qmPlotweaveKeywords* keywords)
{
    g_scriptElementsKeywords = keywords;
}

// Returns the runner that was set before, so that a caller who replaces it for a while can put it
// back.
qmScriptKeywordsDialogRunner qmSetScriptKeywordsDialogRunner(qmScriptKeywordsDialogRunner runner)
{
    qmScriptKeywordsDialogRunner previous = g_scriptElementsKeywordsDialog;
    g_scriptElementsKeywordsDialog = runner;
    return previous;
}

bool pwAddRichTextEditorToolItems(wxToolBarCustomisationInfo& info)
{
    // The tool's own picture: the artwork list has none for it, and a tool without a valid picture
    // stops the toolbar from being built.
    info.AddToolItem(ID_QM_TEXT_SIZE_TOOL, wxS("Overall text appearance"), _("Overall text appearance"),
                     wxMultiSizeBitmap(ScriptElementsTextSizePicture()), wxEmptyString, wxEmptyString);
    info.AddSeparatorItem();
    return AppendRichTextFormattingTools(info);
}

// The element tool comes first, then the same text tools as in the notes toolbar; the result is
// that of the last step.
bool AddCardContentToolItems(wxToolBarCustomisationInfo& info)
{
    info.AddToolItem(qmID_SCRIPT_ELEMENT_TOOL, wxS("Insert script element"), _("Insert script element"),
                     wxMultiSizeBitmap(ScriptElementsToolPicture()), wxEmptyString, wxEmptyString);
    return pwAddRichTextEditorToolItems(info);
}

// Returns a new menu that the caller owns. Each data entry's id is a first id plus an index, and
// the OnInsert and OnTransition handlers undo exactly this sum, so the two sides must change
// together. Without a document the character submenu is empty and the location submenu holds
// keywords only.
wxMenu* qmCardEditorContentWindow::BuildScriptElementMenu(qmPlotweaveDocument* document)
{
    auto* menu = new wxMenu;
    menu->Append(qmID_SCRIPT_ACTION, _("Action"));
    menu->Append(qmID_SCRIPT_COMMENT, _("Comment"));
    menu->Append(qmID_SCRIPT_PARENTHETICAL, _("Parenthetical"));
    menu->AppendSeparator();
    menu->Append(qmID_SCRIPT_CUE, _("Cue"));

    auto* characters = new wxMenu;
    if (document)
    {
        // The row number in the table is the id offset, which OnInsertCharacter uses to read the
        // same row again.
        const qmObjectsTable& table = document->GetCharactersTable();
        for (size_t i = 0; i < table.GetRecordCount() && i < ScriptElementsMaxCharacterItems; i++)
            characters->Append(qmID_SCRIPT_CHARACTER_FIRST + int(i),
                               wxControl::EscapeMnemonics(qmPlotweaveDocument::GetCharacterName(table.GetRecord(i))));
    }
    menu->AppendSubMenu(characters, _("Characters"));
    menu->AppendSeparator();
    menu->Append(qmID_SCRIPT_SCENE_HEADING, _("Scene Heading"));

    auto* locations = new wxMenu;
    const wxArrayString& locationWords = ScriptElementsKeywordList(qmKEYWORDS_LOCATIONS);
    ScriptElementsAppendKeywords(locations, qmID_SCRIPT_LOCATION_FIRST, locationWords, ScriptElementsMaxKeywordItems);
    // Serves only to decide whether a separator is needed between keywords and records; the ids
    // below use the full keyword count.
    const size_t keywordCount = wxMin(locationWords.size(), ScriptElementsMaxKeywordItems);
    if (document)
    {
        const qmObjectsTable& table = document->GetLocationsTable();
        if (keywordCount > 0 && table.GetRecordCount() > 0)
            locations->AppendSeparator();
        for (size_t i = 0; i < table.GetRecordCount(); i++)
        {
            // Records are numbered after all the keywords, including those beyond the display
            // limit, because OnInsertLocation subtracts the full count. With 3 keywords the second
            // record (i = 1) gets offset 4, and the handler finds 4 - 3 = 1. The loop ends once
            // the ids would run past the last one reserved for locations.
            const int id = qmID_SCRIPT_LOCATION_FIRST + int(locationWords.size() + i);
            if (id > qmID_SCRIPT_LOCATION_LAST)
                break;
            locations->Append(id, wxControl::EscapeMnemonics(qmPlotweaveDocument::GetLocationName(table.GetRecord(i))));
        }
    }
    menu->AppendSubMenu(locations, _("Locations"));

    auto* times = new wxMenu;
    ScriptElementsAppendKeywords(times, qmID_SCRIPT_TIME_FIRST, ScriptElementsKeywordList(qmKEYWORDS_TIMES),
                                 ScriptElementsMaxKeywordItems);
    menu->AppendSubMenu(times, _("Times"));

    menu->AppendSeparator();
    menu->Append(qmID_SCRIPT_TRANSITION_IN, _("Transition In"));
    auto* transitionsIn = new wxMenu;
    // The first id itself belongs to the plain "Transition In" command above, so the words start
    // one later and OnTransitionIn reads words[index - 1]. Transitions Out are numbered the same
    // way.
    ScriptElementsAppendKeywords(transitionsIn, qmID_SCRIPT_TRANSITION_IN + 1,
                                 ScriptElementsKeywordList(qmKEYWORDS_TRANSITIONS_IN), ScriptElementsMaxKeywordItems);
    menu->AppendSubMenu(transitionsIn, _("Transitions In"));

    menu->AppendSeparator();
    menu->Append(qmID_SCRIPT_TRANSITION_OUT, _("Transition Out"));
    auto* transitionsOut = new wxMenu;
    ScriptElementsAppendKeywords(transitionsOut, qmID_SCRIPT_TRANSITION_OUT + 1,
                                 ScriptElementsKeywordList(qmKEYWORDS_TRANSITIONS_OUT), ScriptElementsMaxKeywordItems);
    menu->AppendSubMenu(transitionsOut, _("Transitions Out"));

    menu->AppendSeparator();
    menu->Append(qmID_SCRIPT_EDIT_KEYWORDS, _("Edit Keywords..."));
    return menu;
}

// Builds the menu anew for each click, so it shows the present keywords and records.
void qmCardEditorContentWindow::ShowScriptElementMenu(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = FindDocument();
    if (!document)
        return;
    // PopupMenu does not take the menu over, so the previous one is deleted here, just before its
    // replacement is built. Deleting null the first time does nothing.
    delete m_elementMenu;
    m_elementMenu = BuildScriptElementMenu(document);
    PopupMenu(m_elementMenu, ScreenToClient(wxGetMousePosition()));
}

// The insert handlers use m_contentCtrl without testing it themselves, so the tool is enabled only
// once the control exists and a document is found.
void qmCardEditorContentWindow::OnUpdateScriptElementTool(wxUpdateUIEvent& event)
{
    event.Enable(FindDocument() && m_contentCtrl);
}

// Makes sure the caret is at the start of a paragraph, without adding an empty one when it already
// is. In a paragraph that starts at 10, a caret at 10 stays put, while a caret at 14 splits the
// paragraph and the text after it moves down with the caret.
void qmCardEditorContentWindow::StartParagraph()
{
    const long caret = m_contentCtrl->GetInsertionPoint();
    wxRichTextParagraph* paragraph = m_contentCtrl->GetBuffer().GetParagraphAtPosition(caret);
    if (paragraph && caret != paragraph->GetRange().GetStart())
        m_contentCtrl->Newline();
}

// StyleRange(5, 8) passes on positions 5 to 7. The wxMax keeps an empty range from turning
// backwards: StyleRange(5, 5) passes 5 to 5, not 5 to 4.
void qmCardEditorContentWindow::StyleRange(long start, long end, const wxString& styleName)
{
    // The range's end is excluded, as the text control's positions count.
    m_contentCtrl->SetElementStyle(wxRichTextRange(start, wxMax(start, end - 1)), styleName, true);
}

void qmCardEditorContentWindow::StyleParagraphAt(long position, const wxString& styleName)
{
    StyleRange(position, position + 1, styleName);
}

// True means that the selection got the style and the command is finished: callers then return
// without inserting anything. False means there was no selection and nothing has changed.
bool qmCardEditorContentWindow::RestyleSelection(const wxString& styleName)
{
    if (!m_contentCtrl->HasSelection())
        return false;
    const wxRichTextRange selection = m_contentCtrl->GetSelectionRange();
    StyleRange(selection.GetStart(), selection.GetEnd() + 1, styleName);
    return true;
}

void qmCardEditorContentWindow::ShowCaret()
{
    m_contentCtrl->ShowPosition(m_contentCtrl->GetInsertionPoint());
}

// With a selection this only restyles it. Otherwise it starts a paragraph at the caret and styles
// that, grouped as one undo step. The early return comes before BeginBatchUndo, so a batch is
// never left open.
void qmCardEditorContentWindow::StartElement(const wxString& styleName, const wxString& batchName)
{
    if (RestyleSelection(styleName))
        return;
    m_contentCtrl->BeginBatchUndo(batchName);
    StartParagraph();
    StyleParagraphAt(m_contentCtrl->GetInsertionPoint(), styleName);
    m_contentCtrl->EndBatchUndo();
    ShowCaret();
}

// Inserts without looking at the selection, so each caller settles first what happens to it:
// OnInsertLocation drops it, OnTransitionOut restyles it instead of writing, OnTransitionIn leaves
// it. The style is set after the text is written, at the caret that WriteText has moved to the
// text's end.
void qmCardEditorContentWindow::WriteElementText(const wxString& text, const wxString& styleName,
                                                 const wxString& batchName)
{
    m_contentCtrl->BeginBatchUndo(batchName);
    StartParagraph();
    m_contentCtrl->WriteText(text);
    StyleParagraphAt(m_contentCtrl->GetInsertionPoint(), styleName);
    m_contentCtrl->EndBatchUndo();
    ShowCaret();
}

void qmCardEditorContentWindow::OnInsertCue(wxCommandEvent& WXUNUSED(event))
{
    if (!FindDocument() || RestyleSelection(wxS("PW Cue")))
        return;
    // One step for the writer's Undo, as every other element is.
    m_contentCtrl->BeginBatchUndo(_("Cue"));
    StartParagraph();
    // Remembered before Newline moves the caret on. If the cue starts at 20, the caret is then at
    // 21: position 20 gets the cue style, 21 the dialogue style, and the writer goes on typing in
    // the dialogue paragraph.
    const long cue = m_contentCtrl->GetInsertionPoint();
    m_contentCtrl->Newline();
    StyleParagraphAt(cue, wxS("PW Cue"));
    StyleParagraphAt(m_contentCtrl->GetInsertionPoint(), wxS("PW Dialogue"));
    m_contentCtrl->EndBatchUndo();
    ShowCaret();
}

void qmCardEditorContentWindow::OnInsertParenthetical(wxCommandEvent& WXUNUSED(event))
{
    if (!FindDocument() || RestyleSelection(wxS("PW Parenthetical")))
        return;
    m_contentCtrl->BeginBatchUndo(_("Parenthetical"));
    StartParagraph();
    const long start = m_contentCtrl->GetInsertionPoint();
    m_contentCtrl->WriteText(wxS("()"));
    m_contentCtrl->Newline();
    const long end = m_contentCtrl->GetInsertionPoint();
    StyleRange(start, end, wxS("PW Parenthetical"));
    m_contentCtrl->EndBatchUndo();
    // Puts the caret between the parentheses. Written at 30, they take 30 and 31 and the paragraph
    // break 32, so end is 33 and end - 2 is 31, just before the closing one.
    m_contentCtrl->SetInsertionPoint(end - 2);
    ShowCaret();
}

void qmCardEditorContentWindow::OnInsertComment(wxCommandEvent& WXUNUSED(event))
{
    if (FindDocument())
        StartElement(wxS("PW Comment"), _("Comment"));
}

void qmCardEditorContentWindow::OnAction(wxCommandEvent& WXUNUSED(event))
{
    StartElement(wxS("PW Action"), _("Action"));
}

// The selection is handled here and not left to StartElement, which returns after a restyle
// without scrolling to the caret.
void qmCardEditorContentWindow::OnSceneHeading(wxCommandEvent& WXUNUSED(event))
{
    if (RestyleSelection(wxS("PW Scene Heading")))
    {
        ShowCaret();
        return;
    }
    StartElement(wxS("PW Scene Heading"), _("Scene Heading"));
}

// Serves the plain command and the keyword entries alike. Offset 0 starts an empty element; offset
// 3 writes words[2]. The list is read again here, so the offset is checked against its present
// size.
void qmCardEditorContentWindow::OnTransitionIn(wxCommandEvent& event)
{
    const int index = event.GetId() - qmID_SCRIPT_TRANSITION_IN;
    if (index == 0)
    {
        StartElement(wxS("PW Transition In"), _("Transition In"));
        return;
    }
    const wxArrayString& words = ScriptElementsKeywordList(qmKEYWORDS_TRANSITIONS_IN);
    if (!FindDocument() || index < 1 || size_t(index) > words.size())
        return;
    // The keyword is written at the caret; a selection stays as it is.
    WriteElementText(words[index - 1], wxS("PW Transition In"), _("Transition In"));
}

void qmCardEditorContentWindow::OnTransitionOut(wxCommandEvent& event)
{
    const int index = event.GetId() - qmID_SCRIPT_TRANSITION_OUT;
    if (index == 0)
    {
        StartElement(wxS("PW Transition Out"), _("Transition Out"));
        return;
    }
    const wxArrayString& words = ScriptElementsKeywordList(qmKEYWORDS_TRANSITIONS_OUT);
    // RestyleSelection comes last, so an id outside the list or a missing document leaves the
    // selection untouched. When there is a selection, it takes the style and the keyword is not
    // written.
    if (!FindDocument() || index < 1 || size_t(index) > words.size() || RestyleSelection(wxS("PW Transition Out")))
        return;
    WriteElementText(words[index - 1], wxS("PW Transition Out"), _("Transition Out"));
}

// Unlike the other entries with text, a time does not start a paragraph: it is written at the
// caret, so it can continue a heading line, and the paragraph there then gets the heading style.
void qmCardEditorContentWindow::OnInsertTime(wxCommandEvent& event)
{
    const int index = event.GetId() - qmID_SCRIPT_TIME_FIRST;
    const wxArrayString& words = ScriptElementsKeywordList(qmKEYWORDS_TIMES);
    if (!FindDocument() || index < 0 || size_t(index) >= words.size())
        return;
    m_contentCtrl->SelectNone();
    m_contentCtrl->BeginBatchUndo(_("Location"));
    m_contentCtrl->WriteText(words[index]);
    StyleParagraphAt(m_contentCtrl->GetInsertionPoint(), wxS("PW Scene Heading"));
    m_contentCtrl->EndBatchUndo();
    ShowCaret();
}

void qmCardEditorContentWindow::OnInsertLocation(wxCommandEvent& event)
{
    qmPlotweaveDocument* document = FindDocument();
    if (!document)
        return;
    // An id below the first one wraps round to a huge number, so the single upper test below
    // refuses it too. OnInsertCharacter relies on the same effect.
    const size_t index = size_t(event.GetId() - qmID_SCRIPT_LOCATION_FIRST);
    const wxArrayString& words = ScriptElementsKeywordList(qmKEYWORDS_LOCATIONS);
    const qmObjectsTable& records = document->GetLocationsTable();
    if (index >= words.size() + records.GetRecordCount())
        return;
    // Keywords come first, then records, as in the menu: with 3 keywords and 2 records, index 4 is
    // the record at 1 and index 5 has been refused above.
    const wxString text = index < words.size()
                              ? words[index]
                              : qmPlotweaveDocument::GetLocationName(records.GetRecord(index - words.size()));
    m_contentCtrl->SelectNone();
    WriteElementText(text, wxS("PW Scene Heading"), _("Location"));
}

void qmCardEditorContentWindow::OnInsertCharacter(wxCommandEvent& event)
{
    qmPlotweaveDocument* document = FindDocument();
    if (!document)
        return;
    const size_t index = size_t(event.GetId() - qmID_SCRIPT_CHARACTER_FIRST);
    const qmObjectsTable& records = document->GetCharactersTable();
    if (index >= records.GetRecordCount())
        return;
    m_contentCtrl->SelectNone();
    m_contentCtrl->BeginBatchUndo(_("Character"));
    StartParagraph();
    const long start = m_contentCtrl->GetInsertionPoint();
    m_contentCtrl->WriteText(qmPlotweaveDocument::GetCharacterName(records.GetRecord(index)));
    // Taken before Newline, so it marks the end of the name. A four-letter name written at 40
    // gives 44, and end + 1 makes the cue style cover 40 to 44, with the paragraph break at 44.
    // The caret is then at 45, where the dialogue paragraph begins.
    const long end = m_contentCtrl->GetInsertionPoint();
    m_contentCtrl->Newline();
    StyleRange(start, end + 1, wxS("PW Cue"));
    StyleParagraphAt(m_contentCtrl->GetInsertionPoint(), wxS("PW Dialogue"));
    m_contentCtrl->EndBatchUndo();
    ShowCaret();
}

// The dialog is reached only through the installed runner, so this code does not depend on the
// dialog's class. Without a document or a runner the command does nothing.
void qmCardEditorContentWindow::OnEditKeywords(wxCommandEvent& WXUNUSED(event))
{
    if (qmCardPaneFindDocument(this) && g_scriptElementsKeywordsDialog)
        g_scriptElementsKeywordsDialog(GetTopLevelDialogParent(), 20200, _("Keywords Editor"), wxSize(400, 300),
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
}
