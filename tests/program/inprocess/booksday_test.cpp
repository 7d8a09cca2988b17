// A day with the journal and the notebook: the writer finds an entry of a long journal through the
// program's Search window and opens it, inserts a writing prompt into the notebook and keeps writing
// there (with the books on tool tabs and on the desktop), exports a journal whose older pages were
// stored as plain text, opens the journal's export wizard and checks a day's spelling.
#include "inprocess/programsession.h"

#include "books/aids/exercises.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookkeys.h"
#include "books/bookview.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "app/quillmereapp.h"
#include "books/notebookview.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopwindow.h"
#include "desktop/home/homewindow.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/mainframe.h"
#include "outline/structure/outlinespelling.h"
#include "spelling/spellingcheckdialog.h"
#include "spelling/spellingengine.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/wizard.h>

#include <algorithm>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace
{
qmBookToolWindow* BooksDayWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

void BooksDayType(qmBookWindow* window, const wxString& text)
{
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    editor->SetFocus();
    editor->SetInsertionPointEnd();
    editor->WriteText(text);
}

// The program's Search window, once the toolbar's search box made it.
wxGlobalSearchDialog* BooksDaySearchWindow()
{
    return wxDynamicCast(wxWindow::FindWindowById(30000), wxGlobalSearchDialog);
}

// The writer types the text in the main toolbar's search box and presses Enter.
void BooksDaySearchFromToolbar(const wxString& text)
{
    auto* box = wxDynamicCast(qmProgramMainFrame().FindWindow(qmID_MAIN_TOOLBAR_SEARCH), wxSearchCtrl);
    ASSERT_TRUE(box) << "the main toolbar has its search box";
    box->ChangeValue(text);
    wxCommandEvent enter(wxEVT_SEARCH, qmID_MAIN_TOOLBAR_SEARCH);
    enter.SetEventObject(box);
    enter.SetString(text);
    box->GetEventHandler()->ProcessEvent(enter);
}

// The two places the books live: their own tool tabs, or (tabs off) pages over the Home desktop. The
// tabs come back when the scenario ends.
class BooksDayLayout
{
public:
    explicit BooksDayLayout(bool onDesktop) : m_onDesktop(onDesktop)
    {
        if (m_onDesktop)
            SetTabs(false);
    }
    ~BooksDayLayout()
    {
        if (m_onDesktop)
            SetTabs(true);
    }
    const char* Name() const { return m_onDesktop ? "books on the desktop" : "books in tool tabs"; }
    // The book's page is in front where the writer sees it; on the desktop it edits with the desktop's
    // toolbar.
    void ExpectInFront(qmBookToolWindow* window) const
    {
        EXPECT_TRUE(window->IsShownOnScreen()) << "the book comes to the front";
        if (!m_onDesktop)
            return;
        auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
        ASSERT_TRUE(home);
        EXPECT_TRUE(home->GetDesktopCtrl()->GetBook()->IsShown());
        EXPECT_TRUE(home->GetDesktopWindow()->GetToolBar()->IsShown());
    }

private:
    static void SetTabs(bool tabs)
    {
        qmGetSettingsHost().GetSettings()->m_useToolTabs = tabs;
        qmProgramMainFrame().ShowToolTabs(tabs);
    }
    bool m_onDesktop;
};

wxString BooksDayOdtContent(const wxString& path)
{
    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
        if (entry->GetName() == wxT("content.xml"))
        {
            std::string bytes;
            char buffer[4096];
            while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                bytes.append(buffer, zip.LastRead());
            return wxString::FromUTF8(bytes.c_str());
        }
    return wxString();
}
} // namespace

