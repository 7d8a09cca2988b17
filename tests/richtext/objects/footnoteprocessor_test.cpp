/*
 * Checks how notes in a rich text buffer are numbered, turned into endnote paragraphs and written
 * as OpenDocument text. A note exists in the buffer only as the URL of a picture, so the helpers
 * encode a note into such a URL and decode it again to see what was stored. The numbering tests
 * compare two results of one pass: the array of collected notes and the URLs written back into the
 * buffer. The endnote tests skip numbering and start from a note whose citation and bookmarks are
 * already filled in. The OpenDocument test changes class-wide settings and puts them back.
 */
#include "richtext/objectiterator.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/footnotekind.h"
#include "richtext/objects/footnoteprocessor.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"
#include "richtext/odt/odtwriter.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

namespace {

// A note object's URL: the location, the text (paragraphs split at line feeds) and optional stored values.
wxString NoteProcTestUrl(int location, const wxString& text, const wxString& paragraphStyle = wxEmptyString)
{
    wxRichTextFootnote note;
    note.SetLocation(location);
    wxRichTextBuffer content;
    content.AddParagraphs(text);
    if (!paragraphStyle.empty())
        wxForEachChildParagraph(&content, [&](wxRichTextParagraph* para) {
            // Paragraph styles have to be set before the content goes into the note, because the
            // URL is made from the note and not from this buffer.
            para->GetAttributes().SetParagraphStyleName(paragraphStyle);
        });
    note.SetContentCopy(&content);
    // The object starts with nothing but its type. The note then adds its own values, and the URL
    // is the text form of both together.
    wxRichTextSpecialObject obj(wxS("object:type='footnote'"));
    note.WriteToSpecialObject(obj);
    return obj.MakeURL();
}

// One paragraph per URL: "Text " followed by a picture carrying the URL.
void NoteProcTestAddNotes(wxRichTextBuffer& buffer, const wxArrayString& urls)
{
    for (const wxString& url : urls)
    {
        buffer.AddParagraph(wxS("Text "));
        // The paragraph added last is the one just created, so the picture lands behind its "Text
        // " and becomes that paragraph's last child. NoteProcTestNoteAt relies on this position.
        auto* para = wxDynamicCast(buffer.GetChildren().GetLast()->GetData(), wxRichTextParagraph);
        wxRichTextAttr attr;
        attr.SetURL(url);
        para->AppendChild(new wxRichTextImage(wxImage(4, 4), para, &attr));
    }
    // Appending a child directly to a paragraph does not renumber positions, so the ranges of the
    // whole buffer are recalculated once all pictures are in.
    buffer.UpdateRanges();
}

// Decodes the note stored in the buffer, as opposed to the copy a numbering pass collects. The
// index must name a paragraph whose last child carries a note URL, since nothing here checks for
// null.
wxRichTextFootnote NoteProcTestNoteAt(wxRichTextBuffer& buffer, size_t paragraph)
{
    auto* para = wxDynamicCast(buffer.GetChild(paragraph), wxRichTextParagraph);
    wxRichTextObject* picture = para->GetChildren().GetLast()->GetData();
    return wxRichTextFootnote(wxRichTextSpecialObject(picture->GetAttributes().GetURL()));
}

// Copies the note's content into a scratch buffer and returns its plain text, so that tests can
// compare content without regard to styles.
wxString NoteProcTestText(const wxRichTextFootnote& note)
{
    wxRichTextBuffer buffer;
    note.GetContentCopy(&buffer);
    return buffer.GetText();
}

wxArrayString NoteProcTestStrings(std::initializer_list<wxString> items)
{
    wxArrayString result;
    for (const wxString& item : items)
        result.Add(item);
    return result;
}

} // namespace

