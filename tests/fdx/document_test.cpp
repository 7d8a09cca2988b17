/*
 * Drives FDXDocument through its public load and save calls and compares the resulting model and
 * the written bytes with fixtures or literal XML. The helpers below move bytes through in-memory
 * streams, so a typical test loads a fixture, checks fields, saves, loads the result again and
 * expects the second save to match the first. Other tests build a document in code to pin down
 * copying, paragraph writing, refused input, file replacement and long scripts. A new document is
 * built in each test, so the tests share no state.
 */
#include "fdx/document.h"
#include "fdxtestsupport.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>

#include <wx/dir.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
std::string DocumentTestFixture(const char* name)
{
    return qmReadFileBytes(qmTestDataDir() + "/fdx/" + name);
}

// The stream reads straight from the caller's bytes and is gone when this returns, so the document
// must take what it needs during Load.
bool DocumentTestLoad(FDXDocument& document, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return document.Load(in);
}

// Uses EXPECT_TRUE because the fatal ASSERT macros need a function returning void. After a failed
// save the test therefore goes on with whatever bytes were written.
std::string DocumentTestSave(FDXDocument& document)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(document.Save(out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The plain text of each paragraph, with its type in front: "Character:JOHN".
std::vector<std::string> DocumentTestLines(const FDXContent& content)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < content.GetCount(); ++i)
        lines.push_back((content.Item(i).Type + ":" + content.Item(i).GetPlainText()).utf8_string());
    return lines;
}

// The byte-for-byte comparison covers attribute order, indentation and default values, so a
// changed default in any written part needs a changed fixture.
TEST(FDXDocument, NewDocumentSavesExactly)
{
    FDXDocument document;
    const std::string saved = DocumentTestSave(document);
    EXPECT_EQ(saved, DocumentTestFixture("new-document.fdx"));
    // The XML tree exists just for the duration of a save; the document must not hold on to it
    // afterwards.
    EXPECT_FALSE(document.XmlTree);
}

