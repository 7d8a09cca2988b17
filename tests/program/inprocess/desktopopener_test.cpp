// What the writer sees when the desktop has no program for what a command opens: the opener's answer
// arrives after the command has returned, and the program says it on screen instead of leaving it to
// the opener's complaint on a terminal nobody watches.
#include "inprocess/programsession.h"

#include "foundation/ui/shellopen.h"
#include "mainwindow/mainframe.h"
#include "platform/launcher.h"
#include "toolhost/richtextpanes.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <memory>
#include <string>

namespace
{
// The desktop's opener, first on PATH, answering with the status xdg-open gives when no program is set
// for a kind of file or address.
class DesktopOpenerAnswering
{
public:
    explicit DesktopOpenerAnswering(int status)
    {
        const wxString opener = m_bin.Write("xdg-open", "#!/bin/sh\nexit " + std::to_string(status) + "\n");
        wxExecute(wxString::Format("chmod +x \"%s\"", opener), wxEXEC_SYNC);
        wxString path;
        wxGetEnv("PATH", &path);
        m_path.reset(new qmScopedEnv("PATH", m_bin.Path() + ":" + path));
    }

private:
    qmTempDir m_bin;
    std::unique_ptr<qmScopedEnv> m_path;
};

// Waits for events (the opener's end is one) until a message box has been shown; never for a fixed time.
bool DesktopOpenerDispatchUntilShown(const qmDialogAnswerer& answers)
{
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int round = 0; round < 100 && answers.GetShownCount() == 0; ++round)
        loop.DispatchTimeout(1000);
    return answers.GetShownCount() > 0;
}
} // namespace

TEST_F(WriterFirstHour, AnAddressOrDocumentTheDesktopHasNoProgramForIsSaidOnScreen)
{
    DesktopOpenerAnswering noProgram(3);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        ASSERT_TRUE(qmProgramCommand(4609)); // Help > Quillmere Home Page
        ASSERT_TRUE(DesktopOpenerDispatchUntilShown(answers));
        EXPECT_EQ(answers.GetShown()[0].title, "Open");
        EXPECT_NE(answers.GetShown()[0].message.Find("no web browser on this computer opens"), wxNOT_FOUND)
            << answers.GetShown()[0].message;
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    {
        // A document opened by its type (what View File and the exports' folders go through).
        const wxString document = qmProgramHomeDir().Write("Chapter & Verse.htm", "<p>words</p>");
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_TRUE(wxOpenFileWithAssociatedApp(document, wxString(), false));
        ASSERT_TRUE(DesktopOpenerDispatchUntilShown(answers));
        EXPECT_NE(answers.GetShown()[0].message.Find("no program on this computer opens"), wxNOT_FOUND);
        EXPECT_NE(answers.GetShown()[0].message.Find("Chapter & Verse.htm"), wxNOT_FOUND);
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
}

// A link written "www..." in a tool's text pane (the journal's here) opens in the web browser as an
// http address; a "http://" link goes as it stands.
TEST_F(WriterFirstHour, AWwwLinkInATextPaneGoesToTheBrowserAsAWebAddress)
{
    auto* pane = dynamic_cast<qmRichTextEditorContainerWindow*>(qmProgramMainFrame().m_journalContainer);
    ASSERT_NE(nullptr, pane);
    for (const auto& link : {std::pair<wxString, wxString>(wxT("www.example.com"), wxT("http://www.example.com")),
                             std::pair<wxString, wxString>(wxT("http://example.com/"), wxT("http://example.com/"))})
    {
        SCOPED_TRACE(link.first);
        qmRecordingDesktopLauncher launcher;
        qmDialogAnswerer answers;
        EXPECT_TRUE(pane->OpenURL(link.first));
        EXPECT_EQ(0u, answers.GetShownCount()) << "the writer was told it could not be opened";
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(link.second, launcher.GetRequests()[0].args[0]);
    }
}
