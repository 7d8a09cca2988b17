// Links and bookmarks across whole buffers, the texts of footnotes and other embedded objects included; the
// rules for bookmark names; and the step that makes pasted text part of the link being typed.
//
// A link is an object's effective link target (GetEffectiveURL): a plain URL attribute, or the "URL"
// property of an embedded object. Its address and bookmark parts are read with wxRichTextLinkInfo.
//
// Bookmark names hold letters, digits, "-" and "_" only, so that every export (HTML anchors, OpenDocument
// bookmarks, EPUB) takes them as they are. Letters and digits are Unicode ones, whatever the program's
// locale.
#pragma once

#include "richtext/objects/linkinfo.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxList;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;

// False for an empty name (left empty). Otherwise rewrites it: "a_" in front of a first character that is no
// letter, accents folded, " ", "&amp;", "&", '"' and "'" replaced by "_" (in that order), then every other
// character that is not a letter, digit, "-" or "_" replaced by "_"; true.
bool MakeValidBookmarkName(wxString& name);
// True when every character is a letter, digit, "-" or "_"; else false with "Sorry, '%c' is not allowed."
// naming the first character that is not.
bool IsValidBookmarkName(const wxString& name, wxString& message);

// Removes bookmark parts that name automatic bookmarks ("auto_bookmark_", then the document identifier and
// "_" when one is given; "autobookmark"; "uto_bookmark_") from every link of the container. A link left
// empty is removed; an embedded object keeps its "object:" URL. Answers the number of links changed.
int RemoveAutoBookmarkLinks(wxRichTextObject* container, const wxString& documentId);

// Appends the bookmark part of every link, those inside embedded texts included. A name already listed adds
// to the duplicate count and, unless includeDuplicates, is not listed again. With withText, texts receives
// the trimmed paragraph text from each linking object on (empty when its parent is no paragraph). objects,
// when given, receives each linking object, or null for one inside an embedded text, so that names, texts
// and objects keep the same positions. Answers true.
bool CollectBookmarkReferences(wxRichTextObject* container, wxArrayString& names, wxArrayString& texts,
                               bool withText, wxList* objects = nullptr, int* duplicateCount = nullptr,
                               bool includeDuplicates = false);
// Appends the address part of every link, duplicates kept. The text is a run's own text, else the trimmed
// paragraph text from the object on. objects receives each linking object, or for a link inside an embedded
// text the embedding object. Answers true.
bool CollectLinkAddresses(wxRichTextObject* container, wxArrayString& addresses, wxArrayString& texts,
                          bool withText, wxList* objects = nullptr);

// The texts of the paragraph's runs from the child (included) to the paragraph's end, trimmed at both ends.
wxString GetTrimmedTextFrom(wxRichTextObject* paragraph, wxRichTextObject* child);
// The first non-empty bookmark part among the links of the object's children; empty when none.
wxString GetFirstChildLinkBookmark(wxRichTextObject* composite);
// Appends the non-empty bookmark parts of the children's links in child order, duplicates kept.
wxArrayString& GetChildLinkBookmarks(wxArrayString& bookmarks, wxRichTextObject* composite);
bool HasChildLinkToBookmark(wxRichTextObject* composite, const wxString& name);
// Whether any link of the container has an address part.
bool HasLinkWithAddress(wxRichTextObject* container);

// After a paste inside a link: gives the pasted runs the link (and character style) of the control's typing
// style. Only a pasted box of one partial paragraph qualifies; a pasted run that already has a link ends the
// pass. True when at least one run was changed.
bool ApplyTypingLinkToPastedText(wxRichTextCtrl* ctrl, wxRichTextParagraphLayoutBox* pasted);
inline bool AdoptCaretLinkStyle(wxRichTextCtrl* ctrl, wxRichTextParagraphLayoutBox* pasted)
{
    return ApplyTypingLinkToPastedText(ctrl, pasted);
}

inline wxString GetLinkBookmark(wxRichTextObject* obj)
{
    return GetObjectBookmark(obj);
}
