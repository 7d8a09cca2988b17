/*
 * Maps script element kinds to names, style names and colours, and combines them with the user's
 * appearance records from qmGetReportServices. A kind is first turned into a name through one
 * table, and that name is then the key for both the style sheet and the record. The heading,
 * subheading and body functions at the end are independent of this and ask the report element
 * itself.
 */
#include "outline/reports/scriptstyles.h"

#include "outline/reports/dialogue.h"
#include "outline/reports/elementstyles.h"
#include "toolhost/paragraphstyle.h"
#include "outline/reports/reportservices.h"

#include <wx/font.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
struct ScriptStylesElement
{
    const wxChar* name;
    unsigned char red, green, blue;
};

// Indexed by kind; entry 0 stands for every other kind.
const ScriptStylesElement ScriptStylesElements[9] = {
    { wxS(""), 0, 0, 0 },
    { wxS("Dialogue"), 0, 0, 0 },
    { wxS("Action"), 0, 0, 128 },
    { wxS("Transition In"), 128, 128, 128 },
    { wxS("Transition Out"), 128, 128, 128 },
    { wxS("Scene Heading"), 0, 0, 0 },
    { wxS("Parenthetical"), 128, 128, 128 },
    { wxS("Cue"), 128, 0, 0 },
    { wxS("Comment"), 192, 192, 192 },
};

const ScriptStylesElement& ScriptStylesEntry(int kind)
{
    // The kinds from qmSCRIPT_DIALOGUE to qmSCRIPT_COMMENT index the table directly, so a new kind
    // needs its row at the matching position.
    return ScriptStylesElements[kind >= qmSCRIPT_DIALOGUE && kind <= qmSCRIPT_COMMENT ? kind : 0];
}
} // namespace

wxString GetScriptElementName(int kind)
{
    return ScriptStylesEntry(kind).name;
}

wxString GetScriptElementStyleName(int kind)
{
    const wxString name = GetScriptElementName(kind);
    return name.empty() ? wxString(wxS("PW Normal")) : wxS("PW ") + name;
}

wxColour GetScriptElementDefaultColour(int kind)
{
    const ScriptStylesElement& entry = ScriptStylesEntry(kind);
    return wxColour(entry.red, entry.green, entry.blue);
}

void ApplyScriptElementAppearance(wxRichTextStyleSheet* sheet, const wxColour& defaultColour,
                                  const wxString& elementName)
{
    if (!sheet)
        return;
    // The search also covers sheets chained to this one, so the definition that gets changed may
    // belong to a linked sheet.
    wxRichTextParagraphStyleDefinition* def = sheet->FindParagraphStyle(wxS("PW ") + elementName, true);
    const qmParagraphStyle* record = qmGetReportServices().FindParagraphStyle(elementName);
    // Only attributes set here are carried over by Apply. A record with bold off therefore does
    // not remove bold that the style already has.
    wxRichTextAttr appearance;
    wxColour colour = defaultColour;
    if (record)
    {
        if (record->m_italic)
            appearance.SetFontStyle(wxFONTSTYLE_ITALIC);
        if (record->m_bold)
            appearance.SetFontWeight(wxFONTWEIGHT_BOLD);
        if (record->m_underline)
            appearance.SetFontUnderlined(true);
        colour = record->m_textColour;
    }
    // An invalid colour is not set, which leaves the style's own text colour in place.
    if (colour.IsOk())
        appearance.SetTextColour(colour);
    if (!def)
        return;
    wxRichTextAttr attr = def->GetStyle();
    attr.Apply(appearance);
    def->SetStyle(attr);
}

bool ApplyScriptAppearanceToStyleSheet(wxRichTextStyleSheet* sheet)
{
    static const int order[] = { qmSCRIPT_CUE,           qmSCRIPT_ACTION,   qmSCRIPT_TRANSITION_IN,
                                 qmSCRIPT_TRANSITION_OUT, qmSCRIPT_SCENE_HEADING, qmSCRIPT_DIALOGUE,
                                 qmSCRIPT_PARENTHETICAL, qmSCRIPT_COMMENT };
    for (int kind : order)
        ApplyScriptElementAppearance(sheet, GetScriptElementDefaultColour(kind), GetScriptElementName(kind));
    return true;
}

void GetScriptElementFont(const wxFont& baseFont, const wxString& elementName, wxFont& font, wxColour& colour)
{
    const qmParagraphStyle* record = qmGetReportServices().FindParagraphStyle(elementName);
    if (!record)
    {
        // The colour is not written on this path, so the caller must give it a value beforehand.
        font = baseFont;
        return;
    }
    // Unlike the style sheet path, a flag that is off takes effect here: a bold base font becomes
    // regular when the record is not bold.
    font = wxFont(wxFontInfo(baseFont.GetPointSize())
                      .Family(baseFont.GetFamily())
                      .FaceName(baseFont.GetFaceName())
                      .Italic(record->m_italic)
                      .Bold(record->m_bold)
                      .Underlined(record->m_underline));
    colour = record->m_textColour;
}

namespace
{
const qmParagraphElementStyle* ScriptStylesParagraphElement(const qmElementStyle* element)
{
    // The cast gives null for a null element as well as for another type, so the three functions
    // below return their default names for both.
    return dynamic_cast<const qmParagraphElementStyle*>(element);
}
} // namespace

wxString GetElementHeadingStyle(const qmElementStyle* element)
{
    const qmParagraphElementStyle* paragraph = ScriptStylesParagraphElement(element);
    return paragraph ? paragraph->GetHeadingStyle() : wxString(wxS("PW Heading 2"));
}

wxString GetElementSubheadingStyle(const qmElementStyle* element)
{
    const qmParagraphElementStyle* paragraph = ScriptStylesParagraphElement(element);
    return paragraph ? paragraph->GetSubheadingStyle() : wxString(wxS("PW Heading 4"));
}

wxString GetElementBodyStyle(const qmElementStyle* element)
{
    const qmParagraphElementStyle* paragraph = ScriptStylesParagraphElement(element);
    return paragraph ? paragraph->GetBodyStyle() : wxString(wxS("PW Normal"));
}
