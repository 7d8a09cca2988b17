/*
 * Pins the tag list file format, the tag list itself and the strip control that shows tags. The
 * helpers spell out the expected records by hand; the tests compare them with what a manager
 * writes, or hand them to a manager to read, so a mistake shared by writer and reader cannot
 * cancel out. The second half needs a real window: a fixture holds a frame with one strip in it,
 * which is laid out and then hit, pressed or painted. Hit testing finds nothing until a layout has
 * been done.
 */
#include "controls/tagstrip.h"
#include "controls/tagtypes.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/mstream.h>

#include <memory>
#include <string>

namespace {

// The typed record encoding, spelled out byte by byte so the tests pin the file format itself.
std::string TagBytesU32(uint32_t v)
{
    // Lowest byte first, whatever the byte order of the machine: 300 is 0x012C and comes out as 2C
    // 01 00 00.
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
std::string TagBytesText(const std::string& text)
{
    return TagBytesU32(static_cast<uint32_t>(text.size())) + text;
}
std::string TagBytesString(const std::string& name, const std::string& value)
{
    // A record is three counted texts in a row: type, name, value. A reader can therefore step
    // over a record whose name it does not know.
    return TagBytesText("string") + TagBytesText(name) + TagBytesText(value);
}
std::string TagBytesLong(const std::string& name, int64_t value)
{
    // The unsigned copy makes the split well defined for negative values, low half first: -4 gives
    // FFFFFFFC, then FFFFFFFF.
    const uint64_t v = static_cast<uint64_t>(value);
    return TagBytesText("long") + TagBytesText(name) + TagBytesU32(uint32_t(v & 0xFFFFFFFF)) +
           TagBytesU32(uint32_t(v >> 32));
}
std::string TagBytesEnd()
{
    return TagBytesString("*END*", "*END*");
}

std::string TagWrite(const wxTagManager& manager)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(manager.Write(out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

bool TagRead(wxTagManager& manager, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return manager.Read(in);
}

void TagMakeTwo(wxTagManager& manager)
{
    manager.AddTagType(wxTagType("Urgent", "Needs work today", wxColour(255, 0, 0)));
    manager.AddTagType(wxTagType("idea", "", wxColour(0x12, 0xAB, 0xEF)));
}

} // namespace

TEST(TagManager, WritesTheTwoTagListAsTypedRecords)
{
    wxTagManager manager;
    TagMakeTwo(manager);
    // The count stands in a block of its own, closed by an end record; then comes one closed block
    // per tag. Colours are written as # and six upper-case hex digits, so 0x12, 0xAB, 0xEF becomes
    // #12ABEF.
    const std::string expected = TagBytesLong("tag-types-count", 2) + TagBytesEnd() +
                                 TagBytesString("tag-type-name", "Urgent") +
                                 TagBytesString("tag-type-description", "Needs work today") +
                                 TagBytesString("tag-type-colour", "#FF0000") + TagBytesEnd() +
                                 TagBytesString("tag-type-name", "idea") + TagBytesString("tag-type-description", "") +
                                 TagBytesString("tag-type-colour", "#12ABEF") + TagBytesEnd();
    EXPECT_EQ(expected, TagWrite(manager));

    wxTagManager read;
    ASSERT_TRUE(TagRead(read, expected));
    ASSERT_EQ(2u, read.GetCount());
    EXPECT_EQ("Urgent", read.GetTagType(0)->GetName());
    EXPECT_EQ("Needs work today", read.GetTagType(0)->GetDescription());
    EXPECT_EQ(wxColour(255, 0, 0), read.GetTagType(0)->GetColour());
    EXPECT_EQ("idea", read.GetTagType(1)->GetName());
    EXPECT_EQ(wxColour(0x12, 0xAB, 0xEF), read.GetTagType(1)->GetColour());
}

TEST(TagManager, ReadingTakesWhatTheRecordsSay)
{
    const struct
    {
        const char* what;
        std::string bytes;
        bool ok;
        // The tag names left in the manager, also when Read fails. A block counts once its end
        // record is read: with three promised and one delivered the result is false but "one"
        // stays, while "cut", which has no end record, is dropped.
        std::vector<std::string> names;
    } cases[] = {
        {"empty input", "", true, {}},
        {"count 0", TagBytesLong("tag-types-count", 0) + TagBytesEnd(), true, {}},
        {"negative count", TagBytesLong("tag-types-count", -4) + TagBytesEnd(), true, {}},
        {"unknown names skipped, last name wins",
         TagBytesString("other", "x") + TagBytesLong("tag-types-count", 1) + TagBytesEnd() +
             TagBytesString("tag-type-name", "first") + TagBytesString("mystery", "y") +
             TagBytesLong("tag-type-name", 5) + TagBytesString("tag-type-name", "second") + TagBytesEnd(),
         true,
         {"second"}},
        {"last count wins",
         TagBytesLong("tag-types-count", 5) + TagBytesLong("tag-types-count", 1) + TagBytesEnd() +
             TagBytesString("tag-type-name", "only") + TagBytesEnd(),
         true,
         {"only"}},
        // The count promises more blocks than the stream holds: no empty tag types are made up for them.
        {"fewer blocks than the count",
         TagBytesLong("tag-types-count", 3) + TagBytesEnd() + TagBytesString("tag-type-name", "one") + TagBytesEnd(),
         false,
         {"one"}},
        {"block broken off", TagBytesLong("tag-types-count", 1) + TagBytesEnd() + TagBytesString("tag-type-name", "cut"),
         false,
         {}},
        {"count block broken off", TagBytesLong("tag-types-count", 1), false, {}},
        {"absurd count", TagBytesLong("tag-types-count", 2000000000) + TagBytesEnd(), false, {}},
        {"garbage", std::string("\xFF\xFF\xFF\x7F garbage", 12), false, {}},
    };
    for (const auto& c : cases)
    {
        wxTagManager manager;
        // A tag from before the read must be gone in the end. Without it, the cases that expect no
        // names would pass even if Read left the list untouched.
        manager.AddTagType(wxTagType("stale", ""));
        EXPECT_EQ(c.ok, TagRead(manager, c.bytes)) << c.what;
        ASSERT_EQ(c.names.size(), manager.GetCount()) << c.what;
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(c.names[i], manager.GetTagType(i)->GetName().utf8_string()) << c.what;
    }
}

TEST(TagManager, TagWithoutColourWritesEmptyTextAndReadsBackUnset)
{
    wxTagManager manager;
    manager.AddTagType(wxTagType("plain", "no colour"));
    const std::string bytes = TagWrite(manager);
    EXPECT_NE(std::string::npos, bytes.find(TagBytesString("tag-type-colour", "")));
    wxTagManager read;
    ASSERT_TRUE(TagRead(read, bytes));
    ASSERT_EQ(1u, read.GetCount());
    EXPECT_FALSE(read.GetTagType(0)->GetColour().IsOk());
}

TEST(TagManager, LookupSortColoursCopyAndRemove)
{
    wxTagManager manager;
    manager.AddTagType(wxTagType("beta", "", wxColour(1, 2, 3)));
    manager.AddTagType(wxTagType("Alpha", ""));
    manager.AddTagType(wxTagType("gamma", "", wxColour(9, 8, 7)));
    EXPECT_EQ(1, manager.FindTagType("Alpha"));
    EXPECT_EQ(-1, manager.FindTagType("alpha"));

    wxArrayString names;
    for (const char* name : {"gamma", "Alpha", "missing", "beta"})
        names.Add(name);
    wxTagColourArray colours;
    // A leftover entry shows that GetTagColours starts the array afresh: four names give four
    // colours, not five. The result runs parallel to the names, so an unknown name still takes a
    // place.
    colours.Add(*wxRED);
    manager.GetTagColours(names, colours);
    ASSERT_EQ(4u, colours.size());
    EXPECT_EQ(wxColour(9, 8, 7), colours[0]);
    EXPECT_EQ(*wxWHITE, colours[1]); // no colour set
    EXPECT_EQ(*wxWHITE, colours[2]); // no such tag type
    EXPECT_EQ(wxColour(1, 2, 3), colours[3]);

    manager.SortByName();
    EXPECT_EQ("Alpha", manager.GetTagType(0)->GetName());
    EXPECT_EQ("beta", manager.GetTagType(1)->GetName());
    EXPECT_EQ("gamma", manager.GetTagType(2)->GetName());

    wxTagTypeList copy;
    copy.AddTagType(wxTagType("old", ""));
    copy.Copy(manager);
    ASSERT_EQ(3u, copy.GetCount());
    // Different pointers mean the copy has tags of its own, so the removals below leave the
    // manager at three.
    EXPECT_NE(manager.GetTagType(0), copy.GetTagType(0));
    copy.RemoveTagType("beta");
    copy.RemoveTagType("nothing");
    ASSERT_EQ(2u, copy.GetCount());
    EXPECT_EQ("gamma", copy.GetTagType(1)->GetName());
    EXPECT_EQ(3u, manager.GetCount());
}

// ---------------------------------------------------------------------------------------------------

namespace {

struct TagStripFrameCloser
{
    // A frame is to be closed with Destroy, not delete, so that events still queued for it are
    // dealt with first.
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

class TagStripUnderTest : public wxTagStrip
{
public:
    using wxTagStrip::wxTagStrip;
    using wxTagStrip::PaintStrip;
};

class TagStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "tag strip", wxDefaultPosition, wxSize(600, 200)));
        strip = new TagStripUnderTest(frame.get(), 4321, wxPoint(0, 0), wxSize(400, 30));
        strip->SetSize(0, 0, 400, 30);
    }
    int TagWidth(size_t index)
    {
        wxClientDC dc(strip);
        return strip->MeasureTag(index, dc).x;
    }

    std::unique_ptr<wxFrame, TagStripFrameCloser> frame;
    TagStripUnderTest* strip = nullptr;
};

} // namespace

