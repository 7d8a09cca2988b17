/*
 * Drives a rich-text editor pane, its toolbar, size boxes and format dialogs in a real wxFrame and
 * compares the results with fixed expectations. The fixture builds frame, container and control in
 * that order and gives the control's buffer a style sheet that the fixture owns. Tests that apply
 * a document's sheet first set the control's font and default paragraph style, because the size
 * offset comes from them. Commands, update requests and link clicks run synchronously through the
 * windows' event handlers, so results can be read at once. Modal dialogs are answered by callbacks
 * registered before the dialog opens.
 */
#include "controls/toolbarcustomisation.h"
#include "platform/launcher.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/editor/richtextfontsizebox.h"
#include "richtext/editor/richtextformatdialogs.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>

#include <sys/stat.h>

#include <memory>

namespace
{
// Counts the notifications a subclass receives.
class CountingContainer : public wxRichTextEditorContainerWindow
{
public:
    using wxRichTextEditorContainerWindow::wxRichTextEditorContainerWindow;
    // Keeps the pointer it was called with, so a test can tell which sheet was reported as well as
    // how often. The base version is not called.
    void OnStyleSheetEdited(wxRichTextStyleSheet* sheet) override
    {
        ++edited;
        lastEdited = sheet;
    }
    void OnStyleSheetCopied(wxRichTextStyleSheet* WXUNUSED(sheet)) override { ++copied; }
    int edited = 0;
    int copied = 0;
    wxRichTextStyleSheet* lastEdited = nullptr;
};

// Gives each test a fresh window tree with an empty control. The windows belong to the frame, so
// the raw pointers here must not be deleted or used after TearDown.
class RichTextEditorContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Handlers sit in a static list of wxRichTextBuffer that outlives a single test, so the
        // lookup keeps the second and later tests from registering the XML handler again.
        if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))
            wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("container test"), wxDefaultPosition, wxSize(700, 500));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(sizer);
        container = new CountingContainer(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400));
        // The control is created as a child of the container, so its events can propagate there.
        // The parent link alone does not attach it; SetRichTextCtrl does that.
        ctrl = new wxRichTextCtrlEx(container, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(600, 400));
        container->SetRichTextCtrl(ctrl);
        // The buffer takes a raw pointer and does not own the sheet. This gives ApplyStyleSheet a
        // sheet to fill; without one it returns false.
        ctrl->GetBuffer().SetStyleSheet(controlSheet.get());
        sizer->Add(container, 1, wxEXPAND);
        frame->Show();
        frame->Layout();
    }
    void TearDown() override
    {
        // Destroy defers the deletion of a top-level window. Processing the pending events carries
        // it out now, while controlSheet, which the buffer still points to, is alive.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // "Normal" with the given size (none when 0) and an 18-point "Heading".
    static std::unique_ptr<wxRichTextStyleSheet> MakeDocumentSheet(int normalSize)
    {
        auto sheet = std::make_unique<wxRichTextStyleSheet>();
        auto* normal = new wxRichTextParagraphStyleDefinition(wxS("Normal"));
        // With 0 the size attribute is left unset instead of being set to zero, so HasFontSize is
        // false and the fallback for a base style without a size gets exercised.
        if (normalSize)
            normal->GetStyle().SetFontPointSize(normalSize);
        // An attribute that is not a font size; it has to come through the scaling unchanged.
        normal->GetStyle().SetLeftIndent(100);
        sheet->AddParagraphStyle(normal);
        auto* heading = new wxRichTextParagraphStyleDefinition(wxS("Heading"));
        heading->GetStyle().SetFontPointSize(18);
        sheet->AddParagraphStyle(heading);
        auto* strong = new wxRichTextCharacterStyleDefinition(wxS("Strong"));
        strong->GetStyle().SetFontPointSize(11);
        sheet->AddCharacterStyle(strong);
        return sheet;
    }

    // Returns -1 both for an unknown style and for one without a font size, so a definition lost
    // in copying can't match an expected positive size.
    static int StyleSize(wxRichTextStyleSheet* sheet, const wxString& name)
    {
        wxRichTextStyleDefinition* def = sheet->FindStyle(name);
        return def && def->GetStyle().HasFontSize() ? def->GetStyle().GetFontSize() : -1;
    }

    // Sends an update request for one id and returns the event with whatever the handlers stored
    // in it. A fresh event starts as neither enabled nor checked, so GetSetEnabled is needed to
    // tell "a handler disabled it" from "no handler answered".
    wxUpdateUIEvent Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(container);
        container->GetEventHandler()->ProcessEvent(event);
        return event;
    }

    // Imitates a menu or toolbar choice. The handler, including a modal dialog it opens, has
    // finished when this returns.
    void SendCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(container);
        container->GetEventHandler()->ProcessEvent(event);
    }

    // Starts at the control, as a real click would, and reaches the container by propagation. The
    // address travels in the event's string; the range 0 to 1 is arbitrary, since the control need
    // not hold any link text.
    void ClickLink(const wxString& address)
    {
        wxTextUrlEvent event(ctrl->GetId(), wxMouseEvent(wxEVT_LEFT_UP), 0, 1);
        event.SetString(address);
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
    }

    // A toolbar from the standard description.
    void SetUpStandardToolBar()
    {
        info = std::make_unique<wxToolBarCustomisationInfo>(wxS("EditorToolBar"));
        wxRichTextEditorContainerWindow::AppendStandardRichTextTools(*info);
        container->SetupToolBar(info.get());
    }

    // Must live as long as the control's buffer refers to it, which is why the fixture and not a
    // single test body holds it.
    std::unique_ptr<wxRichTextStyleSheet> controlSheet = std::make_unique<wxRichTextStyleSheet>();
    // Handed to the container as a raw pointer and used again by later calls in the same test, so
    // ownership stays here.
    std::unique_ptr<wxToolBarCustomisationInfo> info;
    wxFrame* frame = nullptr;
    CountingContainer* container = nullptr;
    wxRichTextCtrlEx* ctrl = nullptr;
};

} // namespace

