// Search (Ctrl+Alt+G) finds the words as the writer sees them, from whichever window she asks: words just
// typed into a project note or a table's form are found before any save, and a search from a project's
// own window finds the journal's and the notebook's pages, as the same search from the main window does.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "books/booktoolwindows.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/structure/newnotedialog.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <vector>

namespace
{
const int kShownSearchCommand = 4832;

// Ctrl+Alt+G pressed where the keys are, the words typed into the Search window's field, and Return: the
// contexts of the results listed, in order; one entry "(no Search window)" when none came.
std::vector<wxString> ShownSearchFor(qmMainFrame& frame, const wxString& words)
{
    qmPressKey('G', wxMOD_CONTROL | wxMOD_ALT);
    qmProgramSettleUntil([&frame] { return frame.m_globalSearchDialog && frame.m_globalSearchDialog->IsShown(); });
    qmGlobalSearchDialog* dialog = frame.m_globalSearchDialog;
    if (!dialog || !dialog->IsShown())
        return {wxT("(no Search window)")};
    qmProgramWaitUntil([dialog] { return dialog->IsActive(); });
    wxWindow* field = dialog->FindWindow(wxGlobalSearchDialog::ID_SEARCH_TEXT);
    if (field)
        qmClickWindow(field);
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(words);
    qmPressKey(WXK_RETURN);
    qmSettleWindows();
    std::vector<wxString> found;
    if (auto* results = wxDynamicCast(dialog->FindWindow(wxGlobalSearchDialog::ID_RESULTS), wxListCtrl))
        for (int row = 0; row < results->GetItemCount(); ++row)
        {
            wxString line;
            for (int column = 0; column < results->GetColumnCount(); ++column)
                line << results->GetItemText(row, column) << wxT(" | ");
            found.push_back(line);
        }
    dialog->Hide();
    qmSettleWindows();
    return found;
}

bool ShownSearchListed(const std::vector<wxString>& found, const wxString& words)
{
    for (const wxString& line : found)
        if (line.Find(words) != wxNOT_FOUND)
            return true;
    return false;
}

// A text note added to the project's notes through the note bar, its title typed and Return.
void ShownSearchAddTextNote(qmNotesContainerWindow* pane, const wxString& title)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [title](wxDialog& shown) {
        qmClickWindow(shown.FindWindow(qmNewNoteDialog::ID_NOTE_TITLE));
        qmTypeText(title);
        qmPressKey(WXK_RETURN);
    });
    ASSERT_TRUE(qmProgramWaitUntil([pane] { return qmToolBarLaidOut(pane->GetNoteBar()); }));
    EXPECT_TRUE(qmClickToolBarTool(pane->GetNoteBar(), qmID_NOTES_ADD));
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount());
}
} // namespace

TEST_F(WriterFirstHour, WordsJustTypedIntoAProjectNoteOrATableFormAreFoundAtOnce)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    qmMainFrame& frame = qmProgramMainFrame();

    // The Notes tab: a text note, words typed into it, and Ctrl+Alt+G from there.
    qmNotesContainerWindow* pane = view->GetProjectNotesPane();
    ASSERT_TRUE(pane);
    qmProgramBringToFront(pane);
    qmSettleWindows();
    ASSERT_NO_FATAL_FAILURE(ShownSearchAddTextNote(pane, wxT("Harbour lore")));
    wxRichTextCtrl* text = pane->GetTextCtrl();
    ASSERT_TRUE(text && text->IsShownOnScreen());
    qmClickWindow(text);
    qmTypeText(wxT("Lamplighters walk the mole"));
    qmSettleWindows();
    EXPECT_TRUE(ShownSearchListed(ShownSearchFor(frame, wxT("Lamplighters")), wxT("Lamplighters")))
        << "the words typed into the project note were not found";

    // The Characters tab: a new record, words typed into a field of its form and left there.
    wxTableViewContainerWindow* characters = view->GetWindows()->GetStandardTablePane(0);
    ASSERT_TRUE(characters);
    qmProgramBringToFront(characters);
    qmSettleWindows();
    wbTableViewContainerSimple* container = characters->GetContainer();
    ASSERT_TRUE(container && container->GetControllerWindow() && container->GetFormWindow());
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* asked) {
            auto* entry = wxDynamicCast(asked, wxTextEntryDialog);
            if (!entry)
                return int(wxID_CANCEL);
            entry->SetValue(wxT("Marlowe"));
            return int(wxID_OK);
        });
        qmClickWindow(container->GetControllerWindow()->FindWindow(wbID_ADD_RECORD));
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount());
    }
    wxTextCtrl* field = nullptr;
    for (wxWindow* child : container->GetFormWindow()->GetChildren())
        if (auto* each = wxDynamicCast(child, wxTextCtrl))
            if (each->IsShownOnScreen() && each->IsEditable() && each->GetValue() != wxT("Marlowe") && !field)
                field = each;
    ASSERT_TRUE(field) << "the Characters form shows no field to type in";
    qmClickWindow(field);
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(wxT("Rivermouth"));
    qmSettleWindows();
    EXPECT_TRUE(ShownSearchListed(ShownSearchFor(frame, wxT("Rivermouth")), wxT("Rivermouth")))
        << "the words typed into the form were not found";

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

