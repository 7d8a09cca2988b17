// The schemas of the three built-in tables every outline carries (Characters, Locations, Story), and the
// name matching the screenplay editor uses to recognise character cues and transitions in typed text.
//
// qmPlotweaveDocument::CreateDefaultSchemas (declared with the document) builds the schemas; the pieces
// here are what it and the matching are made of. The transition lists belong to the application's script
// keywords, which a higher subsystem installs with qmSetPlotweaveKeywordLists; until then both lists are
// empty and no transition matches.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxImage;
class wbSchema;

// The three built-in table icons, 16 by 16 pixels with transparency: 0 Characters, 1 Locations, 2 Story.
wxImage qmMakeTableIcon(int which);

// Appends the key and the untranslated display name of every standard property column of the Story
// table ("property-format" / "Format" ...), in column order.
void GetStoryPropertyColumns(wxArrayString& keys, wxArrayString& displayNames);

// Sets the facet "schema-icon-16x16" of the schema to the icon as a PNG picture (replacing one present).
void SetSchemaIcon(wbSchema& schema, const wxImage& icon);

// The application's transition keyword lists, in list order.
class qmPlotweaveKeywordLists
{
public:
    virtual ~qmPlotweaveKeywordLists() = default;
    virtual wxArrayString GetTransitionInList() const = 0;
    virtual wxArrayString GetTransitionOutList() const = 0;
};

// Installs the lists (not owned); null removes them. Returns the previous installation.
qmPlotweaveKeywordLists* qmSetPlotweaveKeywordLists(qmPlotweaveKeywordLists* lists);
// The installed lists, or null.
qmPlotweaveKeywordLists* qmGetPlotweaveKeywordLists();

// Whether the text is an entry of the transition-in (or -out) list, ignoring case; with allowPartial also
// an entry containing the text. matched, when given, gets the text after a whole match and the entry as
// written after a partial one. An empty text never matches.
bool MatchTransitionIn(const wxString& text, bool allowPartial, wxString* matched = nullptr);
bool MatchTransitionOut(const wxString& text, bool allowPartial, wxString* matched = nullptr);
inline bool IsTransitionIn(const wxString& text, bool allowPartial, wxString* matched = nullptr)
{
    return MatchTransitionIn(text, allowPartial, matched);
}
inline bool IsTransitionOut(const wxString& text, bool allowPartial, wxString* matched = nullptr)
{
    return MatchTransitionOut(text, allowPartial, matched);
}
