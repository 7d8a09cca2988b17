/*
 * Checks a database of automatic text replacements, from its lookups and file format to its effect
 * on typing. The helper functions build the expected file bytes by hand, so the writer is compared
 * with an independent description of the format and not just with its own reader. Damaged input
 * must leave a usable list, and saving over it must keep the old bytes. The fixture types into a
 * real wxRichTextCtrl and then calls the database, because replacement works on a character that
 * is already in the text.
 */
#include "richtext/objects/autoreplace.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

#include <string>

namespace {

std::string AutoReplaceTestBytes(const wxRichTextAutoReplaceDatabase& db)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(db.Write(out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    // An empty result has no first byte to write to, so the copy is skipped.
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Strings are stored as a four-byte length, lowest byte first, followed by the bytes without a
// terminator. "long" becomes 4, 0, 0, 0 and its four letters; the length counts UTF-8 bytes, not
// characters.
std::string AutoReplaceTestString(const std::string& text)
{
    const unsigned int n = static_cast<unsigned int>(text.size());
    std::string out;
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>((n >> 8) & 0xFF);
    out += static_cast<char>((n >> 16) & 0xFF);
    out += static_cast<char>((n >> 24) & 0xFF);
    return out + text;
}

// The type and name carry their lengths, but the value is appended as it stands because its form
// depends on the type: one byte for a bool, a string with its own length for text.
std::string AutoReplaceTestRecord(const std::string& type, const std::string& name, const std::string& value)
{
    return AutoReplaceTestString(type) + AutoReplaceTestString(name) + value;
}

std::string AutoReplaceTestBool(const std::string& name, bool value)
{
    return AutoReplaceTestRecord("bool", name, std::string(1, value ? '\1' : '\0'));
}

std::string AutoReplaceTestText(const std::string& name, const std::string& value)
{
    return AutoReplaceTestRecord("string", name, AutoReplaceTestString(value));
}

// The same closing record ends the settings and each item after them.
std::string AutoReplaceTestEnd()
{
    return AutoReplaceTestText("*END*", "*END*");
}

} // namespace

TEST(AutoReplaceDatabase, DefaultsAndLookups)
{
    wxRichTextAutoReplaceDatabase db;
    EXPECT_EQ(&db, wxRichTextAutoReplaceDatabase::GetGlobalDatabase());
    {
        // A second database built while the first one lives must not take its place as the global
        // one.
        wxRichTextAutoReplaceDatabase second;
        EXPECT_EQ(&db, wxRichTextAutoReplaceDatabase::GetGlobalDatabase());
    }
    EXPECT_EQ(0u, db.GetCount());
    db.AddDefaults();
    ASSERT_EQ(6u, db.GetCount());
    EXPECT_EQ(wxS("---"), db.GetItem(1)->GetTarget());
    EXPECT_EQ(wxString(wxChar(0x2122)), db.GetItem(5)->GetReplacement());
    // Targets are compared with regard to case.
    EXPECT_EQ(nullptr, db.FindItem(wxS("(C)")));
    // FindItem returns disabled entries too, so whoever applies a replacement must check the flag.
    // When a target occurs twice, the earlier entry is found.
    db.GetItem(2)->SetEnabled(false);
    EXPECT_EQ(db.GetItem(2), db.FindItem(wxS("(c)")));
    db.AddItem(wxRichTextAutoReplaceItem(wxS("(c)"), wxS("later")));
    EXPECT_EQ(db.GetItem(2), db.FindItem(wxS("(c)")));
    // An index just past the end is accepted and changes nothing: the six defaults and the added
    // entry remain.
    EXPECT_TRUE(db.DeleteItem(db.GetCount()));
    EXPECT_EQ(7u, db.GetCount());
    EXPECT_TRUE(db.DeleteItem(0));
    EXPECT_EQ(wxS("---"), db.GetItem(0)->GetTarget());

    wxRichTextAutoReplaceProperties& props = db.GetProperties();
    // An empty quote setting falls back to the standard curly quote, and of a longer one only the
    // first character is used.
    props.SetSingleQuoteStartString(wxString());
    props.SetDoubleQuoteEndString(wxS("<<x"));
    EXPECT_EQ(wxChar(0x2018), props.GetSingleQuoteStart());
    EXPECT_EQ(wxS('<'), props.GetDoubleQuoteEnd());
}

TEST(AutoReplaceDatabase, FileBytesAreExactAndReadBack)
{
    wxRichTextAutoReplaceDatabase db;
    db.GetProperties().SetSingleQuoteEndString(wxString());
    db.GetProperties().SetDoubleQuoteReplacementEnabled(false);
    db.AddItem(wxRichTextAutoReplaceItem(wxS("--"), wxString::FromUTF8("\xE2\x80\x93")));
    wxRichTextAutoReplaceItem off(wxS("teh"), wxS("the"));
    off.SetEnabled(false);
    db.AddItem(off);

    // The item count comes first, as eight bytes with the lowest first. The explicit length 8 is
    // needed because a plain literal would end at its first zero byte.
    std::string expected = AutoReplaceTestRecord("long", "item-count", std::string("\2\0\0\0\0\0\0\0", 8));
    expected += AutoReplaceTestBool("auto-replace-enabled", true);
    expected += AutoReplaceTestText("single-quote-start", "\xE2\x80\x98");
    expected += AutoReplaceTestText("single-quote-end", "");
    expected += AutoReplaceTestText("double-quote-start", "\xE2\x80\x9C");
    expected += AutoReplaceTestText("double-quote-end", "\xE2\x80\x9D");
    expected += AutoReplaceTestBool("single-quote-replacement-enabled", true);
    expected += AutoReplaceTestBool("double-quote-replacement-enabled", false);
    expected += AutoReplaceTestEnd();
    expected += AutoReplaceTestText("text-target", "--") + AutoReplaceTestText("text-replacement", "\xE2\x80\x93") +
                AutoReplaceTestBool("enabled", true) + AutoReplaceTestEnd();
    expected += AutoReplaceTestText("text-target", "teh") + AutoReplaceTestText("text-replacement", "the") +
                AutoReplaceTestBool("enabled", false) + AutoReplaceTestEnd();
    const std::string bytes = AutoReplaceTestBytes(db);
    EXPECT_EQ(expected, bytes);

    wxRichTextAutoReplaceDatabase back;
    // This entry must be gone after reading: Read replaces the list instead of adding to it.
    back.AddItem(wxRichTextAutoReplaceItem(wxS("gone"), wxS("x")));
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(2u, back.GetCount());
    EXPECT_EQ(wxS("teh"), back.GetItem(1)->GetTarget());
    EXPECT_FALSE(back.GetItem(1)->GetEnabled());
    // The empty setting is stored and read back as empty; the standard quote is supplied only when
    // the character is asked for.
    EXPECT_TRUE(back.GetProperties().GetSingleQuoteEndString().empty());
    EXPECT_EQ(wxChar(0x2019), back.GetProperties().GetSingleQuoteEnd());
    EXPECT_FALSE(back.GetProperties().GetDoubleQuoteReplacementEnabled());
    EXPECT_EQ(bytes, AutoReplaceTestBytes(back));

    wxRichTextAutoReplaceDatabase defaults;
    defaults.AddDefaults();
    // The 30 bytes are 4 + 4 for the type, 4 + 10 for the name and 8 for the count of six.
    const std::string head = AutoReplaceTestBytes(defaults).substr(0, 30);
    EXPECT_EQ(std::string("\4\0\0\0long\x0A\0\0\0item-count\6\0\0\0\0\0\0\0", 30), head);
}

TEST(AutoReplaceDatabase, SettingsInAnyOrderAndEmptyFilesGiveDefaults)
{
    // An unknown setting is read past, and the count need not come first. A count of zero brings
    // in the six defaults, while the setting that was read stays in force.
    std::string bytes = AutoReplaceTestText("unknown", "x") + AutoReplaceTestBool("auto-replace-enabled", false) +
                        AutoReplaceTestRecord("long", "item-count", std::string("\0\0\0\0\0\0\0\0", 8)) +
                        AutoReplaceTestEnd();
    wxRichTextAutoReplaceDatabase db;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_TRUE(db.Read(in));
    EXPECT_FALSE(db.GetProperties().GetAutoReplaceEnabled());
    EXPECT_EQ(6u, db.GetCount());
}

TEST(AutoReplaceDatabase, DamagedFilesStopAndAreKeptBeforeBeingSavedOver)
{
    wxRichTextAutoReplaceDatabase source;
    source.AddItem(wxRichTextAutoReplaceItem(wxS("a1"), wxS("b1")));
    source.AddItem(wxRichTextAutoReplaceItem(wxS("a2"), wxS("b2")));
    const std::string bytes = AutoReplaceTestBytes(source);

    // A count far beyond the blocks present, a negative count, and every truncation.
    std::string inflated = bytes;
    inflated[18] = '\x7F';
    std::string negative = bytes;
    for (int i = 18; i < 26; ++i)
        negative[i] = '\xFF';
    const std::string cases[] = {inflated, negative, bytes.substr(0, bytes.size() - 3), bytes.substr(0, 10)};
    for (const std::string& damaged : cases)
    {
        wxRichTextAutoReplaceDatabase db;
        wxMemoryInputStream in(damaged.data(), damaged.size());
        db.Read(in);
        // Six is the length of the default list, so the limit admits both the items really present
        // and a fallback to the defaults.
        EXPECT_LE(db.GetCount(), 6u);
    }
    wxRichTextAutoReplaceDatabase negativeDb;
    wxMemoryInputStream negativeIn(negative.data(), negative.size());
    EXPECT_TRUE(negativeDb.Read(negativeIn));
    EXPECT_EQ(6u, negativeDb.GetCount());

    qmTempDir dir;
    // Cutting three bytes leaves the closing record of the second item incomplete, so that item is
    // dropped and the first is kept.
    const wxString path = dir.Write(wxS("autoreplace.db"), bytes.substr(0, bytes.size() - 3));
    wxRichTextAutoReplaceDatabase db;
    {
        qmLogCapture log;
        // LoadFile reports failure although one item was read, so a false result does not mean
        // that the list is empty.
        EXPECT_FALSE(db.LoadFile(path));
        EXPECT_TRUE(log.Contains(wxS("damaged")));
    }
    ASSERT_EQ(1u, db.GetCount());
    EXPECT_EQ(wxS("a1"), db.GetItem(0)->GetTarget());
    // Saving succeeds, but the bytes that could not be fully read are first kept beside the file
    // under the added suffix.
    EXPECT_TRUE(db.SaveFile(path));
    EXPECT_EQ(bytes.substr(0, bytes.size() - 3), qmReadFileBytes(path + wxS(".damaged")));
    wxRichTextAutoReplaceDatabase reloaded;
    EXPECT_TRUE(reloaded.LoadFile(path));
    EXPECT_EQ(1u, reloaded.GetCount());
    EXPECT_FALSE(reloaded.LoadFile(dir.File(wxS("missing.db"))));
}

namespace {

struct AutoReplaceTypingCase
{
    const char* before;   // UTF-8 paragraph text before the caret
    wxChar typed;
    bool singleOn;
    bool doubleOn;
    const char* after;    // UTF-8 text of the whole control afterwards
    // Counted in characters, not in the UTF-8 bytes of the text: "don" with a curly quote gives 4.
    long caret;
};

class AutoReplaceTyping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("typing"));
        m_ctrl = new wxRichTextCtrl(m_frame, wxID_ANY);
        m_db.AddDefaults();
    }
    // The control is a child of the frame and goes with it, so it is not deleted separately.
    void TearDown() override { m_frame->Destroy(); }