// The three notes have locations 0 (automatic), 1 (footnote) and 2 (endnote). Mode 1 takes the
// second, mode 2 the first and third, mode 0 all of them. The passes run on the same buffer and
// build on each other, so their order matters: the pass that expects no rewriting needs the one
// before it.
TEST(FootnoteNumbering, ModesSelectNotesAndRewriteOnlyChanges)
{
    wxRichTextBuffer buffer;
    NoteProcTestAddNotes(buffer, NoteProcTestStrings({NoteProcTestUrl(0, wxS("auto")), NoteProcTestUrl(1, wxS("foot")),
                                                      NoteProcTestUrl(2, wxS("end"))}));
    // Kept so that the mode 1 pass can be shown to leave the automatic note's URL exactly as it
    // was.
    const wxString automaticUrl =
        wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph)->GetChildren().GetLast()->GetData()->GetAttributes().GetURL();
    wxRichTextFootnotesInfo options;
    options.m_endnotesNumberingFormat = wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER;
    wxRichTextFootnoteProcessor processor;

    // Mode 1: only the footnote.
    int number = 12;
    wxRichTextFootnoteArray footnotes;
    // The return value counts rewritten notes, while the number is passed by reference and ends at
    // the next free value, here 12 to 13. The 3 is the id of the citing document and goes into the
    // bookmark names together with the number, giving "_3_12". The 8 is the id of the document
    // holding the note text.
    EXPECT_EQ(1, processor.NumberNotes(options, number, &buffer, wxS("Note"), footnotes, 3, 8, nullptr, 1));
    EXPECT_EQ(13, number);
    ASSERT_EQ(1u, footnotes.GetCount());
    EXPECT_EQ(wxS("12"), footnotes[0].GetCitation());
    EXPECT_EQ(wxS("ref_footnotebookmark_start_3_12"), footnotes[0].GetCitationBookmark());
    EXPECT_EQ(wxS("ref_footnotebookmark_end_3_12"), footnotes[0].GetFootnoteBookmark());
    EXPECT_EQ(8, footnotes[0].GetFootnoteDocumentId());
    EXPECT_EQ(wxS("Note"), footnotes[0].GetLabel());
    EXPECT_EQ(12, footnotes[0].GetNumber());
    EXPECT_EQ(wxS("foot"), NoteProcTestText(footnotes[0]));
    // Read back from the buffer, which shows that the pass stored the bookmarks and document id in
    // the picture's URL and kept the note text.
    const wxRichTextFootnote storedFootnote = NoteProcTestNoteAt(buffer, 1);
    EXPECT_EQ(wxS("ref_footnotebookmark_start_3_12"), storedFootnote.GetCitationBookmark());
    EXPECT_EQ(3, storedFootnote.GetCitationDocumentId());
    EXPECT_EQ(wxS("foot"), NoteProcTestText(storedFootnote));
    EXPECT_EQ(automaticUrl,
              wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph)->GetChildren().GetLast()->GetData()->GetAttributes().GetURL());

    // Mode 2: automatic and endnote, in the endnote format and with the endnote word.
    number = 4;
    wxRichTextFootnoteArray endnotes;
    // Two notes starting at 4 become 4 and 5, written "iv" and "v", and leave the number at 6. The
    // bookmark "_2_5" still uses plain digits for the second note, whatever the citation format
    // is.
    EXPECT_EQ(2, processor.NumberNotes(options, number, &buffer, wxS("E"), endnotes, 2, 9, nullptr, 2));
    EXPECT_EQ(6, number);
    ASSERT_EQ(2u, endnotes.GetCount());
    EXPECT_EQ(wxS("iv"), endnotes[0].GetCitation());
    EXPECT_EQ(wxS("v"), endnotes[1].GetCitation());
    EXPECT_EQ(wxS("ref_endnotebookmark_end_2_5"), endnotes[1].GetFootnoteBookmark());
    EXPECT_EQ(wxS("end"), NoteProcTestText(endnotes[1]));

    // The same pass again finds everything in place: nothing rewritten, still collected and counted.
    number = 4;
    // Emptied so that the count of 2 below comes from this pass alone. The number is also back at
    // 4, because other numbers would give other citations and the notes would be rewritten.
    endnotes.Clear();
    EXPECT_EQ(0, processor.NumberNotes(options, number, &buffer, wxS("E"), endnotes, 2, 9, nullptr, 2));
    EXPECT_EQ(6, number);
    EXPECT_EQ(2u, endnotes.GetCount());

    // Mode 0 takes all three; a number of 0 or below is written as a plain number.
    number = -1;
    wxRichTextFootnoteArray all;
    // Starting at -1, the notes get -1, 0 and 1. The last one is the endnote, yet it reads "1" and
    // not "i", so mode 0 does not use the endnote format set above. All three citations differ
    // from the stored ones, hence three rewrites.
    EXPECT_EQ(3, processor.NumberNotes(options, number, &buffer, wxString(), all, 1, 1, nullptr, 0));
    ASSERT_EQ(3u, all.GetCount());
    EXPECT_EQ(wxS("-1"), all[0].GetCitation());
    EXPECT_EQ(wxS("0"), all[1].GetCitation());
    EXPECT_EQ(wxS("1"), all[2].GetCitation());

    wxRichTextBuffer empty;
    number = 1;
    // Without notes nothing is counted and the number stays where it was, so a caller can run one
    // number through several buffers.
    EXPECT_EQ(0, processor.NumberNotes(options, number, &empty, wxString(), all, 1, 1, nullptr, 0));
    EXPECT_EQ(1, number);
}

