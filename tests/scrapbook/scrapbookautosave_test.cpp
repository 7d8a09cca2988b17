#include "scrapbooktestsupport.h"

#include "projects/projectroots.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "foundation/files/autosave.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>

#include <sys/time.h>

using namespace std::chrono_literals;

namespace
{
wxString AutoSaveRecordCopy(ScrapbookTestWorld& world)
{
    return world.m_manager.GetStringSetting(wxT("Files/AutoSaveFileScrapbook"), wxT("?"));
}
wxString AutoSaveRecordOwner(ScrapbookTestWorld& world)
{
    return world.m_manager.GetStringSetting(wxT("Files/AutoSaveFileForScrapbook"), wxT("?"));
}
} // namespace

TEST(ScrapbookAutoSave, TheNameGoesBeforeTheExtension)
{
    EXPECT_EQ("/home/ann/Docs/Ideas-autosave.qms", qmAutoSaveFileName("/home/ann/Docs/Ideas.qms"));
    EXPECT_EQ("/home/ann/my.books/Ideas-autosave.qms", qmAutoSaveFileName("/home/ann/my.books/Ideas.qms"));
    // Two versions of one name, and a scrapbook saved without its extension beside one with it, keep copies
    // (and so copies' data folders) of their own.
    EXPECT_EQ("/home/ann/Docs/Harbour.v1.autosave.qms", qmAutoSaveFileName("/home/ann/Docs/Harbour.v1"));
    EXPECT_EQ("/home/ann/Docs/Harbour.v2.autosave.qms", qmAutoSaveFileName("/home/ann/Docs/Harbour.v2"));
    EXPECT_EQ("/home/ann/Docs/Ideas.autosave.qms", qmAutoSaveFileName("/home/ann/Docs/Ideas"));
}

TEST(ScrapbookAutoSave, OnlyTheFirstModifiedScrapbookIsCopiedAndOnlyWhenDue)
{
    ScrapbookTestWorld world;
    world.m_manager.WriteBool(wxT("General/ViewMultipleProjects"), true);
    pmProject* ideas = world.NewScrapbook(wxT("Ideas.qms"));
    pmProject* other = world.NewScrapbook(wxT("Other.qms"));
    ASSERT_NE(nullptr, ideas);
    ASSERT_NE(nullptr, other);
    const wxString ideasPath = ideas->GetFilename();
    const std::string savedBytes = qmReadFileBytes(ideasPath);
    const wxString copy = world.m_dir.File(wxT("Ideas-autosave.qms"));
    ideas->SetModified(true);
    other->SetModified(true);

    // Never within the interval.
    world.Advance(4min + 59s);
    world.m_module->AutoSaveIfDue();
    EXPECT_FALSE(wxFileExists(copy));

    world.Advance(2s);
    world.m_module->AutoSaveIfDue();
    ASSERT_TRUE(wxFileExists(copy));
    EXPECT_TRUE(wxDirExists(world.m_dir.File(wxT("Ideas-autosave.dat"))));
    EXPECT_FALSE(wxFileExists(world.m_dir.File(wxT("Other-autosave.qms"))));
    // The scrapbook keeps its file, its name and its modified flag.
    EXPECT_EQ(savedBytes, qmReadFileBytes(ideasPath));
    EXPECT_EQ(ideasPath, ideas->GetFilename());
    EXPECT_TRUE(ideas->IsModified());
    EXPECT_EQ(copy, AutoSaveRecordCopy(world));
    EXPECT_EQ(ideasPath, AutoSaveRecordOwner(world));

    // Saving the scrapbook retires the copy of it at once, with its record; saving another one does not.
    world.Advance(5min + 1s);
    world.m_module->AutoSaveIfDue();
    ASSERT_TRUE(wxFileExists(copy));
    ASSERT_TRUE(other->Save());
    EXPECT_TRUE(wxFileExists(copy));
    ASSERT_TRUE(ideas->Save());
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(wxDirExists(world.m_dir.File(wxT("Ideas-autosave.dat"))));
    EXPECT_EQ("", AutoSaveRecordCopy(world));
    EXPECT_EQ("", AutoSaveRecordOwner(world));

    // Switched off in the preferences: nothing more.
    ideas->SetModified(true);
    world.m_manager.WriteBool(wxT("General/AutoSave"), false);
    world.m_module->ReadAutoSaveSettings();
    world.Advance(10min);
    world.m_module->AutoSaveIfDue();
    EXPECT_FALSE(wxFileExists(copy));
}

namespace
{
// Notes what the record names at the moment a copy's file is about to be written.
class AutoSaveRecordAtWrite : public pmModule
{
public:
    explicit AutoSaveRecordAtWrite(ScrapbookTestWorld& world) : m_world(world) { pmModule::AddModule(this); }
    ~AutoSaveRecordAtWrite() override { pmModule::RemoveModule(this); }
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    bool OnProjectSaving(pmProject*, const wxString& path) override
    {
        if (path.Contains(wxT("-autosave")))
            m_recorded = AutoSaveRecordCopy(m_world);
        return true;
    }
    wxString m_recorded;

private:
    ScrapbookTestWorld& m_world;
};
} // namespace

