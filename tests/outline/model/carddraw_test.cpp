#include "modelfixtures.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
const wxColour DrawTestBackdrop(90, 90, 90);

// A card drawn alone at (10, 10) on a grey backdrop, read back as an image.
struct DrawnCard
{
    DrawnCard()
    {
        level = document.GetSheets().GetSheet(0)->GetFirstLevel();
        AddTestTracks(level, 1);
        card = AddTestCard(level->GetTrack(0), 0);
        level->RecalcColumns(&document);
    }
    wxImage Draw(bool isStatic = false, const wxSize& size = wxDefaultSize)
    {
        wxBitmap bitmap(220, 120, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(DrawTestBackdrop));
        dc.Clear();
        card->Draw(dc, &document, level, false, true, wxPoint(10, 10), isStatic, size);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    qmPlotweaveDocument document;
    qmPlotweaveLevel* level;
    qmPlotweaveCard* card;
};

wxColour DrawTestPixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Diagonal lines are smoothed by the drawing library: near the colour is enough there.
bool DrawTestNear(const wxColour& actual, const wxColour& expected)
{
    return std::abs(actual.Red() - expected.Red()) <= 24 && std::abs(actual.Green() - expected.Green()) <= 24 &&
           std::abs(actual.Blue() - expected.Blue()) <= 24;
}
} // namespace

TEST(OutlineCardDrawing, BackgroundStripAndFrame)
{
    DrawnCard drawn;
    wxImage image = drawn.Draw();
    // Card at (10, 10), 100 x 50: black frame, red strip of the track, white body.
    EXPECT_EQ(*wxBLACK, DrawTestPixel(image, 10, 30));
    EXPECT_EQ(*wxBLACK, DrawTestPixel(image, 109, 30));
    EXPECT_EQ(wxColour(255, 0, 0), DrawTestPixel(image, 60, 12));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 60, 40));
    EXPECT_EQ(DrawTestBackdrop, DrawTestPixel(image, 111, 30));
    EXPECT_EQ(DrawTestBackdrop, DrawTestPixel(image, 60, 61));

    // The first tag with a colour of its own paints the card.
    qmCardTag* plain = new qmCardTag;
    plain->SetName("Plain");
    plain->SetColour(*wxBLUE);
    qmCardTag* coloured = new qmCardTag;
    coloured->SetName("Coloured");
    coloured->SetColour(wxColour(0, 200, 0));
    coloured->SetStyle(qmCARD_TAG_USE_COLOUR);
    drawn.document.GetCardTags().AddTag(plain);
    drawn.document.GetCardTags().AddTag(coloured);
    drawn.card->GetTags().Add("Missing");
    drawn.card->GetTags().Add("Plain");
    drawn.card->GetTags().Add("Coloured");
    image = drawn.Draw();
    EXPECT_EQ(wxColour(0, 200, 0), DrawTestPixel(image, 60, 40));

    // A card hidden by the tag search is not drawn.
    drawn.card->SetShown(false);
    image = drawn.Draw();
    EXPECT_EQ(DrawTestBackdrop, DrawTestPixel(image, 60, 40));
}

TEST(OutlineCardDrawing, FocusStripFollowsTheDisplayMethodAndBlink)
{
    FakePlotweaveServices services;
    DrawnCard drawn;
    drawn.level->SetFocusCard(drawn.card);
    const struct
    {
        long method;
        bool blink, isStatic;
        wxColour expected;
    } cases[] = {
        {1, false, false, *wxBLACK},
        {1, true, false, *wxBLACK},
        {0, true, false, *wxWHITE},
        {0, true, true, wxColour(255, 0, 0)},
        {0, false, false, wxColour(255, 0, 0)},
    };
    for (const auto& c : cases)
    {
        services.m_longs["Misc/FocusDisplayMethod"] = c.method;
        drawn.document.SetFocusBlink(c.blink);
        EXPECT_EQ(c.expected, DrawTestPixel(drawn.Draw(c.isStatic), 60, 12)) << c.method << c.blink << c.isStatic;
    }
}