TEST_F(WriterFirstHour, ASearchHitOfALongJournalOpensItsEntryWithTheHitShown)
{
    qmBookToolWindow* window = BooksDayWindow(true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Walks.qmj")), true));
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    const wxDateTime first(1, wxDateTime::Jan, 2020);
    for (int day = 1; day <= 300; ++day)
    {
        ASSERT_TRUE(view->GoToDate(first + wxDateSpan::Days(day - 1)));
        BooksDayType(window, wxString::Format(wxT("Day %d: the path along the river."), day));
    }
    ASSERT_TRUE(view->GetDocument()->Save());
    const wxString hitEntry = qmFormatJournalKey(first + wxDateSpan::Days(149));

    BooksDaySearchFromToolbar(wxT("Day 150:"));
    wxGlobalSearchDialog* search = BooksDaySearchWindow();
    ASSERT_TRUE(search) << "Enter in the search box opens the Search window";
    auto* results = wxDynamicCast(search->FindWindow(wxGlobalSearchDialog::ID_RESULTS), wxListCtrl);
    ASSERT_TRUE(results);
    ASSERT_EQ(1, results->GetItemCount()) << "one entry holds the text";

    // Both ways of opening the hit, a double click on it and Go with it selected, each time from another
    // entry with another tool in front, wherever the journal lives.
    for (const bool onDesktop : {false, true})
    {
        BooksDayLayout layout(onDesktop);
        for (const bool doubleClick : {true, false})
        {
            SCOPED_TRACE(std::string(layout.Name()) + (doubleClick ? ", double click" : ", Go"));
            ASSERT_TRUE(view->GoToDate(first));
            ASSERT_TRUE(qmProgramCommand(3501)) << "the outliner in front";
            results->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            if (doubleClick)
            {
                wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, results->GetId());
                activated.SetEventObject(results);
                activated.m_itemIndex = 0;
                results->GetEventHandler()->ProcessEvent(activated);
            }
            else
            {
                search->UpdateWindowUI(wxUPDATE_UI_RECURSE);
                ASSERT_TRUE(search->FindWindow(wxGlobalSearchDialog::ID_GO)->IsEnabled());
                ASSERT_TRUE(qmClickButton(search, wxGlobalSearchDialog::ID_GO));
            }
            qmProgramSettleUntil([] { return true; }, 10);
            ASSERT_EQ(view, window->GetView()) << "the journal stays open";
            layout.ExpectInFront(window);
            EXPECT_EQ(hitEntry, view->GetCurrentEntryName());
            wxRichTextCtrl* editor = window->GetRichTextEditor();
            EXPECT_EQ(wxT("Day 150:"), editor->GetStringSelection());
            EXPECT_NE(wxNOT_FOUND, editor->GetValue().Find(wxT("Day 150: the path along the river.")));
        }
    }
    search->Hide();
    EXPECT_TRUE(window->CloseBook(false));
}

