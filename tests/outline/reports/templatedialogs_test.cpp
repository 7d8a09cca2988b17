/*
 * Drives the template editor and the template manager as a user would, by sending events to their
 * controls and answering the dialogs these open. The answers are queued before the event is sent,
 * because the call that sends it returns only after the nested modal dialogs have closed. Results
 * are then read from the template, the shared template list, the files in a temporary folder and
 * an in-memory configuration. The fixture swaps in its own services and configuration and clears
 * the static template list before and after a test. The helpers at the top serve the editor, and a
 * second group further down serves the manager.
 */
#include "reportfixture.h"
#include "outline/reports/templateeditor.h"
#include "outline/reports/templatemanager.h"

#include "outline/model/document.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/newtemplatedialog.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/reportwindow.h"
#include "values/propertyeditorctrl.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/memconf.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <string>

namespace
{
// Holds all the outside state the dialogs touch. The services and the configuration are members
// reached through global pointers, so both pointers must be put back before the fixture is
// destroyed.
class TemplateDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_services.m_folder = m_services.m_defaultFolder = m_dir.File(wxS("Templates"));
        wxFileName::Mkdir(m_services.m_folder);
        m_previousServices = qmSetReportServices(&m_services);
        // wxConfigBase::Set returns the object it replaces, which is kept for TearDown. With the
        // memory configuration no test reads or changes the user's real settings.
        m_previousConfig = wxConfigBase::Set(&m_config);
        // Starts from an empty list, because the tests rely on row numbers such as 0 for the first
        // template they add.
        qmPlotweaveReport::DeleteTemplates();
    }
    void TearDown() override
    {
        // The templates go first, while the services they were made under are still installed.
        qmPlotweaveReport::DeleteTemplates();
        wxConfigBase::Set(m_previousConfig);
        qmSetReportServices(m_previousServices);
    }

    // A listed template with the program's defaults.
    qmPlotweaveReport* AddDefaultTemplate(const wxString& name, const wxString& description = wxEmptyString)
    {
        // The list takes the template over; the returned pointer is good until the template is
        // deleted from it. Nothing is written to disk, so a test that needs a file has to make
        // one.
        auto* report = new qmPlotweaveReport(name, description);
        report->CreateDefaultParagraphStyles();
        report->CreateDefaultElementStyles();
        qmPlotweaveReport::AddTemplate(report);
        return report;
    }
    wxString FolderFile(const wxString& name) const { return m_services.m_folder + wxS("/") + name; }

    qmTempDir m_dir;
    TemplateFolderServices m_services;
    qmReportServices* m_previousServices = nullptr;
    wxMemoryConfig m_config;
    wxConfigBase* m_previousConfig = nullptr;
};

// Lets a test compare a whole template in one step, including parts it did not think of.
std::string TemplateDialogBytes(qmPlotweaveReport& report)
{
    wxMemoryOutputStream stream;
    EXPECT_TRUE(report.SaveToStream(stream));
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The tree item whose extra text is the element's name (or the group's name).
wxTreeItemId TemplateDialogFindItem(wxCheckTreeCtrl* tree, const wxTreeItemId& parent, const wxString& extra)
{
    // The cookie belongs to one walk over one parent's children. The recursion below has its own,
    // so the outer walk is not disturbed.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
    {
        // An item may carry no data, so this is checked before its text is read.
        if (tree->GetCheckItemData(item) && tree->GetCheckItemData(item)->GetExtraText() == extra)
            return item;
        // Goes down into an item before moving to the next one. If nothing matches, the caller
        // gets an invalid id and has to test it with IsOk.
        const wxTreeItemId inner = TemplateDialogFindItem(tree, item, extra);
        if (inner.IsOk())
            return inner;
    }
    return wxTreeItemId();
}

void TemplateDialogChoose(qmPlotweaveReportTemplateEditorDialog& editor, const wxString& element)
{
    wxCheckTreeCtrl* tree = editor.GetElementTree();
    const wxTreeItemId item = TemplateDialogFindItem(tree, tree->GetRootItem(), element);
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(item.IsOk()) << element;
    // The event is sent by hand and the tree's own selection does not move, so what gets exercised
    // is the editor's handler.
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}