TEST(FDXDocument, ForeignScriptLoadsWhole)
{
    FDXDocument document;
    ASSERT_TRUE(DocumentTestLoad(document, DocumentTestFixture("foreign.fdx")));
    EXPECT_TRUE(document.Loaded);
    EXPECT_DOUBLE_EQ(document.Version, 2.5);
    EXPECT_FALSE(document.XmlTree);

    // The wrapped speeches end with ":" because the paragraph that held the wrapper stays in the
    // list with neither type nor text. The order matters, as the checks further down pick
    // paragraphs by index.
    const std::vector<std::string> expected = {
        "Scene Heading:EXT. HARBOUR & DOCKS - DAWN",
        "Action:JOHN runs",
        // A wrapper inside a paragraph: its paragraphs first, then the holder.
        "Character:JOHN",
        "Dialogue:Wait!",
        "Character:MARY",
        "Dialogue:No.",
        ":",
        // A wrapper standing in the content list is read in place.
        "Character:JOHN",
        "Dialogue:Please.",
        "Action:  ",
        "Transition:CUT TO:",
    };
    EXPECT_EQ(DocumentTestLines(document.Content), expected);

    const FDXParagraph& action = document.Content.Item(1);
    // The count is asserted before indexing, since Item(3) would be meaningless in a shorter list.
    // The plain text was "JOHN runs", without the note's "7", so script notes are left out of
    // GetPlainText.
    ASSERT_EQ(action.Texts.GetCount(), 4u);
    EXPECT_EQ(action.Texts.Item(0).TextStyle.Style, "Bold");
    EXPECT_EQ(action.Texts.Item(1).Text, " ");
    // The run holding one space carries no style of its own and must compare equal to a freshly
    // made style, not inherit Bold from the run before it.
    EXPECT_EQ(action.Texts.Item(1).TextStyle, FDXTextStyle());
    EXPECT_EQ(action.Texts.Item(2).TextStyle.Style, "Italic");
    const FDXText& note = action.Texts.Item(3);
    EXPECT_EQ(note.Kind, FDX_TEXT_SCRIPT_NOTE);
    EXPECT_EQ(note.Text, "7");
    ASSERT_TRUE(note.NoteContent);
    EXPECT_EQ(DocumentTestLines(*note.NoteContent), std::vector<std::string>({"General:Check the tide tables."}));

    const FDXParagraph& heading = document.Content.Item(0);
    EXPECT_EQ(heading.Number, 12);
    EXPECT_EQ(heading.SceneProperties.Title, "Dawn");
    // Summary is an optional pointer, so it is asserted before it is followed.
    ASSERT_TRUE(heading.SceneProperties.Summary);
    EXPECT_EQ(heading.SceneProperties.Summary->GetCount(), 1u);
    EXPECT_EQ(heading.ParagraphSpec.TabStops.GetCount(), 1u);
    EXPECT_EQ(heading.ParagraphSpec.TabStops.Item(0).Type, "Left");
    EXPECT_DOUBLE_EQ(heading.ParagraphSpec.TabStops.Item(0).Position, 0.0);

    // Header and footer: the second element overrides the flags and appends its paragraphs.
    EXPECT_FALSE(document.HeaderAndFooter.HeaderVisible);
    EXPECT_EQ(document.HeaderAndFooter.StartingPage, 3);
    EXPECT_EQ(DocumentTestLines(document.HeaderAndFooter.Header), std::vector<std::string>({":first", ":second"}));
    // This paragraph's line above is ":first" although it has two texts: like a note, a dynamic
    // label keeps its wording in Text but adds nothing to the plain text.
    ASSERT_EQ(document.HeaderAndFooter.Header.Item(0).Texts.GetCount(), 2u);
    EXPECT_EQ(document.HeaderAndFooter.Header.Item(0).Texts.Item(0).Kind, FDX_TEXT_DYNAMIC_LABEL);
    EXPECT_EQ(document.HeaderAndFooter.Header.Item(0).Texts.Item(0).Text, "Page #");
    EXPECT_EQ(DocumentTestLines(document.TitlePage.Content), std::vector<std::string>({":THE HARBOUR", ":by A. Writer"}));

    ASSERT_EQ(document.ElementSettings.GetCount(), 2u);
    EXPECT_EQ(document.ElementSettings.Item(0).Type, "Dialogue");
    EXPECT_EQ(document.ElementSettings.Item(1).Type, "Action");
    ASSERT_EQ(document.SmartType.Characters.size(), 2u);
    EXPECT_EQ(document.SmartType.Locations[0], "HARBOUR");
    EXPECT_EQ(document.AppStateInfo.Width, 800);
}

// Saving does not reproduce the foreign file. It writes the flattened model, and the test requires
// that this form loses nothing when it is read again.
TEST(FDXDocument, SaveAndLoadKeepTheModel)
{
    FDXDocument document;
    ASSERT_TRUE(DocumentTestLoad(document, DocumentTestFixture("foreign.fdx")));
    const std::string saved = DocumentTestSave(document);
    // Loading already unfolded the wrappers into plain paragraphs, so none can come back in the
    // output.
    EXPECT_EQ(saved.find("DualDialogue"), std::string::npos);
    EXPECT_NE(saved.find("Version=\"2.5\""), std::string::npos);
    EXPECT_NE(saved.find(">EXT. HARBOUR &amp; DOCKS - DAWN</Text>"), std::string::npos) << saved;
    // The text of one space must survive as it is: dropped as mere whitespace, it would turn "JOHN
    // runs" into "JOHNruns".
    EXPECT_NE(saved.find("<Text> </Text>"), std::string::npos);

    FDXDocument reread;
    ASSERT_TRUE(DocumentTestLoad(reread, saved));
    EXPECT_TRUE(reread.Content == document.Content);
    EXPECT_TRUE(reread.HeaderAndFooter == document.HeaderAndFooter);
    EXPECT_TRUE(reread.TitlePage == document.TitlePage);
    EXPECT_TRUE(reread.ElementSettings == document.ElementSettings);
    EXPECT_TRUE(reread.SmartType == document.SmartType);
    // Saving is a fixed point: load and save applied to saved bytes give the same bytes.
    EXPECT_EQ(DocumentTestSave(reread), saved);

    // Clearing the note in the copy must leave the original's single paragraph, which proves that
    // copying duplicates the note content instead of sharing it.
    FDXDocument copy(document);
    EXPECT_TRUE(copy.Content == document.Content);
    copy.Content.Item(1).Texts.Item(3).NoteContent->Clear();
    EXPECT_EQ(document.Content.Item(1).Texts.Item(3).NoteContent->GetCount(), 1u);
}

