// A project file the writer declines to open (written by a newer version) or that cannot be read: the writer is
// told, and the outline goes on showing the project that was open, its tree and its title, instead of an
// empty tree named after the refused file.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/editor/outlinetree.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/docview.h>
#include <wx/mstream.h>

#include <string>

namespace
{
// The test saves a real project, makes from its bytes a copy with a higher version, and writes a
// second file that is no project at all. It tries both with the saved project open, then the newer
// one with nothing open, and at last accepts the newer one. The order matters: the label and title
// recorded before each attempt are what the outline must still show after it, and the last step
// leaves the newer project open. The label is read from the tree control itself, so the checks
// cover what the writer sees and not just the document.
const int kOpenFailureShowOutliner = 3501;

// Searches depth first and returns the first window of the tree's class, or null when neither the
// window nor its descendants are one.
qmPlotweaveTreeViewWindow* OpenFailureTree(wxWindow* window)
{
    if (auto* tree = wxDynamicCast(window, qmPlotweaveTreeViewWindow))
        return tree;
    for (wxWindow* child : window->GetChildren())
        if (qmPlotweaveTreeViewWindow* tree = OpenFailureTree(child))
            return tree;
    return nullptr;
}

// Gives an empty string both when there is no tree and when the tree has no root, so two empty
// labels compare equal without proving that anything is shown.
wxString OpenFailureRootLabel()
{
    qmPlotweaveTreeViewWindow* tree = OpenFailureTree(&qmProgramMainFrame());
    if (!tree || !tree->GetRootItem().IsOk())
        return wxString();
    return tree->GetItemText(tree->GetRootItem());
}

// The project file's bytes with the version of its header raised past the program's.
std::string OpenFailureNewerVersion(const std::string& project)
{
    wxMemoryInputStream in(project.data(), project.size());
    wxDataInputStream data(in);
    // The header is read as a 32-bit length, a tag of that many bytes, then the version. With a
    // tag of 20 bytes the version starts at 4 + 20 = 24 and fills bytes 24 to 33.
    const wxUint32 tagLength = data.Read32();
    // The limit on the tag is tested first, which keeps the sum beside it small. The 10 is the
    // size of the extended real that holds the version, so the file must reach at least to its
    // end.
    if (tagLength > 64 || project.size() < 4 + tagLength + 10)
        return std::string();
    const size_t versionAt = 4 + tagLength;
    wxMemoryOutputStream out;
    wxDataOutputStream written(out);
    wxWriteExtendedReal(written, 99.0);
    std::string version(out.GetLength(), '\0');
    out.CopyTo(&version[0], version.size());
    std::string newer = project;
    // The new version takes as many bytes as it replaces, so everything after it keeps its offset
    // and the rest of the project stays readable.
    newer.replace(versionAt, version.size(), version);
    return newer;
}
} // namespace

TEST_F(WriterFirstHour, AProjectThatIsNotOpenedLeavesTheOpenProjectShown)
{
    qmProgramCommand(kOpenFailureShowOutliner);
    qmPlotweaveDocument* kept = qmProgramShowOutline();
    ASSERT_TRUE(kept);
    const wxString keptPath = qmProgramHomeDir().File(wxT("Kept.pvk"));
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, keptPath);
        qmProgramCommand(wxID_SAVEAS);
    }
    ASSERT_EQ(keptPath, kept->GetFilename());
    qmSettleWindows();
    const wxString keptLabel = OpenFailureRootLabel();
    // Without this, the later comparisons could pass on two empty labels.
    ASSERT_FALSE(keptLabel.empty());
    const wxString keptTitle = qmProgramMainFrame().GetTitle();

    const wxString newer = qmProgramHomeDir().Write(wxT("Newer.pvk"), OpenFailureNewerVersion(qmReadFileBytes(keptPath)));
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. Four bytes and the eight of "not ours" make 12, and the first four read as
    // a tag length of 7.
    const wxString damaged = qmProgramHomeDir().Write(wxT("Damaged.pvk"), std::string("\x07\0\0\0not ours", 12));
    struct Case
    {
        const char* what;
        wxString path;
        // The button for the message that follows the file chooser; the chooser has its own
        // answer, queued before this one.
        int answer;
        const char* told;
    };
    for (const Case& each : { Case{ "newer, declined", newer, wxID_NO, "more recent version" },
                              Case{ "not a project", damaged, wxID_OK, "not a valid Plotweave file" } })
    {
        SCOPED_TRACE(each.what);
        {
            qmDialogAnswerer answers;
            qmProgramChooseFile(answers, each.path);
            answers.Answer(each.answer);
            qmProgramCommand(wxID_OPEN);
            qmSettleWindows();
            // The chooser is the first box and the message the second, so the text is looked for
            // at index 1, and a further box would fail the count.
            ASSERT_EQ(2u, answers.GetShownCount());
            EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(each.told)) << answers.GetShown()[1].message;
        }
        // Compares pointers: the same document object must still be open, not a fresh one loaded
        // from the same file.
        EXPECT_EQ(kept, qmProgramOutline());
        EXPECT_EQ(keptLabel, OpenFailureRootLabel()) << "the tree shows the project that is open";
        EXPECT_EQ(keptTitle, qmProgramMainFrame().GetTitle());
        // A refused file must not leave a document of its own behind in the document manager.
        EXPECT_EQ(1u, wxDocManager::GetDocumentManager()->GetDocuments().GetCount());
    }

    // With no project open, the declined file leaves the outline empty, not showing the file's tree.
    {
        qmDialogAnswerer answers;
        qmProgramCommand(wxID_CLOSE);
    }
    ASSERT_FALSE(qmProgramOutline());
    qmSettleWindows();
    // Recorded with no project open, and allowed to be empty, since here the label only has to
    // stay as it was.
    const wxString emptyLabel = OpenFailureRootLabel();
    const wxString emptyTitle = qmProgramMainFrame().GetTitle();
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, newer);
        answers.Answer(wxID_NO);
        qmProgramCommand(wxID_OPEN);
        qmSettleWindows();
        EXPECT_EQ(2u, answers.GetShownCount());
    }
    EXPECT_FALSE(qmProgramOutline());
    EXPECT_EQ(emptyLabel, OpenFailureRootLabel());
    EXPECT_EQ(wxNOT_FOUND, OpenFailureRootLabel().Find(wxT("Newer")));
    EXPECT_EQ(emptyTitle, qmProgramMainFrame().GetTitle());

    // Said yes to, the newer file opens, asked once.
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, newer);
        answers.Answer(wxID_YES);
        qmProgramCommand(wxID_OPEN);
        qmSettleWindows();
        // The chooser and one question make two; asking about the version again would make three.
        EXPECT_EQ(2u, answers.GetShownCount());
    }
    // Stops the test here if nothing opened, as the next line uses the document.
    ASSERT_TRUE(qmProgramOutline());
    EXPECT_EQ(newer, qmProgramOutline()->GetFilename());
}
