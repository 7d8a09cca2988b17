/*
 * Answers paper questions for page settings by passing them to the wxWidgets global paper database
 * or walking through it. The functions that query it first test that the database pointer is set,
 * so a call made while none exists finds nothing instead of crashing.
 */
#include "richtext/papersizes.h"

#include <wx/cmndata.h>
#include <wx/paper.h>

#include <cstdlib>

wxPrintPaperType* FindPaperType(int paperId, bool includeStandard)
{
    if (!includeStandard || !wxThePrintPaperDatabase)
        return nullptr;
    return wxThePrintPaperDatabase->FindPaperType(static_cast<wxPaperSize>(paperId));
}

int ConvertPaperNameToId(const wxString& name, bool includeStandard)
{
    if (!includeStandard || !wxThePrintPaperDatabase)
        return wxPAPER_NONE;
    return wxThePrintPaperDatabase->ConvertNameToId(name);
}

wxPrintPaperType* FindPaperTypeBySize(int width, int height, bool includeStandard)
{
    if (!includeStandard || !wxThePrintPaperDatabase)
        return nullptr;
    for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i)
    {
        wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        // Width is compared with width and height with height, so a landscape size does not match
        // a portrait entry. For an entry of 2100 by 2970, a width of 2091 still matches and 2090
        // does not.
        if (std::abs(paper->GetWidth() - width) < 10 && std::abs(paper->GetHeight() - height) < 10)
            return paper;
    }
    return nullptr;
}

void GetPaperNames(wxArrayString& names, wxArrayInt& ids, bool includeStandard)
{
    if (!includeStandard || !wxThePrintPaperDatabase)
        return;
    for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i)
    {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        const wxString name = paper->GetName();
        if (names.Index(name) != wxNOT_FOUND)
            continue;
        names.Add(name);
        ids.Add(paper->GetId());
    }
}

void RemoveEnvelopesAndPostcards(wxArrayString& names, wxArrayInt& ids)
{
    // Runs from the end so that a removal does not shift names still to be checked.
    for (size_t i = names.GetCount(); i-- > 0;)
    {
        const wxString lower = names[i].Lower();
        if (lower.Contains(wxS("envelope")) || lower.Contains(wxS("postcard")))
        {
            names.RemoveAt(i);
            if (i < ids.GetCount())
                ids.RemoveAt(i);
        }
    }
}
