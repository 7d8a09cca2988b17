/*
 * The tests run the element editor dialog without showing it: they click its buttons by id, change
 * values through the property editor and read back the list, the preview and the edited element.
 * Modal prompts are answered by a dialog answerer whose replies must be queued before the click
 * that opens them, in the order the prompts appear. The attribute-set menu is replaced by a
 * recording subclass. An edit goes from the editor row into the dialog's own element and from
 * there into the preview, while the caller's element stays as it was.
 */
#include "ebook/editor/elementeditor.h"
#include "ebook/model/elementtemplates.h"
#include "support/dialoganswerer.h"

#include "values/propertyeditorctrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace {

// Records the attribute-set menu instead of showing it, and chooses one of its commands.
class MenuRecordingEditorDialog : public ebElementEditorDialog
{
public:
    MenuRecordingEditorDialog(const ebBasicInfo* metadata, const ebMetadataElement& element)
        : ebElementEditorDialog(metadata, element, nullptr)
    {
    }
    // Stands in for the blocking popup. The labels are kept for the test, with "-" for a
    // separator, and the command in choose is then sent to the dialog as a menu selection would
    // be.
    void PopupAttributeSetMenu(wxMenu& menu) override
    {
        // The same dialog may open the menu several times, so the labels of an earlier popup are
        // dropped first.
        labels.clear();
        for (wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
        if (choose != 0)
        {
            // ProcessEvent handles the command before it returns, so the new item exists as soon
            // as the button click that opened the menu is over.
            wxCommandEvent command(wxEVT_MENU, choose);
            GetEventHandler()->ProcessEvent(command);
        }
    }
    std::vector<wxString> labels;
    // Id of the command to send; 0 sends nothing, as if the menu had been dismissed.
    int choose = 0;
};

// Builds the element that most tests edit: two titles, the first with a role attribute and the
// second with a value only. The difference shows whether attributes of one item leak into the
// other when the selection changes.
ebMetadataElement MakeTitleElement()
{
    ebBasicInfo info;
    ebMetadataElement title = info.m_title;
    // The title is taken from a fresh ebBasicInfo to get a properly set up element; clearing it
    // makes the two instances added below the only ones.
    title.ClearInstances();
    EpProperties first;
    first.SetProperty("Value", "Dawn Road");
    first.SetProperty("opf:role", "main");
    title.AddInstance(first);
    EpProperties second;
    second.SetProperty("Value", "The Long Hill");
    title.AddInstance(second);
    return title;
}

// Joins the names of the rows now in the editor, each followed by "|", so one comparison checks
// both the set and its order. It reads the editor's list and not the stored element, which can
// differ from it.
wxString EditorPropertyNames(ebElementEditorDialog& dialog)
{
    wxString names;
    const wxList& list = dialog.GetAttributeData().m_properties.GetList();
    for (auto node = list.GetFirst(); node; node = node->GetNext())
        names += static_cast<wbProperty*>(node->GetData())->GetName() + "|";
    return names;
}

// The enabled state comes from update-UI handlers, which normally run when the event loop is idle.
// No loop runs here, so they are forced first, children included; otherwise the state could be
// stale. A button that does not exist counts as disabled.
bool EditorButtonEnabled(ebElementEditorDialog& dialog, int id)
{
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxWindow* button = dialog.FindWindow(id);
    return button && button->IsEnabled();
}

// Makes an answer that types a name into the text prompt and accepts it. The name is captured by
// value because the answer runs later, when the prompt opens. Any other kind of dialog is reported
// and cancelled, so that the modal call still returns.
std::function<int(wxDialog*)> AnswerAttributeName(const wxString& name)
{
    return [name](wxDialog* shown) {
        auto* prompt = dynamic_cast<wxTextEntryDialog*>(shown);
        EXPECT_NE(prompt, nullptr);
        if (!prompt)
            return int(wxID_CANCEL);
        prompt->SetValue(name);
        return int(wxID_OK);
    };
}

TEST(ElementEditorDialog, ListsInstancesAndShowsTheFirstWithItsPreview)
{
    ebBasicInfo metadata;
    const ebMetadataElement title = MakeTitleElement();
    ebElementEditorDialog dialog(&metadata, title, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Editing Title");
    ASSERT_EQ(dialog.GetInstanceList()->GetCount(), 2u);
    EXPECT_EQ(dialog.GetInstanceList()->GetString(0), "Title 1");
    EXPECT_EQ(dialog.GetInstanceList()->GetString(1), "Title 2");
    EXPECT_EQ(dialog.GetSelection(), 0);
    EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:role|");
    EXPECT_EQ(dialog.GetAttributeData().m_properties.GetPropertyString("Value"), "Dawn Road");
    // The preview covers the whole element and not just the selected item, so both titles must
    // appear in it.
    const wxString preview = dialog.GetPreviewCtrl()->GetValue();
    EXPECT_NE(preview.Find("Dawn Road"), wxNOT_FOUND);
    EXPECT_NE(preview.Find("The Long Hill"), wxNOT_FOUND);
    EXPECT_NE(preview.Find("opf:role=\"main\""), wxNOT_FOUND);

    // The controls the dialog is made of, by their ids.
    for (int id : {22601, 22602, 22603, 22604, 22605, 22606, 22607, int(wxID_OK), int(wxID_CANCEL), int(wxID_HELP)})
        EXPECT_TRUE(dialog.FindWindow(id)) << id;
    EXPECT_EQ(dialog.FindWindow(22602)->GetToolTipText(), "Click to add a new item for this element.");
    EXPECT_TRUE(ebElementEditorDialog::ShowToolTips());
    EXPECT_FALSE(EditorButtonEnabled(dialog, wxID_HELP));  // no help service
    EXPECT_TRUE(EditorButtonEnabled(dialog, 22603));

    // Changing a value in the editor updates the preview at once.
    wbProperty* value = dialog.GetAttributeData().m_properties.FindProperty("Value");
    // This takes the place of typing into the row. The variant carries the property's name as well
    // as the new value.
    dialog.GetPropertyEditor()->ApplyPropertyValue(&dialog.GetAttributeData(), value, wxVariant("Dusk Road", "Value"));
    EXPECT_NE(dialog.GetPreviewCtrl()->GetValue().Find("Dusk Road"), wxNOT_FOUND);

    // Selecting the other item stores the first.
    dialog.SelectInstance(1);
    EXPECT_EQ(dialog.GetElement().GetInstance(0).GetValueText(), "Dusk Road");
    // The second item has no role, so the role row of the first must be gone from the editor.
    EXPECT_EQ(EditorPropertyNames(dialog), "Value|");
    EXPECT_FALSE(EditorButtonEnabled(dialog, 22606));  // nothing selected in the editor
}

TEST(ElementEditorDialog, AttributesAreAddedUnderNewNamesOnly)
{
    ebBasicInfo metadata;
    ebElementEditorDialog dialog(&metadata, MakeTitleElement(), nullptr);
    qmDialogAnswerer answerer;
    // One click opens two dialogs in turn, the name prompt and then the refusal, so both answers
    // are queued before it.
    answerer.Answer(AnswerAttributeName("opf:role")).Answer(wxID_OK);
    qmClickButton(&dialog, 22605);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[0].title, "New Attribute");
    EXPECT_EQ(answerer.GetShown()[1].message, "Sorry, this attribute name has already been used.");
    EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:role|");

    // An unused name is accepted without a second dialog and goes to the end of the rows.
    answerer.Answer(AnswerAttributeName("opf:file-as"));
    qmClickButton(&dialog, 22605);
    EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:role|opf:file-as|");
    // Stored into the item at once; the preview writes it once it has a value.
    EXPECT_TRUE(dialog.GetElement().GetInstance(0).FindProperty("opf:file-as"));
    wbProperty* fileAs = dialog.GetAttributeData().m_properties.FindProperty("opf:file-as");
    dialog.GetPropertyEditor()->ApplyPropertyValue(&dialog.GetAttributeData(), fileAs,
                                                   wxVariant("Road, Dawn", "opf:file-as"));
    EXPECT_NE(dialog.GetPreviewCtrl()->GetValue().Find("opf:file-as=\"Road, Dawn\""), wxNOT_FOUND);

    answerer.Answer(wxID_CANCEL);  // an abandoned name adds nothing
    qmClickButton(&dialog, 22605);
    EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:role|opf:file-as|");

    // The selected attribute is deleted after a Yes; "Value" never is.
    dialog.GetPropertyEditor()->SelectProperty("opf:file-as", false);
    ASSERT_TRUE(EditorButtonEnabled(dialog, 22606));
    answerer.Answer(wxID_YES);
    qmClickButton(&dialog, 22606);
    EXPECT_EQ(answerer.GetShown().back().message, "Delete attribute opf:file-as?");
    EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:role|");
    // The delete button depends on which row is selected: it was enabled for the added attribute
    // and must be disabled for "Value".
    dialog.GetPropertyEditor()->SelectProperty("Value", false);
    EXPECT_FALSE(EditorButtonEnabled(dialog, 22606));
    // A dialog that opened without a queued answer would be counted here.
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

// A No leaves both items in place, and a Yes removes the selected second one.
TEST(ElementEditorDialog, DeletingAnItemAsksAndKeepsAtLeastOne)
{
    ebBasicInfo metadata;
    ebElementEditorDialog dialog(&metadata, MakeTitleElement(), nullptr);
    dialog.SelectInstance(1);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO);
    qmClickButton(&dialog, 22603);
    EXPECT_EQ(dialog.GetElement().GetInstanceCount(), 2u);
    answerer.Answer(wxID_YES);
    qmClickButton(&dialog, 22603);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[1].message, "Delete Title 2?");
    EXPECT_EQ(answerer.GetShown()[1].title, "Delete Item");
    ASSERT_EQ(dialog.GetInstanceList()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetInstanceList()->GetString(0), "Title 1");
    EXPECT_EQ(dialog.GetElement().GetInstance(0).GetValueText(), "Dawn Road");
    // With one item left the delete button is disabled, which is how the element keeps at least
    // one instance.
    EXPECT_FALSE(EditorButtonEnabled(dialog, 22603));

