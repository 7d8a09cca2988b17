#pragma once

#include "collage/collagecommands.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "shapes/shapeutils.h"

#include <gtest/gtest.h>

// Starts and ends the shape library around each test, as the collage module does for the program.
class CollageLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeShapeLibrary(); }
    void TearDown() override { CleanUpShapeLibrary(); }
};

// A shape of the kind added to the collage by an add command, as the palette adds one.
template <typename T>
T* CollageTestAdd(qmCollageDocument* document, double x, double y, const wxString& label = wxEmptyString)
{
    auto* shape = new T;
    shape->AssignNewIds();
    qmAttachShapeHandler(shape, label);
    shape->SetX(x);
    shape->SetY(y);
    qmSubmitCollageCommand(document, new qmCollageCommand(wxT("Add"), document,
                                                          new qmCollageCommandState(qmCOLLAGE_STATE_ADD_SHAPE, shape,
                                                                                    nullptr)));
    return shape;
}

// A line between two shapes of the collage, added by a command.
inline qmLineShape* CollageTestConnect(qmCollageDocument* document, wxShape* from, wxShape* to)
{
    qmLineShape* line = qmMakeCollageLine(document, from, to, 0, 0);
    qmSubmitCollageCommand(document, new qmCollageCommand(wxT("Line"), document,
                                                          new qmCollageCommandState(qmCOLLAGE_STATE_ADD_LINE, line,
                                                                                    nullptr)));
    return line;
}
