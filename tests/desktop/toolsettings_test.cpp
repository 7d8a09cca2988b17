// The "Desktop" page of the preferences: what confirming it does to the desktop (only what changed,
// and the change kept by the next save with or without a desktop on screen), the tool list, and the
// Add, Delete, Edit and Reset questions answered through the modal answerer, each change saved at once.
#include "desktop/desktopctrl.h"
#include "desktop/desktopshapes.h"
#include "desktop/tool.h"
#include "desktop/toolpropertiesdialog.h"
#include "desktop/toolsdb.h"
#include "desktop/folderdesktopdb.h"
#include "desktop/toolsettings.h"
#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
using DesktopPageToolsDB = qmFolderToolsDB;

// Gives the page and the desktop settings that live in the test, so a test can preset a value and
// read back what the page stored.
class DesktopPageSettingsHost : public qmSettingsHost
{
public:
    // The getter is const but must hand out settings that can be changed, because confirming the
    // page writes the minimum size through this pointer.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    qmSettings settings;
};

// Installs a settings host and a tools database for the process, with three tools on the board,
// and puts the previous ones back afterwards. No desktop control is made until a test calls
// ShowDesktop, since the page behaves differently with and without one.
class DesktopPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousHost = qmSetSettingsHost(&m_host);
        wxStringInputStream store(wxEmptyString);
        // A configuration read from an empty stream has no file behind it, so the user's own one
        // is neither read nor written.
        m_manager.SetConfig(new wxFileConfig(store));
        m_previousDB = qmSetToolsDB(&m_db);
        m_db.GetBoard().SetOwnCommandProcessor(new wxCommandProcessor, true);
        m_db.ResetAppearance();
        // The titles are deliberately out of alphabetical order, so that board order and order by
        // name can be told apart. The markup in this description shows whether the preview renders
        // it.
        AddTool(wxT("Journal"), wxT("tool:journal"), wxT("Your <b>daily</b> pages."));
        AddTool(wxT("Zebra"), wxT("/usr/bin/zebra"), wxT("Comes last by name."));
        AddTool(wxT("Atlas"), wxT("https://example.org/"), wxT("Maps."));
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("desktop page"), wxDefaultPosition, wxSize(800, 700));
    }
    void TearDown() override
    {
        // The desktop control must let go of m_db first: destroying a frame merely queues it for
        // deletion, so the control inside can outlive the database.
        if (m_desktop)
            m_desktop->ForgetToolsDB();
        m_frame->Destroy();
        m_db.ClearBoard();
        // Put back before m_db and m_host are destroyed, so the global pointers are not left on
        // members of a finished test.
        qmSetToolsDB(m_previousDB);
        qmSetSettingsHost(m_previousHost);
    }

    void AddTool(const wxString& title, const wxString& location, const wxString& description)
    {
        // Not deleted here: the database takes the tool over in AddTool, after it has received its
        // command id.
        auto* tool = new qmTool;
        tool->m_title = title;
        tool->m_location = location;
        tool->m_description = description;
        tool->AssignNewId();
        m_db.AddTool(tool);
    }
    void ShowDesktop()
    {
        m_desktop = new qmDesktopCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400), wxHSCROLL | wxVSCROLL,
                                      &m_db);
        // Setting up the tools and the control may have marked the board; a test starts unmarked,
        // so a later mark is due to the page.
        m_db.GetBoard().SetModified(false);
    }
    qmToolSettings* MakePage()
    {
        auto* page = new qmToolSettings(m_frame, 2039);
        // No dialog is shown around the page to start this transfer, so the controls are filled by
        // hand. The page is a child of m_frame and goes with it unless a test destroys it earlier.
        page->TransferDataToWindow();
        return page;
    }
    // Finds a control by id and checks its class. A failure is recorded with the id, but the null
    // is still returned, because ASSERT_NE can be used only in functions that return void.
    template <class T>
    static T* Control(qmToolSettings* page, int id)
    {
        T* control = wxDynamicCast(page->FindWindow(id), T);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void SetSelectorFont(qmToolSettings* page, int id, const wxFont& font)
    {
        // Changes the selector's data directly, so the page learns of the font when it reads its
        // controls on confirming.
        Control<wxFontSelectorCtrl>(page, id)->GetFontData().SetChosenFont(font);
    }
    wxArrayString BoardTitles()
    {
        wxArrayString titles;
        for (int i = 0; i < m_db.GetToolCount(); ++i)
            titles.Add(m_db.GetTool(i)->m_title);
        return titles;
    }
    // The tools of "Desktop.db" as a fresh start reads them.
    wxArrayString SavedTitles()
    {
        // A second database over the same folder, not installed as the global one, so the titles
        // come from the disk and not from the board in memory.
        DesktopPageToolsDB saved(m_dir.Path());
        saved.LoadFile(saved.GetFilename());
        wxArrayString titles;
        for (int i = 0; i < saved.GetToolCount(); ++i)
            titles.Add(saved.GetTool(i)->m_title);
        saved.ClearBoard();
        return titles;
    }
    // Fills the tool properties dialog and presses its OK; shown without a modal loop, the dialog hides
    // itself when OK goes through.
    static std::function<int(wxDialog*)> FillTool(const wxString& title, const wxString& location)
    {
        // Captures by value because the answerer calls this later, when the strings passed to
        // FillTool may be gone.
        return [=](wxDialog* dialog) {
            dialog->Show();
            wxDynamicCast(dialog->FindWindow(qmToolPropertiesDialog::ID_TITLE), wxTextCtrl)->ChangeValue(title);
            wxDynamicCast(dialog->FindWindow(qmToolPropertiesDialog::ID_LOCATION), wxTextCtrl)->ChangeValue(location);
            qmClickButton(dialog, wxID_OK);
            // A dialog still on show has refused the entries; this is read before Hide below makes
            // both outcomes look the same.
            const bool accepted = !dialog->IsShown();
            dialog->Hide();
            // Stands for the result the modal call would have given, so the page goes on as if the
            // user had closed the dialog.
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        };
    }

    // This must stay the first member: m_dataHome and m_db are both initialised with its path.
    qmTempDir m_dir;
    qmScopedEnv m_dataHome{wxT("XDG_DATA_HOME"), m_dir.Path()};
    DesktopPageSettingsHost m_host;
    qmSettingsHost* m_previousHost = nullptr;
    pmProjectManager m_manager;
    DesktopPageToolsDB m_db{m_dir.Path()};
    qmToolsDB* m_previousDB = nullptr;
    wxFrame* m_frame = nullptr;
    qmDesktopCtrl* m_desktop = nullptr;
};
} // namespace

