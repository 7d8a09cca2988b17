// Analysis of rich-text content: the words of a paragraph, the ranges of its words or sentences, the word
// count of a range, where an object sits inside nested containers, and a deep comparison of two objects.
//
// The paragraph text these work on has one character of code 1 for each position of a non-text child, so
// a text index plus the paragraph's first position is a buffer position. Ranges are buffer positions,
// both ends inclusive.
#pragma once

#include <wx/arrstr.h>
#include <wx/richtext/richtextbuffer.h>

#include <vector>

using wxRichTextRangeList = std::vector<wxRichTextRange>;

// Appends each word and its range; ideographs (U+4E00-U+9FFF) and geometric shapes (U+25A0-U+25FF) are
// words of their own. Answers the number of passes, which is below the number of words when a word is
// directly followed by such a character.
int SplitParagraphIntoWords(wxRichTextParagraph* para, wxArrayString& words, wxRichTextRangeList& ranges);
// Appends the ranges of the words (runs of letters, digits and "-") or of the sentences; characters
// outside the limiting range ((-1, -1) for none) belong to none.
bool FindWordOrSentenceRanges(wxRichTextRangeList& ranges, wxRichTextParagraph* para, bool words,
                              const wxRichTextRange& limit = wxRichTextRange(-1, -1));
// The words of the container's text over the range ((-1, -1) for all of it); the characters are added to
// charCount.
int CountWordsInRange(wxRichTextObject* container, int& charCount,
                      const wxRichTextRange& range = wxRichTextRange(-1, -1));
// The child indexes from the container down to the object ("0.1"); empty for the container itself or an
// object outside it.
wxString GetObjectPath(wxRichTextObject* container, wxRichTextObject* obj);
// The path of the object's paragraph from the top-level paragraph that holds it; empty for a top-level one.
wxString GetNestedParagraphPath(wxRichTextObject* obj);
// Same class, attributes and range, then text, image bytes or children.
bool ObjectsEqual(wxRichTextObject* a, wxRichTextObject* b);
