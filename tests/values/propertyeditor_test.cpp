/*
 * Runs the property editor control in a real frame and watches both ends: the rows of its
 * wxPropertyGrid and the wbProperty values behind them. A test fills the data, makes the control
 * and then attaches the data, which builds the rows. A change in a row travels through the control
 * into the property, and comes back as calls to RecordingData and as an event of the control.
 * Dialogs are answered by a qmDialogAnswerer, which has to exist before the call that opens one.
 * The tests of defaults call the data class directly, without a control.
 */
#include "values/propertyeditorctrl.h"

#include "foundation/text/fontcolour.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/propgrid/props.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
// Lets a wxArrayString be written as a braced list, both for choices and for expected labels,
// where the order counts.
wxArrayString EditorStrings(std::initializer_list<const char*> items)
{
    wxArrayString result;
    for (const char* item : items)
        result.push_back(item);
    return result;
}

// Records what the editor tells its data.
class RecordingData : public wxPropertyEditorData
{
public:
    struct Change
    {
        wxString name;
        wxVariant oldValue;
        wxVariant newValue;
        bool direct;
    };

    // The new value is read from the property and not passed in, so the records also show that it
    // was already stored when the data was told. A change that merely follows from another one
    // arrives with direct set to false.
    bool PropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct) override
    {
        m_changes.push_back({property->GetName(), oldValue, property->GetValue(), direct});
        return true;
    }
    void PropertiesChanged() override { ++m_editsDone; }
    bool IsPropertyEnabled(wbProperty* property) override { return property->GetName() != m_disabled; }
    wxString GetPropertyToEdit() override { return m_toEdit; }
    bool GetImageNames(wxArrayString& names) override
    {
        // The row of kind "image" is expected to offer these two names as its choices.
        names = EditorStrings({"cat.png", "dog.png"});
        return true;
    }

    // The property gets its name from the variant, for example "tint", while the first constructor
    // argument stays empty. The returned pointer lets a caller chain SetChoices or SetVisible; the
    // object itself is left to the collection.
    wbProperty* Add(const wxVariant& value, const wxString& kind = wxString(), const wxString& category = wxString())
    {
        wbProperty* property = m_properties.AddProperty(new wbProperty(wxString(), value, kind));
        property->SetCategory(category);
        return property;
    }

    std::vector<Change> m_changes;
    int m_editsDone = 0;
    wxString m_disabled;
    wxString m_toEdit;
};

class PropertyEditorTest : public ::testing::Test
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "Properties", wxDefaultPosition, wxSize(400, 500)); }
    void TearDown() override
    {
        // m_data dies with the fixture, whereas Destroy on a frame puts the deletion off. The
        // control has to let go of the data first, or it could still point at a dead object when
        // it is deleted later.
        if (m_ctrl)
            m_ctrl->SetEditorData(nullptr);
        // Child windows are deleted with their frame, so the control needs no delete of its own.
        m_frame->Destroy();
    }

    // Binds both events before any data is attached, so that nothing the control sends later is
    // missed. The frame takes over the control as its child.
    wxPropertyEditorCtrl* MakeCtrl(long style = 0)
    {
        m_ctrl = new wxPropertyEditorCtrl(m_frame, 4711, wxDefaultPosition, wxSize(380, 480), style);
        m_ctrl->Bind(wxEVT_PROPERTY_EDITOR_CHANGED, [this](wxPropertyEditorCtrlEvent& event) {
            m_changedEvents.push_back(event.GetPropertyName());
            EXPECT_EQ(4711, event.GetId());
        });
        m_ctrl->Bind(wxEVT_PROPERTY_EDITOR_SELECTED, [this](wxPropertyEditorCtrlEvent& event) {
            m_selected.push_back(event.GetProperty());
        });
        m_frame->Show();
        return m_ctrl;
    }

    // Gives null when the grid has no such row, which the checks on hidden properties rely on.
    wxPGProperty* Row(const wxString& label) { return m_ctrl->GetGrid()->GetPropertyByName(label); }
    // Looks at direct children of the root and goes no deeper. Rows nested under a category are
    // left out, which tells a flat layout from a nested one.
    wxArrayString TopLevelLabels()
    {
        wxArrayString labels;
        wxPGProperty* root = m_ctrl->GetGrid()->GetRoot();
        for (unsigned int i = 0; i < root->GetChildCount(); i++)
            labels.push_back(root->Item(i)->GetLabel());
        return labels;
    }

    // What the user does by changing a row's value in the grid.
    void Change(const wxString& label, const wxVariant& value)
    {
        // ChangePropertyValue runs the grid's validation and sends its change events;
        // SetPropertyValue would store the value without telling the control. A failed ASSERT
        // leaves this helper but not the calling test.
        wxPGProperty* row = Row(label);
        ASSERT_TRUE(row) << label;
        ASSERT_TRUE(m_ctrl->GetGrid()->ChangePropertyValue(row, value)) << label;
    }

    wxFrame* m_frame = nullptr;
    wxPropertyEditorCtrl* m_ctrl = nullptr;
    RecordingData m_data;
    std::vector<wxString> m_changedEvents;
    std::vector<wbProperty*> m_selected;
};
} // namespace

