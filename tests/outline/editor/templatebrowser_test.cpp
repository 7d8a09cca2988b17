/*
 * Drives the template browser dialog against real project files and checks what a user would see
 * and get back. The fixture points the user data folder at a temporary directory, fills it with
 * templates and leaves each test to build its own dialog. Helpers turn the dialog's pages, lists
 * and check tree into short strings, and stand in for clicks by sending the control events
 * directly. Selections flow from a list event to the chosen path, description and parts tree, and
 * from the tree's boxes to a component selection when data is transferred. The last test covers
 * the template report alone, without a window or files.
 */
#include "editorfixtures.h"


#include "controls/checktreectrl.h"
#include "foundation/files/paths.h"
#include "outline/editor/templatebrowser.h"
#include "outline/reports/templatereport.h"
#include "outline/structure/newprojectwizard.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

namespace
{
// Writes an outline project of the given sheets (one card each) under the path.
void WriteBrowserTestProject(const wxString& path, const wxString& name, const wxArrayString& sheets)
{
    qmPlotweaveDocument document;
    // The new document must already hold one sheet, because sheet 0 is renamed to the first name
    // and only the later names get a sheet of their own. The list of names must therefore not be
    // empty.
    document.InitNewContents(0);
    document.SetProjectName(name);
    // The ampersand makes the description distinct from the bare name and is a character that HTML
    // has to escape.
    document.SetProjectDescription(name + " & more");
    document.GetSheets().GetSheet(0)->SetName(sheets[0]);
    BuildEditorTestSheet(document.GetSheets().GetSheet(0), {1}, 1);
    for (size_t i = 1; i < sheets.GetCount(); i++)
    {
        auto* sheet = new qmPlotweaveSheet(sheets[i]);
        BuildEditorTestSheet(sheet, {1}, 1);
        // The sheet is handed over by raw pointer and nothing here deletes it afterwards.
        document.GetSheets().AddSheet(sheet);
    }
    // Missing parent folders are created too, and with the full flag an existing folder is no
    // error, so several projects can go into one folder.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // A failed assertion returns from this helper only. The test is marked as failed, but the
    // fixture's constructor carries on with the next file.
    ASSERT_TRUE(document.SaveFileSafely(path, false)) << path;
}

// The templates folder with "General" files, two subfolders and the folder the browser reads them from.
class TemplateBrowserTest : public ::testing::Test
{
protected:
    // The variable is set in the initializer list, before the body asks for the user data folder;
    // otherwise the templates would land in the real one.
    TemplateBrowserTest() : m_dataHome("XDG_DATA_HOME", m_temp.Path())
    {
        wxString folder;
        wxGetUserDataFolder(folder, wxEmptyString, false, true);
        m_templates = folder + "/Templates";
        WriteBrowserTestProject(m_templates + "/Alpha.pvk", "Alpha", wxSplit("One", ','));
        // Shares its stem with Alpha.pvk, which puts two equal labels in the list and makes the
        // browser decide which file a label means.
        qmWriteFileBytes(m_templates + "/Alpha.xml", "not a project");
        // The extra dot shows that only the last extension is cut: the label must be "Two.parts",
        // not "Two".
        WriteBrowserTestProject(m_templates + "/Two.parts.pvk", "Two", wxSplit("One", ','));
        qmWriteFileBytes(m_templates + "/Broken.xml", "not a project");
        qmWriteFileBytes(m_templates + "/notes.txt", "ignored");
        // An empty folder still has to get a page of its own.
        wxFileName::Mkdir(m_templates + "/A", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBrowserTestProject(m_templates + "/B/Beta.pvk", "Beta", wxSplit("Plot,Subplot", ','));
    }

    static wxArrayString PageLabels(const qmPlotweaveTemplateDialog& dialog)
    {
        wxArrayString labels;
        for (size_t i = 0; i < dialog.GetBook()->GetPageCount(); i++)
            labels.Add(dialog.GetBook()->GetPageText(i));
        return labels;
    }
    // The cast gives null for a page of another type and callers use the result unchecked, so the
    // index must be that of a template panel. The custom location page is one as well.
    static qmPlotweaveTemplatePanel* Page(const qmPlotweaveTemplateDialog& dialog, size_t index)
    {
        return dynamic_cast<qmPlotweaveTemplatePanel*>(dialog.GetBook()->GetPage(index));
    }
    static wxArrayString ListLabels(qmPlotweaveTemplatePanel* panel)
    {
        wxArrayString labels;
        for (long i = 0; i < panel->GetList()->GetItemCount(); i++)
            labels.Add(panel->GetList()->GetItemText(i));
        return labels;
    }
    // The labels of the tree's items, depth first, each followed by "-" when unchecked.
    static wxString TreeText(wxCheckTreeCtrl* tree, const wxTreeItemId& item)
    {
        // An item without check data is written like an unchecked one.
        wxCheckTreeItemData* data = tree->GetCheckItemData(item);
        wxString text = tree->GetItemText(item) + (data && data->IsChecked() ? "" : "-");
        wxTreeItemIdValue cookie;
        wxString children;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
            children += (children.empty() ? "" : ",") + TreeText(tree, child);
        // Children are joined by commas inside brackets, so an unchecked sheet with unchecked
        // cards reads "Plot-(Cards-)" while a checked one reads "Plot(Cards)".
        return children.empty() ? text : text + "(" + children + ")";
    }
    // Walks down one label per level, starting below the given item. "Sheets/Subplot/Cards" looks
    // for "Sheets" and then searches that child for "Subplot/Cards"; a path without a slash leaves
    // an empty rest, which ends the search. The first child with a matching label is taken, and an
    // invalid id comes back when a level has none.
    static wxTreeItemId FindItem(wxCheckTreeCtrl* tree, const wxTreeItemId& item, const wxString& path)
    {
        const wxString first = path.BeforeFirst('/');
        const wxString rest = path.AfterFirst('/');
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
            if (tree->GetItemText(child) == first)
                return rest.empty() ? child : FindItem(tree, child, rest);
        return wxTreeItemId();
    }
    // What the tree does on a click on the item's box: the new state, then the event.
    static void Toggle(wxCheckTreeCtrl* tree, const wxTreeItemId& item)
    {
        const bool checked = !tree->GetCheckItemData(item)->IsChecked();
        tree->SetChecked(item, checked);
        wxCheckTreeEvent event(wxEVT_CHECKTREE_ITEM_TOGGLED, tree->GetId());
        event.SetEventObject(tree);
        event.SetItem(item);
        event.SetChecked(checked);
        event.SetItemData(tree->GetCheckItemData(item));
        // The event is handled before this call returns, so a test can read the spread checks
        // right away.
        tree->GetEventHandler()->ProcessEvent(event);
    }
    // Only the notification is sent; the list's own selection state is not touched here, so the
    // item is known to the panel by the index in the event.
    static void SendListEvent(qmPlotweaveTemplatePanel* panel, wxEventType type, long index)
    {
        wxListEvent event(type, panel->GetList()->GetId());
        event.SetEventObject(panel->GetList());
        event.m_itemIndex = index;
        panel->GetList()->GetEventHandler()->ProcessEvent(event);
    }
    static wxString Description(const qmPlotweaveTemplateDialog& dialog)
    {
        // The text is taken from the rendered page, so an escaped ampersand reads as a plain one
        // again.
        return dialog.GetDescriptionWindow()->ToText();
    }

    EditorTestSettings m_settings;
    qmTempDir m_temp;
    qmScopedEnv m_dataHome;
    wxString m_templates;
};
} // namespace

TEST_F(TemplateBrowserTest, PagesListTheFoldersTemplatesSortedWithoutTheirLastExtension)
{
    qmPlotweaveTemplateDialog dialog(wxEmptyString, nullptr);
    EXPECT_EQ(qmPlotweaveTemplateDialog::GetOpenBrowser(), &dialog);
    EXPECT_EQ(wxJoin(PageLabels(dialog), ','), "General,A,B,Custom location");
    // Five files lie directly in the templates folder, but notes.txt is not listed, which leaves
    // four labels.
    EXPECT_EQ(wxJoin(ListLabels(Page(dialog, 0)), ','), "Alpha,Alpha,Broken,Two.parts");
    EXPECT_EQ(ListLabels(Page(dialog, 1)).GetCount(), 0u);
    EXPECT_EQ(wxJoin(ListLabels(Page(dialog, 2)), ','), "Beta");
    EXPECT_TRUE(Page(dialog, 3)->IsCustom());
    EXPECT_EQ(ListLabels(Page(dialog, 3)).GetCount(), 0u);

    // No chosen path: the first page, the help page and only the fixed parts.
    EXPECT_EQ(dialog.GetBook()->GetSelection(), 0);
    EXPECT_NE(Description(dialog).Find("Template browser"), wxNOT_FOUND);
    EXPECT_EQ(TreeText(dialog.GetPartsTree(), dialog.GetPartsTree()->GetRootItem()),
              "All(Sheets,Data,Stylesheet,Project Notes,Appearance)");

    // The stem shared by a project and an XML file loads the project.
    const long alpha = Page(dialog, 0)->GetList()->FindItem(-1, "Alpha");
    SendListEvent(Page(dialog, 0), wxEVT_LIST_ITEM_SELECTED, alpha);
    EXPECT_EQ(dialog.GetChosenPath(), m_templates + "/Alpha.pvk");
    EXPECT_NE(Description(dialog).Find("Alpha & more"), wxNOT_FOUND) << Description(dialog);
    EXPECT_EQ(TreeText(dialog.GetPartsTree(), dialog.GetPartsTree()->GetRootItem()),
              "All(Sheets(One(Cards)),Data(Characters,Locations,Story),Stylesheet,Project Notes,Appearance)");

    // A file that does not load takes the path but keeps what is shown.
    qmDialogAnswerer answerer;
    // Answers whatever dialog the failed load may raise, so that none can hold up the test.
    answerer.SetFallback(wxID_OK);
    SendListEvent(Page(dialog, 0), wxEVT_LIST_ITEM_SELECTED, Page(dialog, 0)->GetList()->FindItem(-1, "Broken"));
    EXPECT_EQ(dialog.GetChosenPath(), m_templates + "/Broken.xml");
    EXPECT_NE(Description(dialog).Find("Alpha & more"), wxNOT_FOUND);
    EXPECT_NE(dialog.GetPreviewDocument(), nullptr);

    // Clearing the selection empties the chosen path and shows the help again.
    SendListEvent(Page(dialog, 0), wxEVT_LIST_ITEM_DESELECTED, alpha);
    // The event carried Alpha's index although Broken was chosen last; the path is emptied all the
    // same.
    EXPECT_EQ(dialog.GetChosenPath(), "");
    EXPECT_NE(Description(dialog).Find("Template browser"), wxNOT_FOUND);
}

TEST_F(TemplateBrowserTest, TheChosenPathSelectsItsPageItemDescriptionAndParts)
{
    const wxString beta = m_templates + "/B/Beta.pvk";
    {
        qmPlotweaveTemplateDialog dialog(beta, nullptr);
        // Pages count from General at 0 and A at 1, which makes B page 2.
        EXPECT_EQ(dialog.GetBook()->GetSelection(), 2);
        wxListCtrl* list = Page(dialog, 2)->GetList();
        EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
        EXPECT_EQ(dialog.GetChosenPath(), beta);
        EXPECT_NE(Description(dialog).Find("Beta & more"), wxNOT_FOUND);
        EXPECT_NE(Description(dialog).Find(beta), wxNOT_FOUND);
        EXPECT_EQ(TreeText(dialog.GetPartsTree(), dialog.GetPartsTree()->GetRootItem()),
                  "All(Sheets(Plot(Cards),Subplot(Cards)),Data(Characters,Locations,Story),Stylesheet,Project Notes,"
                  "Appearance)");
    }
    // The block above has ended the dialog's life, and the open browser must be forgotten with it.
    EXPECT_EQ(qmPlotweaveTemplateDialog::GetOpenBrowser(), nullptr);

    // A path no page lists leaves the first page and the help.
    qmPlotweaveTemplateDialog dialog(m_temp.File("elsewhere.pvk"), nullptr);
    EXPECT_EQ(dialog.GetBook()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetPreviewDocument(), nullptr);
    EXPECT_NE(Description(dialog).Find("Template browser"), wxNOT_FOUND);
}

TEST_F(TemplateBrowserTest, ChecksSpreadDownAndUpAndOkCollectsTheCheckedParts)
{
    qmPlotweaveTemplateDialog dialog(m_templates + "/B/Beta.pvk", nullptr);
    wxCheckTreeCtrl* tree = dialog.GetPartsTree();
    const wxTreeItemId root = tree->GetRootItem();

    // The selection is collected by this call, which the test makes itself because the dialog is
    // never shown.
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    // Every item, "All" (kind 0) included: 1 + 5 fixed + 2 sheets with their cards + 3 tables.
    EXPECT_EQ(dialog.GetSelection().FindComponentOfKind(qmCOMPONENT_ALL) != nullptr, true);
    EXPECT_TRUE(dialog.GetSelection().IsSheetSelected("Subplot"));
    EXPECT_TRUE(dialog.GetSelection().FindComponentOfKind(qmCOMPONENT_TABLE)->IsSelected());

    // Unchecking a group clears everything below it, but "All" stays checked as long as another
    // group is.
    Toggle(tree, FindItem(tree, root, "Sheets"));
    EXPECT_EQ(TreeText(tree, root), "All(Sheets-(Plot-(Cards-),Subplot-(Cards-)),Data(Characters,Locations,Story),"
                                    "Stylesheet,Project Notes,Appearance)");
    Toggle(tree, FindItem(tree, root, "Data"));
    Toggle(tree, FindItem(tree, root, "Stylesheet"));
    // Project Notes and Appearance are still checked and keep "All" checked, so this toggle
    // unchecks the root and must take both with it.
    Toggle(tree, root);
    EXPECT_EQ(TreeText(tree, root), "All-(Sheets-(Plot-(Cards-),Subplot-(Cards-)),Data-(Characters-,Locations-,Story-),"
                                    "Stylesheet-,Project Notes-,Appearance-)");
    // Checking one leaf checks its parents up to "All", while the sibling sheet Plot stays
    // unchecked.
    Toggle(tree, FindItem(tree, root, "Sheets/Subplot/Cards"));
    EXPECT_EQ(TreeText(tree, root), "All(Sheets(Plot-(Cards-),Subplot(Cards)),Data-(Characters-,Locations-,Story-),"
                                    "Stylesheet-,Project Notes-,Appearance-)");

    // The second collection must replace the first: Data and Stylesheet were in it and may not
    // linger.
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    const qmPlotweaveComponentSelection& selection = dialog.GetSelection();
    EXPECT_NE(selection.FindComponentOfKind(qmCOMPONENT_ALL), nullptr);
    EXPECT_TRUE(selection.IsSheetSelected("Subplot"));
    EXPECT_FALSE(selection.IsSheetSelected("Plot"));
    EXPECT_EQ(selection.FindComponentOfKind(qmCOMPONENT_CARDS)->GetSheetName(), "Subplot");
    EXPECT_EQ(selection.FindComponentOfKind(qmCOMPONENT_DATA), nullptr);
    EXPECT_EQ(selection.FindComponentOfKind(qmCOMPONENT_STYLESHEET), nullptr);
}

TEST_F(TemplateBrowserTest, TheWizardsChooserIsTheBrowserOnceTheEditorIsInstalled)
{
    EditorTestMainWindow main;
    // The setter returns the chooser it replaces, so setting null reads the installed one; it has
    // to be put back at once.
    const qmPlotweaveTemplateChooser chooser = qmSetPlotweaveTemplateChooser(nullptr);
    qmSetPlotweaveTemplateChooser(chooser);
    ASSERT_NE(chooser, nullptr);

    qmDialogAnswerer answerer;
    wxString title;
    answerer.Answer([&](wxDialog* dialog) {
        // What the OK button does before the dialog ends.
        title = dialog->GetTitle();
        // No button is really pressed here, so without this call the checked parts would not be
        // collected.
        dialog->TransferDataFromWindow();
        return wxID_OK;
    });
    wxString path = m_templates + "/Alpha.pvk";
    qmPlotweaveComponentSelection selection;
    EXPECT_TRUE(chooser(main.frame, path, selection));
    EXPECT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(title, "Plotweave Template");
    EXPECT_EQ(path, m_templates + "/Alpha.pvk");
    EXPECT_TRUE(selection.IsSheetSelected("One"));

    answerer.Answer(wxID_CANCEL);
    EXPECT_FALSE(chooser(main.frame, path, selection));
}

TEST(TemplateReport, TheDescriptionNamesTheProjectAndItsDetails)
{
    qmPlotweaveDocument document;
    document.InitNewContents(0);
    document.SetProjectName("Harbour");
    document.SetProjectDescription("Boats <and> nets");
    document.SetProjectCopyright("Mine");
    document.SetFilename("/t/harbour.pvk", false);
    qmPlotweaveTemplateReport report;
    wxString text;
    report.DescribeProject(text, &document, qmREPORT_KIND_TEXT, 0);
    EXPECT_NE(text.Find("Harbour"), wxNOT_FOUND) << text;
    const int description = text.Find("Description:");
    const int copyright = text.Find("Copyright:");
    const int filename = text.Find("Filename:");
    // Only the first position needs its own test for a missing label: not found is -1, so a
    // missing later label already breaks the ascending order.
    EXPECT_TRUE(description != wxNOT_FOUND && description < copyright && copyright < filename) << text;
    EXPECT_NE(text.Find("/t/harbour.pvk"), wxNOT_FOUND);

    wxString html;
    report.DescribeProject(html, &document, qmREPORT_KIND_HTML, 0);
    // Angle brackets in the user's text must be escaped in HTML, or they would be read as a tag.
    EXPECT_NE(html.Find("Boats &lt;and&gt; nets"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find("<b>Copyright:</b>"), wxNOT_FOUND) << html;

    wxString blank;
    report.WriteBlankParagraph(blank, qmREPORT_KIND_HTML, 0);
    EXPECT_EQ(blank, "<p>\n</p>\n");
}
