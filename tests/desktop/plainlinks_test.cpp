// The PLAINA tag, parsed by an HTML window as the program's pages are.
#include "desktop/home/plainlinks.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <memory>
#include <vector>

namespace
{
// What a word looks like where it is drawn: the font and colour the cells before it set, and its link.
struct PlainLinkWord
{
    // Stays false when no cell has the text, and the other fields then hold only their defaults.
    // Tests that rely on the defaults, such as an empty href, check this first where the word
    // itself is in question.
    bool found = false;
    bool underlined = false;
    bool bold = false;
    wxColour colour;
    wxString href;
    wxString target;
};

// Flattens the cell tree in document order: a cell, then everything inside it, then its next
// sibling. Cells that set a font or colour thus come before the words that follow them, which Word
// depends on.
void PlainLinkCollect(const wxHtmlCell* cell, std::vector<const wxHtmlCell*>& cells)
{
    for (; cell; cell = cell->GetNext())
    {
        cells.push_back(cell);
        PlainLinkCollect(cell->GetFirstChild(), cells);
    }
}

// Scrolling to an anchor is what following a link with a fragment does.
class PlainLinkWindow : public wxHtmlWindow
{
public:
    using wxHtmlWindow::wxHtmlWindow;
    using wxHtmlWindow::ScrollToAnchor;
};

// Shows the body in a real HTML window and keeps a flat list of its cells. The cells belong to the
// window, so the pointers hold only while the frame lives and no other page is set.
class PlainLinkPage
{
public:
    explicit PlainLinkPage(const wxString& body)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "PLAINA");
        m_window = new PlainLinkWindow(m_frame);
        m_window->SetPage("<html><body>" + body + "</body></html>");
        PlainLinkCollect(m_window->GetInternalRepresentation(), m_cells);
    }
    ~PlainLinkPage() { m_frame->Destroy(); }

    // Finds the first cell with exactly this text by walking from the start of the page. Each cell
    // on the way is drawn invisibly, so the font in the device context and the colour in the
    // rendering state are those in force at the word.
    PlainLinkWord Word(const wxString& text) const
    {
        wxBitmap bitmap(8, 8);
        wxMemoryDC dc(bitmap);
        wxHtmlRenderingInfo info;
        wxDefaultHtmlRenderingStyle style;
        info.SetStyle(&style);
        PlainLinkWord word;
        for (const wxHtmlCell* cell : m_cells)
        {
            // This comes before the text is compared, because cells that set a font or colour have
            // no text of their own and would otherwise be skipped without taking effect.
            const_cast<wxHtmlCell*>(cell)->DrawInvisible(dc, 0, 0, info);
            if (cell->ConvertToText(nullptr) != text || cell->GetFirstChild())
                continue;
            word.found = true;
            word.underlined = dc.GetFont().GetUnderlined();
            word.bold = dc.GetFont().GetWeight() == wxFONTWEIGHT_BOLD;
            word.colour = info.GetState().GetFgColour();
            // Plain text has no link info, so href and target stay empty for it.
            if (wxHtmlLinkInfo* link = cell->GetLink())
            {
                word.href = link->GetHref();
                word.target = link->GetTarget();
            }
            break;
        }
        return word;
    }
    // The cell search takes a pointer to the name as its parameter and gives null when no anchor
    // matches.
    const wxHtmlCell* FindAnchor(const wxString& name) const
    {
        return m_window->GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &name);
    }
    PlainLinkWindow* Window() const { return m_window; }

private:
    wxFrame* m_frame;
    PlainLinkWindow* m_window;
    std::vector<const wxHtmlCell*> m_cells;
};
} // namespace

// The tag works in either letter case, and a target is passed on when given and empty otherwise.
TEST(PlainLinks, LinksInTheLinkColourWithoutUnderline)
{
    const struct
    {
        const char* body;
        const char* href;
        const char* target;
    } rows[] = {
        {"before <PLAINA HREF=\"x\">Word</PLAINA> after", "x", ""},
        {"before <plaina href=\"x\" target=\"t\">Word</plaina> after", "x", "t"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.body);
        PlainLinkPage page(row.body);
        const PlainLinkWord word = page.Word("Word");
        ASSERT_TRUE(word.found);
        EXPECT_EQ(row.href, word.href);
        EXPECT_EQ(row.target, word.target);
        EXPECT_FALSE(word.underlined);
        EXPECT_EQ(page.Window()->GetParser()->GetLinkColor(), word.colour);
        // The word after the closing tag has no address, so the link ends where the tag does.
        EXPECT_TRUE(page.Word("after").href.empty());
    }
    // The standard anchor, for comparison, underlines.
    PlainLinkPage anchor("<a href=\"x\">Word</a>");
    EXPECT_TRUE(anchor.Word("Word").underlined);
}

// The link's colour applies only between its tags: "again" is back to red, 255, 0, 0, while bold
// holds throughout because the tag changes no weight.
TEST(PlainLinks, ARunKeepsItsFontAndGetsItsColourBack)
{
    PlainLinkPage page("<b><font color=\"#ff0000\">red <plaina href=\"x\">Word</plaina> again</font></b>");
    const PlainLinkWord word = page.Word("Word");
    ASSERT_TRUE(word.found);
    EXPECT_TRUE(word.bold);
    EXPECT_FALSE(word.underlined);
    const PlainLinkWord after = page.Word("again");
    EXPECT_EQ(wxColour(255, 0, 0), after.colour);
    EXPECT_TRUE(after.bold);
    EXPECT_TRUE(after.href.empty());
}

TEST(PlainLinks, NamedAnchorsWithAndWithoutLinks)
{
    // The first anchor has only a name, the second a name and an address, so both uses are seen
    // side by side on one page.
    PlainLinkPage page("<font color=\"#00ff00\">lead <plaina name=\"n\">Plain</plaina></font> "
                       "<plaina name=\"m\" href=\"y\">Linked</plaina>");
    // Without an address the content is ordinary text in the surrounding colour.
    const PlainLinkWord plain = page.Word("Plain");
    ASSERT_TRUE(plain.found);
    EXPECT_TRUE(plain.href.empty());
    EXPECT_EQ(wxColour(0, 255, 0), plain.colour);
    EXPECT_EQ("y", page.Word("Linked").href);
    // Anchors are found by their exact name only.
    const wxHtmlCell* n = page.FindAnchor("n");
    ASSERT_TRUE(n);
    // The found cell must be the tag's own anchor type for this cast to hold, and its name must be
    // kept as written.
    EXPECT_EQ("n", static_cast<const wxPlainHtmlAnchorCell*>(n)->GetAnchorName());
    EXPECT_TRUE(page.FindAnchor("m"));
    EXPECT_FALSE(page.FindAnchor("N"));
    EXPECT_TRUE(page.Window()->ScrollToAnchor("n"));
    EXPECT_FALSE(page.Window()->ScrollToAnchor("N"));
}
