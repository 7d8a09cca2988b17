/*
 * Checks how the file helpers decode bytes, load text, open output files and swap a new file into
 * place. Decoding is compared with both the text and the log, because a fallback to another
 * encoding still returns success. The other tests work in scratch folders, and scripted dialog
 * answers let the retry prompt run without a user.
 */
#include "projects/frameworkfiles.h"

#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>


TEST(PmFrameworkFiles, DecodingFixtures)
{
    const struct
    {
        const char* what;
        // A std::string with an explicit count keeps embedded NUL bytes, which a plain C string
        // would cut off. The UTF-16 row splits its literal so that the letter a is not read as
        // part of the hex escape.
        std::string bytes;
        const char* encoding;
        wxString expected;
        bool logsFallback;
    } cases[] = {
        {"utf-8", "caf\xC3\xA9", "", wxString::FromUTF8("caf\xC3\xA9"), false},
        {"utf-8 with mark", "\xEF\xBB\xBFok", "", "ok", false},
        {"latin-1 falls back", "caf\xE9", "", wxString::FromUTF8("caf\xC3\xA9"), true},
        {"named latin-1", "caf\xE9", "iso-8859-1", wxString::FromUTF8("caf\xC3\xA9"), false},
        {"system means utf-8", "caf\xE9", "<System>", wxString::FromUTF8("caf\xC3\xA9"), true},
        {"utf-16 le with mark", std::string("\xFF\xFE" "a\0b\0", 6), "", "ab", false},
        {"utf-16 be with mark", std::string("\xFE\xFF\0a\0b", 6), "", "ab", false},
        {"nul byte keeps the tail", std::string("ab\0cd", 5), "", wxString("ab\0cd", 5), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        qmLogCapture log;
        wxString text = "before";
        EXPECT_TRUE(pmDecodeText(c.bytes.data(), c.bytes.size(), c.encoding, text, "f.txt", false));
        EXPECT_EQ(c.expected, text);
        // A lone byte E9 is not valid UTF-8, so iso-8859-1 steps in and gives U+00E9. When the
        // caller names that encoding, the same result is no fallback and nothing is logged.
        EXPECT_EQ(c.logsFallback, log.Contains("was used instead")) << log.All();
        if (c.logsFallback)
        {
            EXPECT_TRUE(log.Contains("f.txt could not be loaded using the specified encoding, utf-8.\n"
                                     "iso-8859-1 was used instead."))
                << log.All();
        }
    }
}

TEST(PmFrameworkFiles, DecodingEdgeCases)
{
    qmLogCapture log;
    wxString text = "unchanged";
    // Empty input succeeds without assigning, so the caller's text survives.
    EXPECT_TRUE(pmDecodeText("", 0, "", text, "f", false));
    EXPECT_EQ("unchanged", text);

    // Quiet suppresses only the fallback notice.
    EXPECT_TRUE(pmDecodeText("\xE9", 1, "", text, "f", true));
    EXPECT_FALSE(log.Contains("was used instead"));

    // An unknown requested set falls back too.
    EXPECT_TRUE(pmDecodeText("x", 1, "no-such-charset", text, "f", false));
    EXPECT_EQ("x", text);
    EXPECT_TRUE(log.Contains("no-such-charset.\niso-8859-1 was used instead."));

    const wxArrayString fallbacks = pmGetFallbackEncodings();
    // Asserted, because the fixed indexes below would be out of range in a shorter list.
    ASSERT_EQ(26u, fallbacks.size());
    EXPECT_EQ("iso-8859-1", fallbacks[0]);
    EXPECT_EQ("utf-8", fallbacks[15]);
    EXPECT_EQ("windows-1257", fallbacks[24]);
    EXPECT_EQ("<local>", fallbacks[25]);
}

TEST(PmFrameworkFiles, LoadTextFile)
{
    qmTempDir dir;
    const wxString path = dir.Write("t.txt", std::string("line\0tail", 9));
    wxString text = "unchanged";
    EXPECT_FALSE(pmLoadTextFile(dir.File("missing.txt"), text));
    EXPECT_EQ("unchanged", text);
    ASSERT_TRUE(pmLoadTextFile(path, text));
    // Four letters, the NUL and four more make 9, so the text after the NUL starts at index 5.
    EXPECT_EQ(9u, text.length());
    EXPECT_EQ("tail", text.Mid(5));
}

TEST(PmFrameworkFiles, RetryPromptShowsThePathAndNoGivesUp)
{
    // A folder that does not exist cannot be written to, whoever runs the test.
    qmTempDir dir;
    const wxString target = dir.File("missing") + "/out.qms";

    qmDialogAnswerer answerer;
    // Yes repeats the failed attempt and no ends it, which makes two dialogs.
    answerer.Answer(wxID_YES).Answer(wxID_NO);
    // Starts as a non-null dummy, so the null check below passes only if the failed call resets
    // the pointer itself.
    wxFileOutputStream* stream = reinterpret_cast<wxFileOutputStream*>(1);
    EXPECT_FALSE(pmOpenOutputStreamWithRetry(stream, target));
    EXPECT_EQ(nullptr, stream);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("File Saving Problem", answerer.GetShown()[0].title);
    EXPECT_EQ("Sorry, could not write to " + target + ".\nTry again?", answerer.GetShown()[0].message);

    wxFFile* cfile = nullptr;
    answerer.Answer(wxID_NO);
    EXPECT_FALSE(pmOpenCFileWithRetry(cfile, target));
    EXPECT_EQ(nullptr, cfile);
}

TEST(PmFrameworkFiles, SafeReplaceKeepsTheOldTargetAsBackup)
{
    qmTempDir dir;
    const wxString target = dir.Write("p.qms", "old");
    const wxString backup = dir.Write("p.bak", "older");
    const wxString temp = dir.Write("p.tmp", "new");
    // The contents move along by one: "old" goes to the backup, "new" to the target, and "older"
    // is lost.
    ASSERT_TRUE(pmSafeReplaceFile(temp, target, backup, true));
    EXPECT_EQ("new", qmReadFileBytes(target));
    EXPECT_EQ("old", qmReadFileBytes(backup));
    EXPECT_FALSE(wxFileExists(temp));

    const wxString reserved = pmCreateTempFileName(dir.File("project"));
    // The helper creates the file along with the name, so a caller has a file to reuse or remove.
    EXPECT_TRUE(wxFileExists(reserved));
    EXPECT_TRUE(wxFileName(reserved).GetFullName().StartsWith("project"));
    EXPECT_FALSE(pmIsFileReadOnly(target));
}
