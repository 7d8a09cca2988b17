// The main window's function-key shortcuts while the writer types in a card's content, pressed through
// the X server as a writer presses them: F12 checks the spelling, F8 opens the floating card editor.
#include "outlinermainwindow.h"
#include "outline/editor/editorfixtures.h"

#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
// Each test starts with an open document, a card being edited and the keyboard focus in its
// content control. The settings member is declared before the main window, so it is built first
// and destroyed after it.
class CardShortcutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document = new qmPlotweaveDocument;
        m_document->InitNewContents(0);
        BuildEditorTestSheet(m_document->GetSheets().GetSheet(0), {2}, 1);
        // The sheet was filled directly, so the levels are recalculated before a view opens on
        // them.
        m_document->RecalcAllLevels();
        m_view = m_main.Open(m_document);
        ASSERT_TRUE(m_view);
        // The card comes from the level the view is showing, so the canvas can edit it without a
        // change of level.
        qmPlotweaveCard* card = m_document->GetFirstCardOfLevel(m_view->GetCurrentLevel());
        ASSERT_TRUE(card);
        qmPlotweaveEditorWindow* canvas = m_main.Windows().GetCurrentEditorWindow();
        ASSERT_TRUE(canvas);
        canvas->EditCard(card, false);
        m_main.Windows().SelectPage("Content");
        // Key presses through the X server go to the focused window, so the frame is raised and
        // the windows settle before the click and the typing.
        m_main.frame->Raise();
        qmSettleWindows();
        m_content = m_main.Windows().GetContentTextCtrl(m_main.Windows().GetEditWindows());
        ASSERT_TRUE(m_content);
        ASSERT_TRUE(m_content->IsShownOnScreen());
        qmClickWindow(m_content);
        m_content->SetFocus();
        qmSettleWindows();
        qmTypeText("Once");
        ASSERT_EQ(m_content, wxWindow::FindFocus());
        // The typed text proves that real key presses arrive in this control, so a later failure
        // points to the shortcut and not to the focus.
        ASSERT_NE(wxNOT_FOUND, m_content->GetValue().Find("Once")) << "the writer is typing in the content";
    }
    // GoogleTest also calls this when an assertion has stopped SetUp early, so the view and
    // control pointers may still be null here.
    void TearDown() override { m_main.Close(m_document); }

    EditorTestSettings m_settings;
    MainWindowWithOutliner m_main;
    qmPlotweaveDocument* m_document = nullptr;
    qmPlotweaveView* m_view = nullptr;
    wxRichTextCtrl* m_content = nullptr;
};
} // namespace

TEST_F(CardShortcutsTest, F12ChecksTheSpellingFromTheCardContent)
{
    // Without a dictionary the check answers with its message: the key reached the command.
    qmDialogAnswerer answerer;
    // The answer is prepared before the key press, because a modal message would otherwise hold up
    // the test.
    answerer.Answer(wxID_OK);
    qmPressKey(WXK_F12);
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Please select a dictionary in the Spelling preferences before trying to check spelling.",
              answerer.GetShown()[0].message);
}

TEST_F(CardShortcutsTest, F8OpensTheFloatingCardEditorFromTheCardContent)
{
    // With no floating editor beforehand, the one found after the key press must come from F8.
    ASSERT_FALSE(m_main.Windows().GetFloatingEditor());
    qmPressKey(WXK_F8);
    wxFrame* floating = m_main.Windows().GetFloatingEditor();
    ASSERT_TRUE(floating);
    EXPECT_TRUE(floating->IsShown());
    // The forced close can't be vetoed; settling afterwards lets the window go before TearDown
    // closes the document.
    floating->Close(true);
    qmSettleWindows();
}


TEST_F(CardShortcutsTest, F8AndF12FromTheCardCanvas)
{
    qmPlotweaveEditorWindow* canvas = m_main.Windows().GetCurrentEditorWindow();
    // SetUp left the focus in the content control. It has to move to the canvas, and the assertion
    // below proves that it did, or the keys would test the same path as the other tests.
    qmClickWindow(canvas, wxPoint(2, 2));
    canvas->SetFocus();
    qmSettleWindows();
    ASSERT_EQ(canvas, wxWindow::FindFocus());
    qmPressKey(WXK_F8);
    wxFrame* floating = m_main.Windows().GetFloatingEditor();
    ASSERT_TRUE(floating);
    floating->Close(true);
    qmSettleWindows();

    // The floating editor may have taken the focus while it was open, so the canvas gets it back
    // before F12.
    canvas->SetFocus();
    qmSettleWindows();
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    qmPressKey(WXK_F12);
    EXPECT_EQ(1u, answerer.GetShownCount());
}
