// The project framework's named values in binary streams (project files, web links, collages) and
// in one group of a configuration store. The record form is the binary named-value stream's
// (values/binarystream.h); these are the names the framework's callers use.
//
// Reading: call pmReadVariant until it answers false. False means the end record, an unknown type
// code or input that broke off; pass a status to tell them apart, because a file that ends early
// must not be taken for a complete, shorter one.
#pragma once

#include "values/binarystream.h"

#include <wx/string.h>

class wxConfigBase;
class wxList;
class wxVariant;

// One record; false, with nothing written, for a type other than "string", "long", "bool" and
// "double" (and for a long outside 32 bits, or a failed write).
bool pmWriteVariant(const wxVariant& value, wxDataOutputStream& stream);
// The block's end record: "END", type string, "END".
bool pmWriteVariantEnd(wxDataOutputStream& stream);

// currentForm: string values in UTF-8; otherwise (the legacy form) one Latin-1 byte per character.
// Names are UTF-8 in both forms.
bool pmReadVariant(wxVariant& value, wxDataInputStream& stream, bool currentForm,
                   wxNamedValueRead* status = nullptr);
// The string reader pmReadVariant uses for string values; empty, with the stream marked damaged,
// when the input breaks off.
wxString pmReadStreamString(wxDataInputStream& stream, bool currentForm);

// Appends one named value (a copy, owned by the list) for every entry of the store's current group.
// False at the first entry of a type that has no named-value form or that cannot be read.
bool pmReadVariantsFromConfig(wxList& values, wxConfigBase& config);
// Writes the value under its name in the store's current group; false for the other variant types.
bool pmWriteVariantToConfig(const wxVariant& value, wxConfigBase& config);