    // Types the text as it stands, then the character, and hands it to the database as the
    // control would.
    void Type(const wxString& before, wxChar ch)
    {
        m_ctrl->Clear();
        // Drops earlier commands, so undo in a test sees only what this call has typed.
        m_ctrl->GetCommandProcessor()->ClearCommands();
        if (!before.empty())
            m_ctrl->WriteText(before);
        // Taken before typing, this is the position the new character will occupy: 3 after "don".
        const long position = m_ctrl->GetInsertionPoint();
        if (ch == wxS('\n'))
            m_ctrl->Newline();
        else
            m_ctrl->WriteText(wxString(ch));
        m_db.ProcessTypedCharacter(m_ctrl, position, ch);
    }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextAutoReplaceDatabase m_db;
};

} // namespace

// A trailing full stop is kept apart from the target: "(c)." and a space shrink from five
// characters to three, with the caret behind them. With three hyphens the longer target wins,
// giving one long dash and not a short dash beside a hyphen.
TEST_F(AutoReplaceTyping, TableOfTypedCharacters)
{
    // A quote closes after a letter and opens at the start, after a space or after a bracket. An
    // opening quote still unclosed earlier in the paragraph makes the next one close even after a
    // space, and an earlier straight double quote keeps the new one straight.
    const AutoReplaceTypingCase cases[] = {
        {"don", '\'', true, true, "don\xE2\x80\x99", 4},
        {"", '\'', true, true, "\xE2\x80\x98", 1},
        {"say ", '\'', true, true, "say \xE2\x80\x98", 5},
        {"(", '\'', true, true, "(\xE2\x80\x98", 2},
        {"\xE2\x80\x9C", '\'', true, true, "\xE2\x80\x9C\xE2\x80\x98", 2},
        {"\xE2\x80\x98word ", '\'', true, true, "\xE2\x80\x98word \xE2\x80\x99", 7},
        {"don", '\'', false, true, "don'", 4},
        {"word", '"', true, true, "word\xE2\x80\x9D", 5},
        {"a ", '"', true, true, "a \xE2\x80\x9C", 3},
        {"\xE2\x80\x9Cx ", '"', true, true, "\xE2\x80\x9Cx \xE2\x80\x9D", 4},
        {"a \"b ", '"', true, true, "a \"b \"", 6},
        {"a--", ' ', true, true, "a\xE2\x80\x93 ", 3},
        {"a---", ' ', true, true, "a\xE2\x80\x94 ", 3},
        {"(c).", ' ', true, true, "\xC2\xA9. ", 3},
        {"x(c)", ' ', true, true, "x\xC2\xA9 ", 3},
        {"(tm)", '\n', true, true, "\xE2\x84\xA2\n", 2},
        {"", ' ', true, true, " ", 1},
        {"a  ", ' ', true, true, "a   ", 4},
        {"end.", ' ', true, true, "end. ", 5},
    };
    for (const AutoReplaceTypingCase& c : cases)
    {
        SCOPED_TRACE(c.before);
        // The rows share one database, so both switches are set each time; otherwise the row that
        // turns single quotes off would affect those after it.
        m_db.GetProperties().SetSingleQuoteReplacementEnabled(c.singleOn);
        m_db.GetProperties().SetDoubleQuoteReplacementEnabled(c.doubleOn);
        Type(wxString::FromUTF8(c.before), c.typed);
        EXPECT_EQ(wxString::FromUTF8(c.after), m_ctrl->GetValue());
        EXPECT_EQ(c.caret, m_ctrl->GetInsertionPoint());
    }
}

