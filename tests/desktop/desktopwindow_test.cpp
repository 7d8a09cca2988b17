// The desktop window and its book under Xvfb: the book's place for stand-in pages, showing and hiding
// it (clicks on the desktop, the close button), the shared formatting toolbar while a note is edited,
// and where cut and paste go with and without a note's editor open.
#include "books/aids/aidrandom.h"
#include "books/aids/aidtestsupport.h"
#include "books/aids/cookies.h"
#include "books/aids/namegenerator.h"
#include "books/aids/tipfile.h"
#include "controls/bitmapbuttonminimal.h"
#include "controls/editorcontainer.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopshapes.h"
#include "desktop/desktopwindow.h"
#include "desktop/tool.h"
#include "desktop/desktoptesthost.h"
#include "desktop/toolsdb.h"
#include "pinboard/richtextshape.h"
#include "support/realevents.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

#include <vector>

namespace
{
// Each test gets a shown frame with a desktop window in it, and a database, settings and data
// folder of its own. The tests put notes on the database's board, change the settings directly,
// and send events straight to the windows, so results can be checked as soon as a call returns.
class DesktopWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Undo in the cut test runs through this command processor.
        m_db.GetBoard().SetOwnCommandProcessor(new wxCommandProcessor, true);
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("desktop"), wxDefaultPosition, wxSize(900, 600));
        // The window is not handed a database. The one installed by m_install is already the
        // current one, because members are built before SetUp runs.
        m_window = new qmRichTextDesktopWindow(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200), 0);
        m_frame->Show();
        // A frame stretches its only child over its client area, so the 200 by 200 above no longer
        // holds once the windows have settled. Tests that work out places from the desktop's
        // client size depend on this.
        qmSettleWindows();
        m_desktop = m_window->GetDesktopCtrl();
        m_book = m_desktop->GetBook();
    }
    void TearDown() override
    {
        // A top-level window is not deleted at once by Destroy, so the windows are settled
        // afterwards to let it go. This happens while the database and settings still exist, as
        // the members are destroyed only after TearDown.
        m_frame->Destroy();
        qmSettleWindows();
    }

    // The start button where the table wants it.
    void PlaceStartButton(int x, int width)
    {
        qmStartButtonPinboardShape* button = m_desktop->GetStartButton();
        ASSERT_NE(nullptr, button);
        // Only the left edge and the width matter to the tables. The button is kept 40 pixels
        // above the bottom edge whatever the desktop's height.
        button->SetPosition(wxPoint(x, m_desktop->GetClientSize().y - 40));
        button->SetSize(wxSize(width, 24));
    }

    wxRichTextDesktopShape* AddTextNote(const wxPoint& at)
    {
        auto* note = new wxRichTextDesktopShape;
        note->SetPosition(at);
        note->SetSize(wxSize(120, 80));
        m_db.GetBoard().AddShape(note);
        return note;
    }

    // The command as the main window sends it to the Home page: to the desktop window, not passed up.
    bool SendCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_window);
        // The event is not offered to the parent windows, so true means that the command was taken
        // at the desktop window.
        return m_window->GetEventHandler()->ProcessEventLocally(event);
    }
    bool IsCommandEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(m_window);
        m_window->GetEventHandler()->ProcessEventLocally(event);
        // A command for which no handler called Enable counts as enabled. An expected false
        // therefore proves that a handler greyed it, whereas true may also mean that nobody
        // answered.
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    // The point is in the desktop's own client coordinates. The release follows the press, so the
    // desktop is not left in the middle of a click.
    void ClickDesktop(const wxPoint& at)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(at);
        event.SetEventObject(m_desktop);
        m_desktop->GetEventHandler()->ProcessEvent(event);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(at);
        up.SetEventObject(m_desktop);
        m_desktop->GetEventHandler()->ProcessEvent(up);
    }

    // The order of these members matters: the folder must exist before the environment and the
    // database refer to it, and the two references need m_install built first. Destruction runs
    // the other way, so the folder goes last.
    qmTempDir m_dir;
    qmScopedEnv m_dataHome{wxT("XDG_DATA_HOME"), m_dir.Path()};
    qmDesktopTestInstall m_install{m_dir.Path()};
    qmFolderToolsDB& m_db = m_install.db;
    // These are the live settings, so a test changes a field here and the next layout sees it.
    qmDesktopTestSettingsHost& m_host = m_install.host;
    wxFrame* m_frame = nullptr;
    qmRichTextDesktopWindow* m_window = nullptr;
    qmDesktopCtrl* m_desktop = nullptr;
    qmDesktopBook* m_book = nullptr;
};
} // namespace

