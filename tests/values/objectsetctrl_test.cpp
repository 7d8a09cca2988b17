/*
 * Exercises the object set control through its real child windows: the choice of objects, the
 * property list, the value text and the buttons. The fixture builds the control in a frame, sends
 * the events a user would cause and then compares the control's value with what the windows show.
 * A recurring question is ownership: the control edits its own copy, so the variant passed to
 * SetValue must stay as it was. Dialogs for naming and deleting are answered from a script queued
 * before the click.
 */
#include "values/objectset.h"
#include "values/objectsetctrl.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
// Builds an object as a list variant of named properties. NullList has to come first: Append needs
// a list to work on, and an object without properties must still be a list rather than a null
// variant.
wxVariant Object(std::initializer_list<wxVariant> properties)
{
    wxVariant object;
    object.NullList();
    for (const wxVariant& property : properties)
        object.Append(property);
    return object;
}

// Alpha (Name, Notes, Count), an object without a name labelled by its first property, and one without
// properties.
wxVariant SampleSet()
{
    wxVariant set;
    wxMakeObjectSetVariant(set);
    // The accessor works through the pointer on set itself, so the objects added below are part of
    // the variant that is returned.
    wxObjectSetVariant access(&set);
    access.AddObject(new wxVariant(Object({wxVariant(wxString("Alpha"), "Name"),
                                           wxVariant(wxString("first notes"), "Notes"), wxVariant(3L, "Count")})));
    access.AddObject(new wxVariant(Object({wxVariant(wxString("Beta title"), "Title")})));
    access.AddObject(new wxVariant(Object({})));
    return set;
}

wxArrayString ChoiceLabels(wxChoice* choice)
{
    wxArrayString labels;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        labels.push_back(choice->GetString(i));
    return labels;
}

// Produces the same type that the controls return, so a whole list can be compared in one
// expectation.
wxArrayString ObjectSetStrings(std::initializer_list<const char*> items)
{
    wxArrayString result;
    for (const char* item : items)
        result.push_back(item);
    return result;
}

// Refuses one fixed name, which lets the test reach the error path of adding an object without
// relying on the default rule.
class RefusingCtrl : public wxObjectSetCtrl
{
public:
    using wxObjectSetCtrl::wxObjectSetCtrl;
    bool IsValidNewObjectName(const wxString& name) override { return name != "Alpha"; }
};

// Holds the frame and the control under test. The control is a child of the frame and is destroyed
// with it, so no test deletes it at the end.
class ObjectSetCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "Objects", wxDefaultPosition, wxSize(400, 300)); }
    void TearDown() override { m_frame->Destroy(); }

    // Returns the exact type asked for, while m_ctrl keeps the base pointer that the helpers use.
    // A second call in one test replaces m_ctrl, so the earlier control has to be destroyed first.
    template <class Ctrl = wxObjectSetCtrl>
    Ctrl* Make(long style = wxOBJECTSET_ADD_DELETE_BUTTONS | wxOBJECTSET_MENU_BUTTON |
                            wxOBJECTSET_PROPERTY_MENU_ITEMS | wxOBJECTSET_PROPERTY_LIST)
    {
        Ctrl* ctrl = new Ctrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), style);
        m_ctrl = ctrl;
        m_frame->Show();
        return ctrl;
    }

    wxTextCtrl* Text() { return m_ctrl->GetEditorWindow()->GetValueText(); }
    wxListBox* List() { return m_ctrl->GetEditorWindow()->GetPropertyList(); }

    // Sends the button event directly and synchronously, so its effects are visible on return. It
    // does not look at the enabled state; tests check that with Enabled.
    void Click(wxWindowID id)
    {
        wxWindow* button = m_ctrl->FindWindow(id);
        // In a helper this ends just the helper, not the test that called it.
        ASSERT_TRUE(button) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    bool Enabled(wxWindowID id)
    {
        // Enabled states are set by update events, so they are brought up to date before the
        // question is asked.
        m_ctrl->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxWindow* window = m_ctrl->FindWindow(id);
        // A window that does not exist counts as disabled.
        return window && window->IsEnabled();
    }

    wxFrame* m_frame = nullptr;
    wxObjectSetCtrl* m_ctrl = nullptr;
};
} // namespace