// Checks that the offset is the control's font size minus the size of the default paragraph style.
// With a 14-point control and a 12-point "Normal" it is 2, so "Heading" becomes 18 + 2 = 20 and
// "Strong" 11 + 2 = 13 in the control's sheet.
TEST_F(RichTextEditorContainerTest, StyleSheetIsScaledToTheControlFontOnlyInTheControl)
{
    struct Case
    {
        int normalSize;  // 0: the base style sets no size
        int controlFont; // point size of the control's window font
        int offset;
    };
    // The first row has no size in "Normal", and its -2 shows that 12 points stand in for it: 10 -
    // 12 = -2. The last row has equal sizes and must leave them as they are.
    const Case cases[] = {{0, 10, -2}, {12, 14, 2}, {10, 10, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.normalSize);
        auto document = MakeDocumentSheet(c.normalSize);
        // Font and default style name are the two inputs of the offset, so both must be set before
        // ApplyStyleSheet runs.
        ctrl->SetFont(wxFontInfo(c.controlFont));
        ctrl->SetDefaultParagraphStyleName(wxS("Normal"));
        // The container lives through all the rows and its counter keeps growing, so the check is
        // for one more call than before and not for a fixed number.
        const int copiedBefore = container->copied;
        ASSERT_TRUE(container->ApplyStyleSheet(document.get()));
        EXPECT_EQ(copiedBefore + 1, container->copied);
        EXPECT_EQ(c.offset, container->GetFontSizeOffset());
        EXPECT_EQ(c.offset, container->GetFontSizeDifference());
        // The control's copy carries the offset; the document's sheet keeps its sizes.
        EXPECT_EQ(18 + c.offset, StyleSize(controlSheet.get(), wxS("Heading")));
        EXPECT_EQ(11 + c.offset, StyleSize(controlSheet.get(), wxS("Strong")));
        EXPECT_EQ(18, StyleSize(document.get(), wxS("Heading")));
        EXPECT_EQ(100, controlSheet->FindParagraphStyle(wxS("Normal"))->GetStyle().GetLeftIndent());
    }
    // A missing sheet, or a control buffer without one, changes nothing.
    EXPECT_FALSE(container->ApplyStyleSheet(nullptr));
    auto document = MakeDocumentSheet(0);
    // The document's sheet is valid here, so the refusal can come only from the control's buffer
    // having no sheet to copy into.
    ctrl->GetBuffer().SetStyleSheet(nullptr);
    EXPECT_FALSE(container->ApplyStyleSheet(document.get()));
}

