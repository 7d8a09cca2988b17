/*
 * Checks the collage's shape classes on their own, with no document, view or canvas: what each
 * kind starts with, how its geometry and hit test answer, and how a picture keeps its bytes apart
 * from the bitmap rendered from them. Shapes are made by class name or on the stack, changed
 * through their setters, and read back through their getters or from drawn pixels. The base
 * fixture starts the shape library before each test and cleans it up afterwards, so a test's
 * shapes must be gone when its body ends; local objects and unique_ptr see to that.
 */
#include "collage/collageshapes.h"
#include "collagetestsupport.h"

#include <wx/image.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>

#include <cstring>
#include <memory>

namespace
{
class CollageShapeKindsTest : public CollageLibraryTest
{
};

void CollageKindSize(wxShape& shape, double& width, double& height)
{
    shape.GetBoundingBoxSize(&width, &height);
}

// A picture block of a two-colour image: left half red, right half blue.
wxImageBlock CollageTwoColourBlock(int width, int height)
{
    wxImage image(width, height);
    // Integer division puts the edge at width / 2: for 300 columns, 0 to 149 are red and 150 to
    // 299 blue.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.SetRGB(x, y, x < width / 2 ? 255 : 0, 0, x < width / 2 ? 0 : 255);
    wxImageBlock block;
    // PNG is lossless, so the pure 255 values come back exactly when the block is decoded.
    block.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    return block;
}
} // namespace

