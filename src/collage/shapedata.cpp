/*
 * Carries colours, fonts, size, text formatting and arrowhead settings between a plain set of
 * values and a diagram shape, in both directions. Each direction splits on whether the shape is a
 * line, and touches only the settings that kind of shape uses; the label and the text colour are
 * handled outside the split. Pens, brushes and fonts given to a shape come from the toolkit's
 * shared lists, so code here must not delete them. The two directions are inverses for the
 * arrowhead numbers, so a change to one needs the same change in the other.
 */
#include "collage/shapedata.h"

#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "shapes/basicshapes.h"
#include "shapes/lineshape.h"

#include <wx/gdicmn.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCollageShapeData, wxObject);

namespace
{
const wxChar kNormalArrowHeadName[] = wxT("Normal arrowhead");

wxShapeRegion* CollageDataRegionZero(wxShape* shape)
{
    wxNode* node = shape->GetRegions().GetFirst();
    return node ? static_cast<wxShapeRegion*>(node->GetData()) : nullptr;
}

// Compares by value, not by pointer. A shape without a font counts as different, so the caller
// then gives it one.
bool CollageDataFontDiffers(wxShape* shape, const wxFont& font)
{
    wxFont* current = shape->GetFont(0);
    return !current || *current != font;
}

wxFont CollageDataRegionFont(wxShape* shape)
{
    wxFont* current = shape->GetFont(0);
    return current ? *current : *wxNORMAL_FONT;
}
} // namespace

wxFont* qmCollageListedFont(const wxFont& font)
{
    // A font that is not valid has no size or face to ask for, so a plain Swiss font of the normal
    // point size stands in for it.
    if (!font.IsOk())
        return wxTheFontList->FindOrCreateFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_SWISS,
                                               wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    return wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(), font.GetStyle(),
                                           font.GetWeight(), font.GetUnderlined(), font.GetFaceName());
}

qmCollageShapeData::qmCollageShapeData()
    : labelFont(*wxNORMAL_FONT), lineLabelFont(*wxNORMAL_FONT), outlineColour(*wxBLACK),
      backgroundColour(*wxWHITE), arrowColour(*wxBLACK), lineColour(*wxBLACK), textColour(*wxBLACK), fitToText(0),
      attachmentMode(0), centreText(1), arrowPosition(0), arrowShape(2), curve(false), width(150), height(70)
{
}

qmCollageShapeData::qmCollageShapeData(const qmCollageShapeData& data) : wxObject()
{
    // The number members hold nothing defined until this call, so a new field must be added to
    // CopyAllButLabel or copies start with it unset.
    CopyAllButLabel(data);
    label = data.label;
}

qmCollageShapeData& qmCollageShapeData::operator=(const qmCollageShapeData& data)
{
    if (this != &data)
        CopyAllButLabel(data);
    return *this;
}

void qmCollageShapeData::CopyAllButLabel(const qmCollageShapeData& data)
{
    labelFont = data.labelFont;
    lineLabelFont = data.lineLabelFont;
    outlineColour = data.outlineColour;
    backgroundColour = data.backgroundColour;
    arrowColour = data.arrowColour;
    lineColour = data.lineColour;
    textColour = data.textColour;
    fitToText = data.fitToText;
    attachmentMode = data.attachmentMode;
    centreText = data.centreText;
    arrowPosition = data.arrowPosition;
    arrowShape = data.arrowShape;
    curve = data.curve;
    width = data.width;
    height = data.height;
}

wxArrowHead* qmCollageShapeData::FindNormalArrowHead(wxLineShape* line)
{
    if (!line)
        return nullptr;
    for (int end : {ARROW_POSITION_START, ARROW_POSITION_MIDDLE, ARROW_POSITION_END})
        if (wxArrowHead* arrow = line->FindArrowHeadAt(end, kNormalArrowHeadName))
            return arrow;
    return nullptr;
}

void qmCollageShapeData::ApplyToShape(wxShape* shape)
{
    if (!shape)
        return;
    // The label lives in the event handler, not in the shape, so it is written only when the
    // handler is of the collage's own kind.
    if (auto* handler = qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()))
        handler->SetLabel(label);
    if (auto* line = qmDynamicCast<wxLineShape>(shape))
        ApplyToLine(line);
    else
        ApplyToOtherShape(shape);
    shape->SetTextColourObject(textColour, 0);
}

