/*
 * Converts card content between rich text XML and marked plain text, lays it out in a buffer and
 * turns it into report text. ContentCard puts content on a card, a document-wide conversion then
 * visits the cards, and its result tells whether at least one changed. The conversions come from a
 * services object that is not passed to the document: constructing one is enough for later calls
 * to find it. Content that cannot be converted has to stay exactly as it was.
 */
#include "modelfixtures.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

namespace
{
// Screenplay and markup conversions as the reports will supply them: one "PW Normal" paragraph per line.
class ContentConversions : public FakePlotweaveServices
{
public:
    // An empty line becomes an empty paragraph here, because wxSplit keeps empty parts.
    bool ScreenplayToRichText(const wxString& text, wxRichTextBuffer& buffer) const override
    {
        for (const wxString& line : wxSplit(text, '\n'))
            buffer.AddParagraph(line);
        return true;
    }
    // Refuses the marked text before it touches the buffer, which lets a test check that a failed
    // conversion leaves the card alone.
    bool FormatToRichText(const wxString& text, wxRichTextBuffer& buffer) const override
    {
        if (text.Contains("<fail>"))
            return false;
        buffer.AddParagraph(text);
        return true;
    }
    // Joins the template name and the summary, so the result shows which template and which card
    // arrived.
    wxString GetCardReportText(const wxString& templateName, qmPlotweaveDocument*, qmPlotweaveLevel*,
                               qmPlotweaveCard* card) const override
    {
        return templateName + ": " + card->GetSummary();
    }
};

// The first call adds the track and later calls reuse it. The card count serves as the next column
// number, so each card gets a cell of its own.
qmPlotweaveCard* ContentCard(qmPlotweaveDocument& document, const wxString& content)
{
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    if (level->GetTrackCount() == 0)
        AddTestTracks(level, 1);
    qmPlotweaveCard* card = AddTestCard(level->GetTrack(0), level->CountCards());
    card->SetContent(content);
    return card;
}
} // namespace

TEST(OutlineContent, RichContentBecomesMarkedPlainTextWithHighlighting)
{
    qmPlotweaveDocument document;
    // One paragraph for each style with a marking of its own, plus dialogue and a parenthetical,
    // which pass unchanged. For example, ANN as a cue becomes "ANN:", and a blank line follows
    // each paragraph.
    const wxString rich = TestRichTextXml({{"PW Scene Heading", "INT. HOUSE - NIGHT"},
                                           {"PW Cue", "ANN"},
                                           {"PW Dialogue", "Who is there?"},
                                           {"PW Action", "A door creaks."},
                                           {"PW Transition In", "FADE IN"},
                                           {"PW Transition Out", "CUT TO"},
                                           {"PW Parenthetical", "(whispers)"}});
    qmPlotweaveCard* card = ContentCard(document, rich);
    qmPlotweaveCard* plain = ContentCard(document, "already plain");

    // Off: nothing changes, not even the modified flag.
    document.Modify(true);
    EXPECT_FALSE(document.ConvertContentToPlainText());
    EXPECT_EQ(rich, card->GetContent());
    EXPECT_TRUE(document.IsModified());

    document.SetUseHighlighting(true);
    EXPECT_TRUE(document.ConvertContentToPlainText());
    EXPECT_EQ("* INT. HOUSE - NIGHT\n\nANN:\n\nWho is there?\n\n> A door creaks.\n\n[FADE IN]\n\n  [CUT TO]\n\n(whispers)\n\n",
              card->GetContent());
    EXPECT_EQ("already plain", plain->GetContent());
    EXPECT_TRUE(document.IsModified());
    // Nothing left to convert: the flag says so.
    EXPECT_FALSE(document.ConvertContentToPlainText());
    EXPECT_FALSE(document.IsModified());

    // Content that does not load stays as it was.
    card->SetContent("<?xml broken");
    EXPECT_FALSE(document.ConvertContentToPlainText());
    EXPECT_EQ("<?xml broken", card->GetContent());
}