TEST_F(TagStripTest, LaysOutTagsThenTheButton)
{
    EXPECT_EQ("panel", strip->GetName());
    EXPECT_TRUE(strip->HasFlag(wxFULL_REPAINT_ON_RESIZE));
    EXPECT_EQ(-1, strip->HitTest(wxPoint(5, 5))); // nothing laid out yet

    wxArrayString names;
    names.Add("Draft");
    names.Add("Character");
    strip->SetTags(names);
    const int first = TagWidth(0);
    const int second = TagWidth(1);
    // GetStripSize also does the layout that fills the positions. With tags 40 and 60 wide they
    // are 1, 43 and 105: a margin of 1, a gap of 2 after each tag, and the button last. The button
    // is 16 wide, so the strip needs 105 + 16 + 1 = 122.
    const wxSize size = strip->GetStripSize();
    const wxArrayInt& at = strip->GetPositions();
    ASSERT_EQ(3u, at.size());
    EXPECT_EQ(1, at[0]);
    EXPECT_EQ(1 + first + 2, at[1]);
    EXPECT_EQ(at[1] + second + 2, at[2]);
    EXPECT_EQ(at[2] + 16 + 1, size.x);
    wxClientDC dc(strip);
    int textHeight = 0;
    const wxSize tag = strip->MeasureTag(0, dc, &textHeight);
    EXPECT_EQ(textHeight + 4, tag.y);
    // The taller of tag and button decides. A text height of 16 gives a tag of 20, less than 22,
    // so the strip is 24 high; a text height of 20 gives 24 and a strip of 26.
    EXPECT_EQ(std::max(tag.y, 16 + 4 + 2) + 2, size.y);
    EXPECT_EQ(wxSize(0, 0), strip->MeasureTag(2, dc));

    // Spans include both ends: the first pixel of the second tag still reports the first.
    const struct
    {
        int x;
        int index;
    } hits[] = {{0, -1}, {1, 0}, {at[1] - 1, 0}, {at[1], 0}, {at[1] + 1, 1}, {at[2], 1}, {at[2] + 1, 2},
                {400 - 1, 2}, {400, -1}};
    // The y of 100 lies far below the strip, which shows that x alone decides. Index 2, equal to
    // the number of tags, stands for the button and reaches to the right edge of the strip.
    for (const auto& h : hits)
        EXPECT_EQ(h.index, strip->HitTest(wxPoint(h.x, 100))) << h.x;

    strip->Clear();
    EXPECT_TRUE(strip->GetPositions().empty());
    strip->GetStripSize();
    ASSERT_EQ(1u, strip->GetPositions().size());
    EXPECT_EQ(3, strip->GetPositions()[0]);
    EXPECT_EQ(0, strip->HitTest(wxPoint(5, 0)));
}

