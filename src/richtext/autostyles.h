// The one entry point through which text is formatted as named styles. Direct formatting (bold, a colour,
// an indent) is not stored as loose attributes: it becomes an automatic style of the document's style sheet,
// named after its base style and the added attributes ("Normal + 14pt + Bold"), and identical formatting on
// the same base reuses that style.
//
// A helper is a small value object built on the stack for one operation; it owns nothing. The automatic
// styles it adds belong to the style sheet. A style is automatic exactly when its name contains "+".
//
// Contract for callers:
// - The find-or-add operations answer null when there is no sheet; `created` tells whether a style was
//   added. An operation that added styles ends with one NotifyStyleSheetChanged (a
//   wxEVT_RICHTEXT_STYLESHEET_REPLACED event to all handlers of the buffer).
// - The helper's own operations pass an empty name, use-given-name false and font scale 0.
// - Range formatting and list operations change nothing and answer false without a buffer or a style sheet.
//   With wxRICHTEXT_SETSTYLE_WITH_UNDO and a control on the buffer, each call is one undoable action whose
//   undo restores every paragraph of the range.
#pragma once

#include <wx/richtext/richtextbuffer.h>
#include <wx/arrstr.h>
#include <wx/string.h>

// SetStyle flags of this library, beside wxWidgets' own (with undo, paragraphs or characters only, reset,
// remove).
#define wxRICHTEXT_SETSTYLE_REMOVE_LINK 0x100
#define wxRICHTEXT_SETSTYLE_AUTOMATIC_ONLY 0x200
#define wxRICHTEXT_SETSTYLE_KEEP_BOOKMARK 0x400
#define wxRICHTEXT_SETSTYLE_KEEP_ADDRESS 0x800

class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCharacterStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextListStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraph;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextFontTable;
class wxRichTextFastStyleSheet;

class wxAutomaticStylesHelper
{
public:
    // Over a control: the container window is the control's first ancestor of class
    // wxRichTextEditorContainerWindow.
    explicit wxAutomaticStylesHelper(wxRichTextCtrl* ctrl);
    // Over a buffer or box, without a container window.
    explicit wxAutomaticStylesHelper(wxRichTextParagraphLayoutBox* buffer);
    // Over an object: the buffer is the object's buffer, the container the object.
    explicit wxAutomaticStylesHelper(wxRichTextObject* obj);