TEST_F(DesktopPageTest, TakesTheDesktopsLookAndListsTheToolsInBoardOrder)
{
    // Set before the desktop and the page are made. The values differ from the 600 and 280 that a
    // reset brings, so they cannot be mistaken for defaults.
    m_host.settings.m_minDesktopWidth = 900;
    m_host.settings.m_minDesktopHeight = 500;
    ShowDesktop();
    m_desktop->ShowClock(true);
    qmToolSettings* page = MakePage();

    EXPECT_EQ("panel", page->GetName());
    EXPECT_TRUE(page->GetLook().IsSameAs(m_db.GetBoard().GetVisualProperties()));
    EXPECT_TRUE(page->GetShowClock()) << "the desktop shows a clock";
    EXPECT_FALSE(page->GetUseLogo()) << "no logo picture";
    EXPECT_EQ(900, Control<wxSpinCtrl>(page, qmToolSettings::ID_MIN_WIDTH)->GetValue());
    EXPECT_EQ(500, Control<wxSpinCtrl>(page, qmToolSettings::ID_MIN_HEIGHT)->GetValue());
    EXPECT_EQ(32000, Control<wxSpinCtrl>(page, qmToolSettings::ID_MIN_WIDTH)->GetMax());
    EXPECT_EQ(1000, Control<wxSpinCtrl>(page, qmToolSettings::ID_NOTE_HEIGHT)->GetMax());
    EXPECT_EQ(200, Control<wxSpinCtrl>(page, qmToolSettings::ID_NOTE_WIDTH)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(page, qmToolSettings::ID_SHOW_CLOCK)->GetValue());
    // Relies on the ids between these two constants being consecutive, with a window for each of
    // them.
    for (int id = qmToolSettings::ID_DESKTOP_STYLE; id <= qmToolSettings::ID_DESCRIPTION; ++id)
        EXPECT_NE(nullptr, page->FindWindow(id)) << id;

    // Board order, not the Tools menu's order by name; the first is selected and described.
    const wxArrayString titles = page->GetToolList()->GetStrings();
    ASSERT_EQ(3u, titles.size());
    EXPECT_EQ("Journal", titles[0]);
    EXPECT_EQ("Zebra", titles[1]);
    EXPECT_EQ("Atlas", titles[2]);
    EXPECT_EQ(0, page->GetToolList()->GetSelection());
    EXPECT_EQ("Your daily pages.", page->GetPreview()->ToText().Trim());

    page->GetToolList()->SetSelection(wxNOT_FOUND);
    // Selecting in a list box from code sends no event, so the page is told by hand that nothing
    // is selected.
    page->ShowToolDescription(-1);
    EXPECT_TRUE(page->GetPreview()->ToText().empty());
    // Sends the question that wxWidgets asks when idle; the page's handler answers it by enabling
    // or disabling the event.
    wxUpdateUIEvent update(qmToolSettings::ID_DELETE_TOOL);
    page->ProcessWindowEvent(update);
    EXPECT_FALSE(update.GetEnabled()) << "Delete needs a selection";
}

