// Style definitions and footnote marks for the rich-text tests.
#pragma once

#include "treehelpers.h"

#include "richtext/objects/footnote.h"
#include "richtext/objects/specialobject.h"

#include <wx/richtext/richtextstyles.h>

// Copies the attributes into a new definition and gives it to the sheet. The sheet deletes it, so
// the returned pointer must not outlive the sheet.
inline wxRichTextParagraphStyleDefinition* qmAddParagraphStyle(wxRichTextStyleSheet& sheet, const wxString& name,
                                                               const wxString& base, const wxRichTextAttr& attr)
{
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    def->SetBaseStyle(base);
    def->SetStyle(attr);
    sheet.AddParagraphStyle(def);
    return def;
}

// The definition goes into the sheet's separate list of character styles, where a search for
// paragraph styles does not find it.
inline wxRichTextCharacterStyleDefinition* qmAddCharacterStyle(wxRichTextStyleSheet& sheet, const wxString& name,
                                                               const wxString& base, const wxRichTextAttr& attr)
{
    auto* def = new wxRichTextCharacterStyleDefinition(name);
    def->SetBaseStyle(base);
    def->SetStyle(attr);
    sheet.AddCharacterStyle(def);
    return def;
}

// Appends to the paragraph a footnote mark whose note holds a copy of the text.
inline wxRichTextImage* qmAddFootnoteMark(wxRichTextParagraph* para, wxRichTextParagraphLayoutBox& text)
{
    // The text travels from the note to the description and from there to the image. Both carriers
    // are locals and only the image remains.
    wxRichTextFootnote note;
    note.SetContentCopy(&text);
    wxRichTextSpecialObject description;
    description.SetType(wxS("footnote"));
    note.WriteToSpecialObject(description);
    auto* mark = new wxRichTextImage(para);
    // From here on the paragraph owns the image, and the caller must not delete the returned
    // pointer.
    para->AppendChild(mark);
    description.WriteToObject(mark);
    return mark;
}
