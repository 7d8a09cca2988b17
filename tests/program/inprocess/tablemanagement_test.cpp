// Plotweave > Tools > Manage Tables and Schemas as the writer uses it: what the dialog lists at OK is
// what the outline holds afterwards, and a name the outline cannot take is refused in the dialog. The tabs
// of the built-in tables show their schema's picture.
#include "inprocess/programsession.h"

#include "dialogs/contexthelpmode.h"
#include "dialogs/htmlhelptips.h"

#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/defaultschemas.h"
#include "outline/model/document.h"
#include "mainwindow/mainframe.h"
#include "recorddb/schemaseditordialog.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace
{
// Chooses the entry in one of the dialog's lists as a click on it does.
void TableManagementChoose(wxListBox* list, const wxString& name)
{
    const int index = list->FindString(name, true);
    ASSERT_NE(wxNOT_FOUND, index) << name;
    list->SetSelection(index);
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(index);
    list->GetEventHandler()->ProcessEvent(chosen);
}

// The answer to "New Table": the name typed, then OK.
std::function<int(wxDialog*)> TableManagementTypeName(const wxString& name)
{
    return [name](wxDialog* asked) {
        auto* entry = wxDynamicCast(asked, wxTextEntryDialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(name);
        return int(wxID_OK);
    };
}

// Opens the dialog with the command, lets the steps work in it and answers OK.
void TableManagementRun(qmDialogAnswerer& answers, const std::function<void(wbSchemasEditorDialog&)>& steps)
{
    answers.Answer([steps](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, wbSchemasEditorDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        steps(*dialog);
        return int(wxID_OK);
    });
}
} // namespace

TEST_F(WriterFirstHour, ManagedTablesAreAllMadeAtOKAndABuiltInNameIsRefusedInTheDialog)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    {
        qmDialogAnswerer answers;
        TableManagementRun(answers, [](wbSchemasEditorDialog& dialog) {
            TableManagementChoose(dialog.GetSchemaList(), "Characters");
            qmClickButton(&dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
            qmClickButton(&dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
            // Only the table the outline can make stands in the list.
            EXPECT_EQ(wxNOT_FOUND, dialog.GetTableList()->FindString("Characters", true));
            EXPECT_NE(wxNOT_FOUND, dialog.GetTableList()->FindString("Crew", true));
        });
        answers.Answer(TableManagementTypeName("Characters")).Answer(wxID_OK).Answer(TableManagementTypeName("Crew"));
        qmProgramCommand(qmID_PLOTWEAVE_MANAGE_TABLES);
        qmSettleWindows();
        ASSERT_EQ(4u, answers.GetShownCount());
        EXPECT_EQ("Sorry, that name was already taken.", answers.GetShown()[2].message);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_TRUE(document->GetCustomTables().FindTable("Crew"));
    EXPECT_EQ("Characters", document->GetCustomTables().FindTable("Crew")->GetSchemaName());

    // The table deleted and made again under another schema is replaced, not lost.
    {
        qmDialogAnswerer answers;
        TableManagementRun(answers, [](wbSchemasEditorDialog& dialog) {
            TableManagementChoose(dialog.GetTableList(), "Crew");
            qmClickButton(&dialog, wbSchemasEditorDialog::ID_DELETE_TABLE);
            TableManagementChoose(dialog.GetSchemaList(), "Locations");
            qmClickButton(&dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
        });
        answers.Answer(wxID_YES).Answer(TableManagementTypeName("Crew"));
        qmProgramCommand(qmID_PLOTWEAVE_MANAGE_TABLES);
        qmSettleWindows();
        EXPECT_EQ(3u, answers.GetShownCount());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_TRUE(document->GetCustomTables().FindTable("Crew"));
    EXPECT_EQ("Locations", document->GetCustomTables().FindTable("Crew")->GetSchemaName());
}

namespace
{
// Whether the bitmap shows the image, pixel for pixel.
bool TableManagementSamePicture(const wxBitmap& bitmap, const wxImage& image)
{
    if (!bitmap.IsOk() || bitmap.GetSize() != image.GetSize())
        return false;
    const wxImage shown = bitmap.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (shown.GetRed(x, y) != image.GetRed(x, y) || shown.GetGreen(x, y) != image.GetGreen(x, y) ||
                shown.GetBlue(x, y) != image.GetBlue(x, y))
                return false;
    return true;
}

// The windows of the outline the program shows, its tables among them; null when none is shown.
qmPlotweaveWindows* TableManagementShownWindows()
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    auto* view = document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
    return view ? view->GetWindows() : nullptr;
}

// The tab picture of the pane, wherever the pane is docked.
wxBitmap TableManagementTabPicture(qmPlotweaveWindows* windows, wxWindow* pane)
{
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    if (!windows->FindPage(pane, notebook, index))
        return wxNullBitmap;
    return notebook->GetPageBitmap(index);
}
} // namespace

// The built-in tables' tabs show their schema's picture, as the tabs of the writer's own tables do: the one
// a project brings, and the one the writer gives the schema afterwards.
TEST_F(WriterFirstHour, TheBuiltInTablesTabsShowTheirSchemasPicture)
{
    qmPlotweaveWindows* windows = TableManagementShownWindows();
    ASSERT_TRUE(windows);
    wxTableViewContainerWindow* characters = windows->GetStandardTablePane(0);
    ASSERT_TRUE(characters);
    EXPECT_TRUE(TableManagementSamePicture(TableManagementTabPicture(windows, characters), qmMakeTableIcon(0)))
        << "the Characters tab does not show the picture of its schema";
    EXPECT_TRUE(TableManagementSamePicture(TableManagementTabPicture(windows, windows->GetStandardTablePane(1)),
                                           qmMakeTableIcon(1)));

    // A picture given to the schema in its details reaches the tab when the schema's edit is taken.
    wbSchema* schema = qmProgramOutline()->FindSchema(wxT("Characters"));
    ASSERT_TRUE(schema);
    wxImage red(16, 16);
    red.SetRGB(wxRect(0, 0, 16, 16), 200, 20, 20);
    SetSchemaIcon(*schema, red);
    windows->UpdateSchemaIcons(wxT("Characters"));
    EXPECT_TRUE(TableManagementSamePicture(TableManagementTabPicture(windows, characters), red));

    // A picture larger than a tab's 16 x 16 is fitted into it, its proportions kept: the tab row keeps its
    // height instead of growing to the picture's and squeezing the form below it.
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    ASSERT_TRUE(windows->FindPage(characters, notebook, index));
    qmSettleWindows();
    const int tabRowHeight = notebook->GetTabCtrlHeight();
    wxImage wide(300, 200);
    wide.SetRGB(wxRect(0, 0, 300, 200), 20, 20, 200);
    SetSchemaIcon(*schema, wide);
    windows->UpdateSchemaIcons(wxT("Characters"));
    qmSettleWindows();
    const wxBitmap shown = TableManagementTabPicture(windows, characters);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(wxSize(16, 16), shown.GetSize());
    const wxImage fitted = shown.ConvertToImage();
    ASSERT_TRUE(fitted.HasAlpha());
    EXPECT_EQ(0, fitted.GetAlpha(8, 0)) << "the picture stands centred, with transparency above it";
    EXPECT_EQ(200, fitted.GetBlue(8, 8));
    EXPECT_EQ(tabRowHeight, notebook->GetTabCtrlHeight());
}

// The Story table holds the project's one story record: its tab shows the record's form without the bar of
// record commands that the other tables' tabs have, so the story can be neither added to, deleted nor
// renamed there; the form still shows that record.
TEST_F(WriterFirstHour, TheStoryTabShowsItsRecordWithoutTheRecordBar)
{
    qmPlotweaveWindows* windows = TableManagementShownWindows();
    ASSERT_TRUE(windows);
    const struct
    {
        int pane;
        const char* table;
        bool barShown;
    } tabs[] = {{0, "Characters", true}, {1, "Locations", true}, {2, "Story", false}};
    for (const auto& tab : tabs)
    {
        SCOPED_TRACE(tab.table);
        wxTableViewContainerWindow* pane = windows->GetStandardTablePane(tab.pane);
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->GetTableName(), tab.table);
        qmProgramBringToFront(pane);
        qmSettleWindows();
        wbTableViewContainerSimple* container = pane->GetContainer();
        ASSERT_TRUE(container && container->GetControllerWindow() && container->GetFormWindow());
        EXPECT_TRUE(container->GetFormWindow()->IsShownOnScreen());
        wxWindow* bar = container->GetControllerWindow();
        EXPECT_EQ(bar->IsShownOnScreen(), tab.barShown);
        wxWindow* add = bar->FindWindow(wbID_ADD_RECORD);
        EXPECT_EQ(add && add->IsShownOnScreen(), tab.barShown);
    }
    wbViewTableController* story = windows->GetStandardTablePane(2)->GetContainer()->GetController();
    ASSERT_TRUE(story && story->GetChoice());
    EXPECT_EQ(story->GetCurrentRecord(), 0) << "the story record is shown";
    EXPECT_EQ(story->GetChoice()->GetStringSelection(), "story");
}

// The table views sit in notebooks whose split tab groups resize live while their divider is dragged.
TEST_F(WriterFirstHour, TheTableViewsNotebookResizesSplitGroupsLive)
{
    qmPlotweaveWindows* windows = TableManagementShownWindows();
    ASSERT_TRUE(windows);
    wxTableViewContainerWindow* characters = windows->GetStandardTablePane(0);
    ASSERT_TRUE(characters);
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    ASSERT_TRUE(windows->FindPage(characters, notebook, index));
    wxAuiNotebookEnh* tables = notebook;
    EXPECT_NE(0u, tables->GetAuiManager().GetFlags() & wxAUI_MGR_LIVE_RESIZE);
    EXPECT_FALSE(tables->HasSplitTabs()) << "the outliner's tables start in one tab group";
}

// The dialog's "?" button, then a held click on the schemas list: the list's help comes up; Escape closes
// it, and the dialog goes on taking clicks (OK closes it).
TEST_F(WriterFirstHour, TheHelpButtonOfTableManagementShowsTheHelpOfTheClickedList)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmDialogAnswerer answers;
    bool modeOn = false;
    bool tipShown = false;
    bool tipAfterEscape = true;
    bool okClosed = false;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, wbSchemasEditorDialog);
        ASSERT_TRUE(dialog);
        wxWindow* help = dialog->FindWindow(wxID_CONTEXT_HELP);
        ASSERT_TRUE(help && !dialog->GetSchemaList()->GetHelpText().empty());
        qmClickWindow(help);
        qmSettleWindows();
        modeOn = qmIsInContextHelp();
        qmClickWindow(dialog->GetSchemaList());
        tipShown = qmProgramSettleUntil([] { return wxGetCurrentPlainHelpTip() != nullptr; }, 100);
        qmPressKey(WXK_ESCAPE);
        qmProgramSettleUntil([] { return wxGetCurrentPlainHelpTip() == nullptr; }, 50);
        tipAfterEscape = wxGetCurrentPlainHelpTip() != nullptr;
        qmClickWindow(dialog->FindWindow(wxID_OK));
        okClosed = qmProgramSettleUntil([&] { return !shown.IsShown(); }, 50);
    });
    qmProgramCommand(qmID_PLOTWEAVE_MANAGE_TABLES);
    qmSettleWindows();
    EXPECT_TRUE(modeOn) << "the help button did not start the help pointer";
    EXPECT_TRUE(tipShown) << "no help for the clicked list";
    EXPECT_FALSE(tipAfterEscape) << "Escape did not close the help";
    EXPECT_TRUE(okClosed) << "OK did not close the dialog after the help";
    EXPECT_EQ(1u, answers.GetShownCount());
}

