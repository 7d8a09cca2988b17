// The note base: hit testing, caption geometry, wrapping, sizing for content, copying and sorting.
#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"
#include "testnote.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// A memory context with a known font, and a width measured in it.
struct PinboardMeasure
{
    PinboardMeasure() : bitmap(10, 10)
    {
        dc.SelectObject(bitmap);
        dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    }
    int Width(const wxString& text)
    {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(text, &w, &h);
        return w;
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};
} // namespace

TEST(PinboardShapeTest, HitCodesAndCaptionRectangles)
{
    qmTestPinboardNote note;
    note.SetPosition(wxPoint(10, 10));
    note.SetSize(wxSize(100, 80));
    struct HitCase
    {
        int style;
        wxPoint point;
        int code;
    };
    const HitCase cases[] = {
        {0, {105, 85}, wxPINBOARD_HIT_GRIP},   {0, {109, 89}, wxPINBOARD_HIT_GRIP},
        {0, {110, 90}, wxPINBOARD_HIT_NONE},   {0, {9, 10}, wxPINBOARD_HIT_NONE},
        {0, {10, 10}, wxPINBOARD_HIT_BODY},    {0, {104, 89}, wxPINBOARD_HIT_BODY},
        {1, {50, 12}, wxPINBOARD_HIT_CAPTION}, {1, {50, 30}, wxPINBOARD_HIT_BODY},
        {2, {50, 85}, wxPINBOARD_HIT_CAPTION}, {2, {107, 87}, wxPINBOARD_HIT_GRIP},
        {2, {50, 12}, wxPINBOARD_HIT_BODY},    {4, {50, 12}, wxPINBOARD_HIT_BODY},
    };
    note.SetCaptionHeight(15);
    for (const HitCase& c : cases)
    {
        note.SetStyle(c.style);
        EXPECT_EQ(note.HitTest(c.point, nullptr), c.code) << "style " << c.style << " at " << c.point.x << "," << c.point.y;
    }

    note.SetStyle(wxPINBOARD_SHAPE_CAPTION_TOP);
    EXPECT_EQ(note.GetCaptionRect(nullptr), wxRect(10, 10, 100, 15));
    EXPECT_EQ(note.GetContentRect(nullptr), wxRect(10, 25, 100, 65));
    note.SetStyle(wxPINBOARD_SHAPE_CAPTION_BOTTOM);
    EXPECT_EQ(note.GetCaptionRect(nullptr), wxRect(10, 75, 100, 15));
    EXPECT_EQ(note.GetContentRect(nullptr), wxRect(10, 10, 100, 65));
    note.SetStyle(wxPINBOARD_SHAPE_CAPTION_WRAP);
    EXPECT_EQ(note.GetContentRect(nullptr), wxRect(10, 10, 100, 80));

    // Hiding the caption keeps the wrap bit; showing it again puts the bar at the top.
    note.SetStyle(wxPINBOARD_SHAPE_CAPTION_BOTTOM | wxPINBOARD_SHAPE_CAPTION_WRAP);
    note.ShowCaption(false, nullptr);
    EXPECT_EQ(note.GetStyle(), wxPINBOARD_SHAPE_CAPTION_WRAP);
    EXPECT_EQ(note.GetCaptionHeight(), 0);
    note.ShowCaption(true, nullptr);
    EXPECT_EQ(note.GetStyle(), wxPINBOARD_SHAPE_CAPTION_WRAP | wxPINBOARD_SHAPE_CAPTION_TOP);

    // Sizing for content: the frame, and the caption less the shared line.
    note.SetCaptionHeight(0);
    note.SetSizeForContent(wxSize(50, 40));
    EXPECT_EQ(note.GetSize(), wxSize(52, 42));
    note.SetCaptionHeight(15);
    note.SetSizeForContent(wxSize(50, 40));
    EXPECT_EQ(note.GetSize(), wxSize(52, 56));
}

