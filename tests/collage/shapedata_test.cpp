/*
 * Fills qmCollageShapeData from shapes with ReadFromShape and pushes it back with ApplyToShape,
 * checking what each direction changes. The cases cover defaults and copying, the keeping or
 * replacing of a line's arrowheads, and the handling of sizes and format flags on circles and
 * rectangles. The shapes are locals that are never put on a diagram here.
 */
#include "collage/collageshapes.h"
#include "collage/shapedata.h"
#include "collage/shapehandler.h"
#include "collagetestsupport.h"

namespace
{
class CollageShapeDataTest : public CollageLibraryTest
{
};
} // namespace

TEST_F(CollageShapeDataTest, DefaultsAndCopyingTreatTheLabelDifferently)
{
    qmCollageShapeData data;
    EXPECT_EQ(data.width, 150);
    EXPECT_EQ(data.height, 70);
    EXPECT_EQ(data.arrowPosition, 0);
    EXPECT_EQ(data.arrowShape, 2);
    EXPECT_EQ(data.centreText, 1);
    EXPECT_EQ(data.labelFont, *wxNORMAL_FONT);
    data.label = wxT("source");
    data.width = 99;
    qmCollageShapeData copied(data);
    EXPECT_EQ(copied.label, wxT("source"));
    qmCollageShapeData assigned;
    assigned.label = wxT("kept");
    assigned = data;
    // Unlike the copy constructor, assignment leaves the target's own label alone while taking the
    // other value checked, the width.
    EXPECT_EQ(assigned.label, wxT("kept"));
    EXPECT_EQ(assigned.width, 99);
}

TEST_F(CollageShapeDataTest, ArrowheadIsKeptWhenItMatchesAndReplacedOtherwise)
{
    qmLineShape line;
    line.AddArrowHead(ARROW_HOLLOW_CIRCLE, ARROW_POSITION_END, 10.0, 0.0, wxT("Normal arrowhead"));
    line.AddArrowHead(ARROW_ARROW, ARROW_POSITION_START, 10.0, 0.0, wxT("Other"));
    qmCollageShapeData data;
    data.arrowPosition = 2;
    data.arrowShape = 0;
    // Position 2 with shape 0 asks for the hollow circle at the end that is already first in the
    // list, so both heads stay.
    data.ApplyToShape(&line);
    EXPECT_EQ(line.GetArrows().GetCount(), 2u);

    data.arrowShape = 2;
    // Nothing matches now, so the whole list gives way to one new head; the start arrow goes too.
    data.ApplyToShape(&line);
    ASSERT_EQ(line.GetArrows().GetCount(), 1u);
    auto* arrow = static_cast<wxArrowHead*>(line.GetArrows().GetFirst()->GetData());
    EXPECT_EQ(arrow->GetType(), ARROW_ARROW);
    EXPECT_EQ(arrow->GetPosition(), ARROW_POSITION_END);
    EXPECT_EQ(arrow->GetName(), wxT("Normal arrowhead"));

    data.arrowPosition = 0;
    data.ApplyToShape(&line);
    EXPECT_EQ(line.GetArrows().GetCount(), 0u);
    qmCollageShapeData read;
    read.arrowPosition = 3;
    read.arrowShape = 0;
    // The odd starting values prove that reading a line without heads resets both fields to 0 and
    // 2.
    read.ReadFromShape(&line);
    EXPECT_EQ(read.arrowPosition, 0);
    EXPECT_EQ(read.arrowShape, 2);
}

TEST_F(CollageShapeDataTest, ApplyAndReadShapes)
{
    qmCircleShape circle;
    qmCollageShapeData data;
    data.width = 120;
    data.height = 70;
    // A circle takes its width for both directions, and the record's height is corrected from 70
    // to 120 as well.
    data.ApplyToShape(&circle);
    double w = 0, h = 0;
    circle.GetBoundingBoxSize(&w, &h);
    EXPECT_DOUBLE_EQ(w, 120.0);
    EXPECT_DOUBLE_EQ(h, 120.0);
    EXPECT_EQ(data.height, 120);

    qmRectangleShape rectangle;
    qmAttachShapeHandler(&rectangle, wxT("Box"));
    rectangle.SetSize(150.7, 70.2);
    rectangle.SetFormatMode(FORMAT_SIZE_TO_CONTENTS | FORMAT_CENTRE_VERT, 0);
    qmCollageShapeData read;
    read.arrowShape = 1;
    read.ReadFromShape(&rectangle);
    // Fractions are cut off, not rounded: 150.7 reads as 150.
    EXPECT_EQ(read.width, 150);
    EXPECT_EQ(read.height, 70);
    EXPECT_EQ(read.fitToText, 1);
    EXPECT_EQ(read.centreText, 0);
    EXPECT_EQ(read.label, wxT("Box"));
    EXPECT_EQ(read.arrowShape, 1);  // line fields are left as they were
}