TEST_F(ObjectSetCtrlTest, ShowsObjectsByLabelAndStepsThroughThem)
{
    Make();
    m_ctrl->SetValue(SampleSet());
    // The third object has no properties, so its label is made from its position, counted from 1.
    EXPECT_EQ(ObjectSetStrings({"Alpha", "Beta title", "Object 3"}), ChoiceLabels(m_ctrl->GetObjectChoice()));
    EXPECT_EQ(0, m_ctrl->GetSelection());
    EXPECT_EQ(0, m_ctrl->GetObjectChoice()->GetSelection());
    EXPECT_EQ(ObjectSetStrings({"Name", "Notes", "Count"}), List()->GetStrings());
    EXPECT_EQ("Alpha", Text()->GetValue());
    EXPECT_FALSE(m_ctrl->IsModified());

    EXPECT_FALSE(Enabled(wxID_OBJECTSET_PREVIOUS));
    EXPECT_TRUE(Enabled(wxID_OBJECTSET_NEXT));
    Click(wxID_OBJECTSET_NEXT);
    EXPECT_EQ(1, m_ctrl->GetSelection());
    EXPECT_EQ("Beta title", Text()->GetValue());
    EXPECT_TRUE(Enabled(wxID_OBJECTSET_PREVIOUS));

    // Selecting an entry by code sends no event, so the choice event is built by hand with the
    // index in its integer.
    wxCommandEvent chosen(wxEVT_CHOICE, wxID_OBJECTSET_CHOICE);
    chosen.SetEventObject(m_ctrl->GetObjectChoice());
    chosen.SetInt(2);
    m_ctrl->GetObjectChoice()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(2, m_ctrl->GetSelection());
    EXPECT_FALSE(Enabled(wxID_OBJECTSET_NEXT));
    // Stepping to an object without properties has to clear the text and the list, or the values
    // of the previous object would remain visible.
    EXPECT_EQ("", Text()->GetValue());
    EXPECT_EQ(0u, List()->GetCount());
    Click(wxID_OBJECTSET_PREVIOUS);
    EXPECT_EQ(1, m_ctrl->GetSelection());

    // The default property is shown first; a name the object lacks falls back to the first property.
    m_ctrl->SetDefaultPropertyName("Notes");
    m_ctrl->SetValue(SampleSet());
    EXPECT_EQ("first notes", Text()->GetValue());
    // Notes is the second of Alpha's properties, hence index 1. The next object has just a Title,
    // so the index returns to 0.
    EXPECT_EQ(1, m_ctrl->GetSelectedPropertyIndex());
    m_ctrl->SetSelection(1);
    EXPECT_EQ(0, m_ctrl->GetSelectedPropertyIndex());
}

