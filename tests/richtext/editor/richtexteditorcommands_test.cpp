/*
 * Drives the rich text editor container through the same menu command events its tools use, then
 * reads the outcome back from the control's buffer: styles, paragraph attributes, text and undo
 * history. Tests share a fixture that builds a live window tree around a style sheet, and commands
 * that look up a named style find it only if the test put it in that sheet first. Commands run
 * synchronously, so an answer for a modal dialog has to be queued in a qmDialogAnswerer before the
 * command is sent. Dialog handlers both check what the dialog was given and fill in the user's
 * reply.
 */
#include "richtext/editor/richtextctrlex.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/editor/richtextformatdialogs.h"
#include "richtext/objects/inserturldialog.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextsymboldlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
// GoogleTest constructs a new fixture object for each test, so text, list styles and undo history
// start afresh each time.
class RichTextEditorCommandsTest : public ::testing::Test
{
protected:
    // Builds from the outside in, because each window needs its parent: frame, container, control.
    // The 600 pixel width is not arbitrary, since the picture test computes its scaled sizes from
    // it.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("commands test"));
        frame->SetClientSize(600, 400);
        container = new wxRichTextEditorContainerWindow(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400));
        ctrl = new wxRichTextCtrlEx(container, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(600, 400));
        container->SetRichTextCtrl(ctrl);
        // The buffer stores a plain pointer and does not take ownership. Styles that a test adds
        // to the sheet later are therefore visible to commands without attaching it again.
        ctrl->GetBuffer().SetStyleSheet(sheet.get());
        frame->Show();
        // A frame stretches its single child over the client area when it gets a size event.
        // Sending one here settles the layout before the test body runs, without waiting for an
        // event loop.
        frame->SendSizeEvent();
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only schedules the deletion. Processing pending events
        // carries it out here, while the style sheet that the buffer points to still exists.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // ProcessEvent runs the handler before it returns, including any modal dialog it opens. A test
    // can check results on the next line, but must have its dialog answers ready beforehand. The
    // event goes to the container, not to the text control.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(container);
        container->GetEventHandler()->ProcessEvent(event);
    }

    // Returns the combined attributes at a position, paragraph and character level merged. That is
    // why alignment, spacing and indents can be read through it as well as fonts and links. To see
    // only what a paragraph itself stores, use Paragraph() and its GetAttributes().
    wxRichTextAttr StyleAt(long position)
    {
        wxRichTextAttr attr;
        ctrl->GetStyle(position, attr);
        return attr;
    }

    // Counts the buffer's top-level children from 0 and gives null for a child that is not a
    // paragraph. The buffer owns the result: Clear() deletes it and an undoable style command may
    // swap in a new object, so fetch it again after each command instead of keeping it.
    wxRichTextParagraph* Paragraph(int index)
    {
        return wxDynamicCast(ctrl->GetBuffer().GetChild(size_t(index)), wxRichTextParagraph);
    }

    // Puts both list styles into the sheet, which takes ownership of them. Call it before sending
    // a list command.
    void AddListStyles()
    {
        auto* bullets = new wxRichTextListStyleDefinition(wxS("Bullet List 1"));
        // A list style has ten levels. Left indents are in tenths of a millimetre and grow by 60 a
        // level, so level 0 gets 60 and level 1 gets 120. This difference is what makes demoting
        // an item measurable as a larger left indent.
        for (int level = 0; level < 10; ++level)
            bullets->SetAttributes(level, 60 * (level + 1), 60, wxTEXT_ATTR_BULLET_STYLE_STANDARD, wxS("standard/circle"));
        sheet->AddListStyle(bullets);
        auto* numbers = new wxRichTextListStyleDefinition(wxS("Numbered List 1"));
        for (int level = 0; level < 10; ++level)
            numbers->SetAttributes(level, 60 * (level + 1), 60,
                                   wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
        sheet->AddListStyle(numbers);
    }

    // Owned here and not by the buffer. As a fixture member it is created before SetUp and
    // destroyed after TearDown, so it outlives the windows that use it.
    std::unique_ptr<wxRichTextStyleSheet> sheet = std::make_unique<wxRichTextStyleSheet>();
    // The three window pointers do not own anything: the frame deletes its children, and TearDown
    // destroys the frame.
    wxFrame* frame = nullptr;
    wxRichTextEditorContainerWindow* container = nullptr;
    wxRichTextCtrlEx* ctrl = nullptr;
};