// The box has to undo the pane's offset. Text stored at 10 points under an offset of -2 belongs to
// a document size of 10 - (-2) = 12, and 12 is what the user must see.
TEST_F(RichTextEditorContainerTest, SizeBoxShowsDocumentSizes)
{
    SetUpStandardToolBar();
    ASSERT_NE(nullptr, container->GetSizeBox());
    auto document = MakeDocumentSheet(0);
    ctrl->SetFont(wxFontInfo(10));
    ctrl->SetDefaultParagraphStyleName(wxS("Normal"));
    ASSERT_TRUE(container->ApplyStyleSheet(document.get()));
    ASSERT_EQ(-2, container->GetFontSizeOffset());

    wxRichTextAttr ten;
    ten.SetFontPointSize(10);
    ctrl->BeginStyle(ten);
    ctrl->WriteText(wxS("small run"));
    ctrl->EndStyle();
    // The selection lies wholly inside the 10-point run, so there is one size to report.
    ctrl->SetSelection(0, 5);
    const wxUpdateUIEvent event = Update(wxID_RICHTEXT_SIZE_BOX);
    EXPECT_TRUE(event.GetEnabled());
    EXPECT_EQ(wxS("12"), container->GetSizeBox()->GetValue());
}

TEST_F(RichTextEditorContainerTest, StandardToolBarDescription)
{
    wxToolBarCustomisationInfo standard(wxS("Standard"));
    ASSERT_TRUE(wxRichTextEditorContainerWindow::AppendStandardRichTextTools(standard));
    // Fixes the size of the description, and the checks below fix positions in it. Adding,
    // removing or moving a tool means updating this count, the hidden list and index 34 together.
    ASSERT_EQ(35, standard.GetItemCount());
    wxArrayInt hidden;
    for (int i = 0; i < standard.GetItemCount(); ++i)
        if (!standard.GetItem(i)->IsEnabled())
            hidden.Add(standard.GetItem(i)->GetId());
    // Listed in the order of the description, which is not numeric: 7046 comes after 7060. The
    // loop compares position by position.
    const int expectedHidden[] = {7044, 7045, 7059, 7060, 7046};
    // Has to stop the test on a mismatch, because the loop after it indexes five entries of
    // hidden.
    ASSERT_EQ(5, int(hidden.size()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expectedHidden[i], hidden[i]);
    EXPECT_EQ(wxITEM_CHECK, standard.FindItemById(7012)->GetKind());
    EXPECT_EQ(wxITEM_NORMAL, standard.FindItemById(7008)->GetKind());
    EXPECT_EQ(wxS("Left justify text"), standard.FindItemById(7001)->GetName());
    EXPECT_EQ(wxTOOLBAR_CUSTOMISATION_CONTROL, standard.GetItem(34)->GetType());
    EXPECT_EQ(7005, standard.GetItem(34)->GetId());
    EXPECT_TRUE(standard.FindItemById(7013)->HasBitmap());
}

// Setting up an existing toolbar again must replace its tools instead of appending to them, and
// must not add a second entry to the container's bar list.
TEST_F(RichTextEditorContainerTest, SetupToolBarTwiceKeepsOneToolBarAndOneSetOfTools)
{
    SetUpStandardToolBar();
    wxToolBar* toolBar = container->GetToolBar();
    ASSERT_NE(nullptr, toolBar);
    const size_t tools = toolBar->GetToolsCount();
    EXPECT_GT(tools, 20u);
    EXPECT_EQ(nullptr, toolBar->FindById(7044)); // hidden in the standard description
    ASSERT_NE(nullptr, container->GetFontBox());

    // Passes the toolbar already in use, so the call refills that object. An unchanged tool count
    // shows that the earlier tools were removed first.
    ASSERT_TRUE(container->SetupToolBar(info.get(), toolBar));
    EXPECT_EQ(toolBar, container->GetToolBar());
    EXPECT_EQ(tools, toolBar->GetToolsCount());
    EXPECT_EQ(1, container->GetBarCount());

    // The boxes start fresh: sizes 5 to 30 with 14 chosen, the first face chosen, no "@" faces.
    wxComboBox* sizes = container->GetSizeBox();
    ASSERT_NE(nullptr, sizes);
    // From 5 to 30 inclusive makes 30 - 5 + 1 = 26 entries, so index 25 holds the last size.
    ASSERT_EQ(26u, sizes->GetCount());
    EXPECT_EQ(wxS("5"), sizes->GetString(0));
    EXPECT_EQ(wxS("30"), sizes->GetString(25));
    EXPECT_EQ(wxS("14"), sizes->GetValue());
    EXPECT_EQ(wxSize(50, -1).x, container->GetToolBarControlSize(7006).x);
    // An id without a width of its own gets the default of 100, unlike 7006 with its 50.
    EXPECT_EQ(100, container->GetToolBarControlSize(1234).x);
    for (const wxString& face : wxRichTextEditorContainerWindow::GetFontFaceNames())
        EXPECT_FALSE(face.StartsWith(wxS("@")));
    // A system without usable fonts gives an empty list, where no first entry could be selected.
    if (container->GetFontBox()->GetCount() > 0)
    {
        EXPECT_EQ(0, container->GetFontBox()->GetSelection());
    }

    // A description marked not shown leaves the toolbar in the bar list, hidden.
    info->SetShown(false);
    // The flag is read from the description during this call, so it has to be changed beforehand.
    // The toolbar object must survive, since its pointer is compared next.
    container->RecreateToolBar(info.get(), wxTB_HORIZONTAL);
    EXPECT_EQ(toolBar, container->GetToolBar());
    EXPECT_EQ(1, container->GetBarCount());
    EXPECT_FALSE(container->GetToolBar()->IsShown());
    info->SetShown(true);
    container->UpdateToolBarShownFromInfo(info.get());
    EXPECT_TRUE(container->GetToolBar()->IsShown());
}

// Two separate conditions disable an editing command: a pane set read-only, and a pane with no
// control attached. The text-size command 7052 ignores the first but not the second.
TEST_F(RichTextEditorContainerTest, ReadOnlyOrControlLessContainerDisablesEditing)
{
    const int editingIds[] = {wxID_CUT, wxID_COPY, wxID_PASTE, wxID_UNDO, wxID_REDO, 7001, 7004, 7009, 7010,
                              7011, 7012, 7013, 7014, 7015, 7016, 7017, 7018, 7019, 7022, 7033, 7034, 7036,
                              7037, 7038, 7040, 7041, 7042, 7043, 7044, 7045, 7046, 7047, 7059, 7060};
    // Copying needs a selection, so without this text the enabled checks would fail before
    // read-only mode is even tried.
    ctrl->WriteText(wxS("some text"));
    ctrl->SelectAll();
    EXPECT_TRUE(Update(7012).GetEnabled());
    EXPECT_TRUE(Update(7007).GetEnabled());
    EXPECT_TRUE(Update(wxID_COPY).GetEnabled());

    container->SetEditable(false);
    for (int id : editingIds)
    {
        SCOPED_TRACE(id);
        const wxUpdateUIEvent event = Update(id);
        // A fresh event also reads as disabled, so this confirms that a handler really answered
        // for the id.
        EXPECT_TRUE(event.GetSetEnabled());
        EXPECT_FALSE(event.GetEnabled());
    }
    // The text-size commands only need an enabled control.
    EXPECT_TRUE(Update(7052).GetEnabled());

    // Without a control nothing edits, whatever the flag says.
    container->SetEditable(true);
    // Detaches the control without deleting it; it stays a child window of the container, so ctrl
    // remains valid and can be attached again below.
    container->SetRichTextCtrl(nullptr);
    for (int id : editingIds)
        EXPECT_FALSE(Update(id).GetEnabled()) << id;
    EXPECT_FALSE(Update(7052).GetEnabled());
    SendCommand(wxID_COPY); // nothing to forward to; must not loop or crash
    container->SetRichTextCtrl(ctrl);
}

// A toggle's check mark must follow the attributes of the selected text, for character styles as
// well as for paragraph alignment and line spacing.
TEST_F(RichTextEditorContainerTest, ToggleRowsAreCheckedFromTheSelection)
{
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    ctrl->BeginStyle(bold);
    ctrl->WriteText(wxS("bold"));
    ctrl->EndStyle();
    wxRichTextAttr paragraph;
    paragraph.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    // Line spacing counts in tenths of a line, so 15 is one and a half lines, which is the row
    // 7039 reports as checked.
    paragraph.SetLineSpacing(15);
    // The paragraphs-only flag stores alignment and spacing on the paragraph itself, leaving the
    // bold run untouched.
    ctrl->SetStyleEx(wxRichTextRange(0, 4), paragraph,
                     wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    ctrl->SetSelection(0, 4);
    EXPECT_TRUE(Update(7012).GetChecked());
    EXPECT_FALSE(Update(7013).GetChecked());
    EXPECT_TRUE(Update(7002).GetChecked());
    EXPECT_FALSE(Update(7001).GetChecked());
    EXPECT_TRUE(Update(7039).GetChecked());
    EXPECT_FALSE(Update(7038).GetChecked());
    // A change of the text is seen at the next update, without a change of the selection.
    wxRichTextAttr normal;
    normal.SetFontWeight(wxFONTWEIGHT_NORMAL);
    // Covers the same four characters with the selection left alone. If attributes were remembered
    // by selection alone, the next update would still show bold.
    ctrl->SetStyleEx(wxRichTextRange(0, 4), normal, wxRICHTEXT_SETSTYLE_WITH_UNDO);
    EXPECT_FALSE(Update(7012).GetChecked());
}

// Looks the keys up in the accelerator table directly, so the test needs neither keyboard focus
// nor real key presses. GetCommand gives -1 when no entry matches, which can't equal an expected
// command.
TEST_F(RichTextEditorContainerTest, ShortcutsReachTheToggles)
{
    const wxAcceleratorTable* table = container->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    const struct
    {
        int key;
        int command;
    } shortcuts[] = {{'B', 7012}, {'I', 7013}, {'U', 7014}};
    for (const auto& shortcut : shortcuts)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        // The key code has no setter in this constructor's reach, so the public member is filled
        // in by hand; Ctrl must be set too, as it is part of the match.
        key.m_keyCode = shortcut.key;
        key.SetControlDown(true);
        EXPECT_EQ(shortcut.command, table->GetCommand(key));
    }
}

// Sorts links into web addresses, documents and programs. A link that could run something must
// lead to no launch request and to a log entry; the others must lead to exactly one request of the
// right kind.
TEST_F(RichTextEditorContainerTest, LinkClicksNeverStartPrograms)
{
    qmTempDir folder;
    const wxString document = folder.Write(wxS("notes"), "plain notes");
    const wxString script = folder.Write(wxS("run-me"), "#!/bin/sh\n");
    // The execute bit is what sets this file apart from "notes", which also has no extension but
    // may be opened.
    ASSERT_EQ(0, ::chmod(script.fn_str(), 0755));
    // No execute bit is set on this one, so its refusal can't depend on file permissions alone.
    const wxString windowsProgram = folder.Write(wxS("setup.exe"), "MZ");
    const wxString fileUrl = wxS("file://") + document;

    using Kind = qmRecordingDesktopLauncher::Kind;
    struct Case
    {
        wxString link;
        bool opens;
        Kind kind;
        wxString target;
    };
    const Case cases[] = {
        {wxS("http://example.com/a"), true, Kind::Url, wxS("http://example.com/a")},
        {wxS("https://example.com"), true, Kind::Url, wxS("https://example.com")},
        {wxS("www.example.com"), true, Kind::Url, wxS("http://www.example.com")},
        // Capital letters are no web address: the link is handled as a file link, and its scheme goes to the
        // browser call.
        {wxS("HTTP://EXAMPLE.COM"), true, Kind::Url, wxS("HTTP://EXAMPLE.COM")},
        {wxS("mailto:someone@example.com"), true, Kind::Url, wxS("mailto:someone@example.com")},
        {fileUrl, true, Kind::Document, document},
        {document, true, Kind::Document, document},
        {wxS("file://") + script, false, Kind::Document, wxString()},
        {script, false, Kind::Document, wxString()},
        {windowsProgram, false, Kind::Document, wxString()},
        {wxS("tool.desktop"), false, Kind::Document, wxString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        // Launcher and log capture are new for each link, so the requests and entries found belong
        // to this one click.
        qmRecordingDesktopLauncher launcher;
        qmLogCapture log;
        ClickLink(c.link);
        if (!c.opens)
        {
            EXPECT_TRUE(launcher.GetRequests().empty());
            EXPECT_FALSE(log.GetEntries().empty());
            continue;
        }
        // Must stop the test when nothing was requested, since the next lines read element 0.
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(c.kind, launcher.GetRequests()[0].kind);
        EXPECT_EQ(c.target, launcher.GetRequests()[0].args[0]);
    }
}

// A bookmark is matched by the name after "bookmark:" in a run's URL, and the caller may give it
// with or without that prefix. The comparison is case-sensitive, and the file part of the URL is
// no bookmark name.
TEST_F(RichTextEditorContainerTest, GoToBookmarkSelectsTheLinkRun)
{
    ctrl->WriteText(wxS("Before "));
    ctrl->BeginURL(wxS("chapter2.html;bookmark:scene4"));
    ctrl->WriteText(wxS("linked"));
    ctrl->EndURL();
    ctrl->WriteText(wxS(" after"));

    EXPECT_TRUE(container->GoToBookmark(wxS("bookmark:scene4")));
    EXPECT_EQ(wxS("linked"), ctrl->GetStringSelection());
    // Clears the result of the first search, so the next check sees a selection made by the
    // second.
    ctrl->SelectNone();
    EXPECT_TRUE(container->GoToBookmark(wxS("scene4")));
    EXPECT_TRUE(ctrl->HasSelection());

    EXPECT_FALSE(container->GoToBookmark(wxS("bookmark:Scene4")));
    // The earlier successful search left "linked" selected, so this shows that a failed search
    // also drops the old selection.
    EXPECT_FALSE(ctrl->HasSelection());
    EXPECT_FALSE(container->GoToBookmark(wxS("chapter2.html")));
}

// Loading replaces the text, gives an empty document the default paragraph style and leaves the
// caret at the end. Reading back fills a separate buffer.
TEST_F(RichTextEditorContainerTest, SetContentLoadsAndGetContentCopies)
{
    auto document = MakeDocumentSheet(12);
    ctrl->SetFont(wxFontInfo(12));
    ctrl->SetDefaultParagraphStyleName(wxS("Normal"));

    wxRichTextBuffer empty;
    ASSERT_TRUE(container->SetContent(empty, document.get()));
    EXPECT_TRUE(ctrl->GetValue().empty());
    // The flag marking a change as made by the program must be down again after loading, or later
    // typing would count as such a change too.
    EXPECT_FALSE(ctrl->m_programmaticUpdate);
    wxRichTextAttr attr;
    ctrl->GetStyle(0, attr);
    EXPECT_EQ(wxS("Normal"), attr.GetParagraphStyleName());
    EXPECT_EQ(ctrl->GetLastPosition(), ctrl->GetInsertionPoint());

    wxRichTextBuffer text;
    text.AddParagraph(wxS("First"));
    text.AddParagraph(wxS("Second"));
    ASSERT_TRUE(container->SetContent(text, document.get()));
    EXPECT_EQ(wxS("First\nSecond"), ctrl->GetValue());
    EXPECT_EQ(ctrl->GetLastPosition(), ctrl->GetInsertionPoint());

    wxRichTextBuffer copy;
    ASSERT_TRUE(container->GetContent(copy));
    EXPECT_EQ(wxS("First\nSecond"), copy.GetText());
}

// Pins what the base class answers when a subclass overrides nothing: null for the optional
// objects, false for the spare operations and itself as footnote container.
TEST_F(RichTextEditorContainerTest, BaseOperationsAnswerTheirDefaults)
{
    EXPECT_EQ(nullptr, container->GetContentStyleSheet());
    EXPECT_EQ(container, container->GetFootnoteContainer());
    EXPECT_EQ(nullptr, container->CreateDialogContainer(nullptr));
    EXPECT_FALSE(container->SpareOperation1(nullptr));
    EXPECT_FALSE(container->SpareOperation2(nullptr));
    EXPECT_EQ(frame, container->GetTopLevelDialogParent());

    const wxString folder = container->GetImageBrowserFolder();
    EXPECT_FALSE(folder.empty());
    // Asks a second time, because the folder must stay the same between calls.
    EXPECT_EQ(folder, container->GetImageBrowserFolder());
    EXPECT_EQ(wxRect(-1, -1, 400, 300), container->GetImageBrowserGeometry());
    EXPECT_EQ(180, container->GetImageBrowserSashSize());
}

// The edit is reported even when the manager is closed with Cancel, so a subclass must not take
// the notification as proof that OK was pressed. The sheet reported is the one in the control's
// buffer.
TEST_F(RichTextEditorContainerTest, StyleManagerAlwaysReportsTheEdit)
{
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(wxS("Style Manager"), dialog->GetTitle());
        return int(wxID_CANCEL);
    });
    SendCommand(wxID_RICHTEXT_EDIT_STYLES);
    EXPECT_EQ(1, container->edited);
    EXPECT_EQ(controlSheet.get(), container->lastEdited);

    // Read-only: no dialog at all.
    container->SetEditable(false);
    SendCommand(wxID_RICHTEXT_EDIT_STYLES);
    // Both counts stay at 1 from the first command, so the read-only command neither opened the
    // manager nor sent a notification.
    EXPECT_EQ(1, container->edited);
    EXPECT_EQ(1u, answerer.GetShownCount());
}