TEST(OutlineCardDrawing, AnnotationCornerHatchAndLinkMarker)
{
    DrawnCard drawn;
    wxImage image = drawn.Draw();
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 107, 18));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 60, 31));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 104, 50));

    drawn.card->GetNotes().AddTextNote("Idea", "text");
    drawn.card->SetSelected(true);
    drawn.card->GetLinks(true)->AddLink(new qmCardLink);
    image = drawn.Draw();
    // Corner: filled (250, 250, 0) inside, its diagonal (200, 200, 0) from (96, 11) to (109, 24); the hatch crosses it on odd rows.
    EXPECT_EQ(wxColour(250, 250, 0), DrawTestPixel(image, 107, 18));
    EXPECT_TRUE(DrawTestNear(DrawTestPixel(image, 101, 16), wxColour(200, 200, 0)));
    // Hatch every second row from y + 1 to y + 47.
    EXPECT_EQ(wxColour(192, 192, 192), DrawTestPixel(image, 60, 31));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 60, 30));
    EXPECT_EQ(wxColour(192, 192, 192), DrawTestPixel(image, 60, 57));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 60, 58));
    // Link marker at (x + w - 12, y + h - 12) = (98, 48).
    const wxColour blue(0x6B, 0x73, 0xEF);
    EXPECT_EQ(blue, DrawTestPixel(image, 98, 48));
    EXPECT_EQ(blue, DrawTestPixel(image, 109, 58));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 104, 50));
    EXPECT_EQ(blue, DrawTestPixel(image, 103, 50));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 107, 53));
    EXPECT_EQ(blue, DrawTestPixel(image, 108, 53));

    // An empty link list shows no marker.
    drawn.card->GetLinks()->Clear();
    drawn.card->SetSelected(false);
    image = drawn.Draw();
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 104, 50));
}

TEST(OutlineCardDrawing, PicturesShareTheBody)
{
    DrawnCard drawn;
    drawn.document.GetVisualProperties().SetCardDisplayPolicy(qmCARD_DISPLAY_PICTURES);
    wxImage picture(100, 50);
    picture.SetRGB(wxRect(0, 0, 100, 50), 0, 0, 255);
    for (const char* title : {"One", "Two", "Three"})
    {
        const int index = drawn.card->GetNotes().AddImageNoteFromImage(title, picture);
        drawn.card->GetNotes().GetNote(index)->SetWidth(100);
        drawn.card->GetNotes().GetNote(index)->SetHeight(50);
    }
    // A 136 x 45 card has a 130 x 34 body: three 68-wide pictures scale by 122/204 to 40 x 17, 2 apart.
    wxImage image = drawn.Draw(true, wxSize(136, 45));
    for (int i = 0; i < 3; i++)
    {
        const wxBitmap& kept = drawn.card->GetNotes().GetNote(i)->GetBitmap();
        ASSERT_TRUE(kept.IsOk());
        EXPECT_EQ(40, kept.GetWidth());
        EXPECT_EQ(17, kept.GetHeight());
    }
    // Body at (13, 18); pictures at x 15, 57, 99, y 20.
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 14, 25));
    EXPECT_NE(*wxWHITE, DrawTestPixel(image, 16, 25));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 56, 25));
    EXPECT_NE(*wxWHITE, DrawTestPixel(image, 58, 25));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 30, 19));

    // Policy 2 without pictures leaves the body empty; a body too small for pictures draws none.
    drawn.card->SetSummary("words");
    drawn.card->GetNotes().Clear();
    image = drawn.Draw(true, wxSize(136, 45));
    EXPECT_EQ(*wxWHITE, DrawTestPixel(image, 30, 25));
    drawn.card->GetNotes().AddImageNoteFromImage("One", picture);
    drawn.card->GetNotes().GetNote(0)->SetWidth(100);
    drawn.card->GetNotes().GetNote(0)->SetHeight(50);
    drawn.Draw(true, wxSize(8, 14));
    EXPECT_FALSE(drawn.card->GetNotes().GetNote(0)->GetBitmap().IsOk());
}

TEST(OutlineCardDrawing, SummaryTextIsDrawnInTheBody)
{
    DrawnCard drawn;
    wxImage empty = drawn.Draw();
    drawn.card->SetSummary("MMMMMMMM MMMMMMMM");
    drawn.document.GetVisualProperties().m_cardLabelColour = wxColour(0, 0, 0);
    wxImage text = drawn.Draw();
    int dark = 0;
    for (int y = 18; y < 57; y++)
        for (int x = 13; x < 107; x++)
            if (text.GetRed(x, y) < 128 && empty.GetRed(x, y) > 128)
                dark++;
    EXPECT_GT(dark, 10);
}