// An effect counts as on only if its bit is set twice: in the flags, which say that the attribute
// specifies the effect at all, and in the effects, which hold its value. A bit present in the
// flags alone means the effect is explicitly off.
bool HasEffect(const wxRichTextAttr& attr, int effect)
{
    return attr.HasTextEffects() && (attr.GetTextEffectFlags() & effect) && (attr.GetTextEffects() & effect);
}

} // namespace

TEST_F(RichTextEditorCommandsTest, BoldOnTheCaretOnlyChangesTheTypingStyle)
{
    // These five characters take positions 0 to 4, so the text typed later starts at 5. Position 2
    // stands for the old text and position 6 for the new.
    ctrl->WriteText(wxS("plain"));
    Send(wxID_RICHTEXT_BOLD);
    EXPECT_NE(wxFONTWEIGHT_BOLD, StyleAt(2).GetFontWeight());
    ctrl->WriteText(wxS("bold"));
    EXPECT_EQ(wxFONTWEIGHT_BOLD, StyleAt(6).GetFontWeight());
    EXPECT_NE(wxFONTWEIGHT_BOLD, StyleAt(2).GetFontWeight());

    // On a selection the toggle applies and takes off again.
    ctrl->SetSelection(0, 5);
    Send(wxID_RICHTEXT_ITALIC);
    EXPECT_EQ(wxFONTSTYLE_ITALIC, StyleAt(1).GetFontStyle());
    Send(wxID_RICHTEXT_ITALIC);
    EXPECT_NE(wxFONTSTYLE_ITALIC, StyleAt(1).GetFontStyle());
    Send(wxID_RICHTEXT_UNDERLINE);
    EXPECT_TRUE(StyleAt(1).GetFontUnderlined());
}

// Each case sends its commands in order to a selected word and then checks which effects remain.
// Superscript and subscript exclude each other, so the later one wins; capitals and small capitals
// may stand together; the same command twice ends where it began.
TEST_F(RichTextEditorCommandsTest, TextEffects)
{
    struct Case
    {
        std::vector<int> commands;
        std::vector<int> present;
        std::vector<int> absent;
    };
    const Case cases[] = {
        {{wxID_RICHTEXT_SUBSCRIPT, wxID_RICHTEXT_SUPERSCRIPT}, {wxTEXT_ATTR_EFFECT_SUPERSCRIPT},
         {wxTEXT_ATTR_EFFECT_SUBSCRIPT}},
        {{wxID_RICHTEXT_SUPERSCRIPT, wxID_RICHTEXT_SUBSCRIPT}, {wxTEXT_ATTR_EFFECT_SUBSCRIPT},
         {wxTEXT_ATTR_EFFECT_SUPERSCRIPT}},
        {{wxID_RICHTEXT_CAPITALS, wxID_RICHTEXT_SMALL_CAPITALS},
         {wxTEXT_ATTR_EFFECT_CAPITALS, wxTEXT_ATTR_EFFECT_SMALL_CAPITALS}, {}},
        {{wxID_RICHTEXT_STRIKETHROUGH, wxID_RICHTEXT_STRIKETHROUGH}, {}, {wxTEXT_ATTR_EFFECT_STRIKETHROUGH}},
    };
    for (const Case& c : cases)
    {
        ctrl->Clear();
        ctrl->WriteText(wxS("effect"));
        ctrl->SetSelection(0, 6);
        for (int id : c.commands)
            Send(id);
        // Position 2 lies inside the six selected characters, so it shows what the commands did to
        // the selection.
        const wxRichTextAttr attr = StyleAt(2);
        for (int effect : c.present)
            EXPECT_TRUE(HasEffect(attr, effect)) << c.commands[0] << " " << effect;
        for (int effect : c.absent)
            EXPECT_FALSE(HasEffect(attr, effect)) << c.commands[0] << " " << effect;
    }
}

// There is no selection here: with only a caret in the paragraph, these commands still change the
// paragraph, unlike bold, which waits for the next typed text.
TEST_F(RichTextEditorCommandsTest, AlignmentAndSpacingAreParagraphAttributes)
{
    ctrl->WriteText(wxS("one"));
    ctrl->SetInsertionPoint(1);
    Send(wxID_RICHTEXT_JUSTIFY);
    EXPECT_EQ(wxTEXT_ALIGNMENT_JUSTIFIED, StyleAt(1).GetAlignment());
    Send(wxID_RICHTEXT_LINE_SPACING_DOUBLE);
    // Line spacing is counted in tenths of a line, so 20 means double.
    EXPECT_EQ(20, StyleAt(1).GetLineSpacing());
}