// The record comes before the copy: a run killed while the copy is written never leaves a copy that no
// record names. The writer's save retires the copy with the temporary files its killed saves left.
TEST(ScrapbookAutoSave, TheRecordNamesTheCopyBeforeItIsWrittenAndTheSaveRetiresItsTemporaries)
{
    ScrapbookTestWorld world;
    pmProject* ideas = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, ideas);
    const wxString copy = world.m_dir.File(wxT("Ideas-autosave.qms"));
    {
        AutoSaveRecordAtWrite probe(world);
        ideas->SetModified(true);
        world.Advance(6min);
        world.m_module->AutoSaveIfDue();
        EXPECT_EQ(copy, probe.m_recorded);
    }
    ASSERT_TRUE(wxFileExists(copy));
    const wxString killed = world.m_dir.Write(wxT(".Ideas-autosave.qms.tmp-Q1w2E3"), "half a copy");
    const wxString another = world.m_dir.Write(wxT(".Other.qms.tmp-Q1w2E3"), "half of another");
    ASSERT_TRUE(qmBackdateFile(killed));
    ASSERT_TRUE(qmBackdateFile(another));
    ASSERT_TRUE(ideas->Save());
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(wxFileExists(killed));
    EXPECT_TRUE(wxFileExists(another));
}

TEST(ScrapbookAutoSave, TheExitClearsOnlyACopyThisRunMade)
{
    ScrapbookTestWorld world;
    pmProject* ideas = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, ideas);
    // A copy another run left: this run's exit leaves it for that run's recovery.
    const wxString leftover = world.m_dir.File(wxT("Else-autosave.qms"));
    { wxFFile(leftover, "wb").Write("x", 1); }
    world.m_module->RecordAutoSave(wxT("Scrapbook"), leftover, world.m_dir.File(wxT("Else.qms")));
    qmModule quiet;
    EXPECT_FALSE(quiet.HasRecordedAutoSave());
    quiet.OnExit();
    EXPECT_TRUE(wxFileExists(leftover));

    ideas->SetModified(true);
    ASSERT_TRUE(world.m_module->AutoSaveProject(ideas, true));
    const wxString copy = world.m_dir.File(wxT("Ideas-autosave.qms"));
    ASSERT_TRUE(wxFileExists(copy));
    world.m_module->OnExit();
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_EQ("", AutoSaveRecordCopy(world));
}

// A run that ended without its exit: the copy and its record are left; the next start offers them.
class ScrapbookRecovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pmProject* ideas = m_world.NewScrapbook(wxT("Ideas.qms"));
        ASSERT_NE(nullptr, ideas);
        m_path = ideas->GetFilename();
        qmRichTextScrap* scrap = static_cast<qmRichTextScrap*>(m_world.m_manager.CreateDocument(
            wxT("Crash note"), m_world.m_manager.FindTemplateByTypeName(wxT("text-document")), ideas->GetRootNode(),
            nullptr, 0));
        ASSERT_NE(nullptr, scrap);
        scrap->Load();
        scrap->SetText(wxT("typed before the crash"));
        scrap->Modify(true);
        ASSERT_TRUE(scrap->Save());
        ideas->SetModified(true);
        m_world.Advance(6min);
        m_world.m_module->AutoSaveIfDue();
        m_copy = m_world.m_dir.File(wxT("Ideas-autosave.qms"));
        ASSERT_TRUE(wxFileExists(m_copy));
        // The crash: nothing is closed or cleared; the next start has no scrapbook open.
        m_world.DiscardAll();
    }

    ScrapbookTestWorld m_world;
    wxString m_path;
    wxString m_copy;
};

TEST_F(ScrapbookRecovery, YesOpensTheCopyUnderTheScrapbooksNameMarkedModified)
{
    qmDialogAnswerer answers;
    answers.Answer(wxID_YES);
    EXPECT_TRUE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Quillmere File Recovery", answers.GetShown()[0].title);
    const wxString& text = answers.GetShown()[0].message;
    EXPECT_NE(wxNOT_FOUND, text.Find(wxT("detected an auto-save Scrapbook file you may wish to recover.")));
    EXPECT_NE(wxNOT_FOUND, text.Find(wxT("The auto-saved file is\n\n") + m_copy + wxT("\n\nand the file it may replace is:\n\n") + m_path));

    ASSERT_EQ(1u, m_world.m_manager.GetProjects().GetCount());
    auto* project = static_cast<pmProject*>(m_world.m_manager.GetProjects().GetFirst()->GetData());
    EXPECT_EQ(m_path, project->GetFilename());
    EXPECT_TRUE(project->IsModified());
    pmDocument* scrap = m_world.m_module->FindChildByTitle(wxT("Crash note"), project->GetRootNode());
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ(0, scrap->FindText(wxT("typed before"), 0));
    // The recent scrapbooks name the writer's file, never the copy.
    wxFileHistory& history = m_world.m_manager.GetFileHistory();
    ASSERT_GT(history.GetCount(), 0u);
    EXPECT_EQ(m_path, history.GetHistoryFile(0));
    for (size_t i = 0; i < history.GetCount(); ++i)
        EXPECT_NE(m_copy, history.GetHistoryFile(i));
    // Until the writer saves, the copy stays with its record: a second crash would lose the recovered work.
    EXPECT_TRUE(wxFileExists(m_copy));
    EXPECT_EQ(m_copy, AutoSaveRecordCopy(m_world));
    ASSERT_TRUE(project->Save());
    EXPECT_FALSE(wxFileExists(m_copy));
    EXPECT_EQ("", AutoSaveRecordCopy(m_world));
}

