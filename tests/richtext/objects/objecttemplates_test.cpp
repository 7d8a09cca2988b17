// Kinds working on a rich-text control: editing the object at the caret and inserting a kind's icon.
#include "richtext/objects/objecttemplates.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <memory>

namespace {

// Remembers what Edit was asked to do.
class RecordingKind : public wxRichTextSpecialObjectTemplate
{
public:
    RecordingKind()
    {
        SetName(wxS("rec"));
        AddDefaultProperty(wxS("Colour"), wxS("red"), wxS("The colour."));
        // The icon is what the inherited CreateObject makes a picture from. Without one it returns
        // null, and the insertion test would have nothing to insert.
        SetIcon(wxBitmap(wxImage(6, 6)));
    }
    bool Edit(wxRichTextCtrl*, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
              wxRichTextObject* object) override
    {
        ++m_edits;
        m_url = obj.MakeURL();
        m_range = range;
        m_object = object;
        m_newObject = obj.IsNewObject();
        return true;
    }

    int m_edits = 0;
    wxString m_url;
    wxRichTextRange m_range;
    // Starts as a non-null marker that is never dereferenced, so finding nullptr here after an
    // edit proves that Edit was called with null and did not just leave the default.
    wxRichTextObject* m_object = reinterpret_cast<wxRichTextObject*>(1);
    bool m_newObject = false;
};

class KindsOnControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("kinds"));
        m_ctrl = new wxRichTextCtrl(m_frame, wxID_ANY);
        m_ctrl->SetValue(wxS("abcdef"));
        m_kind = new RecordingKind;
        // The fixture keeps m_kind as a plain pointer for reading the recorded calls and never
        // deletes it after handing it to the registry.
        m_registry.AddTemplate(m_kind);
    }
    // Destroying the frame also destroys the control, which is its child window, so m_ctrl needs
    // no deletion of its own.
    void TearDown() override { m_frame->Destroy(); }

    // The end is exclusive, as elsewhere in the control's API: 3, 5 covers the two characters "de"
    // of "abcdef".
    void SetURL(long start, long end, const wxString& url)
    {
        wxRichTextAttr attr;
        attr.SetURL(url);
        m_ctrl->SetStyle(start, end, attr);
    }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
    RecordingKind* m_kind = nullptr;
    wxRichTextSpecialObjectTemplates m_registry;
};

} // namespace

TEST_F(KindsOnControl, EditAtCaretReadsTheURLUnderTheCaretOrSelection)
{
    EXPECT_FALSE(m_registry.EditAtCaret(m_ctrl, wxS("absent")));
    EXPECT_EQ(0, m_kind->m_edits);

    // No URL is set at this position, so the description comes from the kind alone: its default
    // Colour, then its name as the type. With no selection the range collapses to the caret, (2,
    // 2).
    m_ctrl->SetInsertionPoint(2);
    EXPECT_TRUE(m_registry.EditAtCaret(m_ctrl, wxS("rec")));
    EXPECT_EQ(wxS("object:Colour='red';type='rec'"), m_kind->m_url);
    EXPECT_EQ(wxRichTextRange(2, 2), m_kind->m_range);
    EXPECT_EQ(nullptr, m_kind->m_object);

    SetURL(3, 5, wxS("object:Colour='blue';Size='2';type='other'"));
    m_ctrl->SetSelection(3, 5);
    EXPECT_TRUE(m_registry.EditAtCaret(m_ctrl, wxS("rec")));
    // What the URL says wins over the kind: Colour stays blue instead of the default red, and even
    // the type stays "other" although the kind is named "rec".
    EXPECT_EQ(wxS("object:Colour='blue';Size='2';type='other'"), m_kind->m_url);
    EXPECT_EQ(m_ctrl->GetSelectionRange(), m_kind->m_range);
    EXPECT_FALSE(m_kind->m_newObject);

    SetURL(0, 2, wxS("http://example.com"));
    m_ctrl->SelectNone();
    m_ctrl->SetInsertionPoint(0);
    EXPECT_TRUE(m_registry.EditAtCaret(m_ctrl, wxS("rec")));
    // An ordinary link under the caret is not lost. It becomes the URL property of a fresh
    // description, after the default Colour and before the type.
    EXPECT_EQ(wxS("object:Colour='red';URL='http://example.com';type='rec'"), m_kind->m_url);
}

TEST_F(KindsOnControl, EditURLMarksDescriptionsWithoutAURLAsNew)
{
    EXPECT_TRUE(m_kind->EditURL(m_ctrl, wxString(), wxRichTextRange(1, 1), nullptr));
    EXPECT_TRUE(m_kind->m_newObject);
    // A description without a type is completed with the kind's name, while its own Colour
    // replaces the default.
    EXPECT_TRUE(m_kind->EditURL(m_ctrl, wxS("object:Colour='green'"), wxRichTextRange(1, 1), nullptr));
    EXPECT_FALSE(m_kind->m_newObject);
    EXPECT_EQ(wxS("object:Colour='green';type='rec'"), m_kind->m_url);
    // A URL that does not read makes the description invalid: nothing is edited.
    const int edits = m_kind->m_edits;
    EXPECT_FALSE(m_kind->EditURL(m_ctrl, wxS("object:=x"), wxRichTextRange(1, 1), nullptr));
    EXPECT_EQ(edits, m_kind->m_edits);
}

TEST_F(KindsOnControl, InsertingTheIconPutsThePictureAndItsURLAtTheRangeStart)
{
    wxRichTextSpecialObject obj(m_kind);
    // A range that starts at -1 is no position in the text, so nothing is inserted.
    EXPECT_FALSE(m_kind->InsertIconAtCaret(m_ctrl, wxRichTextRange(-1, -1), obj));
    // The selection differs from the range passed below, which shows that the range decides the
    // place. The selection is dropped, not replaced.
    m_ctrl->SetSelection(0, 3);
    EXPECT_TRUE(m_kind->InsertIconAtCaret(m_ctrl, wxRichTextRange(1, 1), obj));
    EXPECT_FALSE(m_ctrl->HasSelection());

    wxRichTextParagraph* para = m_ctrl->GetBuffer().GetParagraphAtPosition(0);
    ASSERT_NE(nullptr, para);
    wxRichTextObject* picture = m_ctrl->GetBuffer().GetLeafObjectAtPosition(1);
    ASSERT_NE(nullptr, wxDynamicCast(picture, wxRichTextImage));
    EXPECT_EQ(wxS("object:Colour='red';type='rec'"), picture->GetAttributes().GetURL());
    EXPECT_TRUE(IsSpecialObjectOfType(picture, wxS("rec")));
    // The picture sits at position 1, so the first letter is still at 0 although it was part of
    // the selection.
    EXPECT_EQ(wxS("a"), m_ctrl->GetRange(0, 1));
    EXPECT_TRUE(m_ctrl->GetCommandProcessor()->CanUndo());

    // Made into a paragraph directly, with the kind's Prepare and CreateObject.
    wxRichTextParagraph loose;
    // The stack paragraph becomes the parent and deletes the object with itself, so the test must
    // not delete it.
    wxRichTextObject* appended = m_kind->AppendObject(&loose, obj, wxRichTextAttr());
    ASSERT_NE(nullptr, appended);
    EXPECT_EQ(&loose, appended->GetParent());
    EXPECT_TRUE(IsSpecialObjectOfType(appended, wxS("rec")));
}