TEST(OutlineContent, PlainContentBecomesRichTextOnlyWhenAConversionWorks)
{
    ContentConversions services;
    qmPlotweaveDocument document;
    qmPlotweaveCard* untouched = ContentCard(document, "first line\n\nsecond line");
    qmPlotweaveCard* markup = ContentCard(document, "<b>bold</b>\n\nnext");
    qmPlotweaveCard* failing = ContentCard(document, "<fail>\n\nkeep");
    qmPlotweaveCard* empty = ContentCard(document, "");

    // One converted card, the one with the bold markup, is enough for true although the others
    // stay as they are.
    EXPECT_TRUE(document.ConvertContentToRichText());
    EXPECT_TRUE(document.IsModified());
    // No conversion: the writer's doubled line breaks stay.
    EXPECT_EQ("first line\n\nsecond line", untouched->GetContent());
    EXPECT_EQ("<fail>\n\nkeep", failing->GetContent());
    EXPECT_EQ("", empty->GetContent());
    ASSERT_TRUE(markup->GetContent().StartsWith("<?xml"));
    EXPECT_TRUE(markup->ContainsText("next", 0x02));

    // With highlighting on, text without markup is converted too. Its doubled line break then
    // counts as one paragraph break, so it reads back with a single one.
    document.SetUseHighlighting(true);
    EXPECT_TRUE(document.ConvertContentToRichText());
    EXPECT_TRUE(untouched->GetContent().StartsWith("<?xml"));
    EXPECT_EQ("first line\nsecond line", untouched->GetPlainContent());
    EXPECT_FALSE(document.ConvertContentToRichText());
    EXPECT_FALSE(document.IsModified());
}

TEST(OutlineContent, ContentBufferFitsWidePicturesToTheCard)
{
    qmPlotweaveDocument document;
    wxRichTextBuffer source;
    source.AddParagraph("Photo below");
    wxImage photo(600, 400);
    photo.SetRGB(wxRect(0, 0, 600, 400), 30, 60, 90);
    source.AddImage(photo);
    wxRichTextXMLHandler handler;
    wxString xml;
    wxStringOutputStream stream(&xml, wxConvUTF8);
    ASSERT_TRUE(handler.SaveFile(&source, stream));

    qmPlotweaveCard* card = ContentCard(document, xml);
    card->PrepareContentBuffer(&document, nullptr);
    ASSERT_NE(nullptr, card->GetContentBuffer());
    EXPECT_TRUE(card->IsContentBufferValid());
    EXPECT_EQ(document.GetDisplayStyleSheet(), card->GetContentBuffer()->GetStyleSheet());
    // Stops at the first picture. A failed cast sets the pointer back to null, which keeps the
    // outer loop going. The cast to a paragraph holds because the source was built from paragraphs
    // only.
    wxRichTextImage* picture = nullptr;
    for (auto p = card->GetContentBuffer()->GetChildren().GetFirst(); p && !picture; p = p->GetNext())
        for (auto o = static_cast<wxRichTextParagraph*>(p->GetData())->GetChildren().GetFirst(); o; o = o->GetNext())
            if ((picture = wxDynamicCast(o->GetData(), wxRichTextImage)))
                break;
    ASSERT_NE(nullptr, picture);
    wxImage fitted;
    ASSERT_TRUE(picture->GetImageBlock().Load(fitted));
    // The picture keeps its 3 to 2 shape: 400 x 92 / 600 is 61.3, cut to 61.
    EXPECT_EQ(92, fitted.GetWidth());
    EXPECT_EQ(61, fitted.GetHeight());

    // A valid buffer is kept, pointer and all. Invalidating the styles only clears the valid flag,
    // and the next EnsureContentBuffer does the work again.
    wxRichTextBuffer* kept = card->GetContentBuffer();
    card->EnsureContentBuffer(&document, nullptr);
    EXPECT_EQ(kept, card->GetContentBuffer());
    document.InvalidateCardStyles();
    EXPECT_FALSE(card->IsContentBufferValid());
    card->EnsureContentBuffer(&document, nullptr);
    EXPECT_TRUE(card->IsContentBufferValid());

    // Content that does not load leaves the buffer empty and the content as it was.
    card->SetContent("<?xml broken");
    card->PrepareContentBuffer(&document, nullptr);
    EXPECT_EQ("", card->GetContentBuffer()->GetText());
    EXPECT_EQ("<?xml broken", card->GetContent());
}

TEST(OutlineContent, ReportTextNeedsATemplate)
{
    qmPlotweaveDocument document;
    qmPlotweaveCard* card = ContentCard(document, "");
    card->SetSummary("The end");
    // Empty without services, and still empty with services that name no report style. Only the
    // setting below yields text.
    EXPECT_EQ("", card->GetReportText(&document, nullptr));
    ContentConversions services;
    EXPECT_EQ("", card->GetReportText(&document, nullptr));
    services.m_strings["Misc/ReportStyle"] = "Plain";
    EXPECT_EQ("Plain: The end", card->GetReportText(&document, nullptr));
}
