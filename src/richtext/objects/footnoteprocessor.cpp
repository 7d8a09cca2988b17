/*
 * Gives footnote images their numbers and bookmarks, and copies a note's text into another
 * container as endnote paragraphs. The two steps are joined by the wxRichTextFootnote copies that
 * the numbering pass collects: the appending step builds its mark from the citation, document id
 * and bookmarks found there, so numbering has to come first. The processor object itself holds no
 * state; the running number, the note array and the style sheets belong to the caller. File-local
 * helpers choose notes by mode, restyle the collected text, and build the paragraph style and the
 * mark.
 */
#include "richtext/objects/footnoteprocessor.h"
#include "foundation/kindcast.h"

#include "richtext/autostyles.h"
#include "richtext/bullettext.h"
#include "richtext/faststylesheet.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/footnotekind.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"
#include "richtext/styledefinitions.h"

#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_CLASS(wxRichTextBufferManipulation, wxObject);
wxIMPLEMENT_CLASS(wxRichTextFootnoteProcessor, wxRichTextBufferManipulation);

namespace {

// Modes 1 and 2 split the notes between them: an automatic note (location 0) is refused by mode 1
// and taken by mode 2. A footnote pass followed by an endnote pass therefore takes a note of
// location 0, 1 or 2 exactly once.
bool FootnoteProcessorTakesNote(int mode, int location)
{
    if (mode == 2)
        return location != 1;
    return mode == 0 || location == mode;
}

// The collected copy's text, re-derived from the given sheet in a buffer that shares the container's sheet.
void FootnoteProcessorRestyleText(wxRichTextFootnote& note, wxRichTextParagraphLayoutBox* container,
                                  wxRichTextStyleSheet* sheet)
{
    wxRichTextBuffer buffer;
    // The temporary buffer borrows the container's sheet, so that style names in the note's text
    // can be looked up while the given sheet is applied.
    buffer.SetStyleSheet(container->GetStyleSheet());
    note.GetContentCopy(&buffer);
    wxAutomaticStylesHelper(static_cast<wxRichTextParagraphLayoutBox*>(&buffer)).ApplyStyleSheet(sheet);
    note.SetContentCopy(&buffer);
    // The sheet belongs to the container's side, so the buffer lets go of it before it is
    // destroyed.
    buffer.SetStyleSheet(nullptr);
}

wxRichTextParagraphStyleDefinition* FootnoteProcessorParagraphStyle(wxRichTextStyleSheet* sheet,
                                                                    const wxString& name)
{
    // A missing sheet and an empty name both mean "no style" to the callers, which then leave the
    // paragraph as it is.
    if (!sheet || name.empty())
        return nullptr;
    return qmDynamicCast<wxRichTextParagraphStyleDefinition>(FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name));
}

// The clone's current style overlaid with the note style, as an automatic style of the sheet; what the
// clone set itself of its link, bullet number, outline level and list style is put back.
void FootnoteProcessorOverlayNoteStyle(wxRichTextParagraph* clone, wxRichTextStyleSheet* sheet,
                                       wxRichTextParagraphStyleDefinition* noteStyle)
{
    wxRichTextParagraphStyleDefinition* current =
        FootnoteProcessorParagraphStyle(sheet, clone->GetAttributes().GetParagraphStyleName());
    if (!current || !noteStyle)
        return;
    // The order decides who wins: the note style is applied last, so what it sets replaces the
    // paragraph style's value, and what it leaves unset stays.
    wxRichTextAttr combined = current->GetStyleMergedWithBase(sheet);
    combined.Apply(noteStyle->GetStyleMergedWithBase(sheet));
    bool created = false;
    wxRichTextParagraphStyleDefinition* automatic = wxAutomaticStylesHelper(clone).FindOrAddAutomaticParagraphStyle(
        sheet, combined, current->GetName(), created, wxEmptyString, false, 0);
    if (!automatic)
        return;
    // Taken as a copy before SetAttributes replaces the whole set below. Direct formatting other
    // than the four values put back is dropped here in favour of the automatic style.
    const wxRichTextAttr own = clone->GetAttributes();
    wxRichTextAttr attr = automatic->GetStyleMergedWithBase(sheet);
    // The name ties the clone to the automatic style; without it the paragraph would have the look
    // but not the reference.
    attr.SetParagraphStyleName(automatic->GetName());
    if (own.HasURL())
        attr.SetURL(own.GetURL());
    if (own.HasBulletNumber())
        attr.SetBulletNumber(own.GetBulletNumber());
    if (own.HasOutlineLevel())
        attr.SetOutlineLevel(own.GetOutlineLevel());
    if (own.HasListStyleName())
        attr.SetListStyleName(own.GetListStyleName());
    clone->SetAttributes(attr);
}