// Copy construction and assignment differ on purpose here. A copy built from a source without
// optional content has none, while assigning such a source keeps the content the target already
// had. Code that reuses an object by assignment must clear that content itself.
TEST(FDXDocument, OptionalContentsCopyDeeplyAndAssignmentKeepsTheTargetsOwn)
{
    FDXText note;
    note.Kind = FDX_TEXT_SCRIPT_NOTE;
    note.NoteContent = std::make_unique<FDXContent>();
    note.NoteContent->AddParagraph(FDXParagraph());
    FDXText copy(note);
    ASSERT_TRUE(copy.NoteContent);
    EXPECT_NE(copy.NoteContent.get(), note.NoteContent.get());

    FDXText without;
    without.Text = "plain";
    // The plain text is taken over, but the note content survives because the source has none to
    // put in its place.
    copy = without;
    EXPECT_EQ(copy.Text, "plain");
    ASSERT_TRUE(copy.NoteContent);
    EXPECT_EQ(copy.NoteContent->GetCount(), 1u);
    EXPECT_FALSE(FDXText(without).NoteContent);

    FDXSceneProperties scene;
    scene.GetOrCreateSummary().AddParagraph(FDXParagraph());
    FDXSceneProperties other;
    other.Title = "T";
    // The scene summary follows the same rule: Title is replaced by "T" and the existing summary
    // stays.
    scene = other;
    EXPECT_EQ(scene.Title, "T");
    ASSERT_TRUE(scene.Summary);
    // In the other direction the source has a summary and the target has none, so the target gets
    // one of its own at a different address.
    other = scene;
    ASSERT_TRUE(other.Summary);
    EXPECT_NE(other.Summary.get(), scene.Summary.get());

    FDXParagraph paragraph;
    paragraph.AddText("a", "Courier Final Draft", "", 12);
    paragraph.ClearTexts();
    EXPECT_TRUE(paragraph.Texts.IsEmpty());
}

TEST(FDXDocument, ParagraphWriterFollowsTypeNumberAndNotes)
{
    FDXDocument document;
    FDXElementSettings action("Action");
    // Size 10 here matches the size of the text added below, so the writer finds no difference and
    // leaves Size out; Bold is the one attribute that remains.
    action.FontSpec.Size = 10;
    document.ElementSettings.Add(action);

    FDXParagraph typed;
    typed.Type = "Action";
    // Zero counts as a real number and is written as Number="0", so code must not treat it as "no
    // number".
    typed.Number = 0;
    typed.AddText("loud", "Courier Final Draft", "Bold", 10);
    typed.SceneProperties.Color = "#FFFF00000000";
    // A script note without NoteContent is skipped by the writer even though its Text is "5". The
    // expected paragraph therefore holds a single Text element, and the scene colour set above
    // does not appear either.
    FDXText empty;
    empty.Kind = FDX_TEXT_SCRIPT_NOTE;
    empty.Text = "5";
    typed.Texts.Add(empty);
    document.Content.AddParagraph(typed);

    // Without a type there are no element settings to compare with, so the layout attributes are
    // written in full and the tab stops follow the texts. The empty font name makes the text's
    // style count as default, which is why the size of 12 is not written.
    FDXParagraph untyped;
    untyped.ParagraphSpec.AddTabStop(FDXTabStop(6.5, "Right"));
    untyped.AddText("", "", "", 12);
    document.Content.AddParagraph(untyped);

    const std::string saved = DocumentTestSave(document);
    EXPECT_NE(saved.find("  <Paragraph Number=\"0\" Type=\"Action\">\n"
                         "   <Text Style=\"Bold\">loud</Text>\n"
                         "  </Paragraph>\n"
                         "  <Paragraph Alignment=\"Left\" FirstIndent=\"0.00\" Leading=\"Regular\" LeftIndent=\"1.50\" "
                         "RightIndent=\"7.50\" SpaceBefore=\"0\" Spacing=\"1\" StartsNewPage=\"No\">\n"
                         "   <Text/>\n"
                         "   <Tabstops>\n"
                         "    <Tabstop Position=\"6.50\" Type=\"Right\"/>\n"
                         "   </Tabstops>\n"
                         "  </Paragraph>\n"),
              std::string::npos)
        << saved;
}

