// Saving a whole journal writes its modified pages together and syncs them once: every page is whole
// on disk afterwards with no temporary file left, and a cancel part way keeps the pages written before.
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
// Builds a one-page entry, flags it modified and adds it to the book. The tests keep using the
// returned pointer after the save to ask for its name, path and modified flag.
qmBookEntry* JournalSaveEntry(qmBookDocument& book, const wxString& name, const wxString& text)
{
    auto* entry = new qmBookEntry(name);
    entry->AddDefaultPage();
    entry->GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", text);
    entry->SetModified(true);
    book.AddEntry(entry);
    return entry;
}

// Reads the page back through a fresh entry of the same name, so the text comes from disk and not
// from the entry the book holds in memory. A failed load and a missing property both give an empty
// string, which no expected text equals.
wxString JournalSaveText(const qmBookDocument& book, const wxString& name)
{
    qmBookEntry entry(name);
    if (!entry.Load(&book) || !entry.FindProperty("page-value"))
        return wxString();
    return entry.FindProperty("page-value")->GetValueString();
}

int JournalSaveTemporaries(const wxString& folder)
{
    wxArrayString names;
    // Hidden files count too. Without wxDIR_DIRS the search stays in this folder and does not
    // enter subfolders.
    wxDir::GetAllFiles(folder, &names, wxT("*.tmp-*"), wxDIR_FILES | wxDIR_HIDDEN);
    return int(names.size());
}
} // namespace

TEST(JournalSave, EveryModifiedPageIsWholeOnDiskAndNoTemporaryIsLeft)
{
    qmTempDir dir;
    const wxString path = dir.File("Days.qmj");
    qmBookDocument book;
    book.SetFilename(path, false);
    book.SetBookName("Days");
    std::vector<qmBookEntry*> entries;
    // Each page needs its own name: day 30 gives 2024-01-31, day 31 wraps to 2024-01-01, and day
    // 32 would repeat day 1's 2024-01-02 but for the added "b".
    for (int day = 1; day <= 40; ++day)
        entries.push_back(JournalSaveEntry(book, wxString::Format("2024-01-%02d", day % 31 + 1) + (day > 31 ? "b" : ""),
                                           wxString::Format("Day %d: rain over the harbour", day)));
    ASSERT_TRUE(book.WriteHeaderFile(path));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_FALSE(entries[i]->IsModified()) << i;
        EXPECT_EQ(wxString::Format("Day %d: rain over the harbour", int(i) + 1), JournalSaveText(book, entries[i]->GetName()));
    }
    EXPECT_EQ(0, JournalSaveTemporaries(book.GetDataFolder()));

    // Saved again with one page changed: only it is written, over its old file.
    entries[3]->GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", "Sun at last");
    entries[3]->SetModified(true);
    ASSERT_TRUE(book.WriteHeaderFile(path));
    EXPECT_EQ("Sun at last", JournalSaveText(book, entries[3]->GetName()));
    EXPECT_EQ("Day 5: rain over the harbour", JournalSaveText(book, entries[4]->GetName()));
    EXPECT_EQ(0, JournalSaveTemporaries(book.GetDataFolder()));
}

TEST(JournalSave, ACancelPartWayKeepsThePagesWrittenBeforeIt)
{
    qmTempDir dir;
    const wxString path = dir.File("Days.qmj");
    qmBookDocument book;
    book.SetFilename(path, false);
    // The damaged file is put in the data folder before the first save, so the folder has to be
    // made here.
    wxFileName::Mkdir(book.GetDataFolder(), 0777, wxPATH_MKDIR_FULL);
    // The second page's file could not be read when it was opened; the writer declines to replace it.
    qmBookEntry* first = JournalSaveEntry(book, "001", "first words");
    qmBookEntry* damaged = new qmBookEntry("002");
    const wxString damagedPath = damaged->GetFilePath(&book);
    ASSERT_TRUE(qmWriteFileBytes(damagedPath, "garbage"));
    EXPECT_FALSE(damaged->Load(&book));
    damaged->SetModified(true);
    book.AddEntry(damaged);
    qmBookEntry* third = JournalSaveEntry(book, "003", "third words");

    qmDialogAnswerer answers;
    // The No given here ends the save at 002. The pages are added in the order 001, 002, 003, so
    // one lies on each side of the stop.
    answers.Answer(wxID_NO);
    EXPECT_FALSE(book.WriteHeaderFile(path));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("first words", JournalSaveText(book, "001"));
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ("garbage", qmReadFileBytes(damagedPath));
    // Still modified and without a file: the save never got as far as this page.
    EXPECT_TRUE(third->IsModified());
    EXPECT_FALSE(wxFileExists(third->GetFilePath(&book)));
    EXPECT_EQ(0, JournalSaveTemporaries(book.GetDataFolder()));
}