TEST_F(AutoReplaceTyping, DotsAndDisabledLongerMatches)
{
    // The dots are themselves a target here, so they must be matched before a final full stop is
    // set aside.
    m_db.AddItem(wxRichTextAutoReplaceItem(wxS("..."), wxString(wxChar(0x2026))));
    Type(wxS("wait..."), wxS(' '));
    EXPECT_EQ(wxS("wait") + wxString(wxChar(0x2026)) + wxS(" "), m_ctrl->GetValue());
    Type(wxS("wait."), wxS(' '));
    EXPECT_EQ(wxS("wait. "), m_ctrl->GetValue());

    wxRichTextAutoReplaceItem longer(wxS("x(c)"), wxS("X"));
    // The longest match decides even when it is disabled: "x(c)" blocks the shorter "(c)", which
    // would otherwise have been replaced.
    longer.SetEnabled(false);
    m_db.AddItem(longer);
    Type(wxS("x(c)"), wxS(' '));
    EXPECT_EQ(wxS("x(c) "), m_ctrl->GetValue());

    // A replacement equal to its target must leave the text as typed.
    m_db.AddItem(wxRichTextAutoReplaceItem(wxS("same"), wxS("same")));
    Type(wxS("same"), wxS(' '));
    EXPECT_EQ(wxS("same "), m_ctrl->GetValue());

    m_db.GetProperties().SetAutoReplaceEnabled(false);
    Type(wxS("(c)"), wxS(' '));
    EXPECT_EQ(wxS("(c) "), m_ctrl->GetValue());
}