TEST_F(RichTextEditorCommandsTest, IndentsOutsideLists)
{
    auto* indented = new wxRichTextParagraphStyleDefinition(wxS("Indented"));
    indented->GetStyle().SetLeftIndent(200);
    sheet->AddParagraphStyle(indented);
    struct Case
    {
        int command;
        wxString styleName;
        int ownIndent;
        int expected;
    };
    // One step is 100 tenths of a millimetre and the result stops at zero. So 60 less 100 gives 0
    // and not -40, 250 less 100 gives 150, and 0 plus 100 gives 100. The last case starts from the
    // style's 200 and reaches 300, although the paragraph itself says 50.
    const Case cases[] = {
        {wxID_RICHTEXT_INDENT_LESS, wxString(), 60, 0},
        {wxID_RICHTEXT_INDENT_LESS, wxString(), 250, 150},
        {wxID_RICHTEXT_INDENT_MORE, wxString(), 0, 100},
        // The named style's indent counts, not the paragraph's own override.
        {wxID_RICHTEXT_INDENT_MORE, wxS("Indented"), 50, 300},
    };
    for (const Case& c : cases)
    {
        ctrl->Clear();
        ctrl->WriteText(wxS("paragraph"));
        wxRichTextParagraph* para = Paragraph(0);
        // Written straight into the paragraph to set up the starting state, without going through
        // a command. The pointer is not used after the command is sent.
        para->GetAttributes().SetLeftIndent(c.ownIndent, 0);
        if (!c.styleName.empty())
            para->GetAttributes().SetParagraphStyleName(c.styleName);
        ctrl->SetInsertionPoint(2);
        Send(c.command);
        EXPECT_EQ(c.expected, StyleAt(2).GetLeftIndent()) << c.ownIndent;
    }

    // Indent less at 0 does nothing at all.
    ctrl->Clear();
    ctrl->WriteText(wxS("flat"));
    // Typing the text is itself undoable. With the history emptied first, CanUndo() can only
    // become true if the indent command records something.
    ctrl->GetCommandProcessor()->ClearCommands();
    Send(wxID_RICHTEXT_INDENT_LESS);
    EXPECT_FALSE(ctrl->CanUndo());
}

TEST_F(RichTextEditorCommandsTest, ListTogglesAndIndentsInLists)
{
    AddListStyles();
    ctrl->WriteText(wxS("first"));
    ctrl->Newline();
    ctrl->WriteText(wxS("second"));
    // Both paragraphs are selected, so each list command below acts on the two items together. The
    // container's list queries also look at this selection.
    ctrl->SelectAll();

    Send(wxID_RICHTEXT_BULLETED_LIST);
    EXPECT_EQ(wxS("Bullet List 1"), Paragraph(0)->GetAttributes().GetListStyleName());
    EXPECT_TRUE(container->IsSelectionInList());
    EXPECT_TRUE(container->IsSelectionBulletList());
    EXPECT_FALSE(container->IsSelectionNumberedList());

    // Bulleted list on a bulleted list clears it.
    Send(wxID_RICHTEXT_BULLETED_LIST);
    EXPECT_TRUE(Paragraph(0)->GetAttributes().GetListStyleName().empty());
    EXPECT_FALSE(container->IsSelectionInList());

    Send(wxID_RICHTEXT_NUMBERED_LIST);
    EXPECT_EQ(wxS("Numbered List 1"), Paragraph(1)->GetAttributes().GetListStyleName());
    // Numbering runs on through the selection, so the second paragraph gets 2.
    EXPECT_EQ(2, Paragraph(1)->GetAttributes().GetBulletNumber());

    // In a list, indent more demotes and indent less promotes.
    ctrl->SetSelection(7, 9);
    // Kept as a value, because the paragraph object may be replaced by the commands that follow.
    // Promoting has to lead back to exactly this indent.
    const int before = Paragraph(1)->GetAttributes().GetLeftIndent();
    Send(wxID_RICHTEXT_INDENT_MORE);
    EXPECT_GT(Paragraph(1)->GetAttributes().GetLeftIndent(), before);
    Send(wxID_RICHTEXT_INDENT_LESS);
    EXPECT_EQ(before, Paragraph(1)->GetAttributes().GetLeftIndent());

    // Without the list style in the sheet nothing happens.
    sheet->RemoveListStyle(sheet->FindListStyle(wxS("Numbered List 1")), true);
    ctrl->Clear();
    ctrl->WriteText(wxS("plain"));
    ctrl->SelectAll();
    Send(wxID_RICHTEXT_NUMBERED_LIST);
    EXPECT_TRUE(Paragraph(0)->GetAttributes().GetListStyleName().empty());
}