    // The virtual operations, in the order of the class's table.
    virtual ~wxAutomaticStylesHelper() = default;
    // Applies (or with wxRICHTEXT_SETSTYLE_REMOVE removes) the attributes over a range in the control's form
    // (end one past the last position), expressing the result as named and automatic styles.
    virtual bool SetStyle(const wxRichTextRange& range, const wxRichTextAttr& attr, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // Puts the paragraphs of a range (control form) into a list; renumber (0x10) numbers them from
    // startNumber, specify-level (0x20) puts them all at level.
    virtual bool SetListStyle(const wxRichTextRange& range, const wxString& listStyleName,
                              int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startNumber = 1, int level = -1);
    virtual bool SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* listStyle,
                              int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startNumber = 1, int level = -1);
    virtual bool ClearListStyle(const wxRichTextRange& range, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // The numbering operations take the range in the buffer's form (end inclusive). An empty name (or a null
    // definition) numbers each paragraph in its own list.
    virtual bool NumberList(const wxRichTextRange& range, const wxString& listStyleName,
                            int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startNumber = 1, int level = -1);
    virtual bool NumberList(const wxRichTextRange& range, wxRichTextListStyleDefinition* listStyle,
                            int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startNumber = 1, int level = -1);
    // Moves the paragraphs up (positive) or down (negative) by that many levels, kept within 0 to 9.
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& listStyleName,
                             int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int level = -1);
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range, wxRichTextListStyleDefinition* listStyle,
                             int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int level = -1);
    virtual bool DoNumberList(const wxRichTextRange& range, const wxRichTextRange& promotionRange, int promoteBy,
                              wxRichTextListStyleDefinition* listStyle, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO,
                              int startNumber = -1, int level = -1);
    virtual bool SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& attr,
                            int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // To the selection, or to the caret's paragraph; characters-only without a selection sets the typing
    // style. False without a control.
    virtual bool ApplyStyle(const wxRichTextAttr& attr, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // Sets the style of text about to be typed at the caret, as a named or automatic character style. False
    // with a selection or when no style can be read at the caret.
    virtual bool SetDefaultCharacterStyle(const wxRichTextAttr& attr);
    // Gives every paragraph and child of the container that carries formatting but names no style an
    // automatic style of its own (new names begin "Current"), added to the buffer's sheet and merged through
    // the given sheet. A child's link stays; a child with only a link is left alone. The out flags are only
    // ever set to true. False without a buffer, a buffer sheet or a sheet.
    virtual bool ConvertToAutomaticStyles(wxRichTextStyleSheet* sheet, wxRichTextObject* container, bool& changed,
                                          bool& stylesAdded);
    // The same over the buffer with its own sheet, with one change notice when a style was added.
    virtual bool ConvertContentToAutomaticStyles();
    // Works out again, from the sheet, the stored attributes of every paragraph and child of the container
    // that names a style; count grows by one for each paragraph re-derived. True when count is not 0.
    virtual bool ApplyStyleSheetToContent(wxRichTextStyleSheet* sheet, wxRichTextObject* container,
                                          wxRichTextFastStyleSheet& lookup, wxRichTextFontTable& fontTable,
                                          int& count);
    // The basic style, then the content: true when the basic style or a paragraph was re-derived (runs alone
    // do not count). No undo, layout or refresh: callers do that.
    virtual bool ApplyStyleSheet(wxRichTextStyleSheet* sheet);
    // Copies into the target the automatic styles the container's paragraphs and their children use. A style
    // whose name the target gives to a different style arrives under a new name (" (n)"), recorded in the
    // rename arrays, and every use in the container follows.
    virtual bool CopyAutomaticStylesForContent(wxRichTextObject* container, wxArrayString& oldParagraphNames,
                                               wxArrayString& newParagraphNames, wxArrayString& oldCharacterNames,
                                               wxArrayString& newCharacterNames, wxRichTextFastStyleSheet& source,
                                               wxRichTextFastStyleSheet& target);
    virtual bool CopyAutomaticStylesToSheet(wxRichTextStyleSheet* target);
    virtual wxString MakeAutomaticStyleName(const wxRichTextAttr& attr, const wxString& baseName,
                                            const wxString& suggestedName);
    virtual bool ParagraphStyleExists(wxRichTextStyleSheet* sheet, const wxString& name);
    virtual bool CharacterStyleExists(wxRichTextStyleSheet* sheet, const wxString& name);
    // Reserved; always false.
    virtual bool ReservedHook(void* first, void* second);

    static bool IsAutomaticStyleName(const wxString& name) { return name.Find(wxS('+')) != wxNOT_FOUND; }

    wxRichTextParagraphStyleDefinition* FindOrAddAutomaticParagraphStyle(
        wxRichTextStyleSheet* sheet, const wxRichTextAttr& attr, const wxString& baseName, bool& created,
        const wxString& name = wxEmptyString, bool useGivenName = false, double fontScale = 0);
    wxRichTextCharacterStyleDefinition* FindOrAddAutomaticCharacterStyle(wxRichTextStyleSheet* sheet,
                                                                         const wxRichTextAttr& attr,
                                                                         const wxString& baseName, bool& created,
                                                                         const wxString& name = wxEmptyString,
                                                                         bool useGivenName = false);
    // The same on the style sheet of the helper's buffer.
    wxRichTextParagraphStyleDefinition* FindOrAddAutomaticParagraphStyle(const wxRichTextAttr& attr,
                                                                         const wxString& baseName, bool& created,
                                                                         const wxString& name = wxEmptyString,
                                                                         bool useGivenName = false,
                                                                         double fontScale = 0);
    wxRichTextCharacterStyleDefinition* FindOrAddAutomaticCharacterStyle(const wxRichTextAttr& attr,
                                                                         const wxString& baseName, bool& created,
                                                                         const wxString& name = wxEmptyString,
                                                                         bool useGivenName = false);

    // Always adds; a built name gets " + " and the extra phrase before the " (n)" numbering.
    wxRichTextParagraphStyleDefinition* AddAutomaticParagraphStyle(wxRichTextStyleSheet* sheet,
                                                                   const wxRichTextAttr& attr,
                                                                   const wxString& baseName, const wxString& name,
                                                                   const wxString& extraPhrase, bool useGivenName);
    // Searches the character styles without "+" in their names; new ones are named "C" or "Char" by default.
    wxRichTextCharacterStyleDefinition* FindOrAddNamedCharacterStyle(wxRichTextStyleSheet* sheet,
                                                                     const wxRichTextAttr& attr,
                                                                     const wxString& baseName, bool& created,
                                                                     const wxString& name = wxEmptyString,
                                                                     bool useGivenName = false);
    // The base definition itself when the attributes add nothing to it, else the automatic style of the rest.
    // A base that cannot be found passes the attributes on unchanged with an empty base.
    wxRichTextParagraphStyleDefinition* GetAutomaticParagraphStyleFor(wxRichTextStyleSheet* sheet,
                                                                      const wxRichTextAttr& attr,
                                                                      const wxString& paragraphStyleName,
                                                                      bool& created);
    // "Current" and " + " with the kind word of every attribute kind present.
    wxString DescribeAttributeKinds(const wxRichTextAttr& attr);
    // Agreement on every attribute the mask names.
    static bool AttributesEqualForFlags(const wxRichTextAttr& a, const wxRichTextAttr& b, long flags);

    bool ApplyToSelectionOrParagraph(const wxRichTextAttr& attr, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO)
    {
        return ApplyStyle(attr, flags);
    }
    bool SetAndShowDefaultStyle(const wxRichTextAttr& attr) { return SetDefaultCharacterStyle(attr); }
    bool ConvertToAutomaticStyles() { return ConvertContentToAutomaticStyles(); }
    bool SetListStyleByName(const wxRichTextRange& range, const wxString& listStyleName,
                            int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startNumber = 1, int level = -1)
    {
        return SetListStyle(range, listStyleName, flags, startNumber, level);
    }

    // The selection (control form), else the range of the paragraph after the caret; 0 to 0 without one.
    wxRichTextRange GetSelectionOrParagraphRange();
    // From the start of the first to the end of the last neighbouring paragraph in the list of the paragraph
    // at the position (buffer form); -1 to -1 when that paragraph is in no list.
    wxRichTextRange GetListRange(long position, bool& hasNumber);

    // Removes from the target every attribute the set has; effects named in the set's effect flags are
    // removed one by one, the effects attribute staying while any remain.
    static void RemoveAttributes(wxRichTextAttr& target, const wxRichTextAttr& attr);
    // Whether every attribute of attr within the mask is present in base with the same value.
    static bool AttributesCoveredBy(const wxRichTextAttr& base, const wxRichTextAttr& attr, long mask);

    // Sends the style-sheet-replaced event for the sheet that received new styles.
    void NotifyStyleSheetChanged(wxRichTextStyleSheet* sheet);

    wxRichTextCtrl* GetRichTextCtrl() const { return m_ctrl; }
    wxRichTextParagraphLayoutBox* GetBuffer() const { return m_buffer; }
    wxRichTextObject* GetContainer() const;
    wxWindow* GetContainerWindow() const { return m_containerWindow; }
    wxRichTextStyleSheet* GetStyleSheet() const;
    // The container window's zoom in points; 0 without one.
    int GetFontSizeOffset() const;

    // The editor widgets register how to read a container window's font-size offset (the window class lives
    // above this library).
    using FontSizeOffsetReader = int (*)(wxWindow* containerWindow);
    static void SetFontSizeOffsetReader(FontSizeOffsetReader reader);

private:
    wxString NumberedName(wxRichTextStyleSheet* sheet, const wxString& stem, bool useGivenName, bool paragraph);

    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextParagraphLayoutBox* m_buffer = nullptr;
    wxRichTextObject* m_container = nullptr;
    // The control's first ancestor of class wxRichTextEditorContainerWindow, or null.
    wxWindow* m_containerWindow = nullptr;
};

inline bool IsAutomaticStyleName(const wxString& name)
{
    return wxAutomaticStylesHelper::IsAutomaticStyleName(name);
}