TEST_F(DesktopWindowTest, TheWindowHoldsTheDesktopWithItsToolbarHiddenAndABookHiddenAndEmpty)
{
    EXPECT_EQ(wxT("Desktop Window"), m_window->GetName());
    EXPECT_EQ(static_cast<wxWindow*>(m_desktop), m_window->GetEditorWindow());
    EXPECT_TRUE(m_window->GetNeverCentre());
    // The mask leaves out the container's other flags, so the test does not depend on them.
    EXPECT_EQ(wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED | wxEDITOR_CONTAINER_BARS_AT_BOTTOM,
              m_window->GetContainerFlags() &
                  (wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED | wxEDITOR_CONTAINER_BARS_AT_BOTTOM));
    ASSERT_NE(nullptr, m_window->GetToolBar());
    EXPECT_FALSE(m_window->GetToolBar()->IsShown());
    ASSERT_NE(nullptr, m_book);
    EXPECT_FALSE(m_book->IsShown());
    EXPECT_EQ(0u, m_book->GetPageCount());
    // Without the setting there is no close button.
    EXPECT_EQ(nullptr, m_book->GetButtonContainer());

    // Without a book, asking for a page gives 0 instead of failing. From here on m_book still
    // points to the book that was destroyed, so the test asks the desktop for the new one.
    m_desktop->DestroyBook();
    EXPECT_EQ(nullptr, m_desktop->GetBook());
    EXPECT_EQ(0, m_desktop->ShowBookPage(0));
    m_desktop->CreateBook();
    EXPECT_NE(nullptr, m_desktop->GetBook());
}

TEST_F(DesktopWindowTest, TheDesktopCarriesItsContextHelp)
{
    // Help texts are kept by the provider that is current when they are set. The window from SetUp
    // was made too early for this one, so a second window is made after it is installed.
    wxHelpProvider* previous = wxHelpProvider::Set(new wxSimpleHelpProvider);
    auto* window = new qmRichTextDesktopWindow(m_frame, wxID_ANY);
    for (wxWindow* helped : {static_cast<wxWindow*>(window), static_cast<wxWindow*>(window->GetDesktopCtrl())})
    {
        const wxString help = helped->GetHelpText();
        EXPECT_NE(wxNOT_FOUND, help.Find(wxT("Desktop")));
        EXPECT_NE(wxNOT_FOUND, help.Find(wxT("Arrange tools and shortcuts here.")));
    }
    // The window goes first, because a window takes its help text out of the provider as it is
    // destroyed. Set then puts the earlier provider back and returns the test's own, which is
    // deleted here.
    window->Destroy();
    delete wxHelpProvider::Set(previous);
}