// Cancelling the prompt must leave the numbering at 1, while accepting it makes the entered number
// the start for the whole selection: 5 for the first item and 6 for the next.
TEST_F(RichTextEditorCommandsTest, RenumberAsksWithinItsLimits)
{
    AddListStyles();
    ctrl->WriteText(wxS("a"));
    ctrl->Newline();
    ctrl->WriteText(wxS("b"));
    ctrl->SelectAll();
    Send(wxID_RICHTEXT_NUMBERED_LIST);

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    Send(wxID_RICHTEXT_RENUMBER_LIST);
    EXPECT_EQ(1, Paragraph(0)->GetAttributes().GetBulletNumber());

    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(wxS("Renumber List"), dialog->GetTitle());
        // Only direct children of the dialog are searched. If the number field were nested deeper
        // it would not be found, the 5 would not be entered, and the checks after the command
        // would fail.
        for (wxWindow* child : dialog->GetChildren())
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
            {
                EXPECT_EQ(1, spin->GetMin());
                EXPECT_EQ(100000, spin->GetMax());
                spin->SetValue(100001); // beyond the maximum: the prompt keeps 100000 at most
                EXPECT_LE(spin->GetValue(), 100000);
                spin->SetValue(5);
            }
        return int(wxID_OK);
    });
    Send(wxID_RICHTEXT_RENUMBER_LIST);
    EXPECT_EQ(5, Paragraph(0)->GetAttributes().GetBulletNumber());
    EXPECT_EQ(6, Paragraph(1)->GetAttributes().GetBulletNumber());
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

// Goes through the three outcomes of the page break command: a paragraph without a break gets one
// unasked, one with its own break prompts to keep or remove it, and one whose named style has the
// break only gets a message.
TEST_F(RichTextEditorCommandsTest, PageBreakAnswers)
{
    auto* chapter = new wxRichTextParagraphStyleDefinition(wxS("Chapter"));
    chapter->GetStyle().SetPageBreak(true);
    sheet->AddParagraphStyle(chapter);
    ctrl->WriteText(wxS("text"));
    ctrl->SetInsertionPoint(1);

    qmDialogAnswerer answerer;
    Send(wxID_RICHTEXT_PAGE_BREAK);
    EXPECT_TRUE(Paragraph(0)->GetAttributes().HasPageBreak());
    EXPECT_EQ(0u, answerer.GetShownCount());
    // The command has moved the paragraph to an automatic style, recognised here by the plus sign
    // in its name. The prompts below are checked for a paragraph in that state.
    const wxString automaticName = Paragraph(0)->GetAttributes().GetParagraphStyleName();
    ASSERT_TRUE(automaticName.Contains(wxS("+")));

    answerer.Answer(wxID_NO);
    Send(wxID_RICHTEXT_PAGE_BREAK);
    EXPECT_TRUE(Paragraph(0)->GetAttributes().HasPageBreak());
    answerer.Answer(wxID_YES);
    Send(wxID_RICHTEXT_PAGE_BREAK);
    EXPECT_FALSE(Paragraph(0)->GetAttributes().HasPageBreak());
    // An assertion that stops the test, because the next lines index into the list. Shown dialogs
    // accumulate: entry 0 is the one answered No, entry 1 the one answered Yes.
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ(wxS("Remove existing page break?"), answerer.GetShown()[0].message);
    EXPECT_EQ(wxS("Keep or Remove Page Break"), answerer.GetShown()[0].title);

    // A break that comes from a named style stays; the user is told where to change it.
    Paragraph(0)->GetAttributes().SetParagraphStyleName(wxS("Chapter"));
    Paragraph(0)->GetAttributes().SetPageBreak(true);
    answerer.Answer(wxID_OK);
    Send(wxID_RICHTEXT_PAGE_BREAK);
    EXPECT_TRUE(Paragraph(0)->GetAttributes().HasPageBreak());
    EXPECT_EQ(wxS("Please edit style Chapter to remove the page break."), answerer.GetShown().back().message);
}

