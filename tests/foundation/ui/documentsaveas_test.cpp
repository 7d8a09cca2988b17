// The name a save chooser answered, given the document kind's extension when the writer typed none.
#include "foundation/ui/documentsaveas.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

TEST(DocumentSaveAs, ABareNameGetsTheKindsExtension)
{
    struct Case
    {
        const char* chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/w/Harbour", "/home/w/Harbour.qmp"},
        {"/home/w/Harbour.qmp", "/home/w/Harbour.qmp"},
        {"/home/w/Harbour.QMP", "/home/w/Harbour.QMP"},
        // A known kind is kept as typed.
        {"/home/w/Harbour.txt", "/home/w/Harbour.txt"},
        // A version after a dot is part of the name: the file still gets the kind's extension.
        {"/home/w/Harbour.v2", "/home/w/Harbour.v2.qmp"},
        {"/home/w/Notes.final", "/home/w/Notes.final.qmp"},
        // A dot in the folder's name is not the file's extension.
        {"/home/w.old/Harbour", "/home/w.old/Harbour.qmp"},
        // Nor are words after a dot in the name.
        {"/home/w/Act 2. Draft", "/home/w/Act 2. Draft.qmp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString(c.expected), qmAddDefaultExtension(c.chosen, "qmp")) << c.chosen;
    EXPECT_EQ(wxString("/home/w/Harbour"), qmAddDefaultExtension("/home/w/Harbour", wxString()));
}

// The chooser asked about replacing the name as typed only: the file the extension names is asked about.
TEST(DocumentSaveAs, ReplacingTheFileTheExtensionNamesIsAsked)
{
    qmTempDir folder;
    const wxString existing = folder.Write("Harbour.qmp", "old board");
    qmDialogAnswerer answers;
    EXPECT_EQ(folder.File("Quay.qmp"), qmChosenSavePath(folder.File("Quay"), "qmp", nullptr));
    EXPECT_EQ(0u, answers.GetShownCount()) << "a new file is not asked about";

    answers.Answer(wxID_NO);
    EXPECT_EQ(wxString(), qmChosenSavePath(folder.File("Harbour"), "qmp", nullptr));
    answers.Answer(wxID_YES);
    EXPECT_EQ(existing, qmChosenSavePath(folder.File("Harbour"), "qmp", nullptr));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find("already exists"));

    // Typed whole, the chooser has asked already.
    EXPECT_EQ(existing, qmChosenSavePath(existing, "qmp", nullptr));
    EXPECT_EQ(2u, answers.GetShownCount());
}

// The extension a chooser's filter names, for a bare name typed while it shows.
TEST(DocumentSaveAs, TheChosenFilterNamesOneExtensionOrNone)
{
    const wxString wildcard = "HTML files (*.html)|*.html|Text files (*.txt)|*.txt|Pictures (*.png;*.jpg)|*.png;*.jpg|"
                              "All files (*.*)|*.*|Any (*)|*";
    const struct
    {
        int index;
        const char* extension;
    } cases[] = { { 0, "html" }, { 1, "txt" }, { 2, "" }, { 3, "" }, { 4, "" }, { 5, "" }, { -1, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.extension), qmFilterExtension(wildcard, c.index)) << c.index;
    // A wildcard of one bare pattern is its own filter.
    EXPECT_EQ(wxString("qmp"), qmFilterExtension("*.qmp", 0));
}
