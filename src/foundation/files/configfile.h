// The one way to parse a settings-style file ("[group]" headers and "key=value" lines) that this
// program did not write itself: string tables, the settings file, autosave records and any later
// reader. wxFileConfig raises assertions on some damaged forms (a group repeated further down, an
// empty key name) and logs others (stray text after a group header, a key given twice, a missing
// "="); each of these would otherwise reach the user as an assertion box or a half-read file.
//
// Contract: a null result means the file could not be read or is damaged, and nothing of it is to be
// used; *message then holds a "Sorry, ..." text for the user. A result is the whole file, parsed
// without any complaint. Nothing is logged and no assertion escapes either way.
#pragma once

#include <wx/string.h>

#include <memory>

class wxFileConfig;
class wxInputStream;
class wxMBConv;

std::unique_ptr<wxFileConfig> qmReadConfigFile(const wxString& path, wxString* message = nullptr);

// The bytes of a settings-style file from a stream, decoded with conv (UTF-8 or a byte-order mark when
// none is given). The name only goes into the message.
std::unique_ptr<wxFileConfig> qmReadConfigStream(wxInputStream& in, const wxString& name,
                                                 wxString* message = nullptr, const wxMBConv* conv = nullptr);

// A name the user chose, as one group (or key) name directly below the current path, and back. The
// configuration takes "/" as a way into a subgroup and a name of dots as a way upwards, and cannot hold
// a line break; it tells names apart without regard to letter case, by the rules of the locale of the
// run for letters beyond ASCII. These characters, every character beyond ASCII and "%" that marks the
// escapes are written as "%" and two hex digits ("%u" and six beyond U+00FF), so every name comes back
// as typed. With letters true the ASCII letters are escaped too: that form keeps a name apart from
// one that differs from it only in letter case. Unescaping text that holds no "%" gives it unchanged.
wxString qmEscapeConfigName(const wxString& name, bool letters = false);
wxString qmUnescapeConfigName(const wxString& stored);
