// The collage's shape kinds. Each fixes its base's defaults (size, pen, brush, attachment behaviour) and,
// for a few kinds, its outline, hit area or resizing. Every kind can be created by class name. A shape
// gets its collage handler (qmShapeEvtHandler) from whoever creates it, never from its constructor.
#pragma once

#include "images/imageblock.h"
#include "shapes/bitmapshape.h"
#include "shapes/drawnshape.h"
#include "shapes/lineshape.h"
#include "shapes/polygonshape.h"

// The shared defaults of the kinds: branching attachments with blobs, resizing from the opposite side.
void qmApplyCollageShapeDefaults(wxShape* shape);

class qmRectangleShape : public wxRectangleShape
{
public:
    qmRectangleShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmRectangleShape);
};

// A negative corner radius is a proportion of the shorter side, so the corners keep their look at every size.
class qmRoundedRectangleShape : public wxRectangleShape
{
public:
    qmRoundedRectangleShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmRoundedRectangleShape);
};

class qmEllipseShape : public wxEllipseShape
{
public:
    qmEllipseShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmEllipseShape);
};

class qmCircleShape : public wxCircleShape
{
public:
    qmCircleShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmCircleShape);
};

class qmCircleShadowShape : public wxCircleShape
{
public:
    qmCircleShadowShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmCircleShadowShape);
};

class qmTriangleShape : public wxPolygonShape
{
public:
    qmTriangleShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmTriangleShape);
};

// Four attachment points, one per side of its box, as plain shapes have, rather than one per vertex.
class qmOctagonShape : public wxPolygonShape
{
public:
    qmOctagonShape();

    bool GetAttachmentPosition(int attachment, double* x, double* y, int nth = 0, int noArcs = 1,
                               wxLineShape* line = nullptr) override;
    int GetNumberOfAttachments() const override;
    bool AttachmentIsValid(int attachment) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(qmOctagonShape);
};

// A half disc with one recording per quarter turn; a new one is 100 x 50 with its flat side down.
class qmSemiCircleShape : public wxDrawnShape
{
public:
    qmSemiCircleShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmSemiCircleShape);
};

// A dotted frame around other shapes: only its border answers clicks, so the shapes inside stay reachable.
class qmGroupShape : public wxRectangleShape
{
public:
    qmGroupShape();

    bool HitTest(double x, double y, int* attachment, double* distance) override;

private:
    wxDECLARE_DYNAMIC_CLASS(qmGroupShape);
};

class qmTextBoxShape : public qmRectangleShape
{
public:
    qmTextBoxShape();

private:
    wxDECLARE_DYNAMIC_CLASS(qmTextBoxShape);
};

// The largest side a picture shape is rendered at; larger sizes keep the old bitmap.
constexpr int qmCOLLAGE_MAX_PICTURE_SIDE = 10000;
// A picture shape's side as RenderBitmap takes it: 0 (which it refuses) for a side beyond the range it
// renders, so that no size, stored or typed, is converted to an integer it does not fit.
int qmCollagePictureSide(double side);

// A picture that keeps the bytes of its file, so that every resize renders afresh from them and
// repeated resizing loses nothing.
class qmBitmapShape : public wxBitmapShape
{
public:
    qmBitmapShape();

    void SetSize(double width, double height, bool recursive = true) override;
    void Copy(wxShape& copy) override;

    // Decodes the kept bytes at width x height (both -1: the picture's own size) and shows the result.
    // False, with the old bitmap kept, when the bytes do not decode.
    bool RenderBitmap(int width, int height);

    wxImageBlock& GetImageBlock() { return m_imageBlock; }
    const wxImageBlock& GetImageBlock() const { return m_imageBlock; }
    void SetImageBlock(const wxImageBlock& block) { m_imageBlock = block; }

private:
    wxImageBlock m_imageBlock;

    wxDECLARE_DYNAMIC_CLASS(qmBitmapShape);
};

class qmLabelShape : public wxLabelShape
{
public:
    qmLabelShape(wxLineShape* parent = nullptr, wxShapeRegion* region = nullptr, double width = 0.0,
                 double height = 0.0);

    void OnEndDragLeft(double x, double y, int keys = 0, int attachment = 0) override;

private:
    wxDECLARE_DYNAMIC_CLASS(qmLabelShape);
};

// The ids of the end shapes are kept only while a file is read: the line is connected by them once every
// shape exists.
class qmLineShape : public wxLineShape
{
public:
    qmLineShape();

    wxLabelShape* CreateLabelShape(wxLineShape* parent, wxShapeRegion* region, double width, double height) override;

    long GetFromShapeId() const { return m_fromShapeId; }
    long GetToShapeId() const { return m_toShapeId; }
    void SetFromShapeId(long id) { m_fromShapeId = id; }
    void SetToShapeId(long id) { m_toShapeId = id; }

private:
    long m_fromShapeId = 0;
    long m_toShapeId = 0;

    wxDECLARE_DYNAMIC_CLASS(qmLineShape);
};

// The grey of octagons and semicircles, from the toolkit's brush list.
wxBrush* qmCollageGreyBrush();