TEST_F(CollageShapeKindsTest, EveryKindIsMadeByNameWithItsSizeAndSettings)
{
    const struct
    {
        const char* name;
        double width, height;
        int attachmentMode;
        bool centreResize;
    } kinds[] = {
        {"qmRectangleShape", 100, 50, ATTACHMENT_MODE_BRANCHING, false},
        {"qmRoundedRectangleShape", 100, 50, ATTACHMENT_MODE_BRANCHING, false},
        {"qmEllipseShape", 100, 50, ATTACHMENT_MODE_BRANCHING, false},
        {"qmCircleShape", 60, 60, ATTACHMENT_MODE_BRANCHING, false},
        {"qmCircleShadowShape", 60, 60, ATTACHMENT_MODE_BRANCHING, false},
        {"qmTriangleShape", 100, 100.0 * 2 / 3, ATTACHMENT_MODE_BRANCHING, false},
        {"qmOctagonShape", 50, 50, ATTACHMENT_MODE_BRANCHING, false},
        {"qmSemiCircleShape", 100, 50, ATTACHMENT_MODE_BRANCHING, false},
        {"qmGroupShape", 100, 100, ATTACHMENT_MODE_NONE, true},
        {"qmTextBoxShape", 100, 50, ATTACHMENT_MODE_NONE, false},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        // The unique_ptr owns the object as a wxObject, and the cast below only looks at it. An
        // unregistered name gives null, which the cast passes on, so one ASSERT catches both an
        // unknown name and a class that is not a shape.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(kind.name));
        auto* shape = wxDynamicCast(object.get(), wxShape);
        ASSERT_NE(shape, nullptr);
        double w = 0, h = 0;
        CollageKindSize(*shape, w, h);
        // A tolerance is needed because the triangle's height, 100 * 2 / 3, has no exact binary
        // value.
        EXPECT_NEAR(w, kind.width, 1e-9);
        EXPECT_NEAR(h, kind.height, 1e-9);
        EXPECT_EQ(shape->GetAttachmentMode(), kind.attachmentMode);
        EXPECT_EQ(shape->GetCentreResize(), kind.centreResize);
    }
    for (const char* name : {"qmBitmapShape", "qmLineShape", "qmLabelShape"})
    {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        EXPECT_NE(wxDynamicCast(object.get(), wxShape), nullptr) << name;
    }
    qmRectangleShape rectangle;
    EXPECT_EQ(rectangle.GetBranchStyle(), BRANCHING_ATTACHMENT_NORMAL | BRANCHING_ATTACHMENT_BLOB);
    qmRoundedRectangleShape rounded;
    EXPECT_DOUBLE_EQ(rounded.GetCornerRadius(), -0.3);
    qmCircleShadowShape shadow;
    EXPECT_EQ(shadow.GetShadowMode(), SHADOW_RIGHT);
    qmTextBoxShape text;
    EXPECT_EQ(text.GetPen()->GetStyle(), wxPENSTYLE_TRANSPARENT);
    EXPECT_EQ(text.GetBrush()->GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    qmOctagonShape octagon;
    EXPECT_EQ(octagon.GetBrush()->GetColour(), wxColour(220, 220, 220));
    qmLineShape line;
    EXPECT_EQ(line.GetFormatMode(0), 5);
}

TEST_F(CollageShapeKindsTest, PolygonPointsAndAttachments)
{
    qmTriangleShape triangle;
    // The points are relative to the shape's centre and y grows downwards, so the apex comes
    // first. From -100/3 to 100/3 makes the height of 66.67 that the table of kinds expects.
    const wxRealPoint expected[] = {{0, -100.0 / 3}, {50, 100.0 / 3}, {-50, 100.0 / 3}};
    int i = 0;
    for (wxRealPointList::Node* node = triangle.GetPoints()->GetFirst(); node; node = node->GetNext(), ++i)
    {
        EXPECT_DOUBLE_EQ(node->GetData()->x, expected[i].x);
        EXPECT_DOUBLE_EQ(node->GetData()->y, expected[i].y);
    }
    // The loop would also pass on a shorter list; only this count shows that all three points were
    // compared.
    EXPECT_EQ(i, 3);
    EXPECT_EQ(triangle.GetNumberOfAttachments(), 3);
    qmOctagonShape octagon;
    EXPECT_EQ(octagon.GetPoints()->GetCount(), 8u);
    // Eight corners but four attachments, so 3 is the last valid index and 4 is already out of
    // range.
    EXPECT_EQ(octagon.GetNumberOfAttachments(), 4);
    EXPECT_TRUE(octagon.AttachmentIsValid(3));
    EXPECT_FALSE(octagon.AttachmentIsValid(4));
    double x = 0, y = 0;
    // In edge mode attachment 0 is the middle of the top side: the octagon is 50 high and centred
    // on (100, 100), so y is 100 - 25 = 75.
    octagon.SetAttachmentMode(ATTACHMENT_MODE_EDGE);
    octagon.SetX(100);
    octagon.SetY(100);
    ASSERT_TRUE(octagon.GetAttachmentPosition(0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 100.0);
    EXPECT_DOUBLE_EQ(y, 75.0);
}

TEST_F(CollageShapeKindsTest, SemicircleRecordingsFollowTheirOrientation)
{
    qmSemiCircleShape semicircle;
    EXPECT_EQ(semicircle.GetCurrentAngle(), 0);
    double w = 0, h = 0;
    semicircle.GetBoundingBoxSize(&w, &h);
    EXPECT_DOUBLE_EQ(w, 100.0);
    EXPECT_DOUBLE_EQ(h, 50.0);
    const struct
    {
        double width, height;
    } sizes[] = {{100, 50}, {50, 100}, {100, 50}, {50, 100}};
    // Neighbouring orientations swap width and height, as quarter turns of a 100 by 50 shape do.
    for (int index = 0; index < 4; ++index)
    {
        wxPseudoMetaFile& metafile = semicircle.GetMetaFile(index);
        double minX, minY, maxX, maxY;
        metafile.GetBounds(&minX, &minY, &maxX, &maxY);
        EXPECT_DOUBLE_EQ(maxX - minX, sizes[index].width) << index;
        EXPECT_DOUBLE_EQ(maxY - minY, sizes[index].height) << index;
    }
    // The flat side of orientation 0 lies along the bottom: drawn, its middle bottom pixel is dark and
    // the top corners stay white.
    wxBitmap bitmap(140, 90, 24);
    {
        // The block ends the memory DC before the bitmap is converted, because a bitmap still
        // selected into a DC must not be read.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        semicircle.Show(true);
        semicircle.Move(70, 45, false);
        semicircle.Draw(dc);
    }
    wxImage image = bitmap.ConvertToImage();
    int darkAtBottom = 0;
    // Centred on y 45 and 50 high, the shape ends at 45 + 25 = 70. Four rows around that leave
    // room for the pen's width and for rounding.
    for (int y = 68; y <= 71; ++y)
        darkAtBottom += image.GetRed(70, y) < 128;
    EXPECT_GT(darkAtBottom, 0);
    EXPECT_EQ(image.GetRed(70, 50), 220);  // the grey inside
    // The outline's box spans 20 to 120 across and starts at 20, so both points lie just inside
    // its top corners, where only a curved top leaves the background showing.
    EXPECT_EQ(image.GetRed(22, 22), 255);
    EXPECT_EQ(image.GetRed(118, 22), 255);
}

TEST_F(CollageShapeKindsTest, GroupIsHitOnlyOnItsBorder)
{
    qmGroupShape group;
    group.SetX(200);
    group.SetY(200);
    // Values HitTest would not return, so that the checks for 0 show it wrote both results.
    int attachment = 7;
    double distance = 9;
    // The group is 100 by 100, so its left border is at 150 and its bottom at 250. Points 3 and
    // 3.5 outside still hit, points 5 outside do not, and neither does the middle.
    EXPECT_TRUE(group.HitTest(147, 200, &attachment, &distance));
    EXPECT_EQ(attachment, 0);
    EXPECT_EQ(distance, 0.0);
    EXPECT_FALSE(group.HitTest(200, 200, &attachment, &distance));
    EXPECT_TRUE(group.HitTest(220, 253.5, &attachment, &distance));
    EXPECT_FALSE(group.HitTest(220, 255, &attachment, &distance));
    EXPECT_FALSE(group.HitTest(145, 200, &attachment, &distance));
}

TEST_F(CollageShapeKindsTest, PictureRendersAfreshFromItsBytesAtEverySize)
{
    qmBitmapShape picture;
    picture.SetImageBlock(CollageTwoColourBlock(300, 200));
    // With -1 for both sides the picture is rendered at its own size.
    ASSERT_TRUE(picture.RenderBitmap(-1, -1));
    EXPECT_EQ(picture.GetBitmap().GetWidth(), 300);
    picture.SetSize(30, 20);
    EXPECT_EQ(picture.GetBitmap().GetWidth(), 30);
    // Sizes no picture renders at, however far beyond an integer's range, keep the bitmap.
    for (const double side : {1.5e20, -1.5e20, double(qmCOLLAGE_MAX_PICTURE_SIDE) + 1, 0.5})
    {
        // The bad side is tried as the width and then as the height. It has to be checked as a
        // double, since converting a value such as 1.5e20 to int is undefined.
        picture.SetSize(side, 20);
        picture.SetSize(20, side);
        EXPECT_EQ(picture.GetBitmap().GetWidth(), 30) << side;
    }
    picture.SetSize(300, 200);
    wxImage image = picture.GetBitmap().ConvertToImage();
    ASSERT_EQ(image.GetWidth(), 300);
    // Scaled back up from 30 pixels, the edge between the halves would blur over ten pixels.
    EXPECT_EQ(image.GetRed(145, 100), 255);
    EXPECT_EQ(image.GetBlue(155, 100), 255);

    qmBitmapShape copy;
    picture.Copy(copy);
    EXPECT_TRUE(copy.GetImageBlock() == picture.GetImageBlock());

    // Bytes that do not decode keep the old bitmap; the size still changes.
    wxImageBlock broken;
    auto* bytes = new unsigned char[13];
    memcpy(bytes, "not a picture", 13);
    broken.SetData(bytes, 13);
    // The type still says PNG, so it is the decoding that fails and not a missing type.
    broken.SetImageType(wxBITMAP_TYPE_PNG);
    picture.SetImageBlock(broken);
    picture.SetSize(60, 40);
    EXPECT_EQ(picture.GetBitmap().GetWidth(), 300);
    EXPECT_DOUBLE_EQ(picture.GetWidth(), 60.0);
    // A direct call reports the failure that SetSize passes over silently.
    EXPECT_FALSE(picture.RenderBitmap(50, 50));
}

TEST_F(CollageShapeKindsTest, LinesMakeCollageLabels)
{
    qmLineShape line;
    wxShapeRegion region;
    // Declared last, the label is destroyed before the line and the region it was made from.
    std::unique_ptr<wxLabelShape> label(line.CreateLabelShape(&line, &region, 10, 10));
    EXPECT_NE(wxDynamicCast(label.get(), qmLabelShape), nullptr);
}
