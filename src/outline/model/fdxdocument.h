// The Final Draft XML model that each outline document embeds. It starts empty; the screenplay import and
// export fill it in.
#pragma once

#include <wx/object.h>

class FDXDocument : public wxObject
{
public:
    FDXDocument() = default;
};
