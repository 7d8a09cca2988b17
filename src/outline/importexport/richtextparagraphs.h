// Card content made of plain paragraphs, each with a paragraph style name, in the rich-text XML form.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

// (paragraph style name, text) of each paragraph, in order.
using qmStyledParagraphs = std::vector<std::pair<wxString, wxString>>;

// The paragraphs as the rich-text XML handler saves them; an empty list gives an empty text. False when
// the handler could not save them.
//
// The handler walks a buffer's paragraphs by position in a linked list, which makes one save quadratic
// in the paragraphs; a whole script read as one scene would take seconds. The paragraphs are therefore
// saved in small batches and the batches' paragraph elements joined into one document, which is what a
// single save of all of them gives.
bool qmSaveStyledParagraphsAsXml(const qmStyledParagraphs& paragraphs, wxString& xml);