// A typed paragraph writes the layout attributes it carries where they differ from its element's settings.
TEST(FDXDocument, SampleKeepsItsParagraphsSettingsAndOverrides)
{
    FDXDocument document;
    const std::string sample = DocumentTestFixture("scripttool-sample-06.fdx");
    ASSERT_TRUE(DocumentTestLoad(document, sample));
    // Must be fatal: the checks on paragraphs 2, 15 and 21 index straight into the lists.
    ASSERT_EQ(document.Content.GetCount(), 23u);
    EXPECT_EQ(DocumentTestLines(document.Content)[2], "Character:AUTHOR");
    EXPECT_EQ(document.Content.Item(0).SceneProperties.Length, "2/8");
    EXPECT_EQ(document.HeaderAndFooter.Header.Item(0).Texts.GetCount(), 3u);
    EXPECT_FALSE(document.TitlePage.Content.Paragraphs.IsEmpty());
    EXPECT_EQ(document.ElementSettings.GetCount(), 9u);
    EXPECT_DOUBLE_EQ(document.Version, 3.0);

    const std::string saved = DocumentTestSave(document);
    // The last two entries show the rule for overrides: a typed paragraph carries just the
    // attribute that departs from its element, such as StartsNewPage="Yes", placed after Type.
    for (const char* kept : {"Version=\"3\"", "LeftIndent=\"2.56\"", "FirstIndent=\"-0.10\"", "RightLocation=\"7.38\"",
                             "Location=\"7.75\"", "Spacing=\"1\"", "#CCCC7F7F3232", "<Tabstop Position=\"4.50\" Type=\"Center\"/>",
                             "<Paragraph Type=\"Scene Heading\" StartsNewPage=\"Yes\">", "<Paragraph Type=\"Action\" Alignment=\"Center\">"})
    {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    }
    // Paragraphs that only repeat their element's settings stay bare.
    EXPECT_NE(saved.find("<Paragraph Type=\"Character\">"), std::string::npos);

    FDXDocument reread;
    ASSERT_TRUE(DocumentTestLoad(reread, saved));
    EXPECT_EQ(DocumentTestLines(reread.Content), DocumentTestLines(document.Content));
    EXPECT_TRUE(reread.ElementSettings == document.ElementSettings);
    EXPECT_TRUE(reread.Revisions == document.Revisions);
    EXPECT_TRUE(reread.Content.Item(15).ParagraphSpec.StartsNewPage);
    EXPECT_EQ(reread.Content.Item(21).ParagraphSpec.Alignment, "Center");
    EXPECT_EQ(DocumentTestSave(reread), saved);
}

