// The personal word list: its order, its membership rules and its file.
#include "spellingfixtures.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Copies the list into a vector so that it can be compared with a braced list and printed by
// googletest.
std::vector<wxString> PersonalWords(const wxPersonalDictionary& dictionary)
{
    const wxArrayString words = dictionary.GetWordList();
    return std::vector<wxString>(words.begin(), words.end());
}

// Encodes the text without a byte order mark; callers put the mark in front themselves.
std::string Utf16(const wxString& text, bool bigEndian)
{
    std::string bytes;
    auto unit = [&](unsigned v) {
        const char hi = char(v >> 8), lo = char(v & 0xFF);
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    };
    for (wxUniChar c : text)
    {
        const unsigned v = c.GetValue();
        if (v < 0x10000)
            unit(v);
        else
        {
            // A code point above FFFF is split into two units of ten bits each. For U+1D11E,
            // subtracting 10000 leaves D11E; the upper bits are 34 and the lower bits 11E, which
            // gives D834 and DD1E.
            unit(0xD800 + ((v - 0x10000) >> 10));
            unit(0xDC00 + ((v - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

std::string Utf32(const wxString& text, bool bigEndian)
{
    std::string bytes;
    for (wxUniChar c : text)
    {
        const unsigned v = c.GetValue();
        // Built with the highest byte first and reversed for little-endian, so U+00E9 is 00 00 00
        // E9 or E9 00 00 00.
        std::string unit{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
        bytes += bigEndian ? unit : std::string(unit.rbegin(), unit.rend());
    }
    return bytes;
}
} // namespace

TEST(PersonalDictionary, OrderMembershipAndDuplicates)
{
    wxPersonalDictionary dictionary;
    dictionary.AddWord("beta");
    dictionary.AddWord("Alpha");
    EXPECT_EQ(PersonalWords(dictionary), (std::vector<wxString>{"Alpha", "beta"}));
    dictionary.AddWord("colour");
    EXPECT_TRUE(dictionary.IsWordInDictionary("colour"));
    // Membership depends on case: adding "colour" does not admit "Colour".
    EXPECT_FALSE(dictionary.IsWordInDictionary("Colour"));

    // A word added twice is stored twice, and each removal takes out one copy. The word is
    // therefore still found after the first removal and gone after the second.
    dictionary.AddWord("colour");
    dictionary.RemoveWord("colour");
    EXPECT_TRUE(dictionary.IsWordInDictionary("colour"));
    dictionary.RemoveWord("colour");
    EXPECT_FALSE(dictionary.IsWordInDictionary("colour"));
    // Removing a word that is not there leaves the list unchanged.
    dictionary.RemoveWord("absent");
    EXPECT_EQ(PersonalWords(dictionary), (std::vector<wxString>{"Alpha", "beta"}));
}

TEST(PersonalDictionary, LoadKeepsFileOrderUntilTheNextAdd)
{
    qmTempDir folder;
    // Spaces and tabs around a word are trimmed. Blank lines and a line holding only ";" are
    // skipped, but ";;" counts as a word.
    wxPersonalDictionary dictionary(folder.Write("personal.dic", "  beta \r\n\r\n;\r\n\tAlpha\n;;\n"));
    ASSERT_TRUE(dictionary.LoadPersonalDictionary());
    EXPECT_EQ(PersonalWords(dictionary), (std::vector<wxString>{"beta", "Alpha", ";;"}));
    dictionary.AddWord("gamma");
    // Adding one word sorts the whole list, including the words that came from the file, so the
    // file's order is lost at this point.
    EXPECT_EQ(PersonalWords(dictionary), (std::vector<wxString>{";;", "Alpha", "beta", "gamma"}));
}

TEST(PersonalDictionary, ReadsEveryByteOrderMarkAndWritesUtf8)
{
    // The lines end in CR LF because that is what saving writes. The same text can then serve as
    // input and as the exact bytes expected back.
    const wxString text = wxString::FromUTF8("caf\xC3\xA9\r\nna\xC3\xAFve\r\n\xF0\x9D\x84\x9E\r\n");
    const std::vector<wxString> expected = {wxString::FromUTF8("caf\xC3\xA9"), wxString::FromUTF8("na\xC3\xAFve"),
                                            wxString::FromUTF8("\xF0\x9D\x84\x9E")};
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The UTF-32 little-endian mark begins with the same FF FE as the UTF-16 one, so a reader has
    // to look for the longer mark first. The UTF-32 marks contain zero bytes and need the explicit
    // length 4, or the strings would stop at the first zero.
    const Case cases[] = {
        {"UTF-16 LE", "\xFF\xFE" + Utf16(text, false)},
        {"UTF-16 BE", "\xFE\xFF" + Utf16(text, true)},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0", 4) + Utf32(text, false)},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4) + Utf32(text, true)},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + std::string(text.utf8_str())},
        {"UTF-8", std::string(text.utf8_str())},
    };
    // Surrogate pairs in the UTF-16 cases: the last word lies outside the first plane.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qmTempDir folder;
        const wxString path = folder.Write("personal.dic", c.bytes);
        MySpellInterface engine;
        engine.GetPersonalDictionary().SetFileName(path);
        ASSERT_TRUE(engine.LoadPersonalDictionary());
        const wxArrayString words = engine.GetWordList();
        EXPECT_EQ(std::vector<wxString>(words.begin(), words.end()), expected);
        ASSERT_TRUE(engine.GetPersonalDictionary().SavePersonalDictionary());
        // Whatever the input encoding, the saved file is UTF-8 without a mark.
        EXPECT_EQ(qmReadFileBytes(path), std::string(text.utf8_str()));
    }
}

TEST(PersonalDictionary, InvalidUtf8IsReadAsLatin1)
{
    // EF followed by "v" is not valid UTF-8, so the bytes are taken as Latin-1. The literal is
    // split after E7 because the letters "ade" are hex digits and would be read as part of the
    // escape. The length is 6 bytes for the first line and 7 for the second.
    wxMemoryInputStream in("na\xEFve\nfa\xE7" "ade\n", 13);
    wxPersonalDictionary dictionary;
    ASSERT_TRUE(dictionary.ReadPersonalDictionary(in));
    EXPECT_EQ(PersonalWords(dictionary),
              (std::vector<wxString>{wxString::FromUTF8("na\xC3\xAFve"), wxString::FromUTF8("fa\xC3\xA7" "ade")}));
}

TEST(PersonalDictionary, DamagedUtf16KeepsTheReadableWordsAndSaysSo)
{
    // An unpaired surrogate and a byte cut short at the end.
    const std::string bytes = "\xFF\xFE" + Utf16("good\n", false) + std::string("\x00\xD8\n\x00", 4) + "x";
    wxMemoryInputStream in(bytes.data(), bytes.size());
    qmLogCapture log;
    wxPersonalDictionary dictionary;
    // Damage is not a failure: the read succeeds, each unreadable piece becomes U+FFFD on its own
    // line, and the log reports it.
    ASSERT_TRUE(dictionary.ReadPersonalDictionary(in));
    EXPECT_EQ(PersonalWords(dictionary), (std::vector<wxString>{"good", wxString(wxUniChar(0xFFFD)),
                                                                wxString(wxUniChar(0xFFFD))}));
    EXPECT_TRUE(log.Contains("could not be read"));
}

TEST(PersonalDictionary, MissingFileIsTheQuietFirstRun)
{
    qmTempDir folder;
    wxPersonalDictionary dictionary(folder.File("none.dic"));
    dictionary.AddWord("kept");
    qmLogCapture log;
    EXPECT_FALSE(dictionary.LoadPersonalDictionary());
    EXPECT_TRUE(log.GetEntries().empty());
    // A failed load leaves the words already in memory alone.
    EXPECT_EQ(PersonalWords(dictionary), std::vector<wxString>{"kept"});
}

TEST(PersonalDictionary, FailedSavesAreLoggedAndLeaveTheOldFileWhole)
{
    qmTempDir folder;
    {
        // The parent folder does not exist, and saving does not create it.
        wxPersonalDictionary dictionary(folder.File("no such folder/personal.dic"));
        dictionary.AddWord("word");
        qmLogCapture log;
        EXPECT_FALSE(dictionary.SavePersonalDictionary());
        EXPECT_TRUE(log.Contains("Unable to open personal dictionary file"));
    }
    {
        const wxString path = folder.Write("readonly.dic", "old\r\n");
        ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
        wxPersonalDictionary dictionary(path);
        dictionary.AddWord("new");
        qmLogCapture log;
        EXPECT_FALSE(dictionary.SavePersonalDictionary());
        EXPECT_TRUE(log.Contains("Unable to open personal dictionary file"));
        // The save fails when the file is opened, before anything is cut or written, so the old
        // bytes remain.
        EXPECT_EQ(qmReadFileBytes(path), "old\r\n");
    }
}

TEST(PersonalDictionary, TheAdapterSavesOnlyWhenAWordWasAddedOrRemoved)
{
    qmTempDir folder;
    const wxString path = folder.File("personal.dic");
    {
        // The inner scopes matter: the adapter saves in its destructor, so each file check has to
        // come after the closing brace.
        MySpellInterface engine;
        engine.GetPersonalDictionary().SetFileName(path);
        engine.LoadPersonalDictionary();
    }
    EXPECT_FALSE(wxFileExists(path));
    {
        MySpellInterface engine;
        engine.GetPersonalDictionary().SetFileName(path);
        EXPECT_EQ(engine.AddWordToDictionary("Zorb"), 1);
        EXPECT_EQ(engine.RemoveWordFromDictionary("Zorb"), 1);
        // Removing returns 1 even for a word that was not in the list.
        EXPECT_EQ(engine.RemoveWordFromDictionary("never there"), 1);
    }
    // Added and removed again: still written, now empty.
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(qmReadFileBytes(path), "");
    {
        MySpellInterface engine;
        engine.GetPersonalDictionary().SetFileName(path);
        // Added in reverse order, so the file shows that words are saved sorted.
        engine.AddWordToDictionary("beta");
        engine.AddWordToDictionary("Alpha");
    }
    EXPECT_EQ(qmReadFileBytes(path), "Alpha\r\nbeta\r\n");
}

// A dictionary that could not be read at start is never replaced by the few words added since: the
// file is kept beside the new one, and a second unreadable file in a later session keeps the first.
TEST(PersonalDictionary, AnUnreadableFileIsKeptAsideBeforeTheNewWordsAreSaved)
{
    qmTempDir folder;
    const wxString path = folder.File("personal.dic");
    // Larger than any word list is read: unreadable without needing permissions (tests may run as root).
    auto makeUnreadable = [&]() {
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.IsOpened());
        // Extends the empty file to one byte over the limit without writing that much data.
        ASSERT_EQ(ftruncate(file.fd(), off_t(wxPersonalDictionary::MaxFileBytes + 1)), 0);
    };
    makeUnreadable();
    // Each pass is one session. The second finds ".damaged" already taken and has to move on to
    // ".damaged2" without touching the first.
    for (const wxString& keptAs : {path + ".damaged", path + ".damaged2"})
    {
        {
            MySpellInterface engine;
            engine.GetPersonalDictionary().SetFileName(path);
            // Declared after the engine and so destroyed before it: this capture covers the load
            // and the add, not the save at the engine's end.
            qmLogCapture log;
            EXPECT_FALSE(engine.LoadPersonalDictionary());
            EXPECT_TRUE(log.Contains("Unable to open personal dictionary file"));
            EXPECT_TRUE(log.Contains("is not written over"));
            engine.AddWordToDictionary("fresh");
        }
        // The engine saved at its end: the unreadable file under the kept name, whole, the new word in its place.
        EXPECT_EQ(wxFileName::GetSize(keptAs), wxULongLong(wxPersonalDictionary::MaxFileBytes + 1)) << keptAs;
        EXPECT_EQ(qmReadFileBytes(path), "fresh\r\n");
        // Puts an unreadable file back for the next pass. It starts by emptying the "fresh" file,
        // and after the last pass its result is replaced by the readable file below.
        makeUnreadable();
    }
    // A file that reads again is saved over as ever, with nothing more kept.
    folder.Write("personal.dic", "old\r\n");
    // A new object whose load succeeds, so nothing stops the save from replacing the file
    // directly.
    wxPersonalDictionary dictionary(path);
    ASSERT_TRUE(dictionary.LoadPersonalDictionary());
    dictionary.AddWord("new");
    ASSERT_TRUE(dictionary.SavePersonalDictionary());
    EXPECT_EQ(qmReadFileBytes(path), "new\r\nold\r\n");
    EXPECT_FALSE(wxFileExists(path + ".damaged3"));
}