// The sheet handed to the pass defines "Normal" as bold, and the note's paragraph only carries
// that style name. The collected copy must come out bold, while the note stored in the buffer must
// keep no weight of its own.
TEST(FootnoteNumbering, GivenSheetRestylesOnlyTheCollectedCopy)
{
    wxRichTextStyleSheet sheet;
    auto* normal = new wxRichTextParagraphStyleDefinition(wxS("Normal"));
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    normal->SetStyle(bold);
    sheet.AddParagraphStyle(normal);

    wxRichTextBuffer buffer;
    NoteProcTestAddNotes(buffer, NoteProcTestStrings({NoteProcTestUrl(1, wxS("styled"), wxS("Normal"))}));
    wxRichTextFootnotesInfo options;
    wxRichTextFootnoteArray notes;
    int number = 1;
    wxRichTextFootnoteProcessor().NumberNotes(options, number, &buffer, wxString(), notes, 1, 1, &sheet, 1);
    ASSERT_EQ(1u, notes.GetCount());
    // A missing paragraph or an unset weight counts as normal weight, so the second check below
    // also holds when the stored note says nothing about weight.
    const auto weightOf = [](const wxRichTextFootnote& note) {
        auto* para = wxDynamicCast(note.GetContent().GetChild(0), wxRichTextParagraph);
        return para && para->GetAttributes().HasFontWeight() ? para->GetAttributes().GetFontWeight()
                                                             : wxFONTWEIGHT_NORMAL;
    };
    EXPECT_EQ(wxFONTWEIGHT_BOLD, weightOf(notes[0]));
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, weightOf(NoteProcTestNoteAt(buffer, 0)));
}

namespace {

// A target buffer with a small style sheet: "Normal" sets a size, and "Footnote" adds italics on
// top of it. The different attributes let a test tell which style a paragraph took its look from.
struct EndnoteTestTarget
{
    // Declared before the buffer and therefore destroyed after it. The buffer holds only a pointer
    // to the sheet, which the destructor clears first.
    wxRichTextStyleSheet sheet;
    wxRichTextBuffer target;
    EndnoteTestTarget()
    {
        auto* normal = new wxRichTextParagraphStyleDefinition(wxS("Normal"));
        wxRichTextAttr size;
        size.SetFontSize(12);
        normal->SetStyle(size);
        sheet.AddParagraphStyle(normal);
        auto* footnote = new wxRichTextParagraphStyleDefinition(wxS("Footnote"));
        wxRichTextAttr italic;
        italic.SetFontStyle(wxFONTSTYLE_ITALIC);
        footnote->SetStyle(italic);
        footnote->SetBaseStyle(wxS("Normal"));
        sheet.AddParagraphStyle(footnote);
        target.SetStyleSheet(&sheet);
    }
    ~EndnoteTestTarget() { target.SetStyleSheet(nullptr); }