// Each of \r and \n turns into its own backslash-n, so a \r\n pair comes back as two line breaks
// and does not survive the round trip. A lone backslash at the end stays as it is.
TEST(PropertyEditorText, LineBreaksTravelAsBackslashN)
{
    const struct
    {
        const char* text;
        const char* escaped;
        const char* unescaped;
    } cases[] = {
        {"one\ntwo", "one\\ntwo", "one\ntwo"},
        {"one\r\ntwo", "one\\n\\ntwo", "one\n\ntwo"},
        {"plain", "plain", "plain"},
        {"trailing\\", "trailing\\", "trailing\\"},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.escaped, wxEscapeLineBreaks(c.text)) << c.text;
        EXPECT_EQ(c.unescaped, wxUnescapeLineBreaks(wxEscapeLineBreaks(c.text))) << c.text;
    }
    // "B" stands at index 1 of the first list, so entry 1 of the second, "b", is returned. A
    // string that is not in the first list comes back unchanged.
    EXPECT_EQ("b", wxMapStringByIndex("B", EditorStrings({"A", "B"}), EditorStrings({"a", "b"})));
    EXPECT_EQ("C", wxMapStringByIndex("C", EditorStrings({"A", "B"}), EditorStrings({"a", "b"})));
}

// HasEditButton and EditProperty answer independently: "integer" has a button by default, yet
// EditProperty opens no dialog for it and returns false.
TEST(PropertyEditorDataDefaults, EditButtonsAndDialogFreeKinds)
{
    RecordingData data;
    const struct
    {
        const char* kind;
        bool button;
    } kinds[] = {{"choice", false},   {"editablechoice", false}, {"editablechoicefilename", true},
                 {"multilinechoice", true}, {"colour", true},    {"integer", true}};
    for (const auto& k : kinds)
    {
        wbProperty property(wxString(), wxVariant(wxString(), "p"), k.kind);
        EXPECT_EQ(k.button, data.HasEditButton(&property)) << k.kind;
    }

    // Has to exist before the calls, so that it would catch and count a dialog; the count of 0 at
    // the end shows that none opened.
    qmDialogAnswerer answerer;
    for (const char* kind : {"choice", "bool", "integer", ""})
    {
        wbProperty property(wxString(), wxVariant(wxString("x"), "p"), kind);
        // A marker value: it must still be there afterwards, because a call that returns false may
        // not write its result.
        wxVariant result("untouched");
        EXPECT_FALSE(data.EditProperty(nullptr, &property, property.GetValue(), result)) << kind;
        EXPECT_EQ("untouched", result.GetString());
    }
    EXPECT_EQ(0u, answerer.GetShownCount());
}

// The dialog reports the colour its chooser shows when confirmed, which here is the preset.
TEST(PropertyEditorDataDefaults, ColourDialogPresetOnlyFromSixHexDigits)
{
    // The stored form is two hex digits each for red, green and blue, in either case and without a
    // prefix. FF8000 therefore means 255, 128, 0.
    RecordingData data;
    wbProperty property(wxString(), wxVariant(wxString(), "tint"), "colour");
    const struct
    {
        // "0x8000" is the case that a length check alone would let through: it has six characters,
        // but x is no hex digit.
        const char* value;
        bool preset;
    } cases[] = {{"FF8000", true}, {"ff8000", true}, {"#FF8000", false}, {"orange", false}, {"0x8000", false}};
    for (const auto& c : cases)
    {
        // Made anew for each case, so that the shown count starts from zero and one dialog is
        // expected per case.
        qmDialogAnswerer answerer;
        wxColour seen;
        // Capturing by reference works because the dialog is modal: the function runs before
        // EditProperty returns, while the local colour still exists.
        answerer.Answer([&seen](wxDialog* dialog) {
            wxColourDialog* colours = dynamic_cast<wxColourDialog*>(dialog);
            // Another kind of dialog is cancelled, which makes EditProperty fail and stops the
            // test at the ASSERT.
            if (!colours)
                return wxID_CANCEL;
            seen = colours->GetColourData().GetColour();
            return wxID_OK;
        });
        wxVariant result;
        ASSERT_TRUE(data.EditProperty(nullptr, &property, wxVariant(wxString(c.value), "tint"), result)) << c.value;
        EXPECT_EQ("tint", result.GetName());
        // The expectation works both ways: an accepted text must preset exactly this colour, and a
        // refused one must not. IsOk comes first because the colour stays unset if the dialog was
        // not reached.
        EXPECT_EQ(c.preset, seen.IsOk() && seen == wxColour(0xFF, 0x80, 0x00)) << c.value;
        EXPECT_EQ(c.preset, result.GetString() == "FF8000") << c.value;
        // The result has six characters for refused texts too, so what is written back has no
        // leading #.
        EXPECT_EQ(6u, result.GetString().length());
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Please choose a colour", answerer.GetShown()[0].title);
    }

    qmDialogAnswerer cancelling;
    cancelling.Answer(wxID_CANCEL);
    wxVariant result("untouched");
    EXPECT_FALSE(data.EditProperty(nullptr, &property, wxVariant(wxString("FF8000"), "tint"), result));
    EXPECT_EQ("untouched", result.GetString());
}