void TemplateDialogToggle(qmPlotweaveReportTemplateEditorDialog& editor, const wxString& element, bool checked)
{
    wxCheckTreeCtrl* tree = editor.GetElementTree();
    const wxTreeItemId item = TemplateDialogFindItem(tree, tree->GetRootItem(), element);
    // Tells the editor about a toggle without ticking the box in the tree. The item, its data and
    // the new state all have to be filled in, as the tree would do for a real click.
    wxCheckTreeEvent event(wxEVT_CHECKTREE_ITEM_TOGGLED, tree->GetId());
    event.SetEventObject(tree);
    event.SetItem(item);
    event.SetItemData(tree->GetCheckItemData(item));
    event.SetChecked(checked);
    tree->GetEventHandler()->ProcessEvent(event);
}

// The first element of the template with at least one option, after the one given.
qmElementStyle* TemplateDialogElementWithOptions(qmPlotweaveReport& report, const qmElementStyle* after = nullptr)
{
    // With no starting element the search is open from the beginning; otherwise it opens once that
    // element has gone by.
    bool passed = after == nullptr;
    for (qmElementStyle* element : report.GetElementStyles())
    {
        // Tested before the flag is updated, so the given element itself is never returned. Null
        // means that no later element has options.
        if (passed && element->GetOptions().GetCount() > 0)
            return element;
        passed = passed || element == after;
    }
    return nullptr;
}

// Types a text into the first option of a property set, keeping the option's name.
void TemplateDialogSetFirstOption(wbProperties& options, const wxString& text)
{
    // This is a reference into the set, so the assignment below changes the set itself. The name
    // is passed on because a new variant has none, and the option would otherwise lose its name.
    // The set must hold at least one option.
    wxVariant& value = options.GetNthValue(0);
    value = wxVariant(text, value.GetName());
}

// Answers a text question with the text and OK.
std::function<int(wxDialog*)> TemplateDialogType(const wxString& text)
{
    // The text is captured by value, since the answer runs later, when the argument may be gone. A
    // dialog that is not a text question is simply answered with OK.
    return [text](wxDialog* dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog))
            entry->SetValue(text);
        return wxID_OK;
    };
}

void TemplateDialogSelectStyle(qmPlotweaveReportTemplateEditorDialog& editor, const wxString& name)
{
    // Rows of the list box are matched by style name. If no row matches, the selection stays as it
    // was.
    wxRichTextStyleListBox* list = editor.GetStyleList()->GetStyleListBox();
    for (size_t i = 0; i < list->GetItemCount(); ++i)
        if (list->GetStyle(i)->GetName() == name)
            list->SetSelection(static_cast<int>(i));
}

void TemplateDialogMenu(wxWindow* dialog, int id)
{
    // Stands for choosing an entry of the style menu. It returns once the dialogs the command
    // opened have been answered.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST_F(TemplateDialogTest, ElementTreeGroupsTheDefaultTemplatesElementsInFirstUseOrder)
{
    qmPlotweaveReport* report = AddDefaultTemplate(wxS("Default"));
    // Without a category the first element has to fall into the group "General", which then comes
    // first because it is used first.
    report->GetElementStyles().front()->SetCategory(wxEmptyString);
    qmPlotweaveReportTemplateEditorDialog editor(report, nullptr, nullptr, wxID_ANY, wxS("Edit Report Template"),
                                                 wxDefaultPosition, wxSize(400, 300));
    wxCheckTreeCtrl* tree = editor.GetElementTree();
    wxArrayString groups;
    size_t elements = 0;
    wxTreeItemIdValue cookie;
    // The images are asked for by name, so the test does not depend on the order they were added
    // in.
    const int groupImage = tree->GetNamedImageList().GetImageIndex(qmPlotweaveReportTemplateEditorDialog::GROUP_IMAGE);
    const int fixedImage = tree->GetNamedImageList().GetImageIndex(qmPlotweaveReportTemplateEditorDialog::FIXED_IMAGE);
    for (wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie); group.IsOk();
         group = tree->GetNextChild(tree->GetRootItem(), cookie))
    {
        groups.Add(tree->GetItemText(group));
        EXPECT_EQ(tree->GetItemImage(group), groupImage);
        EXPECT_FALSE(tree->GetCheckItemData(group)->IsEnabled());
        EXPECT_TRUE(tree->IsExpanded(group));
        // The false counts direct children only, so deeper levels could not inflate the sum.
        elements += tree->GetChildrenCount(group, false);
    }
    // The first element lost its group and so opens "General"; the others keep the defaults' order.
    EXPECT_EQ(groups, wxArrayString(4, std::vector<wxString>{ "General", "Document Formatting", "Document Elements",
                                                              "Cards" }.data()));
    // The groups together hold as many items as the template has elements, so none was dropped or
    // shown twice.
    EXPECT_EQ(elements, report->GetElementStyles().size());

    // An element that cannot be switched off has its own picture and a disabled check item, unlike
    // "Show Players" below.
    const wxTreeItemId fixed = TemplateDialogFindItem(tree, tree->GetRootItem(), wxS("Specify Card Layout"));
    ASSERT_TRUE(fixed.IsOk());
    EXPECT_EQ(tree->GetItemImage(fixed), fixedImage);
    EXPECT_FALSE(tree->GetCheckItemData(fixed)->IsEnabled());
    const wxTreeItemId players = TemplateDialogFindItem(tree, tree->GetRootItem(), wxS("Show Players"));
    EXPECT_FALSE(tree->GetCheckItemData(players)->IsChecked());
    // A toggle goes straight into the template, while options wait in a working copy, as the next
    // test shows.
    TemplateDialogToggle(editor, wxS("Show Players"), true);
    EXPECT_TRUE(report->FindElementStyle(wxS("Show Players"))->IsEnabled());
}

