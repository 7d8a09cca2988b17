/*
 * Checks the helpers for text, HTML, colours, config defaults, validators and streams, largely
 * through tables of input and expected result. Several helpers change their argument or fill an
 * output parameter, so the tests look at the return value and the argument together, and also
 * check that a failed call keeps the old value. Scratch folders and scripted dialog answers stand
 * in for the user's files and clicks.
 */
#include "projects/frameworkutils.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/txtstrm.h>

TEST(PmFrameworkUtils, TextAsHtmlTable)
{
    // Newlines are taken in pairs: two become one <P>, a single one becomes <BR>, and each tag is
    // followed by one newline. Three in a row therefore give <P> for the first two and <BR> for
    // the third. A tab becomes eight non-breaking spaces, and a carriage return passes through
    // unchanged.
    const struct
    {
        const char* text;
        const char* html;
    } cases[] = {
        {"a<b", "a&lt;b"},
        {"x\n\ny", "x<P>\ny"},
        {"x\ny", "x<BR>\ny"},
        {"\t", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"},
        {"end\n", "end<BR>\n"},
        {"\n\n\n", "<P>\n<BR>\n"},
        {"\"q\" & 'r'", "\"q\" &amp; 'r'"},
        {"a\r\nb", "a\r<BR>\nb"},
    };
    for (const auto& c : cases)
    {
        wxStringOutputStream out;
        wxTextOutputStream text(out);
        pmWriteTextAsHtml(text, c.text);
        // Flushed before the comparison, so that the string holds everything written to the text
        // stream.
        text.Flush();
        EXPECT_EQ(wxString(c.html), out.GetString()) << c.text;
    }
}

TEST(PmFrameworkUtils, JoinLinesFindAndStripTable)
{
    // A break becomes exactly one space, even with a space beside it or a second break after it.
    // At the start of the text the space remains.
    const struct
    {
        const char* in;
        const char* out;
    } joins[] = {
        {"one\r\ntwo", "one two"}, {"one \ntwo", "one two"}, {"one\n two", "one two"},
        {"\nstart", " start"},     {"a\n\nb", "a b"},       {"plain", "plain"},
    };
    for (const auto& j : joins)
    {
        wxString text = j.in;
        pmJoinLines(text);
        EXPECT_EQ(wxString(j.out), text) << j.in;
    }

    // Positions count from zero: "The " fills 0 to 3, so the match begins at 4. An empty search
    // text matches at 0.
    EXPECT_EQ(4, pmFindNoCase("The Title", "tit"));
    EXPECT_EQ(-1, pmFindNoCase("The Title", "xyz"));
    EXPECT_EQ(0, pmFindNoCase("abc", ""));
    EXPECT_TRUE(pmStringStartsWith("HTTP://example.org", "http://"));
    EXPECT_FALSE(pmStringStartsWith("ftp://x", "http://"));

    // An empty list lets the extension go whatever it is, while a filled list only removes one
    // that it names. When the result is false, the path is unchanged.
    const struct
    {
        const char* path;
        const char* allowed;
        bool result;
        const char* after;
    } strips[] = {
        {"/a/b.txt", "", true, "/a/b"},
        {"/a/b", "", false, "/a/b"},
        {"/a/b.txt", "htm;html", false, "/a/b.txt"},
        {"/a/b.htm", "htm;html", true, "/a/b"},
        {"/a/b", "htm", false, "/a/b"},
    };
    for (const auto& s : strips)
    {
        wxString path = s.path;
        EXPECT_EQ(s.result, pmStripExtension(path, s.allowed)) << s.path;
        EXPECT_EQ(wxString(s.after), path) << s.path;
    }
}

TEST(PmFrameworkUtils, HtmlTagsAndAttributes)
{
    wxString page = "<html><head><title>\r\n My Page \r\n</title><meta name=\"x\"></head>";
    // Extraction uses up the page: the trimmed text is returned, and everything through the
    // closing tag is cut away. That is why the next call begins at the meta tag.
    EXPECT_EQ("My Page", pmExtractHtmlTag(page, "TITLE"));
    EXPECT_EQ("<meta name=\"x\"></head>", page);
    // For this tag the result is its attributes, not enclosed text.
    EXPECT_EQ("name=\"x\"", pmExtractHtmlTag(page, "meta"));
    EXPECT_EQ("</head>", page);

    wxString unclosed = "<title>never closed";
    // Without a closing tag nothing is cut, so the page can still be searched for something else.
    EXPECT_EQ("", pmExtractHtmlTag(unclosed, "TITLE"));
    EXPECT_EQ("<title>never closed", unclosed);

    wxString value = "unchanged";
    EXPECT_TRUE(pmGetHtmlAttribute("name=\"d\" CONTENT=\"A quoted value\"", "CONTENT", value));
    EXPECT_EQ("A quoted value", value);
    // An unquoted value ends at the first space, and the attribute name matches in either case.
    EXPECT_TRUE(pmGetHtmlAttribute("content=word  other=1", "CONTENT", value));
    EXPECT_EQ("word", value);
    value = "unchanged";
    // The equals sign has to follow the name directly; with a space between them the attribute is
    // not found.
    EXPECT_FALSE(pmGetHtmlAttribute("CONTENT =\"x\"", "CONTENT", value));
    EXPECT_FALSE(pmGetHtmlAttribute("name=\"x\"", "CONTENT", value));
    EXPECT_EQ("unchanged", value);

    const wxString head = "<meta name=\"author\" content=\"A\"><META NAME=\"Description\" CONTENT=\"About\">";
    // The first tag matches by tag name but carries "author", so the search goes on to the second.
    // Names are compared without regard to case, while the result keeps the case of the page.
    EXPECT_EQ("NAME=\"Description\" CONTENT=\"About\"", pmFindHtmlMetaTag(head, "META", "NAME", "DESCRIPTION"));
    EXPECT_EQ("", pmFindHtmlMetaTag(head, "META", "NAME", "KEYWORDS"));
}

TEST(PmFrameworkUtils, WebPageInfoFromAPageOnDisk)
{
    qmTempDir dir;
    // The title holds the single Latin-1 byte E9 and a line break, which should come out as an
    // accented letter and one space. The keywords are expected behind the description, after a
    // blank line.
    const wxString path = dir.Write("page.htm",
                                    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                    "charset=iso-8859-1\"><title>Caf\xE9\nnotes</title>"
                                    "<meta name=\"description\" content=\"Short\"><meta name=\"keywords\" "
                                    "content=\"one, two\"></head></html>");
    wxString title, description;
    // The part from # on does not belong to the file name and has to be dropped before the file is
    // opened.
    ASSERT_TRUE(pmGetWebPageInfo(path + "#part", title, description));
    EXPECT_EQ(wxString::FromUTF8("Caf\xC3\xA9 notes"), title);
    EXPECT_EQ("Short\n\nKeywords: one, two", description);

    title = "kept";
    EXPECT_FALSE(pmGetWebPageInfo("http://example.org/", title, description));
    EXPECT_FALSE(pmGetWebPageInfo(dir.File("missing.htm"), title, description));
    EXPECT_EQ("kept", title);
}

TEST(PmFrameworkUtils, ColoursTable)
{
    EXPECT_EQ("8CACB3", pmColourToHex(wxColour(140, 172, 179)));
    // Text that is not a colour gives black, so callers cannot tell a failure from real black by
    // the result. "12345G" has the right length but fails on its last character.
    const struct
    {
        const char* text;
        wxColour colour;
    } cases[] = {
        {"8cacb3", wxColour(140, 172, 179)},
        {"#FF0000", wxColour(255, 0, 0)},
        {"rgb(1, 2, 3)", wxColour(1, 2, 3)},
        {"BLUE", wxColour(0, 0, 255)},
        {"nocolour", *wxBLACK},
        {"12345G", *wxBLACK},
        {"", *wxBLACK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.colour.GetRGB(), pmColourFromString(c.text).GetRGB()) << c.text;
}

TEST(PmFrameworkUtils, ConfigDefaultsAreWrittenOnlyOnce)
{
    qmTempDir dir;
    wxFileConfig config(wxEmptyString, wxEmptyString, dir.File("s.cnf"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // Both entries have to exist before the defaults are set: a stored value wins over a default,
    // so the size stays 3 and not 10.
    config.Write("Misc/Size", 3L);
    config.Write("Group/Inner/Key", 1L);
    pmConfigDefaults defaults(&config);
    EXPECT_TRUE(defaults.SetDefault("Misc/Size", 10L));
    EXPECT_EQ(3L, config.ReadLong("Misc/Size", 0));
    // Group/Inner is already a group because it holds Key. No entry of the same name is added, yet
    // the call reports success.
    EXPECT_TRUE(defaults.SetDefault("Group/Inner", wxString("x")));
    EXPECT_FALSE(config.HasEntry("Group/Inner"));
    EXPECT_TRUE(pmWriteDefaultBool(&config, "Misc/Flag", true));
    EXPECT_TRUE(config.ReadBool("Misc/Flag", false));
    EXPECT_TRUE(pmWriteDefaultString(&config, "Misc/Name", "n"));
    EXPECT_TRUE(pmWriteDefaultInt(&config, "Misc/Int", 4));
    EXPECT_TRUE(pmWriteDefaultLong(&config, "Misc/Long", 5));
    EXPECT_EQ("n", config.Read("Misc/Name"));
    EXPECT_EQ(4L, config.ReadLong("Misc/Int", 0));
    EXPECT_FALSE(pmWriteDefaultLong(nullptr, "Misc/Long", 5));
}

TEST(PmFrameworkUtils, IntValidatorRefusesLettersAndPassesDisabledControls)
{
    // Empty text and one leading sign are accepted; a second sign or a letter is not.
    EXPECT_TRUE(pmIsWholeNumberText(""));
    EXPECT_TRUE(pmIsWholeNumberText("-12"));
    EXPECT_TRUE(pmIsWholeNumberText("+7"));
    EXPECT_FALSE(pmIsWholeNumberText("1a"));
    EXPECT_FALSE(pmIsWholeNumberText("--1"));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "v");
    int value = 0;
    wxTextCtrl* text = new wxTextCtrl(frame, wxID_ANY);
    // The control keeps its own clone of the validator, so the temporary may go away. The clone
    // still writes to value, which therefore has to outlive the transfer.
    text->SetValidator(pmIntValidator(&value));
    text->ChangeValue("");
    EXPECT_TRUE(text->GetValidator()->Validate(frame));
    text->ChangeValue("abc");
    EXPECT_FALSE(text->GetValidator()->Validate(frame));
    text->Disable();
    // The control still holds "abc": being disabled is enough to pass, and enabling it brings the
    // check back.
    EXPECT_TRUE(text->GetValidator()->Validate(frame));
    text->Enable();
    text->ChangeValue("42");
    ASSERT_TRUE(text->GetValidator()->TransferFromWindow());
    EXPECT_EQ(42, value);

    // A letter typed is swallowed (the event is not skipped), a digit goes on.
    wxKeyEvent letter(wxEVT_CHAR);
    letter.m_keyCode = 'x';
    letter.SetEventObject(text);
    // Keeps the refused letter from ringing the bell during the test run.
    wxValidator::SuppressBellOnError(true);
    text->GetValidator()->ProcessEvent(letter);
    EXPECT_FALSE(letter.GetSkipped());
    wxKeyEvent digit(wxEVT_CHAR);
    digit.m_keyCode = '5';
    text->GetValidator()->ProcessEvent(digit);
    EXPECT_TRUE(digit.GetSkipped());
    // Destroying the frame also takes the text control and its validator with it.
    frame->Destroy();
}

TEST(PmFrameworkUtils, StreamTextHelpersWriteUtf8)
{
    wxMemoryOutputStream out;
    // The inner call writes first and hands the stream on, so the number follows the text.
    pmWriteLongToStream(pmWriteStringToStream(out, wxString::FromUTF8("\xC3\xA9=")), -12);
    pmWriteCharToStream(out, wxT('!'));
    // CopyTo fills memory that already exists, so the string gets its full size first: two bytes
    // for the accented letter, one for the equals sign, three for -12 and one for the exclamation
    // mark, 7 in all.
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    EXPECT_EQ("\xC3\xA9=-12!", bytes);
}

TEST(PmFrameworkUtils, EditingAFileOfAnUnknownTypeSaysSoAndStartsNothing)
{
    qmTempDir dir;
    // The test relies on no application being registered for this extension on the machine that
    // runs it.
    const wxString path = dir.Write("notes.qqqzzz", "x");
    qmDialogAnswerer answerer;
    // Answers the one notice that is expected; the count below confirms that no second dialog
    // followed.
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(pmEditFileWithAssociatedApplication(path));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Application Invocation", answerer.GetShown()[0].title);
    EXPECT_TRUE(answerer.GetShown()[0].message.Contains("qqqzzz"));
    EXPECT_FALSE(pmCanGrabBrowserAddress());
}