TEST_F(DesktopWindowTest, TheBookTakesItsPlaceBesideTheStartButton)
{
    // With a client width of 900, the first row starts at 91 and is 799 wide. The second is 500
    // wide at 200 and needs no move. In the third, 800 centred would start at 50, so it moves to
    // 91 and shrinks to 759. In the last, the button ends left of the desktop and the book keeps
    // its full 880.
    struct Case
    {
        const char* name;
        bool restrict;
        int maxWidth;
        int startX, startWidth;
    } cases[] = {
        {"full width, clear of a start button 72 wide at 10", false, 500, 10, 72},
        {"restricted width centred", true, 500, 10, 72},
        {"restricted width that would cover the button", true, 800, 10, 72},
        {"no start button in the way", false, 500, -200, 20},
    };
    auto* page = new wxPanel(m_book, wxID_ANY);
    m_book->AddPage(page, wxT("Stand-in"));
    const int margin = m_desktop->GetBookMargin();
    // The fixed 91 further down is valid only for this margin.
    ASSERT_EQ(10, margin);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_host.settings.m_restrictEditorWidth = c.restrict;
        m_host.settings.m_maxEditorWidth = c.maxWidth;
        PlaceStartButton(c.startX, c.startWidth);
        // Changing the settings or moving the button does not by itself place the book in this
        // test; the layout is asked for after both.
        m_desktop->LayoutBook();
        const wxSize client = m_desktop->GetClientSize();
        int x = margin, w = client.x - 2 * margin;
        if (c.restrict && c.maxWidth < w)
        {
            w = c.maxWidth;
            x = (client.x - w) / 2;
        }
        // This is the first free column beside the button: 10 + 72 + 10 - 1 = 91.
        const int clear = c.startX + c.startWidth + 10 - 1;
        if (x < clear)
        {
            // The width shrinks by as much as the left edge moves, so the right edge stays where
            // it was.
            w -= clear - x;
            x = clear;
        }
        const wxRect rect = m_book->GetRect();
        EXPECT_EQ(wxRect(x, margin, w, client.y - 2 * margin), rect);
        // This number is written out by hand, so it still catches a mistake that the calculation
        // above might share with the layout.
        if (c.startX == 10)
            EXPECT_GE(rect.x, 91);
    }
}