// For citation "3", form 1 gives "[3]" and form 3 with the custom text "(%REF%)" gives "(3)". The
// remaining forms return the bare citation; form 0 gets its superscript from the caller's
// attributes, not from the text.
wxString FootnoteProcessorMarkText(const wxRichTextFootnotesInfo& options, const wxString& citation)
{
    if (options.m_referenceStyleReference == 1)
        return wxS("[") + citation + wxS("]");
    if (options.m_referenceStyleReference == 3)
    {
        wxString text = options.m_customTextReference;
        text.Replace(wxS("%REF%"), citation);
        return text;
    }
    return citation;
}

// The mark and the space in front of the paragraph's content.
void FootnoteProcessorInsertMark(wxRichTextParagraph* para, wxRichTextParagraphLayoutBox* target,
                                 const wxRichTextFootnotesInfo& options, const wxRichTextFootnote& note)
{
    wxRichTextAttr attr;
    if (options.m_referenceStyleReference == 0)
    {
        attr.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
        attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    }
    // The literal "(none)" is a stored choice meaning no character style, so it is treated like an
    // empty name.
    if (!options.m_citationStyle.empty() && options.m_citationStyle != wxS("(none)"))
        wxApplyCharacterStyleToAttributes(target, target->GetStyleSheet(), attr, options.m_citationStyle);
    // The mark works in both directions: its address leads back to the citation, and its bookmark
    // is the target the citation can point at. For document 12 and endnote 3 the address is
    // "doc:12,ref_endnotebookmark_start_12_3".
    wxRichTextLinkInfo link;
    link.SetAddress(wxString::Format(wxS("doc:%ld,%s"), static_cast<long>(note.GetCitationDocumentId()),
                                     note.GetCitationBookmark()));
    link.SetBookmark(note.GetFootnoteBookmark());
    attr.SetURL(link.MakeTarget());

    // Remembered before anything is inserted. Both insertions go in front of this same object,
    // which yields mark, space, content; in an empty paragraph it is null and the two are appended
    // in that order.
    wxRichTextObject* first = para->GetChildren().IsEmpty() ? nullptr : para->GetChildren().GetFirst()->GetData();
    auto* mark = new wxRichTextPlainText(FootnoteProcessorMarkText(options, note.GetCitation()), para, &attr);
    auto* space = new wxRichTextPlainText(wxS(" "), para);
    para->InsertChild(mark, first);
    para->InsertChild(space, first);
}

} // namespace