TEST_F(TemplateDialogTest, OptionsAreAWorkingCopyWrittenBackOnChoosingAnotherElementAndOnOk)
{
    qmPlotweaveReport* report = AddDefaultTemplate(wxS("Default"));
    qmElementStyle* first = TemplateDialogElementWithOptions(*report);
    qmElementStyle* second = TemplateDialogElementWithOptions(*report, first);
    ASSERT_TRUE(first && second);
    // The values before any edit, kept as copies to compare with later.
    const wxVariant firstBefore = first->GetOptions().GetNthValue(0);
    const wxVariant secondBefore = second->GetOptions().GetNthValue(0);

    qmDialogAnswerer answerer;
    // The body runs while ShowModal is waiting, with the editor already built. It returns a value,
    // so it can use EXPECT but not ASSERT.
    answerer.Answer([&](wxDialog* dialog) {
        auto& editor = *static_cast<qmPlotweaveReportTemplateEditorDialog*>(dialog);
        TemplateDialogChoose(editor, first->GetName());
        EXPECT_EQ(editor.GetCurrentElement(), first);
        // Edits the data behind the property editor directly, in place of typing into its
        // controls.
        TemplateDialogSetFirstOption(editor.GetElementData().m_properties, wxS("edited A"));
        EXPECT_EQ(first->GetOptions().GetNthValue(0), firstBefore); // only the working copy so far
        // Moving to another element is what writes the first one's options back.
        TemplateDialogChoose(editor, second->GetName());
        EXPECT_EQ(first->GetOptions().GetNthValue(0).GetString(), wxS("edited A"));
        TemplateDialogSetFirstOption(editor.GetElementData().m_properties, wxS("edited B"));
        // A group item empties the editor but keeps B as the current element.
        TemplateDialogChoose(editor, wxS("Cards"));
        EXPECT_EQ(editor.GetCurrentElement(), second);
        EXPECT_EQ(editor.GetPropertyEditor()->GetEditorData(), nullptr);
        // wxDialog's own handling of OK transfers the data before closing; the answer makes that
        // call itself. B is written back here even though a group was chosen last, because B is
        // still the current element.
        EXPECT_TRUE(editor.TransferDataFromWindow());
        return wxID_OK;
    });
    qmPlotweaveReportTemplateEditorDialog editor(report, nullptr, nullptr, wxID_ANY, wxS("Edit Report Template"));
    EXPECT_EQ(editor.ShowModal(), wxID_OK);
    EXPECT_EQ(first->GetOptions().GetNthValue(0).GetString(), wxS("edited A"));
    EXPECT_EQ(second->GetOptions().GetNthValue(0).GetString(), wxS("edited B"));
    // Guards the check above: it would mean nothing if the option had held this text from the
    // start.
    EXPECT_NE(secondBefore.GetString(), wxS("edited B"));
}