// A pane offset of 2 lies between stored and displayed sizes. The displayed 14 reaches the dialog
// as 12, and the 10 chosen there comes back as 12 in the buffer.
TEST_F(RichTextEditorCommandsTest, FontDialogRemovesWhatWasSwitchedOff)
{
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    bold.SetFontPointSize(14);
    ctrl->BeginStyle(bold);
    ctrl->WriteText(wxS("heavy"));
    ctrl->EndStyle();
    ctrl->SetSelection(0, 5);
    container->SetFontSizeOffset(2);

    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* formatting = dynamic_cast<wxRichTextFormattingDialog*>(dialog);
        // ASSERT macros return void and cannot be used in a lambda that returns a value, hence the
        // EXPECT followed by an explicit return.
        EXPECT_NE(nullptr, formatting);
        if (!formatting)
            return int(wxID_CANCEL);
        EXPECT_EQ(wxS("Formatting"), dialog->GetTitle());
        // The dialog shows the stored size, without the pane's offset.
        EXPECT_EQ(12, formatting->GetAttributes().GetFontSize());
        // Removing the flag leaves the weight unspecified, which is not the same as choosing
        // normal weight. Merely merging the dialog's attributes into the text would keep it bold,
        // so the command has to notice the missing flag.
        formatting->GetAttributes().RemoveFlag(wxTEXT_ATTR_FONT_WEIGHT);
        formatting->GetAttributes().SetFontPointSize(10);
        return int(wxID_OK);
    });
    Send(wxID_RICHTEXT_FONT_DIALOG);
    EXPECT_FALSE(ctrl->IsSelectionBold());
    EXPECT_EQ(12, StyleAt(2).GetFontSize());
}

// The GTK colour dialog reads its answer back from the native widget, which a test cannot fill in; the test
// checks what the command gives the dialog.
TEST_F(RichTextEditorCommandsTest, TextColourDialogStartsWithGreyCustomColours)
{
    ctrl->WriteText(wxS("colour"));
    ctrl->SetSelection(0, 6);
    const wxColour before = StyleAt(2).GetTextColour();
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* colours = dynamic_cast<wxColourDialog*>(dialog);
        EXPECT_NE(nullptr, colours);
        if (!colours)
            return int(wxID_CANCEL);
        EXPECT_EQ(wxS("Choose the text colour"), dialog->GetTitle());
        // The custom colours climb in steps of 16 with the index: 3 gives 48 and 15 gives 240, the
        // same value in all three channels.
        EXPECT_EQ(wxColour(48, 48, 48), colours->GetColourData().GetCustomColour(3));
        EXPECT_EQ(wxColour(240, 240, 240), colours->GetColourData().GetCustomColour(15));
        return int(wxID_CANCEL);
    });
    Send(wxID_RICHTEXT_TEXT_COLOUR);
    EXPECT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ(before, StyleAt(2).GetTextColour());
}

TEST_F(RichTextEditorCommandsTest, InsertLinkWithAndWithoutSelection)
{
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* links = dynamic_cast<wxInsertURLDialog*>(dialog);
        EXPECT_NE(nullptr, links);
        if (links)
        {
            EXPECT_EQ(wxS("http://"), links->GetURL());
            // The control character at the end must not survive. The checks after the command
            // expect the bare address both as inserted text and as link target.
            links->GetAddressCtrl()->SetValue(wxString(wxS("https://example.com/a")) + wxUniChar(0x1D));
        }
        return int(wxID_OK);
    });
    Send(wxID_RICHTEXT_INSERT_URL);
    // Without a selection there is no text to turn into a link, so the address itself is inserted.
    EXPECT_EQ(wxS("https://example.com/a"), ctrl->GetValue());
    const wxRichTextAttr link = StyleAt(3);
    EXPECT_EQ(wxS("https://example.com/a"), link.GetURL());
    EXPECT_EQ(*wxBLUE, link.GetTextColour());
    EXPECT_TRUE(link.GetFontUnderlined());

    // On a selection that already is a link, the dialog starts with its address.
    ctrl->SetSelection(0, 5);
    answerer.Answer([](wxDialog* dialog) {
        auto* links = dynamic_cast<wxInsertURLDialog*>(dialog);
        if (links)
        {
            EXPECT_EQ(wxS("https://example.com/a"), links->GetURL());
            links->GetAddressCtrl()->SetValue(wxS("www.example.org"));
        }
        return int(wxID_OK);
    });
    Send(wxID_RICHTEXT_INSERT_URL);
    EXPECT_EQ(wxS("www.example.org"), StyleAt(2).GetURL());
    EXPECT_EQ(wxS("https://example.com/a"), StyleAt(8).GetURL());

    // An empty address inserts nothing.
    ctrl->SelectNone();
    ctrl->MoveEnd();
    answerer.Answer([](wxDialog* dialog) {
        if (auto* links = dynamic_cast<wxInsertURLDialog*>(dialog))
            links->GetAddressCtrl()->SetValue(wxEmptyString);
        return int(wxID_OK);
    });
    const long length = ctrl->GetLastPosition();
    Send(wxID_RICHTEXT_INSERT_URL);
    EXPECT_EQ(length, ctrl->GetLastPosition());
}

