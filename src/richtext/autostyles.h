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
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCharacterStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;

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

    // The virtual operations, in the order of the class's table. The range, list and style-sheet operations
    // take their places before MakeAutomaticStyleName as they are built.
    virtual ~wxAutomaticStylesHelper() = default;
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
