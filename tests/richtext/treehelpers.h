// Small helpers for building and reading rich-text trees in the tests.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// The child at index of a composite object; null for anything else.
inline wxRichTextObject* qmChild(wxRichTextObject* obj, size_t index)
{
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(obj);
    return composite && index < composite->GetChildCount() ? composite->GetChild(index) : nullptr;
}

inline size_t qmChildCount(wxRichTextObject* obj)
{
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(obj);
    return composite ? composite->GetChildCount() : 0;
}

inline wxString qmRunText(wxRichTextObject* obj)
{
    auto* run = dynamic_cast<wxRichTextPlainText*>(obj);
    return run ? run->GetText() : wxString("<not a run>");
}

inline wxRichTextParagraph* qmAddParagraph(wxRichTextParagraphLayoutBox& box)
{
    auto* para = new wxRichTextParagraph(&box);
    box.AppendChild(para);
    return para;
}

inline wxRichTextPlainText* qmAddRun(wxRichTextParagraph* para, const wxString& text)
{
    auto* run = new wxRichTextPlainText(text, para);
    para->AppendChild(run);
    return run;
}