TEST_F(ObjectSetCtrlTest, TextEditsChangeTheControlsCopyOnly)
{
    Make();
    const wxVariant original = SampleSet();
    // Copies of a wxVariant share their data through a reference count. The control therefore has
    // to separate its value before the first edit, or both variants here would change with it.
    wxVariant passed = original;
    m_ctrl->SetValue(passed);

    List()->SetSelection(1);
    wxCommandEvent picked(wxEVT_LISTBOX, wxID_OBJECTSET_PROPERTY_LIST);
    picked.SetEventObject(List());
    picked.SetInt(1);
    List()->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ("first notes", Text()->GetValue());
    // Filling the text box for a newly picked property must not be taken for an edit by the user.
    EXPECT_FALSE(m_ctrl->IsModified());

    // SetValue on a text control sends a text event, so it has the effect of typing.
    Text()->SetValue("rewritten");
    EXPECT_TRUE(m_ctrl->IsModified());
    // Points at the control's own value, not at a copy, so the later checks through it see the
    // current state.
    wxObjectSetVariant edited(&m_ctrl->GetValue());
    EXPECT_EQ("rewritten", edited.GetObjectProperty(0, "Notes")->GetString());
    // The edit replaces the value in place: the property keeps its name and its position.
    EXPECT_EQ("Notes", edited.GetObjectPropertyAt(0, 1)->GetName());
    // The variant handed to the control, and every copy of it, still hold the old text: an owner whose
    // dialog is cancelled keeps its set as it was.
    EXPECT_EQ("first notes", wxObjectSetVariant(&passed).GetObjectProperty(0, "Notes")->GetString());
    EXPECT_EQ("first notes",
              wxObjectSetVariant(const_cast<wxVariant*>(&original)).GetObjectProperty(0, "Notes")->GetString());

    // A number property leaves the text box as it was and disables it; typing cannot turn it into text.
    List()->SetSelection(2);
    picked.SetInt(2);
    List()->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ("rewritten", Text()->GetValue());
    EXPECT_FALSE(Enabled(wxID_OBJECTSET_VALUE_TEXT));
    Text()->SetValue("oops");
    // The text event arrives even though the box is disabled, so the control itself has to refuse
    // it for a property that is not a string.
    EXPECT_EQ("long", edited.GetObjectProperty(0, "Count")->GetType());
}