    // Without a registry Add appends a copy of the selected item, attributes included.
    qmClickButton(&dialog, 22602);
    ASSERT_EQ(dialog.GetElement().GetInstanceCount(), 2u);
    EXPECT_EQ(dialog.GetElement().GetInstance(1).GetValueString("opf:role"), "main");
    EXPECT_EQ(dialog.GetSelection(), 1);
}

// Covers what a template registry changes: default attributes for the shown item, a menu on the
// Add button, and value choices on the attribute rows.
TEST(ElementEditorDialog, TemplateSetsAndChoicesOfferNewItemsAndValues)
{
    ebElementTemplates registry;
    ebElementTemplate creator("dc:creator");
    creator.SetDefaultAttributeSet("Person");
    ebAttributeSet person("Person");
    ebAttributeTemplate fileAs("opf:file-as");
    person.GetAttributes().Add(fileAs);
    ebAttributeSet illustrator("Illustrator");
    ebAttributeTemplate role("opf:role", "ill");
    // The set gives the role the default "ill". The choices are added out of order and the last
    // has an empty label, so that sorting and the missing label can both be checked below.
    role.AddChoice("ill", "Illustrator");
    role.AddChoice("aut", "Author");
    role.AddChoice("edt", "");
    illustrator.GetAttributes().Add(role);
    creator.GetAttributeSets().Add(person);
    creator.GetAttributeSets().Add(illustrator);
    registry.GetTemplates().Add(creator);
    // The registry is shared by all editor dialogs and is passed as a pointer to a local object.
    // It must outlive the dialogs below, and the pointer must be cleared before the test ends.
    ebElementEditorDialog::SetElementTemplates(&registry);

    ebBasicInfo metadata;
    ebMetadataElement author = metadata.m_author;
    author.ClearInstances();
    EpProperties one;
    one.SetProperty("Value", "Ada Vell");
    author.AddInstance(one);
    {
        // The enclosing block destroys this dialog before more sets are added to the registry.
        MenuRecordingEditorDialog dialog(&metadata, author);
        // The default set's attributes are given to the shown instance.
        EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:file-as|");
        // Command 22700 copies the item and the sets count up from 22701, so 22702 is the second
        // set, "Illustrator".
        dialog.choose = 22702;
        qmClickButton(&dialog, 22602);
        EXPECT_EQ(dialog.labels, (std::vector<wxString>{"Copy This", "-", "Add Person", "Add Illustrator"}));
        ASSERT_EQ(dialog.GetElement().GetInstanceCount(), 2u);
        EXPECT_EQ(dialog.GetSelection(), 1);
        // The new item has the attribute of the chosen set first and then that of the default set
        // "Person", which is applied to it when it is shown.
        EXPECT_EQ(EditorPropertyNames(dialog), "Value|opf:role|opf:file-as|");
        wbProperty* roleRow = dialog.GetAttributeData().m_properties.FindProperty("opf:role");
        ASSERT_TRUE(roleRow);
        EXPECT_EQ(roleRow->GetValueString(), "ill");
        EXPECT_EQ(roleRow->GetEditorKind(), "editablechoice");
        // The choices were added as ill, aut, edt and are offered sorted.
        EXPECT_EQ(wxJoin(roleRow->GetChoices(), '|'), "aut|edt|ill");
        EXPECT_TRUE(dialog.GetAttributeData().HasEditButton(roleRow));
        // The choices belong to the editor row only; the stored instance keeps the plain value
        // without them.
        EXPECT_EQ(dialog.GetElement().GetInstance(1).FindProperty("opf:role")->GetChoices().size(), 0u);

        // The choice dialog lists value - label, sorted, and stores only the value.
        qmDialogAnswerer answerer;
        wxArrayString shown;
        // The answer reads the list box while the dialog is open, as its contents are gone
        // afterwards. The array is captured by reference and must therefore live until EditValue
        // has returned.
        answerer.Answer([&shown](wxDialog* d) {
            auto* choice = dynamic_cast<wxSingleChoiceDialog*>(d);
            EXPECT_NE(choice, nullptr);
            if (!choice)
                return int(wxID_CANCEL);
            for (wxWindow* child : choice->GetChildren())
                if (auto* list = dynamic_cast<wxListBox*>(child))
                    for (unsigned i = 0; i < list->GetCount(); ++i)
                        shown.Add(list->GetString(i));
            // Index 1 in the sorted list is "edt - ", the entry with the empty label.
            choice->SetSelection(1);
            return int(wxID_OK);
        });
        wxVariant newValue;
        ASSERT_TRUE(dialog.GetAttributeData().EditValue(&dialog, roleRow, roleRow->GetValue(), newValue));
        // The separator is written even if the label is empty, which leaves "edt - " with a
        // trailing blank.
        EXPECT_EQ(wxJoin(shown, '|'), "aut - Author|edt - |ill - Illustrator");
        EXPECT_EQ(answerer.GetShown()[0].title, "Editing opf:role");
        EXPECT_EQ(newValue.GetString(), "edt");
        EXPECT_EQ(newValue.GetName(), "opf:role");

        // "Copy This" copies the selected item.
        dialog.choose = 22700;
        qmClickButton(&dialog, 22602);
        EXPECT_EQ(dialog.GetElement().GetInstanceCount(), 3u);
    }
    {
        // Sixty sets at most are offered: the commands stop at 22760.
        for (int i = 0; i < 62; ++i)
            registry.GetTemplates()[0].GetAttributeSets().Add(ebAttributeSet(wxString::Format("Set %d", i)));
        MenuRecordingEditorDialog dialog(&metadata, author);
        // Choose is still 0 in this new dialog, so the menu is recorded and no item is added.
        qmClickButton(&dialog, 22602);
        ASSERT_EQ(dialog.labels.size(), 2u + 60u);
        // The two sets from above come first, so the sixtieth entry is number 58 of the sets added
        // here; counted from 0 that is "Set 57".
        EXPECT_EQ(dialog.labels.back(), "Add Set 57");
    }
    // Without this, later dialogs would use a pointer to a registry that no longer exists.
    ebElementEditorDialog::SetElementTemplates(nullptr);
}

// The dialog edits its own copy. Leaving it without OK must not touch the caller's element, and
// after OK the result is read from GetElement.
TEST(ElementEditorDialog, OkTakesTheEditsAndCancelLeavesTheCallersElement)
{
    ebBasicInfo metadata;
    const ebMetadataElement title = MakeTitleElement();
    qmDialogAnswerer answerer;
    {
        ebElementEditorDialog dialog(&metadata, title, nullptr);
        answerer.Answer(AnswerAttributeName("opf:file-as"));
        qmClickButton(&dialog, 22605);
        // Closed with Cancel: the copy goes with the dialog.
    }
    // The element passed in still equals a freshly built one, so the attribute added in the dialog
    // did not reach it.
    EXPECT_EQ(title, MakeTitleElement());

    ebElementEditorDialog dialog(&metadata, title, nullptr);
    answerer.Answer(AnswerAttributeName("opf:file-as"));
    qmClickButton(&dialog, 22605);
    // A wxDialog calls this when OK is pressed; the test calls it directly because the dialog is
    // never shown modally.
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_TRUE(dialog.GetElement().GetInstance(0).FindProperty("opf:file-as"));
}

} // namespace