TEST_F(TemplateDialogTest, CancelPutsTheTemplateBackAsItWas)
{
    qmPlotweaveReport* report = AddDefaultTemplate(wxS("Default"), wxS("The usual"));
    // The whole template as bytes, so whatever the editor leaves behind after Cancel shows up as a
    // difference.
    const std::string before = TemplateDialogBytes(*report);
    qmElementStyle* first = TemplateDialogElementWithOptions(*report);
    qmElementStyle* second = TemplateDialogElementWithOptions(*report, first);

    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* dialog) {
        auto& editor = *static_cast<qmPlotweaveReportTemplateEditorDialog*>(dialog);
        // Fills the controls from the template first, so that the edits below replace loaded
        // values.
        editor.TransferDataToWindow();
        TemplateDialogToggle(editor, wxS("Show Players"), true);
        TemplateDialogChoose(editor, first->GetName());
        TemplateDialogSetFirstOption(editor.GetElementData().m_properties, wxS("edited A"));
        // Choosing the second element writes "edited A" into the template. Cancel therefore has a
        // real change to undo, not merely a working copy to throw away.
        TemplateDialogChoose(editor, second->GetName());
        static_cast<wxTextCtrl*>(editor.FindWindow(qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_DESCRIPTION))
            ->SetValue(wxS("changed"));
        // Confirms that the template itself has been changed by now, without which the comparison
        // at the end would prove little.
        EXPECT_TRUE(report->FindElementStyle(wxS("Show Players"))->IsEnabled());
        return wxID_CANCEL;
    });
    {
        // The inner block destroys the editor before the comparison, so the template is judged
        // once the dialog is completely gone.
        qmPlotweaveReportTemplateEditorDialog editor(report, nullptr, nullptr, wxID_ANY, wxS("Edit Report Template"));
        EXPECT_EQ(editor.ShowModal(), wxID_CANCEL);
    }
    // Does not use first and second any more, as undoing the changes may have put other element
    // objects in their place.
    EXPECT_EQ(TemplateDialogBytes(*report), before);
    EXPECT_EQ(report->GetDescription(), wxS("The usual"));
}