// The editor kind decides the row where one is given, as with "choice" over both a string and a
// long. Without a kind, the type of the value decides.
TEST_F(PropertyEditorTest, RowsFollowEditorKindAndValueType)
{
    m_data.Add(wxVariant(wxString("Hello"), "text"));
    m_data.Add(wxVariant(12L, "count"));
    m_data.Add(wxVariant(1.5, "scale"));
    m_data.Add(wxVariant(true, "flag"));
    m_data.Add(wxVariant(wxString("slow"), "speed"), "choice")->SetChoices(EditorStrings({"fast", "slow"}));
    // A choice over a long stores the index, counted from 0, so 1 shows as "slow". A choice over a
    // string stores the text itself.
    m_data.Add(wxVariant(1L, "speedIndex"), "choice")->SetChoices(EditorStrings({"fast", "slow"}));
    // An editable choice must show a stored text even if it is not among the choices offered.
    m_data.Add(wxVariant(wxString("not offered"), "font"), "editablechoice")->SetChoices(EditorStrings({"Serif"}));
    m_data.Add(wxVariant(wxString("a.txt"), "file"), "editablechoicefilename");
    m_data.Add(wxVariant(wxString("cat.png"), "picture"), "image");
    m_data.Add(wxVariant(wxString("line one\nline two"), "notes"), "multiline");
    m_data.Add(wxVariant(wxString("FF0000"), "tint"), "colour");
    m_data.Add(wxVariant(wxString("kept"), "secret"))->SetVisible(false);
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);

    const struct
    {
        const char* label;
        wxClassInfo* rowClass;
        const char* shown;
        const char* editor;
    } rows[] = {
        {"text", wxCLASSINFO(wxStringProperty), "Hello", "TextCtrl"},
        {"count", wxCLASSINFO(wxIntProperty), "12", "TextCtrl"},
        {"scale", wxCLASSINFO(wxDecimalFloatProperty), "1.5", "TextCtrl"},
        {"flag", wxCLASSINFO(wxBoolProperty), "True", "CheckBox"},
        {"speed", wxCLASSINFO(wxEnumProperty), "slow", "Choice"},
        {"speedIndex", wxCLASSINFO(wxEnumProperty), "slow", "Choice"},
        {"font", wxCLASSINFO(wxEditEnumProperty), "not offered", "ComboBox"},
        {"file", wxCLASSINFO(wxEditEnumProperty), "a.txt", "ComboBoxAndButton"},
        {"picture", wxCLASSINFO(wxEditEnumProperty), "cat.png", "ComboBoxAndButton"},
        {"notes", wxCLASSINFO(wxStringProperty), "line one\\nline two", "TextCtrlAndButton"},
        {"tint", wxCLASSINFO(wxStringProperty), "FF0000", "TextCtrlAndButton"},
    };
    for (const auto& r : rows)
    {
        wxPGProperty* row = Row(r.label);
        ASSERT_TRUE(row) << r.label;
        // Compares class info pointers, which demands the exact class. IsKindOf would be too weak
        // here, since wxEditEnumProperty derives from wxEnumProperty.
        EXPECT_EQ(r.rowClass, row->GetClassInfo()) << r.label;
        EXPECT_EQ(r.shown, row->GetValueAsString()) << r.label;
        // The editor name also tells whether the row has a "..." button: names ending in AndButton
        // do.
        EXPECT_EQ(r.editor, row->GetEditorClass()->GetName()) << r.label;
        EXPECT_TRUE(row->IsEnabled()) << r.label;
    }
    // The two names come from GetImageNames, as no choices were set on the property itself.
    EXPECT_EQ(2u, Row("picture")->GetChoices().GetCount());

    // An invisible property gets no row but stays in the data, so that its owner still saves it.
    EXPECT_EQ(nullptr, Row("secret"));
    ASSERT_TRUE(m_data.m_properties.FindProperty("secret"));
    // Attaching the same data again builds the rows anew, and the hidden property has to survive
    // that as well.
    m_ctrl->SetEditorData(&m_data);
    EXPECT_EQ("kept", m_data.m_properties.GetPropertyString("secret"));
    m_ctrl->RefreshProperties();
    EXPECT_EQ(nullptr, Row("secret"));
}