// File > Open with the notebook or the journal in front, and a book file chosen whose name ends
// otherwise than the tool's files do (a copy kept as "Exhibits.2024", a notebook saved as ".qmj"): the
// file opens under its own name, with its pages, and no message says it is missing.
TEST_F(WriterFirstHour, ABookFileOpensUnderItsOwnNameWhateverItsEnding)
{
    const struct
    {
        bool journal;
        const char* made;
        const char* renamed;
    } books[] = {{false, "Exhibits.qmn", "Exhibits.2024"},
                 {false, "realnotebook.qmn", "realnotebook.qmj"},
                 {true, "Walks.qmj", "Walks.2024"}};
    for (const auto& book : books)
    {
        SCOPED_TRACE(book.renamed);
        qmBookToolWindow* window = BooksDayWindow(book.journal);
        ASSERT_TRUE(window);
        const wxString made = qmProgramHomeDir().File(book.made);
        const wxString renamed = qmProgramHomeDir().File(book.renamed);
        ASSERT_TRUE(window->OpenBook(made, true));
        BooksDayType(window, wxT("Kept under another name."));
        ASSERT_TRUE(window->GetBookDocument()->Save());
        ASSERT_TRUE(window->CloseBook(false));
        ASSERT_TRUE(wxRenameFile(made, renamed));

        {
            // The page without its book says the last one is gone (it was, under its old name).
            qmDialogAnswerer notice;
            notice.SetFallback(wxID_OK);
            ASSERT_TRUE(qmProgramCommand(book.journal ? 3503 : 3504));
        }
        // The writer clicks into the page first, so File > Open is the book tool's own.
        // The keys reach the page once the click is handled, on a loaded machine after a while; a hand whose
        // click went nowhere clicks again, and a writer whose Open brought no book tries once more.
        const auto keysInBook = [window] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == window || window->IsDescendant(focus));
        };
        wxString asked;
        size_t shown = 0;
        for (int attempt = 0; attempt < 2 && !window->GetBookDocument(); ++attempt)
        {
            for (int click = 0; click < 2 && !keysInBook(); ++click)
            {
                qmClickWindow(window->GetRichTextEditor()->IsShown()
                                  ? static_cast<wxWindow*>(window->GetRichTextEditor())
                                  : window);
                qmProgramWaitUntil(keysInBook, 3000);
            }
            ASSERT_TRUE(keysInBook()) << "the click into the page left the keys elsewhere";
            qmDialogAnswerer answers;
            qmProgramChooseFile(answers, renamed, wxT("*"));
            answers.SetFallback(wxID_OK);
            qmProgramCommand(wxID_OPEN);
            qmProgramWaitUntil([&] { return window->GetBookDocument() != nullptr; });
            shown = answers.GetShownCount();
            for (const auto& one : answers.GetShown())
                asked += one.title + wxT(": ") + one.message + wxT("; ");
        }
        ASSERT_TRUE(window->GetBookDocument()) << asked;
        EXPECT_EQ(1u, shown) << asked;
        EXPECT_EQ(renamed, window->GetBookDocument()->GetFilename());
        EXPECT_NE(wxNOT_FOUND, window->GetRichTextEditor()->GetValue().Find(wxT("Kept under another name.")));
        EXPECT_FALSE(wxFileExists(made)) << "the book was written under the tool's ending";
        EXPECT_TRUE(window->CloseBook(false));
    }
}

TEST_F(WriterFirstHour, AWritingPromptInsertedInTheNotebookStartsItsOwnParagraphAndTheBookStaysOpen)
{
    qmBookToolWindow* window = BooksDayWindow(false);
    ASSERT_TRUE(window);
    for (const bool onDesktop : {false, true})
    {
        BooksDayLayout layout(onDesktop);
        SCOPED_TRACE(layout.Name());
        const wxString path = qmProgramHomeDir().File(onDesktop ? wxT("Bridges on the desktop.qmn") : wxT("Bridges.qmn"));
        ASSERT_TRUE(window->OpenBook(path, true));
        auto* view = wxDynamicCast(window->GetView(), qmNotebookView);
        ASSERT_TRUE(view);
        BooksDayType(window, wxT("The river town had three bridges."));
        const wxString page = view->GetCurrentEntryName();
        ASSERT_TRUE(qmProgramCommand(3501)) << "the writer works in the outliner meanwhile";

        qmDialogAnswerer answers;
        wxString prompt;
        answers.Answer([&](wxDialog* shown) -> int {
            auto* dialog = wxDynamicCast(shown, qmExerciseDialog);
            if (!dialog)
                return wxID_CANCEL;
            dialog->TransferDataToWindow();
            wxDynamicCast(dialog->FindWindow(qmExerciseDialog::ID_PROMPT_TYPE), wxChoice)
                ->SetSelection(qmExerciseDialog::PROMPT_CHARACTER_SKETCH);
            qmClickButton(dialog, qmExerciseDialog::ID_NEW_PROMPT);
            if (auto* timed = wxDynamicCast(dialog->FindWindow(qmExerciseDialog::ID_WRITE_FOR), wxCheckBox))
                timed->SetValue(false);
            prompt = dialog->GetPromptText();
            qmClickButton(dialog, qmExerciseDialog::ID_INSERT_NOTEBOOK);
            return dialog->GetReturnCode();
        });
        ASSERT_TRUE(qmProgramCommand(1532));
        qmProgramSettleUntil([] { return true; }, 10);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        ASSERT_FALSE(prompt.empty());

        ASSERT_EQ(view, window->GetView()) << "the notebook stays open";
        layout.ExpectInFront(window);
        EXPECT_EQ(page, view->GetCurrentEntryName());
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        EXPECT_EQ(wxT("The river town had three bridges.\n") + prompt, editor->GetValue());
        EXPECT_EQ(prompt, editor->GetStringSelection()) << "the prompt is shown selected";
        EXPECT_TRUE(window->CloseBook(false));
    }
}

