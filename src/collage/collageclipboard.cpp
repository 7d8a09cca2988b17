#include "collage/collageclipboard.h"

wxIMPLEMENT_CLASS(qmCollageClipboard, wxDiagram);

qmCollageClipboard::~qmCollageClipboard()
{
    DeleteAllShapes();
}
