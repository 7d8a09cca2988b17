// The visual properties a collage shape or line can take. The document keeps one set as the defaults for
// new shapes and the shape properties dialog holds one while it is open; ApplyToShape and ReadFromShape
// move the values between a set and a shape, so one dialog serves lines and other shapes alike.
//
// Copying: the copy constructor copies the label too, assignment copies everything but the label, so the
// defaults and the dialog's data can be exchanged by assignment without passing a label between them.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

class wxShape;
class wxLineShape;
class wxArrowHead;

class qmCollageShapeData : public wxObject
{
public:
    qmCollageShapeData();
    qmCollageShapeData(const qmCollageShapeData& data);
    qmCollageShapeData& operator=(const qmCollageShapeData& data);

    void ApplyToShape(wxShape* shape);
    void ReadFromShape(wxShape* shape);

    // The arrowhead these operations manage: the one named "Normal arrowhead", looked up at the start,
    // then the middle, then the end.
    static wxArrowHead* FindNormalArrowHead(wxLineShape* line);

    wxFont labelFont;
    wxFont lineLabelFont;
    wxColour outlineColour;
    wxColour backgroundColour;
    wxColour arrowColour;
    wxColour lineColour;
    wxColour textColour;
    wxString label;
    int fitToText;
    int attachmentMode;
    int centreText;
    int arrowPosition;
    int arrowShape;
    bool curve;
    int width;
    int height;

private:
    void CopyAllButLabel(const qmCollageShapeData& data);
    void ApplyToLine(wxLineShape* line);
    void ApplyToOtherShape(wxShape* shape);

    wxDECLARE_DYNAMIC_CLASS(qmCollageShapeData);
};

// The region font equal to font, from the toolkit's font list (kept for the program's life).
wxFont* qmCollageListedFont(const wxFont& font);
