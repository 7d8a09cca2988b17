#include "outline/importexport/importservices.h"

#include "outline/importexport/importpresets.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>

#include <memory>
#include <vector>

namespace
{
// The services added before: the application's, as far as these tests need them.
class ImportServicesBelow : public qmPlotweaveDocumentServices
{
public:
    explicit ImportServicesBelow(const wxString& folder) : m_folder(folder) {}
    wxString GetAppTitle() const override { return "Below"; }
    wxString GetUserDataDir() const override { return m_folder; }
    int ShowMessage(const wxString& message, const wxString&, long, wxWindow*) override
    {
        m_messages.push_back(message);
        return wxOK;
    }
    bool ExportOutlineToFDX(const wxString&, qmPlotweaveDocument*, wxWindow*, bool) override
    {
        m_exports++;
        return true;
    }

    wxString m_folder;
    int m_exports = 0;
    std::vector<wxString> m_messages;
};
} // namespace

TEST(OutlineImportServices, AddedAfterOtherServicesAnswerImportsAndLeaveTheRest)
{
    qmTempDir dir;
    ImportServicesBelow below(dir.Path());
    qmPlotweaveDocumentServices* before = qmSetPlotweaveDocumentServices(&below);
    qmInstallOutlineImportExport(true);
    // The services added first hand the imports, which they do not answer, on to the outline import's.
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    EXPECT_EQ(services.GetAppTitle(), "Below");
    EXPECT_TRUE(services.ExportOutlineToFDX("x.fdx", nullptr, nullptr, true));
    EXPECT_EQ(below.m_exports, 1);

    // The presets load from the user data folder of the services below, on first use.
    qmPlotweaveImportPreset* script = qmGetPlotweaveImportPresets().FindPreset("Script");
    ASSERT_TRUE(script);
    EXPECT_TRUE(wxFileExists(dir.File("ImportPresets.txt")));
    EXPECT_EQ(services.FindAutomaticImportPreset("/a/b.txt"), nullptr);
    script->SetUsePresetAutomatically(true);
    script->SetPresetMatchText("*.txt");
    EXPECT_EQ(services.FindAutomaticImportPreset("/a/b.txt"), script);

    // Opening a screenplay as an outline reaches the import.
    qmPlotweaveDocument document;
    document.InitNewContents(wxDOC_NEW);
    ASSERT_TRUE(document.LoadFile(qmTestDataDir() + "/import/scenes.fdx"));
    EXPECT_EQ(document.GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0)->GetCardCount(), 4);
    EXPECT_TRUE(below.m_messages.empty());
    // A file that is no screenplay is refused, and the writer told why.
    const wxString notScript = dir.Write("notes.fdx", "just some notes");
    qmPlotweaveDocument other;
    other.InitNewContents(wxDOC_NEW);
    EXPECT_FALSE(other.LoadFile(notScript));
    ASSERT_EQ(below.m_messages.size(), 1u);
    EXPECT_TRUE(below.m_messages[0].StartsWith("Sorry")) << below.m_messages[0];
    EXPECT_TRUE(below.m_messages[0].Contains("notes.fdx"));

    // Opening a text file: the preset that claims it imports it into the first sheet, with nothing to undo.
    below.m_messages.clear();
    const wxString text = dir.Write("play.txt", qmReadFileBytes(qmTestDataDir() + "/import/harbour.txt"));
    qmPlotweaveDocument opened;
    opened.InitNewContents(0);
    ASSERT_TRUE(opened.LoadFile(text));
    EXPECT_EQ(opened.GetSheets().GetSheet(0)->GetLevel(1)->GetTrack(0)->GetCardCount(), 3);
    EXPECT_FALSE(opened.GetCommandProcessor()->CanUndo());
    EXPECT_TRUE(below.m_messages.empty());
    // Without a claiming preset the import dialog asks; cancelled, nothing opens and the writer is told.
    script->SetUsePresetAutomatically(false);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        qmPlotweaveDocument refused;
        refused.InitNewContents(0);
        EXPECT_FALSE(refused.LoadFile(text));
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].title, "Plotweave Text File Import");
        ASSERT_EQ(below.m_messages.size(), 1u);
        EXPECT_EQ(below.m_messages[0], "Sorry, could not import from this text file.");
    }

    qmInstallOutlineImportExport(false);
    EXPECT_EQ(&qmGetPlotweaveDocumentServices(), &below);
    qmSetPlotweaveDocumentServices(before);
}