// The calendar's first showing lies beside the journal page, not over it: under a window manager its width
// is known only once it is shown, and it is placed again by that width.
TEST_F(WriterFirstHour, TheJournalCalendarOpensBesideThePageTheFirstTime)
{
    qmBookToolWindow* window = BooksDayWindow(true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Days.qmj")), true));
    qmProgramBringToFront(window);
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    // Room on the page's left, where the calendar goes.
    const wxPoint framePlace = qmProgramMainFrame().GetPosition();
    qmProgramMainFrame().Move(700, framePlace.y);
    qmSettleWindows();
    view->CloseCalendar();
    view->ShowCalendar();
    qmJournalCalendarFrame* calendar = view->GetCalendarFrame();
    ASSERT_TRUE(calendar);
    qmSettleWindows();
    // Placed by the width it has now, as the placing rule puts a calendar of that width.
    const wxRect page = view->GetBookWindow()->GetScreenRect();
    int display = wxDisplay::GetFromWindow(view->GetBookWindow());
    const wxRect area = wxDisplay(unsigned(display == wxNOT_FOUND ? 0 : display)).GetClientArea();
    EXPECT_EQ(qmPlaceJournalCalendar(page, calendar->GetSize().x, area), calendar->GetPosition().x);
    EXPECT_EQ(page.y, calendar->GetPosition().y);
    EXPECT_LT(calendar->GetPosition().x + calendar->GetSize().x, page.x + 1) << "the calendar lies over the page";
    view->CloseCalendar();
    qmProgramMainFrame().Move(framePlace);
    qmSettleWindows();
}

TEST_F(WriterFirstHour, AJournalDayStoredAsPlainTextKeepsItsWordsInTheOpenDocumentExport)
{
    qmBookToolWindow* window = BooksDayWindow(true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Weather.qmj")), true));
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    qmBookDocument* document = view->GetBookDocument();

    // Two days whose pages hold plain text (one of two lines with markup characters), one formatted day.
    const struct
    {
        wxDateTime::wxDateTime_t day;
        const wchar_t* text;
    } plainDays[] = {{3, L"Rain"}, {4, L"Fog & drizzle <all day>\nClear by night"}};
    for (const auto& plain : plainDays)
    {
        qmBookEntry entry(qmFormatJournalKey(wxDateTime(plain.day, wxDateTime::Mar, 2022)));
        entry.AddDefaultPage();
        entry.GetPages().GetPage(0)->GetProperties().SetPropertyString(wxT("page-value"), plain.text);
        entry.SetModified(true);
        ASSERT_TRUE(entry.Save(document));
    }
    ASSERT_TRUE(view->GoToDate(wxDateTime(5, wxDateTime::Mar, 2022)));
    BooksDayType(window, wxT("Sunshine at last."));
    ASSERT_TRUE(document->Save());

    const wxString odt = qmProgramHomeDir().File(wxT("Weather.odt"));
    ASSERT_TRUE(view->ExportOdt(odt, 0, wxArrayString(), wxArrayInt()));
    const wxString content = BooksDayOdtContent(odt);
    const struct
    {
        const char* heading;
        const wchar_t* words;
    } expected[] = {{"2022-03-03", L"Rain"},
                    {"2022-03-04", L"Fog &amp; drizzle &lt;all day&gt;"},
                    {"2022-03-04", L"Clear by night"},
                    {"2022-03-05", L"Sunshine at last."}};
    int after = 0;
    for (const auto& row : expected)
    {
        const int heading = content.Find(qmJournalHeadingForKey(row.heading));
        ASSERT_NE(wxNOT_FOUND, heading) << row.heading;
        const int words = content.Find(row.words);
        EXPECT_GT(words, heading) << "the words follow their day's heading: " << wxString(row.words);
        EXPECT_GT(words, after) << "in the order of the days";
        after = words;
    }
    EXPECT_TRUE(window->CloseBook(false));
}

TEST_F(WriterFirstHour, TheJournalExportWizardIsNoWiderThanItsPagesNeed)
{
    qmBookToolWindow* window = BooksDayWindow(true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Sizes.qmj")), true));
    BooksDayType(window, wxT("A short day."));
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* shown) -> int {
        auto* wizard = dynamic_cast<wxWizard*>(shown);
        EXPECT_TRUE(wizard);
        if (!wizard)
            return wxID_CANCEL;
        // The widest control of any page is the entries' panel; the instructions wrap to about its width
        // instead of stretching the window.
        int widestPanel = 0;
        for (wxWindow* page : wizard->GetChildren())
            if (wxDynamicCast(page, wxWizardPage))
                for (wxWindow* control : page->GetChildren())
                    if (!wxDynamicCast(control, wxStaticText))
                        widestPanel = std::max(widestPanel, control->GetBestSize().x);
        EXPECT_LT(wizard->GetPageSize().x, widestPanel + 150);
        return wxID_CANCEL;
    });
    wxCommandEvent exportCommand(wxEVT_MENU, qmID_BOOK_EXPORT_COMMAND);
    window->GetView()->ProcessEvent(exportCommand);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(window->CloseBook(false));
}

TEST_F(WriterFirstHour, TheSpellingCheckOfAJournalDayShowsTheWordInItsContext)
{
    if (!qmProgramUseEnglishDictionary())
        GTEST_SKIP() << "no English dictionary on this computer";

    qmBookToolWindow* window = BooksDayWindow(true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Evenings.qmj")), true));
    const wxString sentence =
        wxT("We walked across the town for a long time until the evenning came and the lamps were lit along the river.");
    BooksDayType(window, sentence);

    qmDialogAnswerer answers;
    wxString context, selected;
    answers.Answer([&](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, pvSpellingCheckDialog);
        if (!dialog)
            return wxID_CANCEL;
        if (auto* box = wxDynamicCast(dialog->FindWindow(pvSpellingCheckDialog::ID_SPELLING_CONTEXT), wxRichTextCtrl))
        {
            context = box->GetValue();
            selected = box->GetStringSelection();
        }
        qmClickButton(dialog, wxID_CANCEL);
        return wxID_CANCEL;
    });
    wxCommandEvent spelling(wxEVT_MENU, qmID_BOOK_SPELLING);
    window->GetView()->ProcessEvent(spelling);
    qmProgramSettleUntil([] { return true; }, 5);
    ASSERT_GE(answers.GetShownCount(), 1u) << "the spelling dialog asks about the word";
    EXPECT_EQ(sentence, context.Strip(wxString::both));
    EXPECT_EQ(wxT("evenning"), selected);
    EXPECT_TRUE(window->CloseBook(false));
}

// A word replaced in the page being shown keeps the page at the window's zoom: the corrected page was put
// into the editor at the sizes stored in the file, so the writer's page grew or shrank until it was left.
TEST_F(WriterFirstHour, AWordReplacedByTheSpellingCheckKeepsThePageAtItsZoom)
{
    if (!qmProgramUseEnglishDictionary())
        GTEST_SKIP() << "no English dictionary on this computer";
    qmBookToolWindow* window = BooksDayWindow(true);
    ASSERT_TRUE(window && window->GetContainerWindow());
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Zoomed.qmj")), true));
    window->GetContainerWindow()->SetFontSizeDifference(4);
    BooksDayType(window, wxT("The evenning came."));
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    const auto sizeAtStart = [editor] {
        wxRichTextAttr style;
        editor->GetStyle(1, style);
        return style.GetFontSize();
    };
    // Into the file and back at the zoom, as the page is shown when the writer comes back to it.
    window->TransferDataFromWindow();
    window->TransferDataToWindow();
    const int shown = sizeAtStart();

    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        auto* box = wxDynamicCast(dialog->FindWindow(pvSpellingCheckDialog::ID_SPELLING_REPLACEMENT), wxTextCtrl);
        if (box)
            box->ChangeValue(wxT("evening"));
        qmClickButton(dialog, pvSpellingCheckDialog::ID_SPELLING_REPLACE);
        return wxID_OK;
    });
    answers.SetFallback(wxID_OK);
    wxCommandEvent spelling(wxEVT_MENU, qmID_BOOK_SPELLING);
    window->GetView()->ProcessEvent(spelling);
    qmProgramSettleUntil([] { return true; }, 5);
    EXPECT_NE(wxNOT_FOUND, editor->GetValue().Find(wxT("The evening came."))) << editor->GetValue();
    EXPECT_EQ(shown, sizeAtStart()) << "the corrected page changed its size";
    window->GetContainerWindow()->SetFontSizeDifference(0);
    EXPECT_TRUE(window->CloseBook(true));
}

