#pragma once

#include "shapes/shapeutils.h"

#include <gtest/gtest.h>

// Starts and ends the shape library around each test, as the collage module does for the program.
class CollageLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeShapeLibrary(); }
    void TearDown() override { CleanUpShapeLibrary(); }
};
