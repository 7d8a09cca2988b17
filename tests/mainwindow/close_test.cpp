/*
 * Closes real main windows and checks who may stop the close and what is saved on the way. Each
 * test makes the host with its settings first, then the hooks that answer for the tools, then the
 * frame, because the close consults both. An accepted close only puts the frame on
 * wxPendingDelete; FinishCloseTest lets idle processing delete it. The outline tests add a
 * document and a view, handed to the frame through the hooks, to follow unsaved text into its
 * file, a recovery file or a cancelled save.
 */
#include "mainwindow/mainframe.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "mainwindow/mainwindowtesthost.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <vector>

namespace
{
using CloseTestHost = qmMainWindowTestHost;

// A journal that refuses to close its book unless forced, and an outliner layout to record.
class CloseTestHooks : public qmToolWindowHooks
{
public:
    // The hooks are one global pointer and the destructor sets it to null, so only one hooks
    // object should live at a time.
    CloseTestHooks() { qmSetToolWindowHooks(this); }
    ~CloseTestHooks() override { qmSetToolWindowHooks(nullptr); }
    // The flag is recorded before the answer, so refused attempts are listed too. With refuse set,
    // force false gives false and force true gives true.
    bool CloseToolDocuments(wxWindow*, bool force) override
    {
        forced.push_back(force);
        return force || !refuse;
    }
    // Each area gets its own captions, so a mix-up of areas would show in the saved settings.
    // Returning true tells the caller that the layout was filled in.
    bool GetOutlinerLayout(qmMainFrame*, wxString& perspective, wxArrayString& projectArea, wxArrayString& editorsArea,
                           wxArrayString& plotweaveArea) override
    {
        perspective = "layout";
        projectArea.Add("Outline");
        projectArea.Add("Notes");
        editorsArea.Add("Content");
        editorsArea.Add("My own page");
        plotweaveArea.Add("Plotweave");
        return true;
    }
    // Refusing is the default; tests about something else must switch it off or an unforced close
    // will fail.
    bool refuse = true;
    std::vector<bool> forced;
};

// Page 3 of the tool book plays the journal's container. The frame is not shown, and the caller
// has to end it with FinishCloseTest.
qmMainFrame* MakeCloseTestFrame(bool primary)
{
    auto* frame = new qmMainFrame(primary, false, wxDocManager::GetDocumentManager(), nullptr, qmID_MAIN_FRAME, "test",
                                  wxPoint(10, 20), wxSize(700, 500), wxDEFAULT_FRAME_STYLE);
    frame->m_journalContainer = frame->GetToolBook()->GetPage(3);
    return frame;
}

// A frame that closed is already waiting for deletion and must not be destroyed again. The idle
// call then deletes it, so that it does not linger into the next test.
void FinishCloseTest(qmMainFrame* frame)
{
    if (!wxPendingDelete.Member(frame))
        frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(MainFrameClose, ARefusingToolKeepsTheWindowUnlessTheCloseIsForced)
{
    CloseTestHost host;
    CloseTestHooks hooks;
    qmMainFrame* frame = MakeCloseTestFrame(true);
    // Close(false) lets handlers veto, and its result tells whether the window agreed.
    EXPECT_FALSE(frame->Close(false));
    EXPECT_FALSE(wxPendingDelete.Member(frame));
    EXPECT_EQ(std::vector<bool>{false}, hooks.forced);

    EXPECT_TRUE(frame->Close(true));
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    // The list holds both attempts in order: the refused one with false, then the forced one with
    // true.
    EXPECT_EQ((std::vector<bool>{false, true}), hooks.forced);
    EXPECT_EQ(1, host.settings.m_frameStatus);
    EXPECT_EQ("layout", host.settings.m_perspective);
    // The captions of one area are stored as a single string joined by commas, in the order the
    // hook gave them.
    EXPECT_EQ("Outline,Notes", host.settings.m_projectAreaTabs);
    EXPECT_EQ("Content,My own page", host.settings.m_editorsAreaTabs);
    EXPECT_EQ("Plotweave", host.settings.m_plotweaveAreaTabs);
    FinishCloseTest(frame);
}

TEST(MainFrameClose, ThePrimaryWindowClosesTheOthersFirst)
{
    CloseTestHost host;
    CloseTestHooks hooks;
    hooks.refuse = false;
    qmMainFrame* primary = MakeCloseTestFrame(true);
    qmMainFrame* second = MakeCloseTestFrame(false);
    // The handler vetoes without Skip, so the second window's own close code does not run and the
    // primary meets a refusal.
    second->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    EXPECT_FALSE(primary->Close(false));
    EXPECT_FALSE(wxPendingDelete.Member(primary));

    qmMainFrame* third = MakeCloseTestFrame(false);
    // Destroy sends no close event, so the veto cannot hold it up. The idle call removes the
    // window before the primary tries again.
    second->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(primary->Close(false));
    EXPECT_TRUE(wxPendingDelete.Member(third));
    FinishCloseTest(primary);
}

TEST(MainFrameClose, FileHistoryOnlyWithTheSettingAndTheRectangleOfANormalWindow)
{
    qmTempDir dir;
    const wxString file = dir.Write("story.pvk", "x");
    for (bool save : {false, true})
    {
        SCOPED_TRACE(save);
        CloseTestHost host;
        CloseTestHooks hooks;
        hooks.refuse = false;
        host.settings.m_saveFileHistories = save;
        qmMainFrame* frame = MakeCloseTestFrame(true);
        frame->GetFileHistory().AddFileToHistory(file);
        // The window is shown and settled first, so that the rectangle read here is the final one;
        // it must be read before the close.
        frame->Show();
        qmSettleWindows();
        const wxRect rect = frame->GetRect();
        EXPECT_TRUE(frame->Close(false));
        // The history entry must exist exactly when the setting is on, while the rectangle is
        // expected in both rounds.
        EXPECT_EQ(save, host.manager.GetConfig()->HasEntry("/FileHistory/file1"));
        EXPECT_EQ(rect, host.manager.GetMainWindowRect());
        FinishCloseTest(frame);
    }
}

// An outline document stand-in: saving writes its words to the file.
class CloseTestDocument : public wxDocument
{
public:
    // Fixed words are written in place of real outline data, so a test can recognise them in
    // whichever file the save chose.
    bool DoSaveDocument(const wxString& file) override { return qmWriteFileBytes(file, "the writer's words"); }
};

class CloseTestView : public wxView
{
public:
    // OnDraw is pure virtual in wxView, so an empty body is needed to create the view at all.
    void OnDraw(wxDC*) override {}
};

class CloseOutlineHooks : public CloseTestHooks
{
public:
    wxView* GetOutlineView(wxWindow*) override { return view; }
    wxView* view = nullptr;
};

TEST(MainFrameClose, AForcedCloseSavesOrRecoversTheUnsavedOutline)
{
    qmTempDir dir;
    for (bool hasFile : {false, true})
    {
        SCOPED_TRACE(hasFile);
        CloseTestHost host;
        // The settings file lies in the temporary folder, and the recovered outline is expected
        // beside it.
        host.settingsFile = dir.File("settings.cnf");
        CloseOutlineHooks hooks;
        hooks.refuse = false;
        auto* document = new CloseTestDocument;
        const wxString ownFile = dir.File("story.pvk");
        if (hasFile)
        {
            document->SetFilename(ownFile);
            // With a file name and the saved mark, wxDocument saves straight to that file; without
            // them it would have to ask for a name.
            document->SetDocumentSaved(true);
        }
        document->SetTitle("story");
        hooks.view = new CloseTestView;
        hooks.view->SetDocument(document);
        // The document is marked as changed last, since an unmodified one would need no saving.
        document->Modify(true);
        qmMainFrame* frame = MakeCloseTestFrame(true);
        frame->m_plotweaveWindow = frame->GetToolBook()->GetPage(1);
        qmLogCapture log;
        EXPECT_TRUE(frame->Close(true));
        // The hook stops handing out the view once the close is over, before the frame is finally
        // deleted.
        hooks.view = nullptr;
        if (hasFile)
        {
            EXPECT_EQ("the writer's words", qmReadFileBytes(ownFile));
            EXPECT_TRUE(log.GetEntries().empty());
        }
        else
        {
            ASSERT_EQ(1u, log.GetEntries().size());
            const wxString text = log.GetEntries()[0].text;
            // The path is cut out between the first and the last quote of the message. Only its
            // beginning is checked, as the part after "recovered" is not fixed here.
            const wxString recovered = text.AfterFirst('\'').BeforeLast('\'');
            EXPECT_TRUE(recovered.StartsWith(dir.Path() + "/story (recovered "));
            EXPECT_EQ("the writer's words", qmReadFileBytes(recovered));
        }
        FinishCloseTest(frame);
    }
}

TEST(MainFrameClose, AnOutlineWhoseSaveIsCancelledKeepsTheWindow)
{
    CloseTestHost host;
    CloseOutlineHooks hooks;
    hooks.refuse = false;
    auto* document = new CloseTestDocument;
    hooks.view = new CloseTestView;
    hooks.view->SetDocument(document);
    document->Modify(true);
    qmMainFrame* frame = MakeCloseTestFrame(true);
    frame->m_plotweaveWindow = frame->GetToolBook()->GetPage(1);
    qmDialogAnswerer answerer;
    // This queues the answer to the save question, which an unforced close asks when the outline
    // is modified.
    answerer.Answer(wxID_CANCEL);
    EXPECT_FALSE(frame->Close(false));
    EXPECT_FALSE(wxPendingDelete.Member(frame));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(1u, answerer.GetShownCount());
    hooks.view = nullptr;
    // Clearing the mark keeps DeleteAllViews from asking about saving again. The document was made
    // with new and goes with its last view.
    document->Modify(false);
    document->DeleteAllViews();
    FinishCloseTest(frame);
}

TEST(MainFrameClose, CaptionsBecomePaneNames)
{
    // Every caption here comes back unchanged as the pane name, the empty one included.
    const std::pair<const char*, const char*> rows[] = {
        {"Outline", "Outline"},   {"Search Tags", "Search Tags"}, {"Story", "Story"},
        {"My own page", "My own page"}, {"", ""}};
    for (const auto& row : rows)
        EXPECT_EQ(row.second, qmPaneNameForCaption(row.first));
}
} // namespace