TEST(PinboardShapeTest, WrappingFollowsTheLineRules)
{
    PinboardMeasure m;
    qmTestPinboardNote note;
    const wxString one = wxT("alpha"), two = wxT("beta");
    // Two words, room for the first only.
    EXPECT_EQ(note.WrapText(m.dc, one + wxT(" ") + two, m.Width(one) + 1), wxArrayString(2, std::vector<wxString>{one, two}.data()));
    // A leading CR LF gives an empty line, then the word.
    const wxArrayString crlf = note.WrapText(m.dc, wxT("\r\nword"), 500);
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[0], wxT(""));
    EXPECT_EQ(crlf[1], wxT("word"));
    // A word twice the width is split at character boundaries, nothing lost.
    const wxString wide = wxT("abcdefghijklmnopqrst");
    const wxArrayString split = note.WrapText(m.dc, wide, m.Width(wide) / 2);
    ASSERT_GE(split.size(), 2u);
    wxString joined;
    for (const wxString& line : split)
    {
        EXPECT_LE(m.Width(line), m.Width(wide) / 2);
        joined += line;
    }
    EXPECT_EQ(joined, wide);
    // Words that fill their line so the space does not fit: the wide word starts the next line whole.
    const wxString filled = wxT("abc");
    const wxArrayString filledLines = note.WrapText(m.dc, filled + wxT(" ") + wide, m.Width(filled));
    ASSERT_GE(filledLines.size(), 2u);
    EXPECT_EQ(filledLines[0], filled);
    EXPECT_TRUE(wide.StartsWith(filledLines[1]));
    // A word beyond the old 200-character buffer is split like any other.
    const wxString huge(wxT('m'), 450);
    wxString hugeJoined;
    for (const wxString& line : note.WrapText(m.dc, huge, 200))
        hugeJoined += line;
    EXPECT_EQ(hugeJoined, huge);
}

TEST(PinboardShapeTest, CopyingSortingAndColours)
{
    wxPinboardData board;
    auto* note = new qmTestPinboardNote(wxT("body"));
    note->SetCaption(wxT("cap"));
    note->SetToolTip(wxT("tip"));
    note->SetPosition(wxPoint(3, 4));
    note->SetDragStartPosition(wxPoint(7, 7));
    board.AddShape(note);
    board.SelectShape(note, true);
    std::unique_ptr<wxPinboardShape> clone(note->Clone());
    EXPECT_EQ(clone->GetCaption(), wxT("cap"));
    EXPECT_EQ(static_cast<qmTestPinboardNote*>(clone.get())->m_body, wxT("body"));
    EXPECT_FALSE(clone->IsSelected());
    EXPECT_TRUE(clone->GetToolTip().empty());
    EXPECT_EQ(clone->GetDragStartPosition(), wxPoint(0, 0));
    // A clone belongs to no board until it is added.
    EXPECT_EQ(clone->GetBoardData(), nullptr);

    wxSimpleLabelPinboardShape label(wxT("word"));
    label.SetCaption(wxT("c"));
    std::unique_ptr<wxPinboardShape> labelClone(label.Clone());
    EXPECT_EQ(static_cast<wxSimpleLabelPinboardShape*>(labelClone.get())->GetLabelText(), wxT("word"));
    EXPECT_EQ(labelClone->GetText(), wxT("c"));

    // Equal captions: index 11 sorts before index 2.
    wxPinboardShapes notes, sorted;
    std::vector<std::unique_ptr<qmTestPinboardNote>> owned;
    for (int i = 0; i < 12; ++i)
    {
        owned.emplace_back(new qmTestPinboardNote);
        owned.back()->SetCaption(i == 0 ? wxT("b") : wxT("a"));
        notes.Append(owned.back().get());
    }
    wxPinboardShapes::SortByCaption(notes, sorted);
    ASSERT_EQ(sorted.GetCount(), 12u);
    EXPECT_EQ(sorted.Item(0), owned[1].get());
    EXPECT_EQ(sorted.Item(1), owned[10].get());
    EXPECT_EQ(sorted.Item(2), owned[11].get());
    EXPECT_EQ(sorted.Item(3), owned[2].get());
    EXPECT_EQ(sorted.Item(11), owned[0].get());
    EXPECT_EQ(notes.Item(0), owned[0].get());

    owned[3]->SetAlignment(2);
    owned[5]->SetAlignment(2);
    owned[5]->SetShown(false);
    wxPinboardShapes aligned;
    EXPECT_TRUE(notes.GetShapesWithAlignment(2, aligned));
    ASSERT_EQ(aligned.GetCount(), 1u);
    EXPECT_EQ(aligned.Item(0), owned[3].get());

    EXPECT_EQ(ShadeColour(wxColour(100, 200, 50), 100), wxColour(100, 200, 50));
    EXPECT_EQ(ShadeColour(wxColour(100, 200, 50), 50), wxColour(50, 100, 25));
    EXPECT_EQ(ShadeColour(wxColour(100, 200, 55), 150), wxColour(177, 227, 155));
    EXPECT_EQ(ShadeColour(wxColour(100, 200, 50), 300), wxColour(255, 255, 255));
    EXPECT_DOUBLE_EQ(BlendColourComponent(200, 100, 0.5), 150);
    EXPECT_DOUBLE_EQ(BlendColourComponent(400, 100, 1.0), 255);
    EXPECT_DOUBLE_EQ(BlendColourComponent(0, 10, 2.0), 0);
}