TEST_F(ObjectSetCtrlTest, AddingObjects)
{
    RefusingCtrl* ctrl = Make<RefusingCtrl>();
    wxVariant empty;
    wxMakeObjectSetVariant(empty);
    // A null variant is no object set, so there is nothing to add to. An empty set, tried next,
    // allows adding but not deleting.
    ctrl->SetValue(wxVariant());
    EXPECT_FALSE(ctrl->CanAddObject());
    EXPECT_FALSE(Enabled(wxID_OBJECTSET_ADD));
    ctrl->SetValue(empty);
    EXPECT_EQ(-1, ctrl->GetSelection());
    EXPECT_EQ(0u, ctrl->GetObjectChoice()->GetCount());
    EXPECT_TRUE(Enabled(wxID_OBJECTSET_ADD));
    EXPECT_FALSE(Enabled(wxID_OBJECTSET_DELETE));

    qmDialogAnswerer answerer;
    // Makes an answer that enters a name and accepts. If some other dialog appears it answers
    // Cancel, and the checks after it then fail instead of a bad cast.
    auto typeName = [](const char* name) {
        return [name](wxDialog* dialog) {
            wxTextEntryDialog* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
            if (!entry)
                return wxID_CANCEL;
            entry->SetValue(name);
            return wxID_OK;
        };
    };
    // Two dialogs are expected: the name entry, where Alpha is refused, and then the error
    // message.
    answerer.Answer(typeName("Alpha")).Answer(wxID_OK);
    Click(wxID_OBJECTSET_ADD);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("New Object", answerer.GetShown()[0].title);
    EXPECT_EQ("Sorry, invalid or existing name.", answerer.GetShown()[1].message);
    EXPECT_EQ(0, ctrl->GetObjectCount());
    EXPECT_FALSE(ctrl->IsModified());

    answerer.Answer(typeName("Gamma"));
    Click(wxID_OBJECTSET_ADD);
    // The second click is cancelled and must add nothing, so the count below is 1 after two
    // clicks.
    answerer.Answer(wxID_CANCEL);
    Click(wxID_OBJECTSET_ADD);
    EXPECT_EQ(1, ctrl->GetObjectCount());
    EXPECT_TRUE(ctrl->IsModified());
    EXPECT_EQ(0, ctrl->GetSelection());
    EXPECT_EQ(ObjectSetStrings({"Gamma"}), ChoiceLabels(ctrl->GetObjectChoice()));
    EXPECT_EQ("Gamma", wxGetVariantListPropertyString(*ctrl->GetCurrentObject(), "Name"));
    // The set passed in stays empty although the control now holds Gamma.
    EXPECT_EQ(0, wxObjectSetVariant(&empty).GetCount());
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(ObjectSetCtrlTest, DeletingOnlyOnYesAndRebuildingTheList)
{
    Make();
    m_ctrl->SetValue(SampleSet());
    m_ctrl->SetSelection(1);

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO).Answer(wxID_CANCEL);
    Click(wxID_OBJECTSET_DELETE);
    Click(wxID_OBJECTSET_DELETE); // closing the question is no consent
    ASSERT_EQ(2u, answerer.GetShownCount());
    // The question names an object by its Name property. This one has just a Title, so the general
    // wording is used although the choice shows "Beta title".
    EXPECT_EQ("Delete object?", answerer.GetShown()[0].message);
    EXPECT_EQ(3, m_ctrl->GetObjectCount());
    EXPECT_FALSE(m_ctrl->IsModified());

    answerer.Answer(wxID_YES);
    Click(wxID_OBJECTSET_DELETE);
    EXPECT_EQ(2, m_ctrl->GetObjectCount());
    EXPECT_TRUE(m_ctrl->IsModified());
    EXPECT_EQ(0, m_ctrl->GetSelection());
    // The unnamed object moves from third to second place, so its label changes from "Object 3" to
    // "Object 2". Removing one entry from the choice would not be enough; the labels have to be
    // built again.
    EXPECT_EQ(ObjectSetStrings({"Alpha", "Object 2"}), ChoiceLabels(m_ctrl->GetObjectChoice()));
    EXPECT_EQ(0, m_ctrl->GetObjectChoice()->GetSelection());

    // The first Yes deletes Alpha and the second the object that then takes index 0, which leaves
    // an empty set with selection -1.
    answerer.Answer(wxID_YES).Answer(wxID_YES);
    Click(wxID_OBJECTSET_DELETE);
    EXPECT_EQ("Delete Alpha?", answerer.GetShown().back().message);
    Click(wxID_OBJECTSET_DELETE);
    EXPECT_EQ(0, m_ctrl->GetObjectCount());
    EXPECT_EQ(-1, m_ctrl->GetSelection());
    EXPECT_EQ(0u, m_ctrl->GetObjectChoice()->GetCount());
    EXPECT_EQ(0u, List()->GetCount());
    EXPECT_FALSE(Enabled(wxID_OBJECTSET_DELETE));
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(ObjectSetCtrlTest, StyleBitsChooseButtonsListAndMenu)
{
    Make(0);
    EXPECT_EQ(nullptr, m_ctrl->FindWindow(wxID_OBJECTSET_ADD));
    EXPECT_EQ(nullptr, m_ctrl->FindWindow(wxID_OBJECTSET_MENU));
    EXPECT_EQ(nullptr, m_ctrl->GetMenu());
    // Without the style bit the list still exists and is merely hidden, so List can be called
    // here.
    EXPECT_FALSE(List()->IsShown());
    // Without the list the text box edits the default property.
    m_ctrl->SetDefaultPropertyName("Notes");
    m_ctrl->SetValue(SampleSet());
    Text()->SetValue("typed");
    EXPECT_EQ("typed", wxObjectSetVariant(&m_ctrl->GetValue()).GetObjectProperty(0, "Notes")->GetString());

    // Destroying a child window deletes it at once. m_ctrl is invalid until Make assigns the new
    // control.
    m_ctrl->Destroy();
    Make(wxOBJECTSET_MENU_BUTTON | wxOBJECTSET_PROPERTY_MENU_ITEMS);
    // Asserted rather than expected, because the next checks use the pointer.
    ASSERT_TRUE(m_ctrl->GetMenu());
    EXPECT_TRUE(m_ctrl->GetMenu()->FindItem(wxID_OBJECTSET_ADD_PROPERTY));
    EXPECT_TRUE(m_ctrl->GetMenu()->FindItem(wxID_COPY));
    m_ctrl->SetValue(SampleSet());
    EXPECT_TRUE(m_ctrl->CanAddProperty());
    // Make passes no window name, so the control carries the default one.
    EXPECT_EQ("control", m_ctrl->GetName());
}