// What confirming the page does to the desktop on screen, for each kind of change.
TEST_F(DesktopPageTest, ConfirmingAppliesOnlyWhatChanged)
{
    ShowDesktop();
    // Put on every shape before each row. If it is still there after confirming, the notes were
    // not restyled.
    const wxFont marker(11, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL);
    const wxFont bigger(15, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    struct Row
    {
        const char* change;
        std::function<void(qmToolSettings*)> edit;
        bool modified;      // the board is marked modified
        bool notesRestyled; // the notes take the note font
    };
    // The note font alone changes the shapes. The caption font goes into the board's look and
    // marks the board, yet the shapes keep the marker font.
    const Row rows[] = {
        {"nothing", [](qmToolSettings*) {}, false, false},
        {"caption font", [&](qmToolSettings* page) { SetSelectorFont(page, qmToolSettings::ID_CAPTION_FONT, bigger); },
         true, false},
        {"note font", [&](qmToolSettings* page) { SetSelectorFont(page, qmToolSettings::ID_NOTE_FONT, bigger); }, true,
         true},
        {"minimum size",
         [](qmToolSettings* page) { Control<wxSpinCtrl>(page, qmToolSettings::ID_MIN_WIDTH)->SetValue(1200); }, true,
         false},
        {"clock", [](qmToolSettings* page) { Control<wxCheckBox>(page, qmToolSettings::ID_SHOW_CLOCK)->SetValue(true); },
         true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.change);
        // One desktop serves all the rows, so the look, the minimum size, the clock and the fonts
        // are put back here; otherwise the change of one row would carry over into the next.
        m_db.ResetAppearance();
        m_host.settings.m_minDesktopWidth = 600;
        m_desktop->SetVirtualSizeFromSettings();
        m_desktop->ShowClock(false);
        for (wxPinboardShape* shape : m_db.GetBoard().GetShapes())
            shape->SetFont(marker);
        // Comes after the resets, since those may mark the board themselves.
        m_db.GetBoard().SetModified(false);
        // A copy, because confirming changes the board's own properties in place; the reference
        // taken later shows the new state.
        const wxPinboardVisualProperties before(m_db.GetBoard().GetVisualProperties());

        // Made after the resets, so that the page starts from the restored look and the edit is
        // its one difference.
        qmToolSettings* page = MakePage();
        row.edit(page);
        EXPECT_TRUE(page->TransferDataFromWindow());
        page->Destroy();

        const wxPinboardVisualProperties& after = m_db.GetBoard().GetVisualProperties();
        EXPECT_EQ(row.modified, m_db.GetBoard().IsModified());
        // The first tool's icon stands for all shapes, as the loop above gave each the same marker
        // font.
        const wxFont noteFont = m_db.FindShapeForTool(m_db.GetTool(0))->GetFont();
        EXPECT_EQ(row.notesRestyled ? bigger : marker, noteFont);
        // The std::string makes this compare the text; two plain char pointers would be compared
        // by address.
        if (row.change == std::string("nothing"))
            EXPECT_TRUE(after.IsSameAs(before));
        if (row.change == std::string("caption font"))
            EXPECT_EQ(bigger, after.m_captionFont);
        if (row.change == std::string("minimum size"))
        {
            EXPECT_EQ(1200, m_host.settings.m_minDesktopWidth);
            EXPECT_EQ(1200, m_desktop->GetVirtualSize().x);
        }
        // Checked for every row: ShowClock(false) took the clock away, so it may be back in the
        // "clock" row and in no other.
        EXPECT_EQ(row.change == std::string("clock"), m_db.FindClockShape() != nullptr);
    }
}

TEST_F(DesktopPageTest, ClearingTheLogoWithoutADesktopOnScreenReachesTheNextSave)
{
    const wxString logo = m_dir.File("logo.png");
    ASSERT_TRUE(wxImage(24, 16).SaveFile(logo, wxBITMAP_TYPE_PNG));
    wxPinboardVisualProperties& look = m_db.GetBoard().GetVisualProperties();
    look.m_logoFilename = logo;
    ASSERT_TRUE(look.LoadLogoBitmap());
    // Writes the logo to the file first. Otherwise the check at the end would pass even if the
    // later save had stored nothing.
    ASSERT_TRUE(m_db.SaveFile(m_db.GetFilename()));
    // Cleared so that the mark found after confirming can come from the page alone.
    m_db.GetBoard().SetModified(false);

    qmToolSettings* page = MakePage();
    EXPECT_TRUE(page->GetUseLogo());
    auto* useLogo = Control<wxCheckBox>(page, qmToolSettings::ID_USE_LOGO);
    EXPECT_TRUE(useLogo->GetValue());
    useLogo->SetValue(false);
    page->TransferDataFromWindow();

    EXPECT_FALSE(look.m_logoBitmap.IsOk());
    EXPECT_TRUE(look.m_logoFilename.empty());
    EXPECT_FALSE(look.GetLogoImageBlock().IsOk());
    // Nothing else marks the board: without the mark the change would never be saved.
    EXPECT_TRUE(m_db.GetBoard().IsModified());
    ASSERT_TRUE(m_db.SaveIfModified());
    DesktopPageToolsDB saved(m_dir.Path());
    saved.LoadFile(saved.GetFilename());
    EXPECT_TRUE(saved.GetBoard().GetVisualProperties().m_logoFilename.empty());
    EXPECT_FALSE(saved.GetBoard().GetVisualProperties().m_logoBitmap.IsOk());
    saved.ClearBoard();
}

TEST_F(DesktopPageTest, TheBackgroundPictureIsReadAgainOnlyWhenItsFileChanged)
{
    const wxString first = m_dir.File("first.png");
    const wxString second = m_dir.File("second.png");
    ASSERT_TRUE(wxImage(8, 8).SaveFile(first, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(30, 20).SaveFile(second, wxBITMAP_TYPE_PNG));
    wxPinboardVisualProperties& look = m_db.GetBoard().GetVisualProperties();
    look.m_backgroundStyle = wxT("Bitmap");
    look.m_backgroundFilename = first;
    ASSERT_TRUE(look.LoadBackgroundBitmap(true));

    // The same file, gone from the disk since: not read again, so the picture and its style stay.
    ASSERT_TRUE(wxRemoveFile(first));
    qmToolSettings* page = MakePage();
    // Another value has to change for the page to apply its look at all; with nothing changed the
    // picture would stay for the wrong reason.
    Control<wxSpinCtrl>(page, qmToolSettings::ID_NOTE_WIDTH)->SetValue(150);
    page->TransferDataFromWindow();
    page->Destroy();
    EXPECT_EQ("Bitmap", look.m_backgroundStyle);
    EXPECT_EQ(150, look.m_shapeSize.x);
    // Eight is the width of the first picture, so the bitmap in memory is still the one loaded
    // before the file went.
    EXPECT_EQ(8, look.m_backgroundBitmap.GetWidth());

    // Another file is read.
    page = MakePage();
    auto* swatch = Control<wxColourSwatch>(page, qmToolSettings::ID_BACKGROUND_SWATCH);
    // The new file name is given with the old bitmap, so a width of 30 can come only from reading
    // second.png.
    swatch->SetBitmap(second, swatch->GetBitmap());
    page->TransferDataFromWindow();
    EXPECT_EQ(second, look.m_backgroundFilename);
    EXPECT_EQ(30, look.m_backgroundBitmap.GetWidth());
}

TEST_F(DesktopPageTest, AddRefusesATakenTitleAndSavesANewToolAtOnce)
{
    qmToolSettings* page = MakePage();
    {
        qmDialogAnswerer answers;
        // Answers are used in the order given: the first fills in and accepts the properties
        // dialog, the second closes the message that refuses the title.
        answers.Answer(FillTool(wxT("Zebra"), wxT("/usr/bin/other"))).Answer(wxID_OK);
        qmClickButton(page, qmToolSettings::ID_ADD_TOOL);
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_EQ("Tool Properties", answers.GetShown()[0].title);
        EXPECT_EQ("New Tool", answers.GetShown()[1].title);
        EXPECT_EQ("Sorry, that title is already taken.", answers.GetShown()[1].message);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(3, m_db.GetToolCount());
    EXPECT_FALSE(wxFileExists(m_db.GetFilename())) << "nothing changed, nothing saved";

    {
        // Titles are compared exactly: another letter case is another title.
        qmDialogAnswerer answers;
        answers.Answer(FillTool(wxT("zebra"), wxT("/usr/bin/other")));
        qmClickButton(page, qmToolSettings::ID_ADD_TOOL);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_EQ(4u, page->GetToolList()->GetCount());
    // A new tool goes to the end of the board, and so of the list: index 3 after the three from
    // SetUp, and it becomes the selected one.
    EXPECT_EQ("zebra", page->GetToolList()->GetString(3));
    EXPECT_EQ(3, page->GetToolList()->GetSelection());
    EXPECT_GE(m_db.GetTool(3)->m_commandId, 3000);
    // The test has not called a save itself, so equal titles on the board and on disk show that
    // adding wrote the file.
    EXPECT_EQ(BoardTitles(), SavedTitles());

    {
        qmDialogAnswerer answers;
        // Cancels the properties dialog; no tool may be left over from it, so the count stays at
        // four.
        answers.Answer(wxID_CANCEL);
        qmClickButton(page, qmToolSettings::ID_ADD_TOOL);
    }
    EXPECT_EQ(4, m_db.GetToolCount());
}

TEST_F(DesktopPageTest, DeleteAsksByTitleAndSavesAtOnce)
{
    qmToolSettings* page = MakePage();
    // Index 1 is Zebra, the middle one of three, so the tools on both sides of it can be checked
    // afterwards.
    page->GetToolList()->SetSelection(1);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        qmClickButton(page, qmToolSettings::ID_DELETE_TOOL);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Delete a tool entry", answers.GetShown()[0].title);
        EXPECT_EQ("Really remove link to Zebra?", answers.GetShown()[0].message);
    }
    // Answering No leaves all the tools in place, and the selection too, which the second press
    // below uses again.
    EXPECT_EQ(3, m_db.GetToolCount());
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        qmClickButton(page, qmToolSettings::ID_DELETE_TOOL);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(nullptr, m_db.FindToolByTitle(wxT("Zebra")));
    EXPECT_EQ(2u, page->GetToolList()->GetCount());
    // With Zebra gone Atlas moves up from index 2 to 1. The selection stays at 1, and the preview
    // has to follow to the text of Atlas.
    EXPECT_EQ(1, page->GetToolList()->GetSelection()) << "the same place in the list";
    EXPECT_EQ("Maps.", page->GetPreview()->ToText().Trim());
    const wxArrayString saved = SavedTitles();
    ASSERT_EQ(2u, saved.size());
    EXPECT_EQ("Journal", saved[0]);
    EXPECT_EQ("Atlas", saved[1]);
}

TEST_F(DesktopPageTest, EditChangesTheToolOnTheDesktopAndSavesAtOnce)
{
    qmToolSettings* page = MakePage();
    page->GetToolList()->SetSelection(2);
    {
        // Without a desktop on screen there is no icon to edit.
        qmDialogAnswerer answers;
        qmClickButton(page, qmToolSettings::ID_EDIT_TOOL);
        // Even the properties dialog must not open, so no answer is queued for it.
        EXPECT_EQ(0u, answers.GetShownCount());
    }
    page->Destroy();

    ShowDesktop();
    page = MakePage();
    page->GetToolList()->SetSelection(2);
    {
        qmDialogAnswerer answers;
        // FillTool writes both entries, so the old location is repeated here and the title is the
        // one thing that changes.
        answers.Answer(FillTool(wxT("World Atlas"), wxT("https://example.org/")));
        qmClickButton(page, qmToolSettings::ID_EDIT_TOOL);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    // The tool is renamed where it stands: it keeps index 2 and its selection instead of moving to
    // the end.
    EXPECT_EQ("World Atlas", page->GetToolList()->GetString(2));
    EXPECT_EQ(2, page->GetToolList()->GetSelection());
    const wxArrayString saved = SavedTitles();
    ASSERT_EQ(3u, saved.size());
    EXPECT_EQ("World Atlas", saved[2]);
}

TEST_F(DesktopPageTest, ResetAsksThenRestoresTheDefaultsAndTheControlsShowThem)
{
    // These differ from the 600 and 280 expected after the reset, so controls that were not
    // refreshed would be noticed.
    m_host.settings.m_minDesktopWidth = 900;
    m_host.settings.m_minDesktopHeight = 500;
    qmToolSettings* page = MakePage();
    {
        // No desktop on screen: the question is asked, nothing is reset.
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        qmClickButton(page, qmToolSettings::ID_RESET_DESKTOP);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Reset Desktop", answers.GetShown()[0].title);
        EXPECT_EQ("This operation will delete any custom shortcuts and notes you may have made.\n\nReset the desktop?",
                  answers.GetShown()[0].message);
    }
    EXPECT_EQ(3, m_db.GetToolCount());
    page->Destroy();

    ShowDesktop();
    page = MakePage();
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        qmClickButton(page, qmToolSettings::ID_RESET_DESKTOP);
    }
    // After No the settings and the tools on the board must both be untouched.
    EXPECT_EQ(900, m_host.settings.m_minDesktopWidth);
    EXPECT_TRUE(m_db.FindToolByTitle(wxT("Zebra")));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        qmClickButton(page, qmToolSettings::ID_RESET_DESKTOP);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    // The same page is still open, so these values show that the reset refills the controls and
    // not just the settings behind them.
    EXPECT_EQ(600, Control<wxSpinCtrl>(page, qmToolSettings::ID_MIN_WIDTH)->GetValue());
    EXPECT_EQ(280, Control<wxSpinCtrl>(page, qmToolSettings::ID_MIN_HEIGHT)->GetValue());
    EXPECT_EQ(nullptr, m_db.FindToolByTitle(wxT("Zebra")));
    EXPECT_GT(m_db.GetToolCount(), 0);
    // Board, list and file are compared with one another, so no fixed list of default titles has
    // to be kept up here.
    EXPECT_EQ(BoardTitles(), page->GetToolList()->GetStrings());
    EXPECT_EQ(BoardTitles(), SavedTitles()) << "the reset desktop is saved at once";
    EXPECT_TRUE(Control<wxCheckBox>(page, qmToolSettings::ID_SHOW_CLOCK)->GetValue()) << "the reset brings the clock";
}