// Changes one row of each kind, then checks the stored value and its type, the order of the events
// and the calls made to the data.
TEST_F(PropertyEditorTest, GridChangesReachTheDataWithEvents)
{
    m_data.Add(wxVariant(false, "flag"));
    m_data.Add(wxVariant(12L, "count"));
    m_data.Add(wxVariant(1.5, "scale"));
    m_data.Add(wxVariant(wxString("fast"), "speed"), "choice")->SetChoices(EditorStrings({"fast", "slow"}));
    m_data.Add(wxVariant(0L, "speedIndex"), "choice")->SetChoices(EditorStrings({"fast", "slow"}));
    m_data.Add(wxVariant(wxString("Serif"), "font"), "editablechoice")->SetChoices(EditorStrings({"Serif", "Sans"}));
    m_data.Add(wxVariant(wxString("one"), "notes"), "multiline");
    m_data.Add(wxVariant(wxString("plain"), "text"));
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);

    Change("flag", true);
    Change("count", 42L);
    Change("scale", 2.25);
    // Rows of the enumeration class take an index. For "speed" the control turns index 1 into the
    // text "slow", while "speedIndex" stores the 1 itself.
    Change("speed", 1L);
    Change("speedIndex", 1L);
    // "Mono" is not among the choices; an editable choice has to accept it.
    Change("font", wxString("Mono"));
    // In C++ source this is a backslash followed by n and no line break, which is the form in
    // which the grid holds several lines.
    Change("notes", wxString("first\\nsecond"));
    Change("text", wxString("a\\nb"));

    const wbProperties& set = m_data.m_properties;
    EXPECT_TRUE(set.GetPropertyBool("flag"));
    EXPECT_EQ("bool", set.GetValue("flag").GetType());
    EXPECT_EQ(42, set.GetPropertyLong("count"));
    EXPECT_DOUBLE_EQ(2.25, set.GetPropertyDouble("scale"));
    EXPECT_EQ("slow", set.GetPropertyString("speed"));
    EXPECT_EQ(1, set.GetPropertyLong("speedIndex"));
    // The type must survive the edit, or the next build of the rows would take the index for a
    // text.
    EXPECT_EQ("long", set.GetValue("speedIndex").GetType());
    EXPECT_EQ("Mono", set.GetPropertyString("font"));
    EXPECT_EQ("first\nsecond", set.GetPropertyString("notes")); // multi-line kinds unescape
    EXPECT_EQ("a\\nb", set.GetPropertyString("text"));          // plain text keeps what was typed
    // The variant passed to the grid had no name, so the control has to put the property's name on
    // the new value.
    EXPECT_EQ("notes", set.GetValue("notes").GetName());

    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<wxString>{"flag", "count", "scale", "speed", "speedIndex", "font", "notes", "text"}),
              m_changedEvents);
    ASSERT_EQ(8u, m_data.m_changes.size());
    EXPECT_FALSE(m_data.m_changes[0].oldValue.GetBool());
    EXPECT_TRUE(m_data.m_changes[0].direct);
    // None of these properties has a group or a link, so each of the 8 edits makes one change and
    // both counts agree.
    EXPECT_EQ(8, m_data.m_editsDone);

    // Rows mirror the properties after each change.
    EXPECT_EQ("first\\nsecond", Row("notes")->GetValueAsString());
    Change("flag", false);
    EXPECT_FALSE(set.GetPropertyBool("flag"));
}

// Goes through the row's text control, since the conversion from typed text is what matters here;
// passing a ready double to the grid would skip it.
TEST_F(PropertyEditorTest, TypedNumbersWithADecimalCommaOrPoint)
{
    m_data.Add(wxVariant(1.0, "scale"));
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);
    qmDialogAnswerer answerer; // a refused value would otherwise wait on a message box
    for (const char* typed : {"2,5", "2.5"})
    {
        // Puts both the property and the row back to 1, so that the second round cannot pass on
        // the 2.5 left by the first.
        m_data.m_properties.SetPropertyDouble("scale", 1.0);
        m_ctrl->RefreshProperties();
        // Selecting a row makes the grid create its editor control, so the control is fetched anew
        // after each selection.
        m_ctrl->SelectProperty("scale", true);
        wxTextCtrl* editor = wxDynamicCast(m_ctrl->GetGrid()->GetEditorControl(), wxTextCtrl);
        ASSERT_TRUE(editor) << typed;
        // ChangeValue sends no text event. The grid has to be told through
        // EditorsValueWasModified, or the commit would find nothing to do.
        editor->ChangeValue(typed);
        m_ctrl->GetGrid()->EditorsValueWasModified();
        m_ctrl->CommitChanges();
        EXPECT_DOUBLE_EQ(2.5, m_data.m_properties.GetPropertyDouble("scale")) << typed;
    }
    EXPECT_EQ(0u, answerer.GetShownCount());

    // Text that is no number is still refused.
    m_ctrl->SelectProperty("scale", true);
    wxTextCtrl* editor = wxDynamicCast(m_ctrl->GetGrid()->GetEditorControl(), wxTextCtrl);
    ASSERT_TRUE(editor);
    editor->ChangeValue("two");
    m_ctrl->GetGrid()->EditorsValueWasModified();
    m_ctrl->GetGrid()->CommitChangesFromEditor();
    // The 2.5 from the last round stays: refused text must not reach the property, not even as 0.
    EXPECT_DOUBLE_EQ(2.5, m_data.m_properties.GetPropertyDouble("scale"));
}

