// Turning the notes of a text into output: numbering every note of one kind (its citation, generated
// bookmarks and document ids, with copies collected for the exporter) and appending a note's text as
// endnote paragraphs that start with a linked reference mark. No exporter of this program calls them yet;
// they serve exporters that write footnotes or endnotes.
//
// Contract for callers: the running number belongs to the caller, who passes the same variable on when
// numbering several containers in turn so that numbers and bookmark names continue across them. A note's
// location (and a pass's mode) is 0 automatic, 1 footnote, 2 endnote.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class wxRichTextFootnote;
class wxRichTextFootnoteArray;
class wxRichTextFootnotesInfo;

// The base of classes that transform a buffer's content; it carries no data.
class wxRichTextBufferManipulation : public wxObject
{
public:
    wxRichTextBufferManipulation() = default;

private:
    wxDECLARE_CLASS(wxRichTextBufferManipulation);
};

class wxRichTextFootnoteProcessor : public wxRichTextBufferManipulation
{
public:
    wxRichTextFootnoteProcessor() = default;

    // Numbers the note pictures of the container selected by mode (2: all but footnotes, label word
    // "endnote"; 0: all; 1: footnotes only; both with label word "footnote"). Each taken note gets its
    // citation in the options' numbering format, the bookmarks "ref_<word>bookmark_start_<citationDocId>_<n>"
    // and "..._end_...", both document ids, the number and the label; a note whose stored properties change
    // is written back into its object (no undo). A copy of each taken note, its text restyled by the given
    // sheet when there is one, is added to notes, and number grows by one. Returns how many objects were
    // rewritten.
    int NumberNotes(const wxRichTextFootnotesInfo& options, int& number, wxRichTextParagraphLayoutBox* container,
                    const wxString& label, wxRichTextFootnoteArray& notes, int citationDocId, int noteDocId,
                    wxRichTextStyleSheet* sheet, int mode);

    // Appends clones of the note's paragraphs to the target, styled by the options' note style, the first
    // one (unless aside markup is on) starting with the reference mark linked back to the citation and a
    // space. The third argument is not used. True.
    bool AppendEndnoteParagraphs(wxRichTextParagraphLayoutBox* target, const wxRichTextFootnotesInfo& options,
                                 int unused, const wxRichTextFootnote& note);

private:
    wxDECLARE_CLASS(wxRichTextFootnoteProcessor);
};