// In a read-only pane the browser may still be opened and closed with OK, but the chosen style
// must not reach the text.
TEST_F(RichTextEditorContainerTest, StyleBrowserAppliesOnlyWhenEditable)
{
    auto* heading = new wxRichTextParagraphStyleDefinition(wxS("Heading"));
    heading->GetStyle().SetFontPointSize(20);
    // The sheet takes ownership of the definition. It is the one style added, so row 0 in the
    // dialog's list is "Heading".
    controlSheet->AddParagraphStyle(heading);
    ctrl->WriteText(wxS("title"));
    ctrl->SetInsertionPoint(0);
    container->SetEditable(false);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        auto* organiser = dynamic_cast<wxRichTextStyleOrganiserDialog*>(dialog);
        EXPECT_NE(nullptr, organiser);
        EXPECT_EQ(wxS("Text Style"), dialog->GetTitle());
        // A plain check is used because the callback returns a value, and the ASSERT macros work
        // only in functions returning void.
        if (organiser)
            organiser->m_stylesListBox->GetStyleListBox()->SetSelection(0);
        return int(wxID_OK);
    });
    SendCommand(wxID_RICHTEXT_STYLE_BROWSER);
    wxRichTextAttr attr;
    ctrl->GetStyle(1, attr);
    EXPECT_NE(wxS("Heading"), attr.GetParagraphStyleName());
}