// Covers the two ways in which one edit changes other properties: ticking a member of an exclusive
// group clears the others, and a linked property takes over the new value.
TEST_F(PropertyEditorTest, ExclusiveGroupsAndLinkedProperties)
{
    for (const char* name : {"left", "centre", "right"})
    {
        // Ticks "left" alone, so the group starts with exactly one member set.
        wbProperty* property = m_data.Add(wxVariant(wxString(name) == "left", name));
        property->m_exclusiveGroup = "align";
    }
    wbProperty* a = m_data.Add(wxVariant(false, "a"));
    wbProperty* b = m_data.Add(wxVariant(false, "b"));
    // The links point both ways on purpose. Following them must stop after one step, which the
    // count of two changes below confirms; an endless round trip would never get there.
    a->m_linkedProperties.push_back("b");
    b->m_linkedProperties.push_back("a");
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);

    Change("right", true);
    // The knock-on change comes first and is not direct; the edited property follows as the direct
    // one. "centre" was already false and is not reported.
    ASSERT_EQ(2u, m_data.m_changes.size());
    EXPECT_EQ("left", m_data.m_changes[0].name);
    EXPECT_FALSE(m_data.m_changes[0].direct);
    EXPECT_FALSE(m_data.m_changes[0].newValue.GetBool());
    EXPECT_EQ("right", m_data.m_changes[1].name);
    EXPECT_TRUE(m_data.m_changes[1].direct);
    EXPECT_FALSE(m_data.m_properties.GetPropertyBool("left"));
    EXPECT_EQ("False", Row("left")->GetValueAsString());

    m_data.m_changes.clear();
    Change("right", false); // unticking clears nothing
    ASSERT_EQ(1u, m_data.m_changes.size());
    EXPECT_EQ("right", m_data.m_changes[0].name);

    m_data.m_changes.clear();
    Change("a", true);
    ASSERT_EQ(2u, m_data.m_changes.size());
    // The same order holds for links: "b" is reported before "a", which the user changed.
    EXPECT_EQ("b", m_data.m_changes[0].name);
    EXPECT_FALSE(m_data.m_changes[0].direct);
    EXPECT_EQ("a", m_data.m_changes[1].name);
    EXPECT_TRUE(m_data.m_properties.GetPropertyBool("b"));
    EXPECT_EQ("True", Row("b")->GetValueAsString());
}

// With both styles set, category rows are made before the property rows. A property without a
// category has a place just under a category called "Properties", and a category whose properties
// are all invisible gets no row.
TEST_F(PropertyEditorTest, CategoriesBuiltFirstShowUncategorisedOnlyUnderProperties)
{
    m_data.Add(wxVariant(wxString("1"), "one"), wxString(), "Layout");
    m_data.Add(wxVariant(wxString("2"), "two"));
    m_data.Add(wxVariant(wxString("3"), "three"), wxString(), "Colours");
    m_data.Add(wxVariant(wxString("4"), "four"), wxString(), "Hidden")->SetVisible(false);
    MakeCtrl(wxPROPERTY_EDITOR_CATEGORIES | wxPROPERTY_EDITOR_NO_MARGIN);
    EXPECT_TRUE(m_ctrl->HasPrebuiltCategories());
    m_ctrl->SetEditorData(&m_data);
    // Rows stand at the top level, each right after its category row.
    EXPECT_EQ(EditorStrings({"Layout", "one", "Colours", "three"}), TopLevelLabels());
    // No property names the category "Properties" yet, so "two" has nowhere to go. It must stay
    // out after a refresh too.
    EXPECT_EQ(nullptr, Row("two"));
    m_ctrl->RefreshProperties();
    EXPECT_EQ(nullptr, Row("two"));

    // Now the category exists and also picks up "two". Within it the rows keep the order of the
    // data, so "two" comes before "three", and the empty "Colours" disappears.
    m_data.m_properties.FindProperty("three")->SetCategory("Properties");
    m_ctrl->SetEditorData(&m_data);
    EXPECT_EQ(EditorStrings({"Layout", "one", "Properties", "two", "three"}), TopLevelLabels());
    wxArrayString built;
    // Labels alone would not tell a category from an ordinary row, so the category iterator
    // confirms which rows are real categories.
    for (auto it = m_ctrl->GetGrid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
        built.push_back((*it)->GetLabel());
    EXPECT_EQ(EditorStrings({"Layout", "Properties"}), built);
}

// In this layout rows are not children of their category, so a row made late has to be inserted at
// the right place among its siblings.
TEST_F(PropertyEditorTest, CategoriesFirstRowsMadeLaterJoinTheirCategory)
{
    m_data.Add(wxVariant(wxString("1"), "one"), wxString(), "Layout");
    m_data.Add(wxVariant(wxString("2"), "two"), wxString(), "Layout");
    m_data.Add(wxVariant(wxString("3"), "three"), wxString(), "Colours");
    m_data.Add(wxVariant(wxString("4"), "four"), wxString(), "Colours");
    wbProperty* late = m_data.Add(wxVariant(wxString("5"), "five"), wxString(), "Layout");
    late->SetVisible(false);
    MakeCtrl(wxPROPERTY_EDITOR_CATEGORIES | wxPROPERTY_EDITOR_NO_MARGIN);
    m_ctrl->SetEditorData(&m_data);
    EXPECT_EQ(EditorStrings({"Layout", "one", "two", "Colours", "three", "four"}), TopLevelLabels());

    late->SetVisible(true);
    // The property had no row until now, so the update has to create one. It belongs behind "two",
    // the last row of "Layout", and not at the end of the grid.
    m_ctrl->UpdateProperty(late);
    EXPECT_EQ(EditorStrings({"Layout", "one", "two", "five", "Colours", "three", "four"}), TopLevelLabels());
}

// A stored value that matches no choice must stay visible, or the user would see a blank row or a
// wrong entry.
TEST_F(PropertyEditorTest, ChoiceRowsShowAStoredValueOutsideTheirChoicesAndMatchLineBreaks)
{
    m_data.Add(wxVariant(wxString("medium"), "speed"), "choice")->SetChoices(EditorStrings({"fast", "slow"}));
    // Valid indexes are 0 and 1, so 7 points at no choice and is shown as the number itself.
    m_data.Add(wxVariant(7L, "speedIndex"), "choice")->SetChoices(EditorStrings({"fast", "slow"}));
    // A choice holding a real line break matches the stored value (the grid shows it as backslash-n).
    m_data.Add(wxVariant(wxString("two\nlines"), "wrapped"), "choice")
        ->SetChoices(EditorStrings({"one line", "two\nlines"}));
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);

    EXPECT_EQ("medium", Row("speed")->GetValueAsString());
    EXPECT_FALSE(Row("speed")->IsValueUnspecified());
    EXPECT_EQ("7", Row("speedIndex")->GetValueAsString());
    // The grid's value of an enumeration row is an index, so 1 means that the second choice was
    // matched despite its line break.
    ASSERT_EQ("long", Row("wrapped")->GetValue().GetType());
    EXPECT_EQ(1, Row("wrapped")->GetValue().GetLong());

    // Choosing an offered entry replaces the unknown value with the entry.
    Change("speed", wxVariant(1L));
    EXPECT_EQ("slow", m_data.m_properties.GetPropertyString("speed"));
    Change("speedIndex", wxVariant(0L));
    EXPECT_EQ(0, m_data.m_properties.FindProperty("speedIndex")->GetValue().GetLong());
}