TEST_F(RichTextEditorCommandsTest, InsertLinkOnALinkWithPlainTextAfterItStartsWithItsAddress)
{
    ctrl->SetValue(wxS("Visit the harbour site today"));
    wxRichTextAttr link;
    link.SetURL(wxS("https://harbour.example.org/"));
    ctrl->SetStyle(wxRichTextRange(6, 18), link); // "the harbour ", as a selection gives it (end one past)
    // The selection that ends where the link ends, with plain text right after it, and one inside it.
    for (const auto& selected : {std::make_pair(6L, 18L), std::make_pair(14L, 18L), std::make_pair(10L, 13L)})
    {
        SCOPED_TRACE(selected.first);
        ctrl->SetSelection(selected.first, selected.second);
        qmDialogAnswerer answerer;
        wxString shown;
        // The dialog runs while Send() is still active, so capturing the local by reference is
        // sound. Cancelling leaves the link untouched for the next selection.
        answerer.Answer([&shown](wxDialog* dialog) {
            if (auto* links = dynamic_cast<wxInsertURLDialog*>(dialog))
                shown = links->GetURL();
            return int(wxID_CANCEL);
        });
        Send(wxID_RICHTEXT_INSERT_URL);
        EXPECT_EQ(wxS("https://harbour.example.org/"), shown);
    }
}

TEST_F(RichTextEditorCommandsTest, PicturesAreScaledToThePane)
{
    // The sizes below only hold for a pane 600 pixels wide. A 1200 by 900 picture is halved to 600
    // by 450, while 300 by 200 already fits and is not enlarged.
    ASSERT_EQ(600, container->GetClientSize().x);
    EXPECT_EQ(wxSize(600, 450), container->GetPictureDisplaySize(wxImage(1200, 900)));
    EXPECT_EQ(wxSize(300, 200), container->GetPictureDisplaySize(wxImage(300, 200)));

    qmTempDir folder;
    const wxString wide = folder.File(wxS("wide.png"));
    ASSERT_TRUE(wxImage(1200, 900).SaveFile(wide, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(container->InsertPictureFile(wide));
    auto* picture = dynamic_cast<wxRichTextImage*>(ctrl->GetBuffer().GetLeafObjectAtPosition(0));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(wxBITMAP_TYPE_PNG, picture->GetImageBlock().GetImageType());
    wxImage stored;
    // Decodes the data held in the document, so the size compared next is that of the stored
    // picture itself and not just of its display.
    ASSERT_TRUE(picture->GetImageBlock().Load(stored));
    EXPECT_EQ(wxSize(600, 450), stored.GetSize());
    // The extension says PNG but the content is plain text, so inserting must fail and report it
    // through the return value.
    EXPECT_FALSE(container->InsertPictureFile(folder.Write(wxS("not-a-picture.png"), "text")));
}

TEST_F(RichTextEditorCommandsTest, CancelledPictureBrowserStillRemembersItsPlace)
{
    qmTempDir folder;
    container->SetImageBrowserFolder(folder.Path());
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(wxS("Insert Picture"), dialog->GetTitle());
        // A size set while the dialog is open stands in for the user resizing it. Cancel must drop
        // the picture choice but still record this size and the folder.
        dialog->SetSize(500, 420);
        return int(wxID_CANCEL);
    });
    Send(wxID_RICHTEXT_INSERT_PICTURE);
    EXPECT_EQ(wxSize(500, 420), container->GetImageBrowserGeometry().GetSize());
    // Both paths go through DirName so that a trailing separator on one of them does not make
    // equal folders differ.
    EXPECT_EQ(wxFileName::DirName(folder.Path()).GetPath(), wxFileName::DirName(container->GetImageBrowserFolder()).GetPath());
    EXPECT_TRUE(ctrl->GetValue().empty());
    container->SetImageBrowserGeometry(wxRect(-1, -1, 400, 300));
}

// A damaged picture chosen in Insert Picture inserts nothing and is named.
TEST_F(RichTextEditorCommandsTest, ADamagedPictureChosenForInsertingIsNamed)
{
    qmTempDir folder;
    const wxString damaged = folder.Write(wxS("damaged.png"), "text");
    container->SetImageBrowserFolder(folder.Path());
    qmDialogAnswerer answerer;
    // One command opens two dialogs in turn, the browser and then the error message. Both answers
    // are queued before sending, because the second dialog appears while Send() is still running.
    answerer.Answer([&](wxDialog* dialog) {
        auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
        if (!browser)
            return int(wxID_CANCEL);
        browser->SelectFile(damaged);
        return int(wxID_OK);
    });
    answerer.Answer(wxID_OK);
    Send(wxID_RICHTEXT_INSERT_PICTURE);
    // Stops here if the message did not appear, as the next line reads entry 1.
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answerer.GetShown()[1].message.Find(damaged)) << answerer.GetShown()[1].message;
    EXPECT_TRUE(ctrl->GetValue().empty());
    container->SetImageBrowserGeometry(wxRect(-1, -1, 400, 300));
}