namespace
{
// Projects in windows of their own for the scenario's length, as the preferences page leaves it.
class ShownSearchSeparateWindows
{
public:
    ShownSearchSeparateWindows() { Set(true); }
    ~ShownSearchSeparateWindows() { Set(false); }

private:
    static void Set(bool separate)
    {
        qmGetSettingsHost().GetSettings()->m_useMultipleWindows = separate;
        qmGetPreferencesHost().SetOutlineDocumentLimit(separate ? 10000 : 1);
    }
};

qmBookToolWindow* ShownSearchBook(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, ASearchFromAProjectsOwnWindowFindsTheJournalAndNotebookPages)
{
    // The journal and the notebook open in the main window, a page of each written.
    qmBookToolWindow* journal = ShownSearchBook(true);
    qmBookToolWindow* notebook = ShownSearchBook(false);
    ASSERT_TRUE(journal && notebook);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Lanterns.qmj")), true));
    ASSERT_TRUE(notebook->OpenBook(qmProgramHomeDir().File(wxT("Lanterns.qmn")), true));
    for (qmBookToolWindow* book : {journal, notebook})
    {
        ASSERT_TRUE(qmProgramCommand(book == journal ? 3503 : 3504));
        qmSettleWindows();
        wxRichTextCtrl* editor = book->GetRichTextEditor();
        ASSERT_TRUE(editor && editor->IsShownOnScreen());
        qmClickWindow(editor);
        qmTypeText(book == journal ? wxT("Saw the lanterns") : wxT("Lanterns by the weir"));
        qmSettleWindows();
    }

    // A project saved and closed, then opened in a window of its own.
    qmPlotweaveDocument* first = qmProgramShowOutline();
    ASSERT_TRUE(first);
    const wxString path = qmProgramHomeDir().File(wxT("Weir.pvk"));
    ASSERT_TRUE(first->OnSaveDocument(path));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
    }
    ASSERT_TRUE(qmProgramShowOutline());
    ShownSearchSeparateWindows separate;
    qmProgramMainFrame().GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    qmSettleWindows();
    qmMainFrame* further = qmProgramFurtherFrame();
    ASSERT_TRUE(further) << "the project opened in no window of its own";
    further->Raise();
    qmProgramWaitUntil([further] { return further->IsActive(); });
    qmClickWindow(further->GetStatusBar() ? static_cast<wxWindow*>(further->GetStatusBar()) : further);

    // The same search from each window finds both pages.
    for (qmMainFrame* frame : {further, &qmProgramMainFrame()})
    {
        SCOPED_TRACE(frame == further ? "from the project's own window" : "from the main window");
        frame->Raise();
        qmProgramWaitUntil([frame] { return frame->IsActive(); });
        const std::vector<wxString> found = ShownSearchFor(*frame, wxT("lanterns"));
        EXPECT_TRUE(ShownSearchListed(found, wxT("Saw the lanterns"))) << "no journal page found";
        EXPECT_TRUE(ShownSearchListed(found, wxT("Lanterns by the weir"))) << "no notebook page found";
    }

    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        further->GetPlotweaveDocument()->DeleteAllViews();
    }
    qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
    EXPECT_TRUE(journal->CloseBook(true));
    EXPECT_TRUE(notebook->CloseBook(true));
}
