/*
 * Checks what the bounded XML parser accepts and refuses: space-only text is kept, while excessive
 * nesting, document types, broken XML and endless input are turned down with a failed result and,
 * where one is expected, a logged reason.
 */
#include "fdx/xmlinput.h"
#include "fdxtestsupport.h"
#include "foundation/text/xmlhelpers.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

namespace
{
// Wraps inner in depth nested elements. The ">" inside each attribute value would mislead a level
// counter that took it for the end of the tag.
std::string XmlInputTestNested(int depth, const char* inner = "")
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<a x='>'>";
    xml += inner;
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

TEST(FDXXmlInput, KeepsSpaceOnlyTextButRefusesHostileInput)
{
    wxXmlDocument kept;
    ASSERT_TRUE(FDXParseXmlBytes("<P><Text> </Text>\n<Text>a</Text></P>", 36, kept));
    const wxXmlNode* run = wxFindXmlChildElement(kept.GetRoot(), "Text");
    EXPECT_EQ(wxGetXmlNodeText(run), " ");

    // The nesting is exactly at the limit. The self-closing b and the tags inside the comment, the
    // CDATA section and the processing instruction must not count as further levels.
    const std::string deepest = XmlInputTestNested(FDX_MAX_ELEMENT_DEPTH, "<b/><!-- <c><c> --><![CDATA[<d><d>]]><?p <e>?>");
    EXPECT_TRUE(FDXTestParse(deepest));

    // Each entity repeats the one before it ten times: 10, 100, 1,000, then 10,000 characters, so
    // seven uses would expand to 70,000. The refusal is expected to name the document type, not
    // the size.
    const std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                             "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n<r>&d;&d;&d;&d;&d;&d;&d;</r>";
    const std::string external = "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>";
    const struct
    {
        const char* what;
        std::string bytes;
        const char* logged;
    } refused[] = {
        {"one level too deep", XmlInputTestNested(FDX_MAX_ELEMENT_DEPTH + 1), "levels deep"},
        {"100,000 levels", XmlInputTestNested(100000), "levels deep"},
        {"entity bomb", bomb, "document type"},
        {"external entity", external, "document type"},
        {"truncated", deepest.substr(0, deepest.size() / 2), "XML parsing error"},
        {"not XML", "Just some text", "XML parsing error"},
        {"empty", "", ""},
    };
    for (const auto& c : refused)
    {
        // A new log and document for each case keep one refusal's message from satisfying the
        // next. The empty input has no particular message to look for.
        SCOPED_TRACE(c.what);
        qmLogCapture log;
        wxXmlDocument document;
        EXPECT_FALSE(FDXParseXmlBytes(c.bytes.data(), c.bytes.size(), document));
        EXPECT_FALSE(document.IsOk());
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }
}

TEST(FDXXmlInput, StopsReadingAtTheSizeCap)
{
    qmLogCapture log;
    FDXTestEndlessStream endless;
    wxXmlDocument document;
    EXPECT_FALSE(FDXParseXml(endless, document));
    // The margin allows reading to run past the cap by up to 65,536 bytes before it stops.
    EXPECT_LE(endless.m_total, FDX_MAX_INPUT_BYTES + 65536);
    EXPECT_TRUE(log.Contains("MiB"));
}
} // namespace