TEST_F(TemplateDialogTest, NewAndRenamedStylesRefuseTakenNames)
{
    qmPlotweaveReport* report = AddDefaultTemplate(wxS("Default"));
    wxRichTextStyleSheet* sheet = report->GetStyleSheet();
    qmPlotweaveReportTemplateEditorDialog editor(report, nullptr, nullptr, wxID_ANY, wxS("Edit Report Template"));

    {
        qmDialogAnswerer answerer;
        // Two answers: the name typed into the question, then OK for the message that refuses it.
        answerer.Answer(TemplateDialogType(wxS("PW Normal"))).Answer(wxID_OK);
        TemplateDialogMenu(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_NEW_CHARACTER_STYLE);
        // ASSERT, because the next lines read the second entry.
        ASSERT_EQ(answerer.GetShownCount(), 2u);
        EXPECT_EQ(answerer.GetShown()[1].title, wxS("New Style"));
        EXPECT_EQ(answerer.GetShown()[1].message, wxS("Sorry, that name is taken. Please choose another."));
        // "PW Normal" is a paragraph style, yet a character style may not have that name either:
        // names are shared by all kinds of style.
        EXPECT_EQ(sheet->FindCharacterStyle(wxS("PW Normal")), nullptr);
    }
    {
        // A new list style confirmed unchanged in the formatting dialog.
        qmDialogAnswerer answerer;
        // The second answer closes the formatting dialog, which opens after the name has been
        // accepted.
        answerer.Answer(TemplateDialogType(wxS("Dashes"))).Answer(wxID_OK);
        TemplateDialogMenu(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_NEW_LIST_STYLE);
        wxRichTextListStyleDefinition* list = sheet->FindListStyle(wxS("Dashes"));
        ASSERT_NE(list, nullptr);
        // A new list style has ten levels, indented by 60 tenths of a millimetre more each time:
        // 60 at level 0, 120 at level 1, 600 at level 9. Levels 1 and 3 get a dash, the others a
        // star.
        for (int level = 0; level < 10; ++level)
        {
            const wxRichTextAttr* attr = list->GetLevelAttributes(level);
            EXPECT_EQ(attr->GetLeftIndent(), (level + 1) * 60) << level;
            EXPECT_EQ(attr->GetLeftSubIndent(), 60) << level;
            EXPECT_EQ(attr->GetBulletText(), level == 1 || level == 3 ? wxS("-") : wxS("*")) << level;
        }
        // Cancel in the formatting dialog keeps nothing.
        answerer.Answer(TemplateDialogType(wxS("Dropped"))).Answer(wxID_CANCEL);
        // The name was free and accepted, so it is the Cancel in the second dialog that removes
        // the style.
        TemplateDialogMenu(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_NEW_PARAGRAPH_STYLE);
        EXPECT_EQ(sheet->FindParagraphStyle(wxS("Dropped")), nullptr);
    }

    // The rows run in order on the same list style. An empty name and the style's own name change
    // nothing and raise no message; the last row really renames it, so a new row after it would
    // start from "Lines".
    const struct
    {
        const wxChar* typed;
        const wxChar* expected;
        bool refused;
    } renames[] = {
        { wxS(""), wxS("Dashes"), false },
        { wxS("Dashes"), wxS("Dashes"), false },
        { wxS("PW Normal"), wxS("Dashes"), true }, // a paragraph style's name
        { wxS("Lines"), wxS("Lines"), false },
    };
    for (const auto& c : renames)
    {
        // Picks the style under whichever of its two names it has now, so the loop does not depend
        // on where the rename stands.
        TemplateDialogSelectStyle(editor, sheet->FindListStyle(wxS("Dashes")) ? wxS("Dashes") : wxS("Lines"));
        qmDialogAnswerer answerer;
        answerer.Answer(TemplateDialogType(c.typed));
        // A second answer is queued just for the refused name, where a message follows the
        // question.
        if (c.refused)
            answerer.Answer(wxID_OK);
        qmClickButton(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_RENAME_STYLE);
        EXPECT_NE(sheet->FindListStyle(c.expected), nullptr) << c.typed;
        // One dialog is the question alone, two are the question and the refusal.
        EXPECT_EQ(answerer.GetShownCount(), c.refused ? 2u : 1u) << c.typed;
        if (c.refused)
            EXPECT_EQ(answerer.GetShown().back().title, wxS("Rename Style"));
    }
}

TEST_F(TemplateDialogTest, SavePreviewWritesThePageSafelyOnlyWithAProjectAndAFolder)
{
    qmPlotweaveReport* report = AddDefaultTemplate(wxS("Default"));
    qmPlotweaveDocument document;
    // The preview is made from a project, so the document gets a sheet to work with.
    document.GetSheets().AddSheet(new qmPlotweaveSheet(wxS("Main")));
    // The preview lies beside the template file, under the template's name with the extension
    // .htm.
    const wxString page = FolderFile(wxS("Default.htm"));
    {
        // The null document means that no project is loaded, so a message is all that appears.
        qmPlotweaveReportTemplateEditorDialog editor(report, nullptr, nullptr, wxID_ANY, wxS("Edit"));
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        qmClickButton(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_SAVE_PREVIEW);
        EXPECT_EQ(answerer.GetShown().at(0).message, wxS("Cannot save a preview if there is no project loaded."));
    }
    qmPlotweaveReportTemplateEditorDialog editor(report, &document, nullptr, wxID_ANY, wxS("Edit"));
    {
        qmDialogAnswerer answerer;
        // The button asks before it writes, and No must leave the folder without a page.
        answerer.Answer(wxID_NO);
        qmClickButton(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_SAVE_PREVIEW);
        EXPECT_FALSE(wxFileName::FileExists(page));
    }
    {
        qmDialogAnswerer answerer;
        // Yes to the question, then OK for the message that reports success.
        answerer.Answer(wxID_YES).Answer(wxID_OK);
        qmClickButton(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_SAVE_PREVIEW);
        EXPECT_EQ(answerer.GetShown().back().message, wxS("Preview was saved."));
        // Looks just for some markup; what the page contains is not this test's concern.
        EXPECT_NE(qmReadFileBytes(page).find("<"), std::string::npos);
    }
    {
        // The folder is changed under an editor that is already open, so it has to be looked up at
        // the click. Even after Yes the editor reports the absent folder and does not create it.
        m_services.m_folder = m_dir.File(wxS("Missing"));
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_YES).Answer(wxID_OK);
        qmClickButton(&editor, qmPlotweaveReportTemplateEditorDialog::ID_TEMPLATE_SAVE_PREVIEW);
        EXPECT_TRUE(answerer.GetShown().back().message.StartsWith(wxS("There is no report template directory")));
        EXPECT_FALSE(wxFileName::DirExists(m_services.m_folder));
    }
}

