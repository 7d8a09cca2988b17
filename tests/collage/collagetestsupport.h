#pragma once

#include "collage/collagecommands.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "collage/collageview.h"
#include "projects/notetestsupport.h"
#include "shapes/shapeutils.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A collage document with a view that has no windows: commands and the clipboard work as on screen,
// without a canvas to repaint.
class CollageHeadlessTest : public CollageLibraryTest
{
protected:
    void SetUp() override
    {
        CollageLibraryTest::SetUp();
        document = std::make_unique<qmCollageDocument>(wxT("Board"));
        document->SetLoaded(true);
        view = std::make_unique<qmCollageView>();
        view->SetDocument(document.get());
        document->SetView(view.get());
    }
    void TearDown() override
    {
        document->SetView(nullptr);
        view.reset();
        document.reset();
        CollageLibraryTest::TearDown();
    }
    void Select(std::initializer_list<wxShape*> shapes)
    {
        view->SelectAll(false);
        for (wxShape* shape : shapes)
        {
            shape->Select(true);
            view->SelectShape(shape, true);
        }
    }
    std::vector<wxShape*> Shapes() const
    {
        std::vector<wxShape*> shapes;
        for (wxNode* node = document->GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
            shapes.push_back(static_cast<wxShape*>(node->GetData()));
        return shapes;
    }

    std::unique_ptr<qmCollageDocument> document;
    std::unique_ptr<qmCollageView> view;
};

// Collage documents of a project whose data folder is a temporary folder, with a project manager that
// answers the save question from a queue.
struct CollageDocumentFixture : CollageLibraryTest
{
    qmTempDir dir;
    std::unique_ptr<NoteTestProjectServices> services;
    std::unique_ptr<NoteTestManager> manager;

    void SetUp() override
    {
        CollageLibraryTest::SetUp();
        services = std::make_unique<NoteTestProjectServices>(dir.Path());
        manager = std::make_unique<NoteTestManager>();
    }
    void TearDown() override
    {
        manager.reset();
        services.reset();
        CollageLibraryTest::TearDown();
    }
    std::unique_ptr<qmCollageDocument> NewCollage()
    {
        auto document = std::make_unique<qmCollageDocument>(wxT("Collage"));
        document->SetProject(NoteTestProjectServices::Project());
        return document;
    }
};
