// File-dialog filters, reading whole streams, and flags kept in the configuration store.
#include "foundation/ui/configflags.h"
#include "foundation/ui/smallhelpers.h"

#include "strings.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

// The list appears once in brackets for the user and once after the bar for matching, joined by
// semicolons. An empty list still leaves the brackets and the bar in place.
TEST(FileDialogFilter, PatternListTwice)
{
    EXPECT_EQ("Text (*.txt;*.rtf)|*.txt;*.rtf", wxMakeFileDialogFilter("Text", Strings({"txt", "rtf"})));
    EXPECT_EQ("Pictures (*.png)|*.png", wxMakeFileDialogFilter("Pictures", Strings({"png"})));
    EXPECT_EQ("Nothing ()|", wxMakeFileDialogFilter("Nothing", wxArrayString()));
}

namespace {

// A stream that cannot tell its length and hands out at most a few bytes per read, as pipes do.
class TrickleStream : public wxInputStream
{
public:
    TrickleStream(const std::string& bytes, size_t step) : m_bytes(bytes), m_step(step) {}
    wxFileOffset GetLength() const override { return wxInvalidOffset; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // Takes the smallest of what was asked for, the step and what is left. m_pos cannot pass
        // the end, so the subtraction does not wrap around.
        const size_t n = std::min({size, m_step, m_bytes.size() - m_pos});
        memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        // The end is reported only by a read that returns nothing, not by the one that delivers
        // the last bytes.
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    std::string m_bytes;
    size_t m_step;
    size_t m_pos = 0;
};

// Repeats a to z, so swapped or lost pieces show up in a comparison. The bytes are plain ASCII
// without a zero, which the conversion to text leaves as they are.
std::string Pattern(size_t size)
{
    std::string bytes(size, 'a');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

} // namespace

TEST(ReadStreamToString, ReadsToTheEndWhateverTheChunks)
{
    // Two full chunks of the old reader's size, a stream that stops short mid-way, and one that
    // knows its length.
    const std::string bytes = Pattern(8190);
    {
        TrickleStream stream(bytes, 100000);
        // When the length is unknown, the text read is added to what the string held. The stream
        // below that knows its length replaces the old content.
        wxString text = "kept:";
        EXPECT_TRUE(wxReadStreamToString(text, stream));
        EXPECT_EQ("kept:" + wxString(bytes), text);
    }
    {
        // At no more than 1000 bytes a read, 8190 bytes need at least nine reads, so a short read
        // must not be taken for the end.
        TrickleStream stream(bytes, 1000);
        wxString text;
        EXPECT_TRUE(wxReadStreamToString(text, stream));
        EXPECT_EQ(8190u, text.length());
    }
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxString text = "replaced";
        EXPECT_TRUE(wxReadStreamToString(text, stream));
        EXPECT_EQ(wxString(bytes), text);
    }
}

TEST(ReadStreamToString, BytesBecomeLatin1CharactersUpToAZeroByte)
{
    const char raw[] = "caf\xe9 \xff!\0after";
    // Leaves out the terminating zero but keeps the one in the middle, which is where the text has
    // to stop.
    wxMemoryInputStream stream(raw, sizeof raw - 1);
    wxString text;
    EXPECT_TRUE(wxReadStreamToString(text, stream));
    EXPECT_EQ(wxString::FromUTF8("caf\xc3\xa9 \xc3\xbf!"), text);

    wxMemoryInputStream empty("", 0);
    text = "x";
    EXPECT_TRUE(wxReadStreamToString(text, empty));
    EXPECT_EQ("", text);
}

TEST(ConfigFlagSet, DefaultsToTrueAndStoresUnderTheGroup)
{
    // Without a configuration store, reads give true and writes have no effect.
    wxConfigFlagSet none;
    EXPECT_TRUE(none.ReadFlag("Anything"));
    none.WriteFlag("Anything", false);
    EXPECT_TRUE(none.ReadFlag("Anything"));

    wxStringInputStream empty("");
    // Reads its content from an empty string, so the test starts without stored flags.
    wxFileConfig config(empty);
    wxConfigFlagSet flags(&config, "/Tips");
    flags.AddKey("ShowAtStart");
    flags.AddKey("Fonts");
    flags.AddKey("Fonts");
    ASSERT_EQ(2u, flags.GetKeys().size());
    // Keys are kept sorted and without duplicates: Fonts comes first although it was added second,
    // and adding it again changes nothing.
    EXPECT_EQ("Fonts", flags.GetKeys()[0]);
    EXPECT_EQ("ShowAtStart", flags.GetKeys()[1]);
    EXPECT_TRUE(flags.ReadFlag("Never"));

    flags.WriteFlag("Fonts", false);
    EXPECT_FALSE(flags.ReadFlag("Fonts"));
    // Starts as true, so the false checked below can only come from the store.
    bool stored = true;
    EXPECT_TRUE(config.Read("/Tips/Fonts", &stored));
    EXPECT_FALSE(stored);

    // Goes through the added keys, which is how ShowAtStart gets a value although it was not
    // written by name.
    flags.WriteAllFlags(false);
    EXPECT_FALSE(flags.ReadFlag("ShowAtStart"));
    flags.WriteAllFlags(true);
    EXPECT_TRUE(flags.ReadFlag("Fonts"));
    EXPECT_TRUE(flags.ReadFlag("ShowAtStart"));
}