// Covers character, paragraph, list and dialog commands alike. No answers are queued: the dialog
// commands must give up before they show anything, and none of the commands may leave an undo
// step.
TEST_F(RichTextEditorCommandsTest, ReadOnlyPaneChangesNothing)
{
    ctrl->WriteText(wxS("fixed"));
    ctrl->SetSelection(0, 5);
    ctrl->GetCommandProcessor()->ClearCommands();
    container->SetEditable(false);
    qmDialogAnswerer answerer;
    // The element type is spelled out because a braced list in a range loop is deduced only if all
    // its entries have the same type. Here each id converts to int.
    for (int id : std::initializer_list<int>{wxID_RICHTEXT_BOLD, wxID_RICHTEXT_SUPERSCRIPT, wxID_RICHTEXT_ALIGN_RIGHT,
                   wxID_RICHTEXT_INDENT_MORE, wxID_RICHTEXT_FONT_DIALOG, wxID_RICHTEXT_INSERT_URL,
                   wxID_RICHTEXT_INSERT_SYMBOL, wxID_RICHTEXT_BULLETED_LIST})
        Send(id);
    EXPECT_EQ(0u, answerer.GetShownCount());
    EXPECT_FALSE(ctrl->CanUndo());
    EXPECT_FALSE(container->ApplyStyleToSelection(wxRichTextAttr()));
}

TEST_F(RichTextEditorCommandsTest, SymbolGetsItsFontOnlyWhenItDiffers)
{
    wxRichTextAttr face;
    face.SetFontFaceName(wxS("Sans"));
    ctrl->BeginStyle(face);
    ctrl->WriteText(wxS("ab"));
    ctrl->EndStyle();
    struct Case
    {
        const char* pickedFace;
        const char* expectedFace;
    };
    // The first case expects the symbol in the picked face, the second in the face of the
    // surrounding text.
    const Case cases[] = {{"Serif", "Serif"}, {"", "Sans"}};
    for (const Case& c : cases)
    {
        // In the second round the symbol from the first sits right after the caret, in Serif. The
        // new one goes in front of it at position 1, and the expected Sans is that of the letter
        // before the caret.
        ctrl->SetInsertionPoint(1);
        qmDialogAnswerer answerer;
        answerer.Answer([&c](wxDialog* dialog) {
            auto* picker = dynamic_cast<wxSymbolPickerDialog*>(dialog);
            EXPECT_NE(nullptr, picker);
            if (!picker)
                return int(wxID_CANCEL);
            EXPECT_EQ(wxS("Symbols"), dialog->GetTitle());
            picker->SetSymbol(wxS("\u00a7"));
            picker->SetFontName(wxString::FromUTF8(c.pickedFace));
            return int(wxID_OK);
        });
        Send(wxID_RICHTEXT_INSERT_SYMBOL);
        EXPECT_EQ(wxS("\u00a7"), ctrl->GetRange(1, 2));
        EXPECT_EQ(wxString::FromUTF8(c.expectedFace), StyleAt(1).GetFontFaceName()) << c.pickedFace;
    }
}

TEST_F(RichTextEditorCommandsTest, FormattingDialogAppliesParagraphAttributes)
{
    ctrl->WriteText(wxS("para"));
    ctrl->SetInsertionPoint(2);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* formatting = dynamic_cast<wxRichTextFormattingDialogEx*>(dialog);
        EXPECT_NE(nullptr, formatting);
        if (formatting)
        {
            formatting->GetAttributes().SetLeftIndent(120, 0);
            // Put in so that the test can show it being dropped: the command takes the indent from
            // the dialog's attributes, but not a paragraph style name.
            formatting->GetAttributes().SetParagraphStyleName(wxS("Ignored"));
        }
        return int(wxID_OK);
    });
    Send(wxID_RICHTEXT_PARAGRAPH_DIALOG);
    EXPECT_EQ(120, StyleAt(2).GetLeftIndent());
    EXPECT_NE(wxS("Ignored"), StyleAt(2).GetParagraphStyleName());
}