    wxRichTextParagraph* Paragraph(size_t index) { return wxDynamicCast(target.GetChild(index), wxRichTextParagraph); }
};

// Builds an endnote as it would look after numbering, with citation "4" in document 3 and
// bookmarks named to match. AppendEndnoteParagraphs can thus be tested without a numbering pass.
wxRichTextFootnote EndnoteTestNote(const wxString& text)
{
    wxRichTextFootnote note(wxRichTextSpecialObject(NoteProcTestUrl(2, text)));
    note.SetCitation(wxS("4"));
    note.SetCitationDocumentId(3);
    note.SetCitationBookmark(wxS("ref_endnotebookmark_start_3_4"));
    note.SetFootnoteBookmark(wxS("ref_endnotebookmark_end_3_4"));
    return note;
}

} // namespace

// A note of three paragraphs gives three target paragraphs in the note style, but the citation
// mark and its space are put only before the first, as in "4 one".
TEST(EndnoteParagraphs, MarkLinksBackOnTheFirstParagraphOnly)
{
    EndnoteTestTarget fixture;
    wxRichTextFootnotesInfo options;
    ASSERT_TRUE(wxRichTextFootnoteProcessor().AppendEndnoteParagraphs(&fixture.target, options, 0,
                                                                      EndnoteTestNote(wxS("one\ntwo\nthree"))));
    ASSERT_EQ(3u, fixture.target.GetChildCount());
    EXPECT_EQ(wxS("4 one"), fixture.Paragraph(0)->GetTextForRange(fixture.Paragraph(0)->GetRange()));
    EXPECT_EQ(wxS("two"), fixture.Paragraph(1)->GetTextForRange(fixture.Paragraph(1)->GetRange()).Trim());
    EXPECT_EQ(wxS("three"), fixture.Paragraph(2)->GetTextForRange(fixture.Paragraph(2)->GetRange()).Trim());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(wxS("Footnote"), fixture.Paragraph(i)->GetAttributes().GetParagraphStyleName());

    wxRichTextObject* mark = fixture.Paragraph(0)->GetChildren().GetFirst()->GetData();
    const wxRichTextAttr& attr = mark->GetAttributes();
    EXPECT_TRUE(attr.HasTextEffects());
    EXPECT_TRUE(attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    // The flags tell which effects the attribute sets at all, so the superscript bit has to be
    // present in both values to take effect.
    EXPECT_TRUE(attr.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    // The mark's URL holds both ends of the jump. The address leads back to the citation in
    // document 3, and the bookmark names this mark so that the citation can lead here.
    const wxRichTextLinkInfo link(attr.GetURL());
    EXPECT_EQ(wxS("doc:3,ref_endnotebookmark_start_3_4"), link.GetAddress());
    EXPECT_EQ(wxS("ref_endnotebookmark_end_3_4"), link.GetBookmark());
    // The space after the mark is neither linked nor raised.
    wxRichTextObject* space = fixture.Paragraph(0)->GetChildren().GetFirst()->GetNext()->GetData();
    EXPECT_FALSE(space->GetAttributes().HasURL());
    EXPECT_FALSE(space->GetAttributes().HasTextEffects());
}

// Style 1 puts the citation in brackets, 2 leaves it plain, and 3 uses the custom text with every
// %REF% replaced, so "(%REF%, see %REF%)" becomes "(4, see 4)". Custom text without the
// placeholder is used as it is. With aside markup no mark is written at all.
TEST(EndnoteParagraphs, ReferenceStylesAndMarkup)
{
    struct Row
    {
        int style;
        const wchar_t* custom;
        bool aside;
        const wchar_t* first;
    };
    const Row rows[] = {
        {1, L"", false, L"[4] body"},
        {2, L"", false, L"4 body"},
        {3, L"(%REF%, see %REF%)", false, L"(4, see 4) body"},
        {3, L"note", false, L"note body"},
        {0, L"", true, L"body"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.first);
        // A new target for each row, because the paragraphs are appended and the checks expect
        // exactly one.
        EndnoteTestTarget fixture;
        wxRichTextFootnotesInfo options;
        options.m_referenceStyleReference = row.style;
        options.m_customTextReference = row.custom;
        options.m_asideMarkup = row.aside;
        wxRichTextFootnoteProcessor().AppendEndnoteParagraphs(&fixture.target, options, 0,
                                                              EndnoteTestNote(wxS("body")));
        ASSERT_EQ(1u, fixture.target.GetChildCount());
        EXPECT_EQ(wxString(row.first), fixture.Paragraph(0)->GetTextForRange(fixture.Paragraph(0)->GetRange()));
        // The aside row is left out because it has no mark: its first child is already the body
        // text. The marks of the other rows must not be raised.
        if (row.style != 0 && !row.aside)
            EXPECT_FALSE(fixture.Paragraph(0)->GetChildren().GetFirst()->GetData()->GetAttributes().HasTextEffects());
    }
}

// Three ways to choose the paragraph style of an appended note. The note's own paragraph has no
// style name, so a "Normal" in the result comes from the processor.
TEST(EndnoteParagraphs, NoteStyleRules)
{
    // Not applied: an unstyled clone is "Normal".
    {
        EndnoteTestTarget fixture;
        wxRichTextFootnotesInfo options;
        options.m_alwaysApplyFootnoteStyle = false;
        wxRichTextFootnote note = EndnoteTestNote(wxS("plain"));
        note.SetCitationBookmark(wxString());
        note.SetFootnoteBookmark(wxString());
        wxRichTextFootnoteProcessor().AppendEndnoteParagraphs(&fixture.target, options, 0, note);
        EXPECT_EQ(wxS("Normal"), fixture.Paragraph(0)->GetAttributes().GetParagraphStyleName());
        // Empty bookmarks: the address ends in the comma and no bookmark key follows.
        const wxRichTextLinkInfo link(
            fixture.Paragraph(0)->GetChildren().GetFirst()->GetData()->GetAttributes().GetURL());
        EXPECT_EQ(wxS("doc:3,"), link.GetAddress());
        EXPECT_FALSE(link.HasBookmark());
    }
    // Attributes only: an automatic style on the clone's own style, carrying the note style's attributes.
    {
        EndnoteTestTarget fixture;
        wxRichTextFootnotesInfo options;
        options.m_onlyApplyFootnoteAttributes = true;
        wxRichTextFootnoteProcessor().AppendEndnoteParagraphs(&fixture.target, options, 0,
                                                              EndnoteTestNote(wxS("merged")));
        const wxRichTextAttr& attr = fixture.Paragraph(0)->GetAttributes();
        EXPECT_TRUE(attr.GetParagraphStyleName().StartsWith(wxS("Normal")));
        // The plus sign sets the derived style's name apart from plain "Normal". The style must
        // also be found in the target's sheet, or the paragraph would name a style that nothing
        // defines.
        EXPECT_NE(wxNOT_FOUND, attr.GetParagraphStyleName().Find(wxS('+')));
        EXPECT_TRUE(attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC);
        EXPECT_TRUE(fixture.sheet.FindParagraphStyle(attr.GetParagraphStyleName()));
    }
    // Attributes only with a note style the sheet lacks: the clone keeps its own.
    {
        EndnoteTestTarget fixture;
        wxRichTextFootnotesInfo options;
        options.m_onlyApplyFootnoteAttributes = true;
        options.m_footnoteStyle = wxS("Missing");
        wxRichTextFootnoteProcessor().AppendEndnoteParagraphs(&fixture.target, options, 0,
                                                              EndnoteTestNote(wxS("kept")));
        EXPECT_EQ(wxS("Normal"), fixture.Paragraph(0)->GetAttributes().GetParagraphStyleName());
    }
}

// Covers the opening and closing markup of a note. The citation and the bookmark contain an
// ampersand and a quote on purpose, so that the escaped forms "1&amp;&quot;" and "ref_a&amp;b" are
// checked too.
TEST(FootnoteOpenDocument, NotePiecesAreByteExact)
{
    wxRichTextFootnoteObjectTemplate kind;
    wxRichTextFootnote note(wxRichTextSpecialObject(NoteProcTestUrl(0, wxS("first\nsecond"))));
    note.SetCitation(wxS("1&\""));
    note.SetCitationBookmark(wxS("ref_a&b"));
    wxRichTextSpecialObject obj(wxS("object:type='footnote'"));
    note.WriteToSpecialObject(obj);
    wxRichTextImage picture(wxImage(2, 2), nullptr);
    wxRichTextODTHandler writer;

    // Split around the note class, the one part of the opening markup that differs between the
    // cases below.
    const wxString head = wxS("<text:note text:id=\"ref_a&amp;b\" text:note-class=\"");
    const wxString tail = wxS("\">\n  <text:note-citation>1&amp;&quot;</text:note-citation>\n    <text:note-body>\n");
    EXPECT_EQ(head + wxS("footnote") + tail, kind.GetODTStart(obj, &picture, 0, nullptr, &writer));
    // An automatic note follows the writer's setting, so the same object now comes out as an
    // endnote.
    writer.SetAutomaticNotesAsEndnotes(1);
    EXPECT_EQ(head + wxS("endnote") + tail, kind.GetODTStart(obj, &picture, 0, nullptr, &writer));
    // An explicit mode outranks the writer's setting, which still asks for endnotes here. The next
    // case turns the setting off and shows the reverse with mode 2.
    obj.SetPropertyString(wxS("NoteMode"), wxS("1"));
    EXPECT_EQ(head + wxS("footnote") + tail, kind.GetODTStart(obj, &picture, 0, nullptr, &writer));
    writer.SetAutomaticNotesAsEndnotes(0);
    obj.SetPropertyString(wxS("NoteMode"), wxS("2"));
    EXPECT_EQ(head + wxS("endnote") + tail, kind.GetODTStart(obj, &picture, 0, nullptr, &writer));
    EXPECT_EQ(wxS("    </text:note-body>\n</text:note>\n"), kind.GetODTEnd(obj, &picture, 0));

    // The body container receives the note text, in the note-body style when one is set.
    wxRichTextFootnoteObjectTemplate::SetODTNoteBodyStyle(wxS("Footnote Body"));
    wxRichTextBuffer body;
    kind.GetODTStart(obj, &picture, 0, &body, &writer);
    // The style name is a class-wide setting. It is cleared before the ASSERT below, which can
    // leave the test early and would otherwise carry the style into later tests.
    wxRichTextFootnoteObjectTemplate::SetODTNoteBodyStyle(wxString());
    ASSERT_EQ(2u, body.GetChildCount());
    EXPECT_EQ(wxS("first\nsecond"), body.GetText());
    EXPECT_EQ(wxS("Footnote Body"), wxDynamicCast(body.GetChild(1), wxRichTextParagraph)->GetAttributes().GetParagraphStyleName());

    // A run that is no picture, and note output switched off, give nothing.
    wxRichTextPlainText run(wxS("x"));
    EXPECT_EQ(wxString(), kind.GetODTStart(obj, &run, 0, nullptr, &writer));
    wxRichTextFootnoteObjectTemplate::EnableODTOutput(false);
    EXPECT_EQ(wxString(), kind.GetODTStart(obj, &picture, 0, nullptr, &writer));
    EXPECT_EQ(wxString(), kind.GetODTEnd(obj, &picture, 0));
    // Also class-wide, so it has to be switched on again for the tests that follow.
    wxRichTextFootnoteObjectTemplate::EnableODTOutput(true);
}