TEST_F(DesktopWindowTest, AQuotationOrABestSizePageIsCentredAtItsOwnHeight)
{
    m_host.settings.m_restrictEditorWidth = false;
    // The button is put outside the desktop, so that only centring decides the place.
    PlaceStartButton(-200, 20);
    auto* quotations = new qmCookieContainerWindow(m_book, 3505, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    m_book->AddPage(quotations, wxT("Cookies"));
    auto* sized = new wxEditorContainerWindow(m_book, wxID_ANY);
    auto* editor = new wxWindow(sized, wxID_ANY);
    editor->SetMinSize(wxSize(300, 200));
    sized->SetEditorWindow(editor);
    sized->SetUseBestSize(true);
    m_book->AddPage(sized, wxT("Sized"));

    const wxSize client = m_desktop->GetClientSize();
    const int h = client.y - 20;
    // The place depends on the selected page, so the page is chosen before the layout is asked
    // for.
    m_book->ChangeSelection(0);
    m_desktop->LayoutBook();
    // The quotation's page is as high as its content plus 15 pixels and keeps the full width. With
    // 580 pixels of room and a height of 100, it starts at 10 + 480 / 2 = 250. The check below
    // makes sure that there is room to centre it in.
    const int g = quotations->GetContentHeight() + 15;
    ASSERT_LT(g, h);
    EXPECT_EQ(wxRect(10, 10 + (h - g) / 2, client.x - 20, g), m_book->GetRect());

    m_book->ChangeSelection(1);
    m_desktop->LayoutBook();
    // A best-size page is centred both ways, with two pixels added to its width and height. For a
    // best width of 300 in 880 pixels of room, the book is 302 wide and starts at 10 + 578 / 2 =
    // 299.
    const wxSize best = sized->GetEditorBestSize();
    const int w = client.x - 20;
    EXPECT_EQ(wxRect(10 + (w - (best.x + 2)) / 2, 10 + (h - (best.y + 2)) / 2, best.x + 2, best.y + 2),
              m_book->GetRect());
}

TEST_F(DesktopWindowTest, ABestSizePageIsNeverCutToTheRestrictedWidth)
{
    // With a client width of 900, a best width of 700 gives a book 702 wide at 99, although the
    // limit is 500. Beside the button 250 wide the room runs from 269 to 890, so the book is 621
    // wide. A best width of 2000 gets 799 beside the button 72 wide, and 880 with no button in the
    // way.
    struct Case
    {
        const char* name;
        bool restrict;
        int bestWidth;
        int startX, startWidth;
    } cases[] = {
        {"narrower than the restricted width: its own width, centred", true, 300, 10, 72},
        {"wider than the restricted width: its own width, centred", true, 700, 10, 72},
        {"centred it would cover the start button: moved clear of it", true, 700, 10, 250},
        {"wider than the desktop: all the room there is", true, 2000, 10, 72},
        {"wider than the desktop with no restriction", false, 2000, -200, 20},
    };
    auto* sized = new wxEditorContainerWindow(m_book, wxID_ANY);
    auto* editor = new wxWindow(sized, wxID_ANY);
    sized->SetEditorWindow(editor);
    sized->SetUseBestSize(true);
    m_book->AddPage(sized, wxT("Sized"));
    m_book->ChangeSelection(0);
    const wxSize client = m_desktop->GetClientSize();
    // The second row needs 700 pixels plus the two added ones; on a narrower desktop it would test
    // the same as the rows that fill the room.
    ASSERT_GT(client.x - 20, 702) << "the desktop is too narrow for the table";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_host.settings.m_restrictEditorWidth = c.restrict;
        m_host.settings.m_maxEditorWidth = 500;
        PlaceStartButton(c.startX, c.startWidth);
        // The page's best size follows from the editor's smallest size, so one page serves the
        // whole table.
        editor->SetMinSize(wxSize(c.bestWidth, 200));
        m_desktop->LayoutBook();
        const int best = sized->GetEditorBestSize().x + 2;
        const int left = wxMax(10, c.startX + c.startWidth + 10 - 1), right = client.x - 10;
        const wxRect rect = m_book->GetRect();
        EXPECT_GE(rect.x, left);
        // GetRight is the last column inside the rectangle, so one is added to compare it with the
        // first column outside.
        EXPECT_LE(rect.GetRight() + 1, right);
        EXPECT_EQ(wxMin(best, right - left), rect.width);
        const int centred = (client.x - rect.width) / 2;
        // The book is centred on the whole desktop, not on the room beside the button, and moves
        // only when centring would put it too far left.
        EXPECT_EQ(centred >= left ? centred : left, rect.x);
    }

    // The name generator's page, as the writer opens it from the desktop: every control in sight.
    auto* names = new qmNameGeneratorContainerWindow(m_book, 3506);
    m_book->AddPage(names, wxT("Names"));
    m_book->ChangeSelection(m_book->GetPageCount() - 1);
    m_host.settings.m_restrictEditorWidth = true;
    PlaceStartButton(10, 72);
    m_desktop->LayoutBook();
    const int needed = names->GetPanel()->GetMinSize().x;
    // If the page fitted into 500 pixels, the restriction would cut nothing and the check below
    // would prove nothing.
    ASSERT_GT(needed, 500) << "the page no longer needs more than the restricted width";
    EXPECT_GE(m_book->GetClientSize().x, needed);
}

