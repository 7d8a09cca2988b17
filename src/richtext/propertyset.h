// The named property set of rich-text objects is wxWidgets' own wxRichTextProperties (an ordered list of
// named variants, created by name through its class information), used as it stands.
//
// Its typed getters assert and answer whatever a failed conversion gives when the name is missing; the
// functions below answer "" and 0 (false, 0.0) for a missing name instead and otherwise read the value
// as the class does.
#pragma once

#include <wx/richtext/richtextbuffer.h>

wxString wxRichTextPropertyString(const wxRichTextProperties& properties, const wxString& name);
long wxRichTextPropertyLong(const wxRichTextProperties& properties, const wxString& name);
bool wxRichTextPropertyBool(const wxRichTextProperties& properties, const wxString& name);
double wxRichTextPropertyDouble(const wxRichTextProperties& properties, const wxString& name);
