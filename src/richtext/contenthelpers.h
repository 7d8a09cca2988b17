// Reading, testing and building the content of rich-text objects one level at a time: paragraph texts with
// placeholders for pictures, the runs around a run, blank tests, finders, and paragraphs built from text.
//
// Placeholder texts stand each object that is not a text run by as many placeholder characters as its range
// is long, so that an index into the text is an offset from the paragraph's start.
#pragma once

#include "richtext/objects/richtexthelpers.h"

#include <wx/hashmap.h>
#include <wx/richtext/richtextbuffer.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;

// The placeholder the callers use.
constexpr wxChar wxRICHTEXT_PLACEHOLDER_CHAR = 0x0001;

// Text of objects.
// The range (-1, -1) means the object's own range.
inline wxString GetObjectTextInRange(wxRichTextObject* obj, const wxRichTextRange& range = wxRichTextRange(-1, -1))
{
    return GetObjectText(obj, range);
}
// Each composite child's placeholder text followed by "\n".
wxString GetContainerTextWithPlaceholders(wxRichTextObject* container);
wxString GetParagraphTextWithPlaceholders(wxRichTextObject* para, wxChar placeholder = wxRICHTEXT_PLACEHOLDER_CHAR);
inline wxString wxRichTextGetParagraphText(wxRichTextObject* para, wxChar placeholder = wxRICHTEXT_PLACEHOLDER_CHAR)
{
    return GetParagraphTextWithPlaceholders(para, placeholder);
}
wxString GetRunText(wxRichTextObject* composite);
wxString GetTextOfRun(wxRichTextObject* obj);
wxString GetRunTextBefore(wxRichTextObject* composite, wxRichTextObject* child, bool includeChild);
// Empty when the child is not among the composite's children.
wxString GetRunTextFrom(wxRichTextObject* composite, wxRichTextObject* child, bool includeChild);
// The run texts strictly between two objects, across the paragraphs of their container.
wxString GetRunTextBetween(wxRichTextObject* first, wxRichTextObject* last);

// Tests.
bool IsParagraphBlank(wxRichTextObject* para);
bool IsBlankExcept(wxRichTextObject* box, wxRichTextObject* except = nullptr);
bool AllParagraphsBlank(wxRichTextObject* container);
bool HasOnlyTextRuns(wxRichTextObject* composite);
bool HasNonEmptyTextRun(wxRichTextObject* composite);
bool StartsWithTab(wxRichTextObject* para);
bool ObjectTreesEqual(wxRichTextObject* a, wxRichTextObject* b);

// Finding objects.
wxRichTextPlainText* GetFirstTextRun(wxRichTextObject* composite, bool nonEmptyOnly = false);
wxRichTextPlainText* GetLastTextRun(wxRichTextObject* composite);
wxRichTextParagraph* GetParagraphAtPositionOrLast(wxRichTextCtrl* ctrl, long position, bool caretPosition = false);
int CountPictureObjects(wxRichTextObject* para);
// The picture selected alone in the control showing the paragraph, else the paragraph's only picture when
// nothing else but an empty last run is there.
wxRichTextImage* GetSelectedOrSoleImage(wxRichTextObject* para);
wxRichTextImage* GetSoleImage(wxRichTextObject* composite);
wxRichTextObject* FindChildOfClass(wxRichTextObject* composite, wxClassInfo* classInfo);
int GetChildIndexContaining(wxRichTextObject* composite, wxRichTextObject* obj);
int GetIndexOfSelfOrAncestor(const wxRichTextObjectList& list, wxRichTextObject* obj);

// Integers kept for objects, as a walk that numbers them builds it.
WX_DECLARE_HASH_MAP(wxRichTextObject*, int, wxPointerHash, wxPointerEqual, wxRichTextObjectIntMap);
// The value mapped to the object or to its nearest mapped ancestor; -1 when none is; 0 without a map.
int FindMappedValueOfAncestor(const wxRichTextObjectIntMap* map, wxRichTextObject* obj);

// Building and editing.
bool AppendClonesOfChildren(wxRichTextObject* source, wxRichTextObject* target);
// Inserts in front of position, or appends when it is null.
bool InsertClonesOfChildren(wxRichTextObject* source, wxRichTextObject* targetBox, wxRichTextObject* position);
bool PrependText(wxRichTextObject* box, const wxString& text);
bool PrependObject(wxRichTextObject* box, wxRichTextObject* obj);
// One paragraph per non-blank line ("\r" dropped, lines trimmed), named by the style when one is given.
bool AppendLinesAsParagraphs(wxRichTextParagraphLayoutBox* buffer, const wxString& text,
                             const wxString& paragraphStyleName);
bool AppendStyledParagraph(const wxString& text, const wxString& paragraphStyleName, const wxString& linkTarget,
                           wxRichTextParagraphLayoutBox* buffer);
// Falls back to "Normal" when the sheet lacks the named style.
wxRichTextParagraph* AppendParagraphWithStyle(wxRichTextParagraphLayoutBox* buffer, const wxString& text,
                                              const wxString& paragraphStyleName);
bool CopyContentBetweenMarkers(wxRichTextObject* targetBox, wxRichTextObjectList::compatibility_iterator node,
                               const wxString& startMarker, const wxString& endMarker);
bool RemoveTabs(wxRichTextObject* para);
// Replaces the character at offset from the paragraph's start inside the run holding it; false when no run
// holds the position.
bool SetCharacterAt(wxRichTextObject* para, long offset, wxChar ch);
inline bool wxRichTextSetParagraphCharacter(wxRichTextObject* para, long offset, wxChar ch)
{
    return SetCharacterAt(para, offset, ch);
}
void DefragmentIfDetached(wxRichTextParagraphLayoutBox* box);
void AppendChildrenToList(wxRichTextObjectList& list, wxRichTextObject* composite);
void SetImageAttributes(wxRichTextObject* obj, const wxRichTextAttr& attr);
wxRichTextAttr GetImageAttributes(wxRichTextObject* obj);