TEST_F(AutoReplaceTyping, OneUndoBringsBackTheTarget)
{
    Type(wxS("a (c)"), wxS(' '));
    EXPECT_EQ(wxS("a ") + wxString(wxChar(0x00A9)) + wxS(" "), m_ctrl->GetValue());
    ASSERT_NE(nullptr, m_ctrl->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_EQ(_("Auto Replace"), m_ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName());
    // The replacement is a command of its own, separate from the typing, so one undo restores
    // "(c)" and keeps the space typed after it.
    m_ctrl->Undo();
    EXPECT_EQ(wxS("a (c) "), m_ctrl->GetValue());
}

TEST_F(AutoReplaceTyping, ConvertQuotesInParagraphCountsAndKeepsPlaceholders)
{
    // The switch governs typing only; converting a paragraph still changes its single quotes. The
    // five are two double quotes, the apostrophe and the two single quotes around x.
    m_db.GetProperties().SetSingleQuoteReplacementEnabled(false);
    m_ctrl->WriteText(wxS("\"It's\" 'x'"));
    wxRichTextParagraph* para = m_ctrl->GetBuffer().GetParagraphAtPosition(0);
    ASSERT_NE(nullptr, para);
    EXPECT_EQ(5, m_db.ConvertQuotesInParagraph(para));
    EXPECT_EQ(wxString::FromUTF8("\xE2\x80\x9CIt\xE2\x80\x99s\xE2\x80\x9D \xE2\x80\x98x\xE2\x80\x99"), m_ctrl->GetValue());
    // Curly quotes are not converted again, so a second pass counts none.
    EXPECT_EQ(0, m_db.ConvertQuotesInParagraph(para));
}