namespace
{
wxArrayString g_booksDayListedForPrinting;
wxString g_booksDayPrintedPage;

// Stands in for the print selections: records what the book's files hold as the selections are asked for,
// then cancels.
bool BooksDayRecordPrintSelections(qmBookView& view, bool, const wxString&, wxArrayString&, wxArrayInt&)
{
    qmBookDocument* document = view.GetBookDocument();
    g_booksDayListedForPrinting.clear();
    if (document)
        document->GetEntryNames(g_booksDayListedForPrinting);
    qmBookEntry entry(view.GetCurrentEntryName());
    const pvProperty* value = document && entry.Load(document) ? entry.FindProperty(wxT("page-value")) : nullptr;
    g_booksDayPrintedPage = value ? value->GetValueString() : wxString();
    return false;
}
} // namespace

// Print (Ctrl+P) and Print Preview list the book's entries from its files: a new day (page) typed into
// and never left is listed, with its words, as Save would have stored it.
TEST_F(WriterFirstHour, PrintAndPreviewListTheEntryBeingTyped)
{
    const qmBookPrintSelectionsAsker previous = qmSetBookPrintSelectionsAsker(BooksDayRecordPrintSelections);
    // The selections are asked for unless the writer unticked "Show next time" (an earlier scenario may have).
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString askKey = wxT("General/ShowBookAndScrapbookPrintSelectionsDialog");
    const bool asked = manager->GetBoolSetting(askKey, true);
    manager->WriteBool(askKey, true);
    for (const bool isJournal : {true, false})
    {
        for (const bool preview : {true, false})
        {
            SCOPED_TRACE(std::string(isJournal ? "journal" : "notebook") + (preview ? " preview" : " print"));
            qmBookToolWindow* window = BooksDayWindow(isJournal);
            ASSERT_TRUE(window);
            const wxString path = qmProgramHomeDir().File(wxString::Format(wxT("Printed%d.%s"), int(preview),
                                                                          isJournal ? wxT("qmj") : wxT("qmn")));
            ASSERT_TRUE(window->OpenBook(path, true));
            ASSERT_TRUE(qmProgramCommand(isJournal ? 3503 : 3504));
            qmSettleWindows();
            wxRichTextCtrl* editor = window->GetRichTextEditor();
            ASSERT_TRUE(editor && editor->IsShownOnScreen());
            qmClickWindow(editor);
            qmPressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
            qmSettleWindows();
            qmTypeText(wxT("Typed before printing"));
            qmSettleWindows();
            const wxString typed = window->GetView()->GetCurrentEntryName();

            g_booksDayListedForPrinting.clear();
            g_booksDayPrintedPage.clear();
            if (preview)
                ASSERT_TRUE(qmProgramCommand(wxID_PREVIEW));
            else
                qmPressKey('P', wxMOD_CONTROL);
            qmSettleWindows();
            EXPECT_NE(wxNOT_FOUND, g_booksDayListedForPrinting.Index(typed)) << "the entry typed is not listed";
            EXPECT_NE(wxNOT_FOUND, g_booksDayPrintedPage.Find(wxT("Typed before printing")));
            EXPECT_TRUE(window->CloseBook(true));
        }
    }
    qmSetBookPrintSelectionsAsker(previous);
    manager->WriteBool(askKey, asked);
}