TEST_F(RichTextEditorCommandsTest, BulletsAndNumberingAppliesTheChosenListStyle)
{
    AddListStyles();
    ctrl->WriteText(wxS("item"));
    ctrl->SelectAll();
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* organiser = dynamic_cast<wxRichTextStyleOrganiserDialog*>(dialog);
        EXPECT_NE(nullptr, organiser);
        if (!organiser)
            return int(wxID_CANCEL);
        EXPECT_EQ(wxS("Bullets and Numbering"), dialog->GetTitle());
        wxRichTextStyleListBox* list = organiser->m_stylesListBox->GetStyleListBox();
        // The entry is found by name, so the test does not depend on the order in which the list
        // box shows its styles.
        for (size_t i = 0; i < list->GetItemCount(); ++i)
            if (list->GetStyle(i) && list->GetStyle(i)->GetName() == wxS("Numbered List 1"))
                list->SetSelection(int(i));
        return int(wxID_OK);
    });
    Send(wxID_RICHTEXT_BULLETS_AND_NUMBERING);
    EXPECT_EQ(wxS("Numbered List 1"), Paragraph(0)->GetAttributes().GetListStyleName());
}

// Paragraph commands change the paragraph, never the runs in it: a link keeps its address, colour and
// underline through the paragraph dialog left as it was, the indent and alignment tools and the list
// tools, with automatic styles and without, on a caret or a selection over the whole paragraph.
TEST_F(RichTextEditorCommandsTest, ParagraphCommandsLeaveALinkInTheParagraphAlone)
{
    AddListStyles();
    const wxString address = wxS("https://harbour.example.org/");
    const int commands[] = {wxID_RICHTEXT_PARAGRAPH_DIALOG, wxID_RICHTEXT_INDENT_MORE, wxID_RICHTEXT_INDENT_LESS,
                            wxID_RICHTEXT_ALIGN_CENTRE,     wxID_RICHTEXT_JUSTIFY,     wxID_RICHTEXT_BULLETED_LIST,
                            wxID_RICHTEXT_NUMBERED_LIST,    wxID_RICHTEXT_LINE_SPACING_DOUBLE};
    // Two style modes, two kinds of selection and eight commands make 32 rounds, each on newly
    // written text. The trace names the combination that failed.
    for (const bool automatic : {true, false})
        for (const bool selectAll : {false, true})
            for (const int command : commands)
            {
                SCOPED_TRACE(testing::Message() << "automatic " << automatic << " selected " << selectAll
                                                << " command " << command);
                container->SetUseAutomaticStyles(automatic);
                ctrl->Clear();
                // These six characters take positions 0 to 5 and the link starts at 6. Position 2
                // therefore samples plain text and position 10 the link.
                ctrl->WriteText(wxS("Visit "));
                // As Insert Link writes it on a caret.
                qmDialogAnswerer answerer;
                answerer.Answer([&address](wxDialog* dialog) {
                    if (auto* links = dynamic_cast<wxInsertURLDialog*>(dialog))
                        links->GetAddressCtrl()->SetValue(address);
                    return int(wxID_OK);
                });
                Send(wxID_RICHTEXT_INSERT_URL);
                // Without this reset the text typed next could continue in the style of the link,
                // and the paragraph would have no plain text after it.
                ctrl->SetDefaultStyle(wxRichTextAttr());
                ctrl->WriteText(wxS(" today"));
                // Confirms the starting point; if the link was not written, the checks after the
                // command would say nothing about that command.
                ASSERT_EQ(address, StyleAt(10).GetURL());
                // Selecting everything puts the link itself inside the range, where a command that
                // wrote character attributes to the selection would overwrite it. The caret case
                // leaves the link outside the insertion point.
                if (selectAll)
                    ctrl->SelectAll();
                else
                {
                    ctrl->SelectNone();
                    ctrl->SetInsertionPoint(2);
                }
                // Accepts the paragraph dialog just as it opened. The answerer belongs to this
                // round, so an answer that a command without a dialog leaves over does not reach
                // the next.
                answerer.Answer([](wxDialog*) { return int(wxID_OK); });
                Send(command);

                const wxRichTextAttr link = StyleAt(10);
                EXPECT_EQ(address, link.GetURL());
                EXPECT_EQ(*wxBLUE, link.GetTextColour());
                EXPECT_TRUE(link.GetFontUnderlined());
                // The reverse check: the link's address and underline must not have spread to the
                // rest of the paragraph either.
                const wxRichTextAttr plain = StyleAt(2);
                EXPECT_TRUE(plain.GetURL().empty());
                EXPECT_FALSE(plain.GetFontUnderlined());
            }
}