// The idle update after Select All in a long text works the selection's attributes out once for all the
// toolbar's rows; prints the time of one pass.
TEST_F(RichTextEditorContainerTest, IdleUpdateBenchmark)
{
    SetUpStandardToolBar();
    // Paragraphs go straight into the buffer, past the control's own layout. Freezing holds back
    // repainting meanwhile, and LayoutContent then does the layout once before anything is timed.
    ctrl->Freeze();
    for (int i = 0; i < 10000; ++i)
        ctrl->GetBuffer().AddParagraph(wxString::Format(wxS("Paragraph %d of the long text"), i));
    ctrl->Thaw();
    ctrl->LayoutContent();
    ctrl->SelectAll();

    wxStopWatch first;
    // Sends the update requests of the toolbar's tools at once instead of waiting for idle time.
    // The second pass runs with nothing changed in between.
    container->GetToolBar()->UpdateWindowUI(wxUPDATE_UI_NONE);
    const long firstPass = first.Time();
    wxStopWatch second;
    container->GetToolBar()->UpdateWindowUI(wxUPDATE_UI_NONE);
    const long secondPass = second.Time();

    // A yardstick: twenty separate reads of the selected range's attributes, roughly the cost if
    // that many rows each worked them out alone. The times are printed and not checked, as they
    // depend on the machine.
    wxStopWatch uncached;
    for (int i = 0; i < 20; ++i)
    {
        wxRichTextAttr attr;
        ctrl->GetStyleForRange(ctrl->GetSelectionRange(), attr);
    }
    const long twentyRangeReads = uncached.Time();
    std::printf("[ benchmark ] idle update after Select All in 10000 paragraphs: first pass %ld ms, next pass %ld ms; "
                "twenty uncached range reads %ld ms\n",
                firstPass, secondPass, twentyRangeReads);
}