TEST_F(DesktopWindowTest, ClicksOnTheEmptyDesktopOrTheCloseButtonHideTheBookButANoteDoesNot)
{
    // The narrow book leaves empty desktop on both sides, for the icon at the right and for the
    // click beside the book.
    m_host.settings.m_restrictEditorWidth = true;
    m_host.settings.m_maxEditorWidth = 300;
    auto* page = new wxPanel(m_book, 3503);
    m_book->AddPage(page, wxT("Journal"));
    // A tool's icon: a click on it leaves the book (a text note would open its editor, which hides it).
    qmTool tool;
    tool.m_title = wxT("Backup");
    wxIconPinboardShape* note = m_db.CreateToolShape(tool);
    note->SetPosition(wxPoint(m_desktop->GetClientSize().x - 140, 20));
    note->SetSize(wxSize(85, 85));
    m_db.GetBoard().AddShape(note);

    EXPECT_EQ(1, m_desktop->ShowBookPage(0));
    EXPECT_TRUE(m_book->IsShown());
    // Asked again for the shown page, it stays and keeps its place.
    const wxRect place = m_book->GetRect();
    EXPECT_EQ(1, m_desktop->ShowBookPage(0));
    EXPECT_TRUE(m_book->IsShown());
    EXPECT_EQ(place, m_book->GetRect());

    ClickDesktop(note->GetRect(m_desktop->GetBoard()).GetPosition() + wxPoint(5, 5));
    EXPECT_TRUE(m_book->IsShown());
    // The point is 20 pixels right of the book and just above its lower edge. The hit test makes
    // sure that no note lies there, as a click on one would leave the book shown.
    const wxPoint empty(place.GetRight() + 20, place.GetBottom() - 5);
    ASSERT_EQ(nullptr, m_desktop->HitTest(empty));
    ClickDesktop(empty);
    EXPECT_FALSE(m_book->IsShown());

    // The close button stands at the book's top-right corner and hides it.
    m_book->ShowCloseButton(true);
    ASSERT_NE(nullptr, m_book->GetButtonContainer());
    EXPECT_FALSE(m_book->GetButtonContainer()->IsShown());
    m_desktop->ShowBookPage(0);
    qmDesktopBookButtonContainer* container = m_book->GetButtonContainer();
    EXPECT_TRUE(container->IsShown());
    // The container stands outside the book, in the first column to its right and level with its
    // top.
    EXPECT_EQ(wxPoint(m_book->GetRect().GetRight() + 1, m_book->GetRect().y), container->GetPosition());
    EXPECT_EQ(wxSize(14, 14), m_book->GetCloseButton()->GetSize());
    // The click is sent to the button itself. A command event that the button does not handle goes
    // on to its parents, so the handler may sit in any window above it.
    wxCommandEvent click(wxEVT_BUTTON, m_book->GetCloseButton()->GetId());
    click.SetEventObject(m_book->GetCloseButton());
    m_book->GetCloseButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(m_book->IsShown());
    EXPECT_FALSE(container->IsShown());
}

TEST_F(DesktopWindowTest, TheToolbarServesANoteWhileItIsEditedAndHidesAfter)
{
    auto* page = new wxPanel(m_book, 3503);
    m_book->AddPage(page, wxT("Journal"));
    // The book is shown first, so that the opening of the editor has something to hide.
    m_desktop->ShowBookPage(0);
    ASSERT_TRUE(m_book->IsShown());

    wxRichTextDesktopShape* note = AddTextNote(wxPoint(150, 150));
    ASSERT_TRUE(m_desktop->ActivateShape(note));
    qmSettleWindows();
    // The editor's opening hides the book; the desktop window's toolbar shows and is the editor's.
    EXPECT_FALSE(m_book->IsShown());
    auto* editor = wxDynamicCast(m_desktop->GetTextEditor(), qmDesktopRichTextEditorContainerWindow);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(m_window, editor->GetDesktopWindow());
    EXPECT_EQ(static_cast<wxRichTextEditorContainerWindow*>(editor), m_desktop->FindEditorContainer(nullptr));
    EXPECT_TRUE(m_window->GetToolBar()->IsShown());
    EXPECT_EQ(m_window->GetToolBar(), editor->GetToolBar());
    EXPECT_TRUE(m_window->ApplyToolBarCustomisation());

    // Typing marks the desktop board modified.
    m_db.GetBoard().SetModified(false);
    editor->SetDocumentModified(false);
    EXPECT_TRUE(m_db.GetBoard().IsModified());

    ASSERT_TRUE(m_desktop->EndTextEdit(false));
    qmSettleWindows();
    EXPECT_FALSE(m_window->GetToolBar()->IsShown());
    // The editor is asked after the edit has ended, so its window must outlast the edit and only
    // give up the shared toolbar.
    EXPECT_EQ(nullptr, editor->GetToolBar());
    EXPECT_EQ(nullptr, m_desktop->FindEditorContainer(nullptr));
    EXPECT_FALSE(m_window->ApplyToolBarCustomisation());
}