void qmCollageShapeData::ApplyToLine(wxLineShape* line)
{
    if (arrowPosition == 0)
        line->RemoveArrowHeadsAt(ARROW_POSITION_ANY);
    else
    {
        // arrowPosition counts from 1 because 0 means no arrowhead, while arrowShape is one less
        // than the arrowhead type. With arrowPosition 3 and arrowShape 2 the line gets an
        // arrowhead of type 3 at position 2.
        const int wantedEnd = arrowPosition - 1;
        const int wantedKind = arrowShape + 1;
        wxArrowHead* arrow = FindNormalArrowHead(line);
        // An arrowhead that already has the wanted place and type is kept as it is; otherwise the
        // old one goes before the new one is added, so the two do not pile up.
        if (!arrow || arrow->GetPosition() != wantedEnd || arrow->GetType() != wantedKind)
        {
            if (arrow)
                line->RemoveArrowHeadsAt(ARROW_POSITION_ANY);
            line->AddArrowHead(static_cast<WXTYPE>(wantedKind), wantedEnd, 10.0, 0.0, kNormalArrowHeadName, nullptr,
                               -1);
        }
    }
    line->SetSpline(curve);
    line->SetBrush(wxTheBrushList->FindOrCreateBrush(arrowColour, wxBRUSHSTYLE_SOLID));
    // A pen that already has the colour is left alone and so keeps its width and style; a new one
    // is solid and 1 wide.
    if (!line->GetPen() || line->GetPen()->GetColour() != lineColour)
        line->SetPen(wxThePenList->FindOrCreatePen(lineColour, 1, wxPENSTYLE_SOLID));
    if (CollageDataFontDiffers(line, lineLabelFont))
        line->SetFont(qmCollageListedFont(lineLabelFont), 0);
}

void qmCollageShapeData::ApplyToOtherShape(wxShape* shape)
{
    // Only the two bits this set knows are switched; the shape's other format flags pass through
    // unchanged.
    int mode = shape->GetFormatMode(0);
    mode = fitToText ? (mode | FORMAT_SIZE_TO_CONTENTS) : (mode & ~FORMAT_SIZE_TO_CONTENTS);
    mode = centreText ? (mode | FORMAT_CENTRE_HORIZ) : (mode & ~FORMAT_CENTRE_HORIZ);
    shape->SetFormatMode(mode, 0);
    shape->SetAttachmentMode(attachmentMode);
    if (CollageDataFontDiffers(shape, labelFont))
        shape->SetFont(qmCollageListedFont(labelFont), 0);
    if (!shape->GetPen() || shape->GetPen()->GetColour() != outlineColour)
        shape->SetPen(wxThePenList->FindOrCreatePen(outlineColour, 1, wxPENSTYLE_SOLID));
    if (!shape->GetBrush() || shape->GetBrush()->GetColour() != backgroundColour)
        shape->SetBrush(wxTheBrushList->FindOrCreateBrush(backgroundColour, wxBRUSHSTYLE_SOLID));
    // A circle takes its width for both sides, and the set itself is changed: 150 by 70 becomes
    // 150 by 150 here as well as on the shape.
    if (qmDynamicCast<wxCircleShape>(shape))
        height = width;
    shape->SetSize(width, height, true);
}

void qmCollageShapeData::ReadFromShape(wxShape* shape)
{
    // Fields of the other kind of shape, and colours whose pen or brush is missing, keep the
    // values they had before the call.
    if (!shape)
        return;
    if (auto* handler = qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()))
        label = handler->GetLabel();
    if (auto* line = qmDynamicCast<wxLineShape>(shape))
    {
        if (wxArrowHead* arrow = FindNormalArrowHead(line))
        {
            // Undoes the shifts made in ApplyToLine: position 2 and type 3 are read as
            // arrowPosition 3 and arrowShape 2.
            arrowPosition = arrow->GetPosition() + 1;
            arrowShape = arrow->GetType() - 1;
        }
        else
        {
            arrowPosition = 0;
            arrowShape = 2;
        }
        if (line->GetBrush())
            arrowColour = line->GetBrush()->GetColour();
        lineLabelFont = CollageDataRegionFont(line);
        if (line->GetPen())
            lineColour = line->GetPen()->GetColour();
        curve = line->IsSpline();
    }
    else
    {
        const int mode = shape->GetFormatMode(0);
        fitToText = (mode & FORMAT_SIZE_TO_CONTENTS) ? 1 : 0;
        centreText = (mode & FORMAT_CENTRE_HORIZ) ? 1 : 0;
        attachmentMode = shape->GetAttachmentMode();
        labelFont = CollageDataRegionFont(shape);
        if (shape->GetPen())
            outlineColour = shape->GetPen()->GetColour();
        if (shape->GetBrush())
            backgroundColour = shape->GetBrush()->GetColour();
        double w = 0.0;
        double h = 0.0;
        shape->GetBoundingBoxSize(&w, &h);
        // Fractions are cut off, so a box of 150.8 by 70.2 is held as 150 by 70.
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
    if (CollageDataRegionZero(shape))
        textColour = shape->GetTextColourObject(0);
}