// Cancel must leave the font data without a chosen font, while OK must carry the dialog's colour
// and size into it.
TEST(RichTextFontDialog, CancelKeepsTheDataAndOkReturnsTheChoice)
{
    qmDialogAnswerer answerer;
    wxRichTextFontDialog cancelled;
    EXPECT_EQ(wxS("Font"), cancelled.GetTitle());
    answerer.Answer(wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, cancelled.ShowModal());
    EXPECT_FALSE(cancelled.GetFontData().GetChosenFont().IsOk());
    // Passes for an unset colour as well as for black, since either can be the untouched default.
    EXPECT_FALSE(cancelled.GetFontData().GetColour().IsOk() && cancelled.GetFontData().GetColour() != *wxBLACK);

    wxFontData data;
    // The initial font is what fills the dialog's attributes, hence the 11 expected in the
    // callback.
    data.SetInitialFont(wxFontInfo(11).FaceName(wxS("Sans")));
    wxRichTextFontDialog chosen(nullptr, data);
    chosen.SetTitle(wxS("Pick"));
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(wxS("Pick"), dialog->GetTitle());
        auto* formatting = dynamic_cast<wxRichTextFormattingDialog*>(dialog);
        EXPECT_NE(nullptr, formatting);
        if (formatting)
        {
            EXPECT_EQ(11, formatting->GetAttributes().GetFontSize());
            formatting->GetAttributes().SetTextColour(*wxRED);
            formatting->GetAttributes().SetFontPointSize(15);
        }
        return int(wxID_OK);
    });
    EXPECT_EQ(wxID_OK, chosen.ShowModal());
    EXPECT_EQ(*wxRED, chosen.GetFontData().GetColour());
    EXPECT_EQ(15, chosen.GetFontData().GetChosenFont().GetPointSize());
}