// With the category style alone, rows are children of their category row, so the parent's label
// shows where a property went.
TEST_F(PropertyEditorTest, CategoriesOnDemandUseMiscellaneousOrTheFirstListedLabel)
{
    m_data.Add(wxVariant(wxString("1"), "one"), wxString(), "Layout");
    m_data.Add(wxVariant(wxString("2"), "two"));
    MakeCtrl(wxPROPERTY_EDITOR_CATEGORIES);
    EXPECT_TRUE(m_ctrl->HasCategories());
    m_ctrl->SetEditorData(&m_data);
    EXPECT_EQ("Layout", Row("one")->GetParent()->GetLabel());
    // No category has been listed yet, so a property without one falls under this default.
    EXPECT_EQ("Miscellaneous", Row("two")->GetParent()->GetLabel());

    // The first argument is the name that properties use, the second the label shown in the grid.
    // "General" is listed first and therefore takes the properties without a category.
    m_ctrl->AddCategory("General", "General settings");
    m_ctrl->AddCategory("Layout", "Page layout");
    EXPECT_EQ("Page layout", m_ctrl->GetCategoryLabel("Layout"));
    EXPECT_EQ("Layout", m_ctrl->GetCategoryName("Page layout"));
    // A name that was not listed serves as its own label.
    EXPECT_EQ("Other", m_ctrl->GetCategoryLabel("Other"));
    // Attaches the data again so that the rows are built with the new labels.
    m_ctrl->SetEditorData(&m_data);
    EXPECT_EQ("Page layout", Row("one")->GetParent()->GetLabel());
    EXPECT_EQ("General settings", Row("two")->GetParent()->GetLabel());
}

// A row can be locked in two ways: the data can disable a single property, or the whole control
// can be read-only.
TEST_F(PropertyEditorTest, ReadOnlyAndDisabledRows)
{
    m_data.Add(wxVariant(wxString("FF0000"), "tint"), "colour");
    m_data.Add(wxVariant(wxString("x"), "locked"));
    m_data.m_disabled = "locked";
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);
    EXPECT_TRUE(Row("tint")->IsEnabled());
    EXPECT_FALSE(Row("locked")->IsEnabled());

    m_ctrl->SetReadOnly(true);
    m_ctrl->RefreshProperties();
    EXPECT_FALSE(Row("tint")->IsEnabled());
    // The colour row had TextCtrlAndButton before; in read-only mode it loses its button.
    EXPECT_EQ("TextCtrl", Row("tint")->GetEditorClass()->GetName());

    qmDialogAnswerer answerer;
    m_ctrl->SelectProperty("tint", false);
    EXPECT_FALSE(m_ctrl->HasEditButtonForSelection());
    // The double-click is made by hand and sent through the grid's handler. Removing the button is
    // not enough: this second way to the dialog must be closed in read-only mode too.
    wxPropertyGridEvent click(wxEVT_PG_DOUBLE_CLICK, m_ctrl->GetGrid()->GetId());
    click.SetProperty(Row("tint"));
    click.SetEventObject(m_ctrl->GetGrid());
    m_ctrl->GetGrid()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(0u, answerer.GetShownCount());
}