// The return value counts rewritten objects, not notes found; the number of notes taken is the
// growth of number. Skipped notes do not advance it, so they leave no gaps in the sequence.
int wxRichTextFootnoteProcessor::NumberNotes(const wxRichTextFootnotesInfo& options, int& number,
                                             wxRichTextParagraphLayoutBox* container, const wxString& label,
                                             wxRichTextFootnoteArray& notes, int citationDocId, int noteDocId,
                                             wxRichTextStyleSheet* sheet, int mode)
{
    if (!container || container->GetChildCount() == 0)
        return 0;
    const wxString word = mode == 2 ? wxS("endnote") : wxS("footnote");
    const int format = mode == 2 ? options.m_endnotesNumberingFormat : options.m_footnotesNumberingFormat;
    int rewritten = 0;
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        wxRichTextObject* object = it.GetObject();
        if (!qmDynamicCast<wxRichTextImage>(object) || !IsSpecialObjectOfType(object, wxS("footnote")))
            continue;
        // A note's properties are stored in the image's URL attribute; they are parsed from there
        // and written back through the same special object.
        wxRichTextSpecialObject special(object->GetAttributes().GetURL());
        const wxRichTextFootnote stored(special);
        if (!FootnoteProcessorTakesNote(mode, stored.GetLocation()))
            continue;

        // The stored state stays untouched beside the copy, so that the comparison further down
        // can tell whether the document needs writing.
        wxRichTextFootnote copy(stored);
        // With word "footnote", document 12 and number 3 this is
        // "ref_footnotebookmark_start_12_3". Both bookmarks carry the citing document's id, even
        // when the note text goes to another document.
        copy.SetCitationBookmark(
            wxString::Format(wxS("ref_%sbookmark_start_%d_%d"), word, citationDocId, number));
        copy.SetFootnoteBookmark(wxString::Format(wxS("ref_%sbookmark_end_%d_%d"), word, citationDocId, number));
        // Only positive numbers go through the bullet formatter; zero and negative start values
        // are written as plain decimals.
        copy.SetCitation(number > 0 ? wxGetNumberAsBulletText(number, format) : wxString::Format(wxS("%d"), number));
        copy.SetCitationDocumentId(citationDocId);
        copy.SetFootnoteDocumentId(noteDocId);
        copy.SetNumber(number);
        copy.SetLabel(label);
        if (!copy.IsSameAs(stored))
        {
            copy.WriteToSpecialObject(special);
            special.WriteToObject(object);
            ++rewritten;
        }
        // Restyling comes after the write-back on purpose of order: the new styling reaches only
        // the collected copy, while the note in the document keeps its own text.
        if (sheet)
            FootnoteProcessorRestyleText(copy, container, sheet);
        notes.Add(copy);
        ++number;
    }
    return rewritten;
}

bool wxRichTextFootnoteProcessor::AppendEndnoteParagraphs(wxRichTextParagraphLayoutBox* target,
                                                          const wxRichTextFootnotesInfo& options, int unused,
                                                          const wxRichTextFootnote& note)
{
    if (!target)
        return false;
    wxRichTextStyleSheet* sheet = target->GetStyleSheet();
    wxRichTextParagraphStyleDefinition* noteStyle = FootnoteProcessorParagraphStyle(sheet, options.m_footnoteStyle);
    bool first = true;
    // The cast only satisfies the iteration's signature; the note's paragraphs are cloned and not
    // changed.
    wxForEachChildParagraph(const_cast<wxRichTextParagraphLayoutBox*>(&note.GetContent()),
                            [&](wxRichTextParagraph* para) {
                                auto* clone = static_cast<wxRichTextParagraph*>(para->Clone());
                                // A style name is needed for the overlay, which looks up the
                                // clone's current style by name and does nothing when it finds
                                // none.
                                if (clone->GetAttributes().GetParagraphStyleName().empty())
                                    clone->GetAttributes().SetParagraphStyleName(wxS("Normal"));
                                if (options.m_alwaysApplyFootnoteStyle)
                                {
                                    // Either the paragraph is switched to the note style by name,
                                    // keeping its direct attributes, or the note style is laid
                                    // over its present style.
                                    if (!options.m_onlyApplyFootnoteAttributes)
                                        clone->GetAttributes().SetParagraphStyleName(options.m_footnoteStyle);
                                    else
                                        FootnoteProcessorOverlayNoteStyle(clone, sheet, noteStyle);
                                }
                                // Only the first paragraph gets the mark; a note of three
                                // paragraphs is numbered once.
                                if (first && !options.m_asideMarkup)
                                    FootnoteProcessorInsertMark(clone, target, options, note);
                                first = false;
                                target->AppendChild(clone);
                            });
    // Ranges are recalculated once, after the last clone is in place. The result is true even for
    // a note without paragraphs.
    target->UpdateRanges();
    return true;
}