TEST_F(DesktopWindowTest, CutAndPasteGoToTheOpenNoteEditorElseToTheDesktop)
{
    // Without an editor: cut takes the selected notes off the desktop (undo brings them back); the
    // formatting commands are greyed.
    wxRichTextDesktopShape* first = AddTextNote(wxPoint(150, 150));
    first->SetPlainText(wxT("kept"));
    // Without an editor, cut works on the selected notes, so the note has to be selected first.
    m_db.GetBoard().SelectShape(first, true);
    EXPECT_TRUE(IsCommandEnabled(wxID_CUT));
    EXPECT_FALSE(IsCommandEnabled(7009));
    EXPECT_FALSE(IsCommandEnabled(7001));
    EXPECT_TRUE(SendCommand(wxID_CUT));
    EXPECT_EQ(wxNOT_FOUND, m_db.GetBoard().GetShapes().IndexOf(first));
    EXPECT_TRUE(SendCommand(wxID_UNDO));
    // The board always holds the start button here, so it is taken off the count and one note has
    // to remain.
    ASSERT_EQ(1u, m_db.GetBoard().GetShapes().GetCount() - 1) << "the note is back beside the start button";

    // With a note's editor open the commands go to its text: cut and paste move the words, the notes
    // stay.
    wxRichTextDesktopShape* edited = AddTextNote(wxPoint(350, 150));
    ASSERT_TRUE(m_desktop->ActivateShape(edited));
    qmSettleWindows();
    // The command target is the text control of the open editor.
    wxRichTextCtrl* text = m_window->FindCommandTarget();
    ASSERT_NE(nullptr, text);
    text->WriteText(wxT("river"));
    text->SelectAll();
    // The count shows where a command went: a cut that reached the desktop would take notes off
    // the board, and a paste could add some.
    const size_t notes = m_db.GetBoard().GetShapes().GetCount();
    EXPECT_TRUE(IsCommandEnabled(wxID_CUT));
    EXPECT_TRUE(SendCommand(wxID_CUT));
    EXPECT_EQ(wxEmptyString, text->GetValue());
    EXPECT_EQ(notes, m_db.GetBoard().GetShapes().GetCount());
    EXPECT_TRUE(SendCommand(wxID_PASTE));
    EXPECT_EQ(wxT("river"), text->GetValue());
    EXPECT_EQ(notes, m_db.GetBoard().GetShapes().GetCount());
    m_desktop->EndTextEdit(true);
}

TEST_F(DesktopWindowTest, ThePagesTakeTheirDesktopNamesAndWidthWhileInTheBook)
{
    // Plain panels are used, so the window names seen below must come from the book and not from
    // the pages' own classes.
    auto* journal = new wxPanel(m_book, 3503);
    auto* notebook = new wxPanel(m_book, 3504);
    auto* names = new qmNameGeneratorContainerWindow(m_book, 3506);
    // It must be false beforehand, or the true after AddPage would not show that the book set it.
    ASSERT_FALSE(names->GetNeverCentre());
    const wxString ownName = journal->GetName();
    const wxString namesName = names->GetName();
    m_book->AddPage(journal, wxT("Journal"));
    m_book->AddPage(notebook, wxT("Notebook"));
    m_book->AddPage(names, wxT("Names"));
    EXPECT_EQ(wxT("Journal Window"), journal->GetName());
    EXPECT_EQ(wxT("Notebook Window"), notebook->GetName());
    EXPECT_EQ(namesName, names->GetName());
    EXPECT_TRUE(names->GetNeverCentre());

    // Back as tabs of their own (the book is emptied before it goes), they are as they were.
    while (m_book->GetPageCount() > 0)
        m_book->RemovePage(0);
    // One remembered name serves both panels, as both were made with the default name of a panel.
    EXPECT_EQ(ownName, journal->GetName());
    EXPECT_EQ(ownName, notebook->GetName());
    EXPECT_FALSE(names->GetNeverCentre());
    // Once taken out, the pages are no longer the book's to delete, so the test destroys them
    // itself.
    for (wxWindow* page : {static_cast<wxWindow*>(journal), static_cast<wxWindow*>(notebook),
                           static_cast<wxWindow*>(names)})
        page->Destroy();
}

