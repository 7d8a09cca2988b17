/*
 * Gives the word for one record of a table and capitalises the words of a text.
 */
#include "recorddb/recordterms.h"

#include "recorddb/schema.h"

#include <wx/intl.h>

wxString wbCapitaliseWords(const wxString& text)
{
    wxString result(text);
    // Only a blank starts a word: "story-card" gives "Story-card".
    for (size_t i = 0; i < result.length(); ++i)
        if ((i == 0 || result[i - 1] == ' ') && wxIsalpha(result[i]))
            result[i] = wxToupper(result[i]);
    return result;
}

wxString wbGetRecordTerm(const wbSchema& schema)
{
    const wxString term = schema.GetFacets().GetFacetString(wxS("record-term-singular"));
    return term.empty() ? wxString(_("record")) : term;
}
