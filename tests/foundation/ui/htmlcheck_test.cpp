#include <gtest/gtest.h>

#include "foundation/ui/htmlcheck.h"
#include "support/tempdir.h"

#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

// References that name no character become the replacement character; every other reference, and every
// text around them, stays as it was written (the toolkit takes the digits with or without a ";").
TEST(HtmlCheck, ReferencesBeyondUnicodeAreReplaced)
{
    const struct
    {
        const char* html;
        const char* checked;
    } cases[] = {
        {"<p>a &#x110000; b</p>", "<p>a &#65533; b</p>"},
        {"&#99999999999;", "&#65533;"},
        {"&#x7770AC", "&#65533"},
        {"&#xD800;&#55296;", "&#65533;&#65533;"},
        {"&#99999999999abc", "&#65533abc"},
        {"&#X10FFFF;&#1114111;&#65;&#x41&#", "&#X10FFFF;&#1114111;&#65;&#x41&#"},
        {"&#x;&#;&amp;&#12abc;", "&#x;&#;&amp;&#12abc;"},
        {"caf\xC3\xA9 &#233;", "caf\xC3\xA9 &#233;"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(wxString::FromUTF8(item.checked), qmCheckedHtml(wxString::FromUTF8(item.html))) << item.html;
    // A character of the text itself that is none.
    wxString raw = wxT("a");
    raw += wxUniChar(0x110000);
    EXPECT_EQ(wxString(wxT("a")) + wxUniChar(0xFFFD), qmCheckedHtml(raw));
}

// Every road into an HTML window passes the check: the page set, the page added to, the page loaded from
// a file. The toolkit asserted on the reference as it measured the word.
TEST(HtmlCheck, EveryRoadIntoAnHtmlWindowIsChecked)
{
    ASSERT_TRUE(qmHtmlChecksInstalled());
    qmTempDir dir;
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("HTML"));
    auto* window = new wxHtmlWindow(frame);
    frame->Show();
    const wxString replacement(wxUniChar(0xFFFD));
    ASSERT_TRUE(window->SetPage(wxT("<p>one &#x110000; two</p>")));
    EXPECT_TRUE(window->ToText().Contains(replacement)) << window->ToText();
    ASSERT_TRUE(window->AppendToPage(wxT("<p>&#99999999999;</p>")));
    EXPECT_EQ(2, window->ToText().Freq(wxUniChar(0xFFFD))) << window->ToText();
    const wxString path = dir.File("note.html");
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write(wxString(wxT("<html><body>&#x7770AC</body></html>"))) && file.Close());
    }
    ASSERT_TRUE(window->LoadPage(path));
    EXPECT_TRUE(window->ToText().Contains(replacement)) << window->ToText();
    frame->Destroy();
}
