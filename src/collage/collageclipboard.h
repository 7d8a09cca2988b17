// The collage clipboard: a diagram no canvas shows, shared by every collage of the program.
#pragma once

#include "shapes/diagram.h"

class qmCollageClipboard : public wxDiagram
{
public:
    qmCollageClipboard() = default;
    // The shapes held go with the clipboard.
    ~qmCollageClipboard() override;

    bool HasShapes() const { return GetCount() > 0; }

private:
    wxDECLARE_CLASS(qmCollageClipboard);
};