TEST(FDXDocument, HostileInputIsRefusedAndLeavesTheDocumentCleared)
{
    // Nothing is closed, so 100,000 levels are open at once in 900,000 bytes. A parser or tree
    // that recurses per level could exhaust the stack.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<Content>";
    const std::string foreign = DocumentTestFixture("foreign.fdx");
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", foreign.substr(0, foreign.size() / 2)},
        {"100,000 nested elements", nested},
        {"entity bomb", "<!DOCTYPE f [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                        "<FinalDraft><Content><Paragraph><Text>&b;&b;&b;</Text></Paragraph></Content></FinalDraft>"},
        {"not XML", "FADE IN:"},
        {"an endless stream", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        qmLogCapture log;
        FDXDocument document;
        // This stream never reports an end, so the case finishes only if Load limits how much it
        // reads.
        FDXTestEndlessStream endless;
        // Filled beforehand so that clearing can be seen. Version is set as well because a refused
        // load must leave it at 4 while the lists are emptied.
        document.Version = 4;
        document.Content.AddParagraph(FDXParagraph());
        document.ElementSettings.Add(FDXElementSettings("Action"));
        // A case with no bytes stands for the endless stream; the others go through the memory
        // helper.
        EXPECT_FALSE(c.bytes.empty() ? document.Load(endless) : DocumentTestLoad(document, c.bytes));
        EXPECT_FALSE(document.Loaded);
        EXPECT_EQ(document.Content.GetCount(), 0u);
        EXPECT_EQ(document.ElementSettings.GetCount(), 0u);
        EXPECT_DOUBLE_EQ(document.Version, 4.0);
        EXPECT_FALSE(document.XmlTree);
        EXPECT_FALSE(log.All().empty());
    }
}

TEST(FDXDocument, FilesAreReadAndReplacedSafely)
{
    qmTempDir folder;
    FDXDocument document;
    document.Content.AddParagraph(FDXParagraph());
    // A file that cannot be opened leaves the document as it was, unlike refused content, which
    // clears it.
    EXPECT_FALSE(document.LoadFile(folder.File("missing.fdx")));
    EXPECT_EQ(document.Content.GetCount(), 1u);

    const wxString path = folder.Write("script.fdx", "old script");
    document.Content.Item(0).AddText("new", "Courier Final Draft", "", 12);
    ASSERT_TRUE(document.SaveFile(path));
    FDXDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(loaded.Content.Item(0).GetPlainText(), "new");

    // A save that cannot write leaves the old file whole: here every file may hold only 64 bytes.
    qmWriteFileBytes(path, "old script");
    // The limit applies to the whole process, so the old limit and signal handler are kept and put
    // back before any check runs; otherwise redirected test output could hit the limit too. Only
    // the soft limit is lowered, because an ordinary process may raise that again but not the hard
    // one.
    struct rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    struct rlimit small = previous;
    small.rlim_cur = 64;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. It must be ignored
    // before the limit is set, so that the write fails with an error that SaveFile can report.
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool saved = true;
    {
        qmLogCapture log;
        saved = document.SaveFile(path);
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(qmReadFileBytes(path), "old script");
    wxArrayString files;
    // A single file in the folder shows that the failed save left no partial or temporary file
    // behind.
    EXPECT_EQ(wxDir::GetAllFiles(folder.Path(), &files), 1u);
}

// The times are logged and not checked, so a slow machine cannot fail the test; what it asserts is
// the paragraph count after the round trip.
TEST(FDXDocument, LoadsAndSavesALongScriptQuickly)
{
    FDXDocument document;
    const char* types[] = {"Scene Heading", "Action", "Character", "Dialogue", "Parenthetical"};
    for (int i = 0; i < 5000; ++i)
    {
        FDXParagraph paragraph;
        // With i % 5 each type occurs 1,000 times, and the "&" in each line makes both directions
        // handle escaping.
        paragraph.Type = types[i % 5];
        paragraph.AddText(wxString::Format("Line %d of the script, with some words & more words.", i),
                          "Courier Final Draft", "", 12);
        document.Content.AddParagraph(paragraph);
    }
    wxStopWatch watch;
    const std::string saved = DocumentTestSave(document);
    const long saveMs = watch.Time();
    // Start resets the watch to zero, so the load time does not include the save.
    watch.Start();
    FDXDocument loaded;
    ASSERT_TRUE(DocumentTestLoad(loaded, saved));
    const long loadMs = watch.Time();
    EXPECT_EQ(loaded.Content.GetCount(), 5000u);
    GTEST_LOG_(INFO) << "5,000 paragraphs (" << saved.size() << " bytes): save " << saveMs << " ms, load " << loadMs
                     << " ms";
}
} // namespace