// The indent goes from the definition into the pages and back. After the definition is changed to
// 99 behind the pages' back, reading 50 again proves that the pages' value overwrites it.
TEST(RichTextFormattingDialogEx, StyleDefinitionTravelsThroughTheDialog)
{
    wxRichTextStyleSheet sheet;
    wxRichTextParagraphStyleDefinition definition(wxS("Body"));
    definition.GetStyle().SetLeftIndent(50);
    wxRichTextFormattingDialogEx dialog(wxRICHTEXT_FORMAT_INDENTS_SPACING, nullptr);
    dialog.SetStyleDefinition(definition, &sheet, false);
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ(50, dialog.GetAttributes().GetLeftIndent());
    // The dialog's pages write their values back into the definition.
    dialog.GetStyleDefinition()->GetStyle().SetLeftIndent(99);
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(50, dialog.GetStyleDefinition()->GetStyle().GetLeftIndent());
}

namespace
{
// A size box whose clock the test sets.
class ClockedSizeBox : public wxRichTextFontSizeComboBox
{
public:
    using wxRichTextFontSizeComboBox::wxRichTextFontSizeComboBox;
    // The start value doesn't matter; the test looks at differences and moves the clock forward by
    // hand.
    long now = 1000;

protected:
    long GetCurrentTime() const override { return now; }
};
} // namespace