// Values changed in a dialog are stored and reported to the data like grid edits, but the control
// sends no changed event for them.
TEST_F(PropertyEditorTest, DialogEditsReachTheDataWithoutChangedEvents)
{
    m_data.Add(wxVariant(wxString("000000"), "tint"), "colour");
    m_data.Add(wxVariant(wxString("one\ntwo"), "notes"), "multiline");
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);
    qmDialogAnswerer answerer;

    // A double-click opens the selected row's dialog, which shows the lines unescaped.
    wxString shownText, caption;
    answerer.Answer([&](wxDialog* dialog) {
        wxMultiLineTextEditor* editor = dynamic_cast<wxMultiLineTextEditor*>(dialog);
        if (!editor)
            return wxID_CANCEL;
        // The fields are filled by hand before they are read, and after typing the text is taken
        // back, so that the dialog object holds it when OK is returned.
        editor->TransferDataToWindow();
        // The child windows are found by their window names, "text" and "staticText", so renaming
        // them in the dialog would break this lookup.
        wxTextCtrl* text = wxDynamicCast(editor->FindWindow("text"), wxTextCtrl);
        shownText = text->GetValue();
        caption = editor->FindWindow("staticText")->GetLabel();
        text->SetValue("alpha\nbeta\ngamma");
        editor->TransferDataFromWindow();
        return wxID_OK;
    });
    m_ctrl->SelectProperty("notes", false);
    wxPropertyGridEvent click(wxEVT_PG_DOUBLE_CLICK, m_ctrl->GetGrid()->GetId());
    click.SetProperty(Row("notes"));
    click.SetEventObject(m_ctrl->GetGrid());
    // ProcessEvent returns after the handlers have run, so the dialog has been opened and answered
    // by the next line.
    m_ctrl->GetGrid()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ("one\ntwo", shownText);
    EXPECT_EQ("Edit notes:", caption);
    // The property holds real line breaks, while the row below shows the same text in its escaped
    // form.
    EXPECT_EQ("alpha\nbeta\ngamma", m_data.m_properties.GetPropertyString("notes"));
    EXPECT_EQ("alpha\\nbeta\\ngamma", Row("notes")->GetValueAsString());
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Edit Text Property", answerer.GetShown()[0].title);
    ASSERT_EQ(1u, m_data.m_changes.size());
    EXPECT_TRUE(m_data.m_changes[0].direct);
    // Code that needs to hear of both grid and dialog edits must use PropertyChanged, as the
    // control's event misses the dialog edits.
    EXPECT_TRUE(m_changedEvents.empty());

    // The "..." button of the selected row opens its dialog too.
    answerer.Answer(wxID_OK);
    m_ctrl->SelectProperty("tint", false);
    // For an editor made of two controls, the grid returns the button as the secondary one.
    wxWindow* button = m_ctrl->GetGrid()->GetEditorControlSecondary();
    ASSERT_TRUE(button);
    wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
    // Lets queued events run before the checks, since work that was posted or put off would not
    // have happened yet.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("Please choose a colour", answerer.GetShown()[1].title);
    // Confirming the preset colour without altering it still counts as a change.
    EXPECT_EQ(2u, m_data.m_changes.size());
    EXPECT_TRUE(m_changedEvents.empty());

    // Cancelling changes nothing.
    m_data.m_changes.clear();
    m_ctrl->SelectProperty("notes", false);
    answerer.Answer(wxID_CANCEL);
    // False means that nothing was changed, although the dialog was shown.
    EXPECT_FALSE(m_ctrl->EditSelectedProperty(m_frame));
    EXPECT_TRUE(m_data.m_changes.empty());
    EXPECT_EQ("alpha\nbeta\ngamma", m_data.m_properties.GetPropertyString("notes"));
    // Shows that no dialog appeared beyond the ones for which an answer was prepared.
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(PropertyEditorTest, EditsTheDataNamedPropertyAtOnce)
{
    m_data.Add(wxVariant(wxString("FF0000"), "tint"), "colour");
    m_data.m_toEdit = "tint";
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    // True means that the property was found and its dialog opened, not that its value changed:
    // the dialog is cancelled here. EditSelectedProperty differs, as it returns false on cancel.
    EXPECT_TRUE(m_ctrl->EditPropertyFromData(&m_data));
    EXPECT_EQ(1u, answerer.GetShownCount());
    // The property stays selected after the dialog has closed.
    EXPECT_EQ(m_data.m_properties.FindProperty("tint"), m_ctrl->GetSelectedProperty());
    m_data.m_toEdit = "missing";
    EXPECT_FALSE(m_ctrl->EditPropertyFromData(&m_data));
}