TEST_F(TagStripTest, LeftPressReportsTheIndexAsAListBoxSelection)
{
    wxArrayString names;
    names.Add("One");
    names.Add("Two");
    strip->SetTags(names);
    strip->GetStripSize();
    std::vector<int> reported;
    frame->Bind(wxEVT_COMMAND_LISTBOX_SELECTED, [&](wxCommandEvent& event) {
        EXPECT_EQ(4321, event.GetId());
        EXPECT_EQ(strip, event.GetEventObject());
        reported.push_back(event.GetInt());
    });
    const wxArrayInt at = strip->GetPositions();
    // Two pixels inside the first tag, the second tag and the button, then x 0, which lies before
    // the first tag. Four presses thus give three reports, and the button is reported as 2.
    for (int x : {at[0] + 2, at[1] + 2, at[2] + 2, 0})
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint(x, 10));
        press.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2}), reported);
}

TEST_F(TagStripTest, DrawsRoundedTagsInTheirColours)
{
    wxArrayString names;
    names.Add("Red");
    names.Add("Plain");
    wxTagColourArray colours;
    colours.Add(wxColour(200, 40, 40));
    strip->SetTags(names, colours);
    strip->SetBackgroundColour(wxColour(10, 20, 30));
    const wxSize client = strip->GetClientSize();
    wxBitmap canvas(client, 24);
    {
        // The inner block ends the memory DC before the conversion, because a bitmap should not be
        // read while it is selected into a DC.
        wxMemoryDC dc(canvas);
        // Smoothing would blend the edges, and the exact comparisons of outline and corner pixels
        // would fail. A DC without a graphics context returns null here.
        if (wxGraphicsContext* gc = dc.GetGraphicsContext())
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        strip->PaintStrip(dc);
    }
    const wxImage image = canvas.ConvertToImage();
    const auto pixel = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    wxClientDC measure(strip);
    const wxSize tag = strip->MeasureTag(0, measure);
    const wxArrayInt& at = strip->GetPositions();
    // Tags are centred vertically: in a client height of 30, a tag 20 high starts at 5 and has its
    // middle row at 15.
    const int top = (client.y - tag.y) / 2;
    const int middle = top + tag.y / 2;
    EXPECT_EQ(wxColour(10, 20, 30), pixel(0, middle));
    EXPECT_EQ(wxColour(128, 128, 128), pixel(at[0], middle));            // outline
    EXPECT_EQ(wxColour(200, 40, 40), pixel(at[0] + 2, middle));           // fill, before the text
    EXPECT_EQ(wxColour(10, 20, 30), pixel(at[0], top));                  // rounded corner left out
    EXPECT_EQ(*wxWHITE, pixel(at[1] + 2, middle));                        // no colour: white
    EXPECT_EQ(wxColour(10, 20, 30), pixel(at[1] - 1, middle));           // the gap
}