// A built-in table's schema is in use as a writer's own table's schema is: Delete in the dialog, clicked as the
// writer clicks it, says so and keeps it, OK changes nothing, and the schema is still listed when the dialog
// opens again.
TEST_F(WriterFirstHour, ABuiltInTablesSchemaIsRefusedAsInUseAndTheProjectStaysUnchanged)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    for (const wxString& name : {wxString("Story"), wxString("Characters")})
    {
        SCOPED_TRACE(name.ToStdString());
        document->Modify(false); // as the writer finds it after a save
        bool chosen = false;
        bool closed = false;
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, wbSchemasEditorDialog);
            ASSERT_TRUE(dialog);
            wxListBox* schemas = dialog->GetSchemaList();
            qmClickWindow(schemas);
            qmPressKey(WXK_HOME);
            for (unsigned i = 0; i < schemas->GetCount() && schemas->GetStringSelection() != name; i++)
                qmPressKey(WXK_DOWN);
            qmSettleWindows();
            chosen = schemas->GetStringSelection() == name;
            qmClickWindow(dialog->FindWindow(wbSchemasEditorDialog::ID_DELETE_SCHEMA));
            qmSettleWindows();
            qmClickWindow(dialog->FindWindow(wxID_OK));
            closed = qmProgramSettleUntil([&] { return !shown.IsShown(); }, 50);
        });
        // Whatever the dialog asks gets the answer that goes on with the deletion.
        answers.Answer([](wxDialog* asked) {
            auto* box = dynamic_cast<wxMessageDialogBase*>(asked);
            return box && box->GetMessage().StartsWith("Delete schema") ? int(wxID_YES) : int(wxID_OK);
        });
        qmProgramCommand(qmID_PLOTWEAVE_MANAGE_TABLES);
        qmSettleWindows();
        EXPECT_TRUE(chosen) << "the schema was not chosen in the list";
        EXPECT_TRUE(closed) << "OK did not close the dialog";
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_EQ(wxString::Format("The schema %s is used by the table %s. Delete the table first.", name, name),
                  answers.GetShown()[1].message);
        EXPECT_TRUE(document->FindSchema(name));
        EXPECT_FALSE(document->IsModified()) << "nothing changed, but the project is marked modified";
        qmProgramMainFrame().UpdateTitle();
        EXPECT_FALSE(qmProgramMainFrame().GetTitle().Contains("*")) << qmProgramMainFrame().GetTitle();

        qmDialogAnswerer again;
        bool listed = false;
        again.Answer([&](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, wbSchemasEditorDialog);
            listed = dialog && dialog->GetSchemaList()->FindString(name, true) != wxNOT_FOUND;
            return int(wxID_CANCEL);
        });
        qmProgramCommand(qmID_PLOTWEAVE_MANAGE_TABLES);
        qmSettleWindows();
        EXPECT_TRUE(listed) << "the schema is gone from the dialog";
    }
}