// ---------------------------------------------------------------------------------------------------
// The template manager

namespace
{
std::function<int(wxDialog*)> TemplateManagerNewTemplate(const wxString& name, int base)
{
    // Both values are captured by value, because the answer runs after this function has returned.
    // The base is a row in the dialog's list of templates to start from.
    return [name, base](wxDialog* dialog) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_NAME));
        auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_BASE));
        // Some other dialog turned up in place of the expected one. Cancel lets the test go on to
        // fail at its own checks.
        if (!field || !choice)
            return wxID_CANCEL;
        // ChangeValue sends no text event, unlike SetValue.
        field->ChangeValue(name);
        choice->SetSelection(base);
        // Cleared before the click, so that wxID_OK afterwards can come only from the dialog's own
        // OK handler. If the handler refuses the name, the answer becomes Cancel.
        dialog->SetReturnCode(0);
        qmClickButton(dialog, qmNewReportStyleDialog::ID_NEW_REPORT_STYLE_OK);
        return dialog->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    };
}

wxListBox* TemplateManagerList(qmPlotweaveReportDialog& manager)
{
    return static_cast<wxListBox*>(manager.FindWindow(qmPlotweaveReportDialog::ID_REPORT_TEMPLATE_LIST));
}

void TemplateManagerSelect(qmPlotweaveReportDialog& manager, int row)
{
    // Setting the selection from code sends no event in wxWidgets. The one the manager waits for
    // is therefore built below, with the row in it.
    TemplateManagerList(manager)->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, qmPlotweaveReportDialog::ID_REPORT_TEMPLATE_LIST);
    event.SetInt(row);
    event.SetEventObject(TemplateManagerList(manager));
    manager.GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST_F(TemplateDialogTest, ManagerShowsTheCurrentTemplateWithEscapedDescriptionAndPreview)
{
    // The description contains markup characters, which must appear as typed and not turn into
    // bold text.
    AddDefaultTemplate(wxS("Default"), wxS("<b>bold</b> & plain"));
    AddDefaultTemplate(wxS("Other"));
    // Only "Other" has a stored page, so the two templates show both cases: the apology for the
    // first, the file's text for the second.
    ASSERT_TRUE(qmWriteFileBytes(FolderFile(wxS("Other.htm")), "<html><body>Stored preview</body></html>"));

    qmPlotweaveReportDialog manager(nullptr, nullptr, wxS("Default"), wxS("Report Templates"));
    EXPECT_EQ(manager.GetId(), qmPlotweaveReportDialog::ID_REPORT_DIALOG);
    EXPECT_EQ(TemplateManagerList(manager)->GetSelection(), 0);
    EXPECT_EQ(manager.GetDescriptionWindow()->ToText(), wxS("<b>bold</b> & plain"));
    EXPECT_NE(manager.GetPreviewWindow()->ToText().Find(wxS("Sorry, there is no preview for this style.")),
              wxNOT_FOUND);
    TemplateManagerSelect(manager, 1);
    EXPECT_EQ(manager.GetChosenName(), wxS("Other"));
    EXPECT_NE(manager.GetPreviewWindow()->ToText().Find(wxS("Stored preview")), wxNOT_FOUND);
    // Runs the update handlers at once; normally they wait for idle time, which does not occur
    // here.
    manager.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(manager.FindWindow(qmPlotweaveReportDialog::ID_REPORT_USE_PROJECT)->IsEnabled()); // no project

    // A name that is not in the list selects nothing, and the preview stays blank instead of
    // showing the apology.
    qmPlotweaveReportDialog unknown(nullptr, nullptr, wxS("Nothing"), wxS("Report Templates"));
    EXPECT_EQ(TemplateManagerList(unknown)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(unknown.GetPreviewWindow()->ToText(), wxS(""));
}

TEST_F(TemplateDialogTest, ManagerAddsAndEditsTemplatesThroughTheEditor)
{
    AddDefaultTemplate(wxS("Default"));
    qmPlotweaveReportDialog manager(nullptr, nullptr, wxS("Default"), wxS("Report Templates"));
    {
        // The editor cancelled: no entry, no file.
        qmDialogAnswerer answerer;
        // First the dialog for the new name, then the editor, which is cancelled.
        answerer.Answer(TemplateManagerNewTemplate(wxS("Draft"), 0)).Answer(wxID_CANCEL);
        qmClickButton(&manager, qmPlotweaveReportDialog::ID_REPORT_ADD);
        EXPECT_EQ(qmPlotweaveReport::FindTemplate(wxS("Draft")), nullptr);
        EXPECT_FALSE(wxFileName::FileExists(FolderFile(wxS("Draft.pvt"))));
    }
    {
        qmDialogAnswerer answerer;
        // The same name again, which also shows that the cancelled attempt did not leave it taken.
        answerer.Answer(TemplateManagerNewTemplate(wxS("Draft"), 0)).Answer(wxID_OK);
        qmClickButton(&manager, qmPlotweaveReportDialog::ID_REPORT_ADD);
        qmPlotweaveReport* added = qmPlotweaveReport::FindTemplate(wxS("Draft"));
        ASSERT_NE(added, nullptr);
        // Base 0 is "Default", the one template in the list, so the new one starts with as many
        // elements.
        EXPECT_EQ(added->GetElementStyles().size(), qmPlotweaveReport::FindTemplate(wxS("Default"))->GetElementStyles().size());
        EXPECT_TRUE(wxFileName::FileExists(FolderFile(wxS("Draft.pvt"))));
        EXPECT_EQ(manager.GetChosenName(), wxS("Draft"));
        EXPECT_EQ(TemplateManagerList(manager)->GetStringSelection(), wxS("Draft"));
    }
    {
        // Edit saves the template on OK.
        wxRemoveFile(FolderFile(wxS("Draft.pvt")));
        // The file was removed just above, so finding it again proves that Edit wrote it. "Draft"
        // is still the chosen template from the block before.
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        qmClickButton(&manager, qmPlotweaveReportDialog::ID_REPORT_EDIT);
        EXPECT_TRUE(wxFileName::FileExists(FolderFile(wxS("Draft.pvt"))));
    }
    {
        // A failed save is reported and the template stays listed.
        m_services.m_folder = m_dir.File(wxS("Missing"));
        // Three dialogs are expected: the new name, the editor, and the message about the failed
        // save, which is read as entry 2 below.
        qmDialogAnswerer answerer;
        answerer.Answer(TemplateManagerNewTemplate(wxS("Lost"), 0)).Answer(wxID_OK).Answer(wxID_OK);
        qmClickButton(&manager, qmPlotweaveReportDialog::ID_REPORT_ADD);
        ASSERT_EQ(answerer.GetShownCount(), 3u);
        EXPECT_TRUE(answerer.GetShown()[2].message.StartsWith(wxS("Sorry")));
        // Keeping the entry means that the work done in the editor is not lost with the failed
        // save.
        EXPECT_NE(qmPlotweaveReport::FindTemplate(wxS("Lost")), nullptr);
    }
}

TEST_F(TemplateDialogTest, ManagerDeletesFilesAndMovesTheCurrentTemplateOnlyWhenItWasDeleted)
{
    AddDefaultTemplate(wxS("Alpha"));
    AddDefaultTemplate(wxS("Beta"));
    AddDefaultTemplate(wxS("Gamma"));
    // The content does not matter, since these files are deleted and never loaded. Gamma gets
    // none, so deleting it must also work when there is no file to remove.
    for (const wxChar* name : { wxS("Beta.pvt"), wxS("Beta.htm"), wxS("Alpha.pvt") })
        ASSERT_TRUE(qmWriteFileBytes(FolderFile(name), "x"));
    m_services.m_current = wxS("Gamma");
    qmPlotweaveReportDialog manager(nullptr, nullptr, wxS("Gamma"), wxS("Report Templates"));

    // The steps build on each other: row 1 is Beta until the second step deletes it, and Gamma
    // afterwards.
    const struct
    {
        int row;
        int answer;
        const wxChar* removed;
        const wxChar* currentAfter;
    } steps[] = {
        { 1, wxID_NO, nullptr, wxS("Gamma") },
        { 1, wxID_YES, wxS("Beta"), wxS("Gamma") },  // not the current one: the setting stays
        { 1, wxID_YES, wxS("Gamma"), wxS("Alpha") }, // the current one: the first remaining takes over
    };
    for (const auto& step : steps)
    {
        // The selection is made anew for each step, because a deletion leaves no template chosen.
        TemplateManagerSelect(manager, step.row);
        qmDialogAnswerer answerer;
        answerer.Answer(step.answer);
        qmClickButton(&manager, qmPlotweaveReportDialog::ID_REPORT_DELETE);
        if (step.removed)
        {
            EXPECT_EQ(qmPlotweaveReport::FindTemplate(step.removed), nullptr);
            EXPECT_FALSE(wxFileName::FileExists(FolderFile(wxString(step.removed) + wxS(".pvt"))));
            EXPECT_FALSE(wxFileName::FileExists(FolderFile(wxString(step.removed) + wxS(".htm"))));
            // The manager forgets its choice even when the program's current template is a
            // different one and stays.
            EXPECT_EQ(manager.GetChosenName(), wxS(""));
        }
        EXPECT_EQ(m_services.m_current, step.currentAfter);
    }
    // The only template stays, with its file.
    TemplateManagerSelect(manager, 0);
    qmDialogAnswerer answerer;
    // Even a Yes must not remove the last template; the second answer closes the message that says
    // so.
    answerer.Answer(wxID_YES).Answer(wxID_OK);
    qmClickButton(&manager, qmPlotweaveReportDialog::ID_REPORT_DELETE);
    EXPECT_EQ(answerer.GetShown().back().message, wxS("Cannot delete the current report template."));
    EXPECT_NE(qmPlotweaveReport::FindTemplate(wxS("Alpha")), nullptr);
    EXPECT_TRUE(wxFileName::FileExists(FolderFile(wxS("Alpha.pvt"))));
}

TEST_F(TemplateDialogTest, ManagerStoresTheProjectPreviewChoiceOnlyOnOk)
{
    AddDefaultTemplate(wxS("Default"));
    qmPlotweaveDocument document;
    document.GetSheets().AddSheet(new qmPlotweaveSheet(wxS("Main")));
    // Cancel comes first on purpose: both rounds share one configuration, and the value stored by
    // OK would still be there for a Cancel that followed.
    for (int button : { qmPlotweaveReportDialog::ID_REPORT_CANCEL, qmPlotweaveReportDialog::ID_REPORT_OK })
    {
        qmPlotweaveReportDialog manager(&document, nullptr, wxS("Default"), wxS("Report Templates"));
        auto* box = static_cast<wxCheckBox*>(manager.FindWindow(qmPlotweaveReportDialog::ID_REPORT_USE_PROJECT));
        // With a project the box is enabled;
        // ManagerShowsTheCurrentTemplateWithEscapedDescriptionAndPreview checks the opposite case.
        manager.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(box->IsEnabled());
        // SetValue ticks the box without sending an event, so the click is sent separately to make
        // the manager react.
        box->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, qmPlotweaveReportDialog::ID_REPORT_USE_PROJECT);
        click.SetEventObject(box);
        manager.GetEventHandler()->ProcessEvent(click);
        // Generated from the project, not read from a file.
        EXPECT_EQ(manager.GetPreviewWindow()->ToText().Find(wxS("Sorry, there is no preview")), wxNOT_FOUND);
        qmClickButton(&manager, button);
        // The default of false stands for an entry that was never written, which is what Cancel
        // has to leave behind.
        EXPECT_EQ(m_config.ReadBool(wxS("General/UseProjectForPlotweavePreview"), false),
                  button == qmPlotweaveReportDialog::ID_REPORT_OK);
    }
}