// A label is sized by its word in the caller's font, draws its word centred in the board's note font and
// text colour (never its own), and never shows a grip.
TEST(PinboardShapeTest, LabelsFitAndDrawWithTheBoardLook)
{
    PinboardMeasure measure;
    for (const wxString& word : {wxString(), wxString(wxT("Tile")), wxString(wxT("a longer word"))})
    {
        wxSimpleLabelPinboardShape label(word);
        wxCoord w = 0, h = 0;
        measure.dc.GetTextExtent(word, &w, &h);
        EXPECT_EQ(label.FitToText(measure.dc), w + 6);
        EXPECT_EQ(label.GetSize(), wxSize(w + 6, h + 2));
    }

    wxPinboardData board;
    board.GetVisualProperties().m_shapeFont = wxFont(wxFontInfo(14));
    board.GetVisualProperties().m_textColour = wxColour(0, 0, 255);
    auto* label = new wxSimpleLabelPinboardShape(wxT("WWW"));
    label->SetTextColour(wxColour(255, 0, 0));
    label->SetFont(wxFont(wxFontInfo(30)));
    label->SetBackgroundColour(*wxWHITE);
    label->SetPosition(wxPoint(0, 0));
    label->SetSize(wxSize(120, 40));
    board.AddShape(label);
    EXPECT_EQ(label->GetText(), wxString());
    label->SetCaption(wxT("cap"));
    EXPECT_EQ(label->GetText(), wxT("cap"));
    label->SetCaption(wxString());

    wxBitmap bitmap(120, 40, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    label->Draw(dc, &board, wxPINBOARD_DRAW_SELECTED | wxPINBOARD_DRAW_CURRENT);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int left = 120, right = -1, top = 40, bottom = -1, reddish = 0;
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 118; ++x)
        {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (r > 150 && g < 100 && b < 100)
                ++reddish;
            if (b > 150 && r < 100 && g < 100)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_EQ(reddish, 0);
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 60.0, 4.0);
    EXPECT_NEAR((top + bottom) / 2.0, 20.0, 5.0);
    // In the 14-point board font, not the note's own 30 points.
    EXPECT_LT(bottom - top, 20);
    // No grip in the corner even though the label is selected.
    EXPECT_NE(image.GetRed(116, 36) + image.GetGreen(116, 36) + image.GetBlue(116, 36), 0);
}