// A save after the last auto-save leaves the copy older than its scrapbook: it is not offered, and goes.
TEST_F(ScrapbookRecovery, ACopyOlderThanItsScrapbookIsNotOffered)
{
    const timeval past[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
    ASSERT_EQ(0, utimes(m_copy.fn_str(), past));
    qmDialogAnswerer answers;
    EXPECT_FALSE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
    EXPECT_EQ(0u, answers.GetShownCount());
    EXPECT_FALSE(wxFileExists(m_copy));
    EXPECT_EQ("", AutoSaveRecordCopy(m_world));
    EXPECT_TRUE(m_world.m_manager.GetProjects().empty());
}

TEST_F(ScrapbookRecovery, NoDeletesTheCopyAndAVanishedCopyIsForgottenSilently)
{
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        EXPECT_FALSE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    EXPECT_FALSE(wxFileExists(m_copy));
    EXPECT_EQ("", AutoSaveRecordCopy(m_world));
    EXPECT_TRUE(m_world.m_manager.GetProjects().empty());

    m_world.m_module->RecordAutoSave(wxT("Scrapbook"), m_copy, m_path);
    qmDialogAnswerer none;
    EXPECT_FALSE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
    EXPECT_EQ(0u, none.GetShownCount());
    EXPECT_EQ("", AutoSaveRecordCopy(m_world));
}

// A copy that does not open waits, apart from the record: this run's copies of the same scrapbook go
// beside it under another name, and the next start offers both.
TEST_F(ScrapbookRecovery, ACopyThatDoesNotOpenWaitsAndTheNewWorkIsCopiedBesideIt)
{
    { wxFFile(m_copy, "wb").Write("damaged", 7); }
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        answers.SetFallback(wxID_OK);
        EXPECT_FALSE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
        // The question, the reader's refusal, and where the copy lies.
        ASSERT_EQ(3u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[2].message.Find(wxT("could not be opened. It is kept")));
    }
    EXPECT_TRUE(wxFileExists(m_copy));
    EXPECT_TRUE(IsWaitingAutosaveCopy(m_world.m_manager.GetConfig(), wxT("Scrapbook"), m_copy));
    EXPECT_EQ("", AutoSaveRecordCopy(m_world));
    EXPECT_FALSE(m_world.m_module->HoldsCopyOfEarlierRun());

    // The writer opens the scrapbook and works on: the due check copies it under another name.
    pmProject* own = m_world.m_manager.OpenProject(m_path, true);
    ASSERT_NE(nullptr, own);
    own->SetModified(true);
    m_world.Advance(6min);
    m_world.m_module->AutoSaveIfDue();
    const wxString beside = m_world.m_dir.File(wxT("Ideas-autosave-2.qms"));
    EXPECT_EQ(beside, m_world.m_module->GetAutoSaveFileName(own));
    EXPECT_TRUE(wxFileExists(beside));
    EXPECT_EQ("damaged", qmReadFileBytes(m_copy));
    EXPECT_EQ(beside, AutoSaveRecordCopy(m_world));
    EXPECT_EQ(m_path, AutoSaveRecordOwner(m_world));

    // Killed again: the next start offers the new copy, then the waiting one; Yes to the first opens it,
    // the other waits on and the writer hears of it.
    m_world.DiscardAll();
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        answers.SetFallback(wxID_OK);
        EXPECT_TRUE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(beside));
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(m_copy));
    }
    ASSERT_EQ(1u, m_world.m_manager.GetProjects().GetCount());
    EXPECT_EQ(m_path, static_cast<pmProject*>(m_world.m_manager.GetProjects().GetFirst()->GetData())->GetFilename());
    EXPECT_TRUE(IsWaitingAutosaveCopy(m_world.m_manager.GetConfig(), wxT("Scrapbook"), m_copy));
    EXPECT_EQ(beside, AutoSaveRecordCopy(m_world));

    // No to a waiting copy removes it and its entry.
    m_world.DiscardAll();
    m_world.m_module->ForgetAutoSaveRecord(wxT("Scrapbook"));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        EXPECT_FALSE(m_world.m_module->RecoverAutoSave(wxT("Scrapbook")));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    EXPECT_FALSE(wxFileExists(m_copy));
    EXPECT_FALSE(IsWaitingAutosaveCopy(m_world.m_manager.GetConfig(), wxT("Scrapbook"), m_copy));
}