TEST_F(DesktopWindowTest, EveryRequestForTheQuotationsDrawsANewQuotation)
{
    // A stand-in book of quotations.
    const wxString path = m_dir.File(wxT("cookies.htb"));
    ASSERT_TRUE(qmWriteAidTestZip(path, {{wxT("contents.htm"), "contents"},
                                         {wxT("c1.htm"), "<p>first quotation</p>"},
                                         {wxT("c2.htm"), "<p>second quotation</p>"},
                                         {wxT("c3.htm"), "<p>third quotation</p>"}}));
    qmHtmlTipFile file(1, path);
    ASSERT_TRUE(file.LoadPageList());
    qmHtmlTipProvider provider;
    provider.AddTipFile(file);
    // The provider is shared by the whole program, while this one and its file are local to the
    // test. The earlier one has to be put back before the test ends.
    qmHtmlTipProvider* previous = qmSetTipProvider(&provider);
    // A fixed seed makes the draws the same in every run.
    qmSeedWritingAidRandom(7);

    auto* journal = new wxPanel(m_book, 3503);
    m_book->AddPage(journal, wxT("Journal"));
    auto* quotations = new qmCookieContainerWindow(m_book, 3505, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    m_book->AddPage(quotations, wxT("Cookies"));
    auto shown = [quotations] { return quotations->GetHtmlWindow()->ToText(); };

    // Asked for while another page is shown, and then again and again while it is shown itself.
    ASSERT_EQ(1, m_desktop->ShowBookPage(0));
    wxString last = shown();
    // The first request changes from the journal to the quotations; the other three ask for the
    // page already shown. With three quotations and four draws one must come back, so each text is
    // compared only with the one just before it.
    for (int request = 0; request < 4; ++request)
    {
        SCOPED_TRACE(request);
        ASSERT_EQ(1, m_desktop->ShowBookPage(1));
        EXPECT_TRUE(m_book->IsShown());
        EXPECT_EQ(1, m_book->GetSelection());
        EXPECT_TRUE(shown().Contains(wxT("quotation")));
        EXPECT_NE(last, shown());
        last = shown();
    }
    // The journal's page asked for twice is only focused: the quotation stays as it was.
    m_desktop->ShowBookPage(0);
    last = shown();
    m_desktop->ShowBookPage(0);
    EXPECT_EQ(last, shown());
    qmSetTipProvider(previous);
}

TEST_F(DesktopWindowTest, EveryFormattingCommandIsGreyedWithoutATextAndGoesToTheEditedNote)
{
    // The rich-text toolbar's commands and its text-size menu, the combo boxes, and the style list.
    std::vector<int> ids = {7001, 7002, 7003, 7005, 7006, 7007, 7008, 7009, 7033, 7034, 7047};
    for (int id = 7010; id <= 7019; ++id)
        ids.push_back(id);
    for (int id = 7036; id <= 7043; ++id)
        ids.push_back(id);
    for (int id = 4913; id <= 4916; ++id)
        ids.push_back(id);
    for (int id : ids)
        EXPECT_FALSE(IsCommandEnabled(id)) << id;

    // With a note's editor open, bold reaches its text.
    wxRichTextDesktopShape* note = AddTextNote(wxPoint(150, 150));
    ASSERT_TRUE(m_desktop->ActivateShape(note));
    qmSettleWindows();
    wxRichTextCtrl* text = m_window->FindCommandTarget();
    ASSERT_NE(nullptr, text);
    text->WriteText(wxT("harbour"));
    // Bold is applied to the selection, and the check afterwards asks about the selection too, so
    // the word has to be selected before the command is sent.
    text->SelectAll();
    EXPECT_TRUE(IsCommandEnabled(7012));
    EXPECT_TRUE(SendCommand(7012));
    EXPECT_TRUE(text->IsSelectionBold());
    m_desktop->EndTextEdit(true);
}