TEST(RichTextFontSizeComboBox, ParsesSizesAndUnits)
{
    struct Case
    {
        const char* text;
        bool ok;
        int size;
        int unit;
    };
    // Covers units in either case, a bare number, which reports no unit, and empty text, which
    // fails. Size and unit are not compared for the failing row.
    const Case cases[] = {{"12pt", true, 12, wxRICHTEXT_FONT_SIZE_UNIT_POINTS},
                          {"40PX", true, 40, wxRICHTEXT_FONT_SIZE_UNIT_PIXELS},
                          {"9", true, 9, wxRICHTEXT_FONT_SIZE_UNIT_NONE},
                          {"", false, 0, 0}};
    for (const Case& c : cases)
    {
        int size = 0, unit = 0;
        EXPECT_EQ(c.ok, wxRichTextFontSizeComboBox::ParseSize(wxString::FromUTF8(c.text), size, unit)) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(c.size, size) << c.text;
            EXPECT_EQ(c.unit, unit) << c.text;
        }
    }
}

// After an edit the box ignores the text for a short while, so that it doesn't overwrite what the
// user has just chosen. At 2 clock units it still holds back, at 3 it follows again.
TEST_F(RichTextEditorContainerTest, FontSizeBoxFollowsTheTextExceptJustAfterAnEdit)
{
    auto* box = new ClockedSizeBox(container, wxID_ANY);
    ASSERT_EQ(26u, box->GetCount());
    EXPECT_EQ(wxS("5pt"), box->GetString(0));
    box->SetUnit(wxRICHTEXT_FONT_SIZE_UNIT_PIXELS);
    // Changing the unit refills the list: 26 point sizes give way to 20 pixel sizes ending at 200.
    ASSERT_EQ(20u, box->GetCount());
    EXPECT_EQ(wxS("200px"), box->GetString(19));

    wxRichTextAttr sized;
    sized.SetFontPointSize(16);
    ctrl->BeginStyle(sized);
    ctrl->WriteText(wxS("sized"));
    ctrl->EndStyle();
    ctrl->SetSelection(0, 3);

    box->RecordUpdateTime();
    box->now += 2;
    wxUpdateUIEvent paused(box->GetId());
    box->UpdateFromContainer(paused);
    // The selected text is sized in points, so a box still set to pixels shows that the update was
    // skipped.
    EXPECT_EQ(wxRICHTEXT_FONT_SIZE_UNIT_PIXELS, box->GetUnit());

    box->now += 1;
    wxUpdateUIEvent resumed(box->GetId());
    box->UpdateFromContainer(resumed);
    EXPECT_EQ(wxRICHTEXT_FONT_SIZE_UNIT_POINTS, box->GetUnit());
    EXPECT_EQ(wxS("16pt"), box->GetValue());

    // A chosen size applies in points plus the pane's offset.
    container->SetFontSizeOffset(2);
    // Acts on the selection made above: 10 points plus the offset of 2 stores 12 in the control,
    // the reverse of what the box does for display.
    box->ApplyText(wxS("10pt"));
    wxRichTextAttr attr;
    ctrl->GetStyle(1, attr);
    EXPECT_EQ(12, attr.GetFontSize());
    box->Destroy();
}