TEST_F(PropertyEditorTest, SelectionEventsCarryTheProperty)
{
    m_data.Add(wxVariant(wxString("x"), "first"));
    m_data.Add(wxVariant(wxString("y"), "second"));
    MakeCtrl();
    m_ctrl->SetEditorData(&m_data);
    // DoSelectProperty sends the grid's selection event as a click would; SelectProperty selects
    // without sending one.
    m_ctrl->GetGrid()->DoSelectProperty(Row("second"));
    ASSERT_EQ(1u, m_selected.size());
    EXPECT_EQ(m_data.m_properties.FindProperty("second"), m_selected[0]);
    EXPECT_EQ(m_data.m_properties.FindProperty("second"), m_ctrl->GetSelectedProperty());

    // Without data the grid's own event goes on to the parents.
    m_ctrl->SetEditorData(nullptr);
    bool reachedFrame = false;
    m_frame->Bind(wxEVT_PG_SELECTED, [&](wxPropertyGridEvent&) { reachedFrame = true; });
    wxPropertyGridEvent event(wxEVT_PG_SELECTED, m_ctrl->GetGrid()->GetId());
    event.SetEventObject(m_ctrl->GetGrid());
    m_ctrl->GetGrid()->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(reachedFrame);
    // Still the one entry from before: the control sent no selection event of its own this time.
    EXPECT_EQ(1u, m_selected.size());
}

// Grid editors are registered for the whole program and not per grid, so a second control must
// find the existing one and not register another under the same name.
TEST_F(PropertyEditorTest, TheComboBoxAndButtonEditorIsRegisteredOnce)
{
    MakeCtrl();
    wxPGEditor* first = wxPropertyGrid::GetEditorByName("ComboBoxAndButton");
    ASSERT_TRUE(first);
    wxPropertyEditorCtrl* another = new wxPropertyEditorCtrl(m_frame);
    EXPECT_EQ(first, wxPropertyGrid::GetEditorByName("ComboBoxAndButton"));
    // Calling the registration again returns the registered editor, so callers need not check for
    // it first.
    EXPECT_EQ(first, wxRegisterComboBoxAndButtonEditor());
    another->Destroy();

    // Its button sits at the right end of the row, beside the combo box.
    m_data.Add(wxVariant(wxString("a.txt"), "file"), "editablechoicefilename");
    m_ctrl->SetEditorData(&m_data);
    m_ctrl->SelectProperty("file", false);
    wxWindow* combo = m_ctrl->GetGrid()->GetEditorControl();
    wxWindow* button = m_ctrl->GetGrid()->GetEditorControlSecondary();
    ASSERT_TRUE(combo);
    ASSERT_TRUE(button);
    // The two may touch but not overlap, which would hide part of the combo box or its arrow.
    EXPECT_LE(combo->GetRect().GetRight(), button->GetRect().GetLeft());
    EXPECT_EQ(button->GetSize().x, button->GetSize().y);
}

// The font travels as text whose first field is the point size. It is parsed to preset the dialog,
// and the chosen font is written back in the same form.
TEST(PropertyEditorDataDefaults, FontDialogStartsFromAndReturnsTheTextForm)
{
    RecordingData data;
    wbProperty property(wxString(), wxVariant(wxString(), "face"), "font");
    qmDialogAnswerer answerer;
    wxFont initial;
    answerer.Answer([&initial](wxDialog* dialog) {
        wxFontDialog* fonts = dynamic_cast<wxFontDialog*>(dialog);
        if (!fonts)
            return wxID_CANCEL;
        initial = fonts->GetFontData().GetInitialFont();
        // Starts from the initial font, so family, style and weight carry over and just the size
        // changes from 13 to 15.
        wxFont chosen(initial);
        chosen.SetPointSize(15);
        // Stands in for the user's choice: the dialog is not really operated, so the chosen font
        // has to be put into its data by hand.
        fonts->GetFontData().SetChosenFont(chosen);
        return wxID_OK;
    });
    wxVariant result;
    // The text ends after a comma and a blank, so its last field is empty; such a text must still
    // be accepted.
    const wxString stored = "13, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, ";
    ASSERT_TRUE(data.EditProperty(nullptr, &property, wxVariant(stored, "face"), result));
    ASSERT_TRUE(initial.IsOk());
    EXPECT_EQ(13, initial.GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, initial.GetWeight());
    EXPECT_EQ("face", result.GetName());
    wxFont chosen;
    // The result must be readable again by the same parser that the stored form goes through, not
    // merely look right.
    EXPECT_TRUE(wxDescriptionToFont(result.GetString(), chosen)) << result.GetString();
    // Compares the fields up to the weight and leaves the rest of the text open.
    EXPECT_TRUE(result.GetString().StartsWith("15, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD"))
        << result.GetString();
}
