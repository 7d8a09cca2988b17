// The list of a style sheet's styles, each item drawn as a small HTML page in the style's own font, size,
// weight, slant, underline, colours, alignment and indent, applying the chosen style to a rich-text control.
//
// Contract: the items are rebuilt only by UpdateStyles (directly, through SetStyleType or through the owning
// style list control); changing the sheet itself does not rebuild them. Without a sheet there are no items;
// without a rich-text control applying does nothing. Inside a wxRichTextStyleListCtrlEnh the list lets the
// control decorate item names, handle double clicks and rebuild, and hands typed characters to its search
// field.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/htmllbox.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class wxRichTextStyleListCtrlEnh;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;

// The attributes at the control's adjusted caret position: the character run's laid over its paragraph's;
// with withTypingStyle, the typing style the control shows at the caret laid over them.
wxRichTextAttr wxRichTextStyleListAttributesAtCaret(wxRichTextCtrl* ctrl, bool withTypingStyle);

// The kinds of style a list shows.
enum
{
    wxRICHTEXT_STYLE_LIST_ALL = 0,
    wxRICHTEXT_STYLE_LIST_PARAGRAPH = 1,
    wxRICHTEXT_STYLE_LIST_CHARACTER = 2,
    wxRICHTEXT_STYLE_LIST_LIST = 3,
    // Only for GetIndexForStyle: box styles, which the list never lists.
    wxRICHTEXT_STYLE_LIST_BOX = 4
};

class wxRichTextStyleListBoxEnh : public wxHtmlListBox
{
    wxDECLARE_CLASS(wxRichTextStyleListBoxEnh);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextStyleListBoxEnh(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = 0);

    // Overrides of wxHtmlListBox.
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxString OnGetItem(size_t n) const override;
    wxColour GetSelectedTextColour(const wxColour& colFg) const override;
    wxColour GetSelectedTextBgColour(const wxColour& colBg) const override;

    // New virtual operations, in slot order.
    // The item's page; see the class comment of the source for the exact form.
    virtual wxString MakeItemHtml(wxRichTextStyleDefinition* def) const;
    // The owning style list control's decoration, else the name unchanged.
    virtual wxString DecorateItemName(const wxString& name, wxRichTextStyleDefinition* def) const;
    virtual bool GetExtraFlag() const { return m_extraFlag; }
    virtual void SetExtraFlag(bool flag) { m_extraFlag = flag; }

    void SetStyleSheet(wxRichTextStyleSheet* sheet) { m_styleSheet = sheet; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }
    void SetRichTextCtrl(wxRichTextCtrl* ctrl) { m_richTextCtrl = ctrl; }
    wxRichTextCtrl* GetRichTextCtrl() const { return m_richTextCtrl; }
    void SetApplyOnSelection(bool applyOnClick) { m_applyOnSelection = applyOnClick; }
    bool GetApplyOnSelection() const { return m_applyOnSelection; }
    int GetStyleType() const { return m_styleType; }
    // Stores the type (a wxRICHTEXT_STYLE_LIST_ value) and rebuilds, through the owning control when there is
    // one.
    void SetStyleType(int type);

    // Lists the sheet's styles of the shown kinds, sorted case-sensitively by name then kind letter; keeps the
    // selected index when it is still valid, else selects the first item.
    void UpdateStyles();
    // The definition of the item; null without a sheet or for an index out of range.
    wxRichTextStyleDefinition* GetStyle(size_t index) const;
    // The item index of the named style for the shown type (or, for the all-kinds type, the first kind found);
    // -1 when absent.
    int GetIndexForStyle(const wxString& name) const;
    // Selects the named style and scrolls it into view; its index, or -1.
    int SetStyleSelection(const wxString& name);

    // Applies the item's style (mapped into the control's sheet) and focuses the control; -1 does nothing.
    void ApplyStyle(int index);
    void ApplyStyleDefinition(wxRichTextStyleDefinition* def);
    // Applies the definition as it is, without mapping it into the control's sheet.
    void ApplyUnmappedStyleDefinition(wxRichTextStyleDefinition* def);
    wxRichTextStyleDefinition* GetStyleForApply(size_t index) const;
    // The definition of the same name and kind in the control's sheet (null when absent there); any other kind,
    // or any definition while the control's buffer has no sheet, comes back unchanged.
    wxRichTextStyleDefinition* FindInControlSheet(wxRichTextStyleDefinition* def) const;

    // The style name at the control's caret for the type: character, then paragraph, then list style name as
    // the type allows; empty when none is set.
    static wxString GetStyleNameAtCaret(wxRichTextCtrl* ctrl, int styleType);
    // Horizontal pixels per inch of the device context x tenths / 254.1, truncated.
    static int ConvertTenthsMMToPixels(wxDC& dc, int tenthsMM);

    // The font size that items without a size of their own are drawn at; see MakeItemHtml.
    int GetBaseFontSize() const;

    // The item texts: name, U+0008 and the kind letter.
    const wxArrayString& GetItemTexts() const { return m_items; }

protected:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxRichTextStyleListCtrlEnh* GetOwningListCtrl() const;
    int ComputeBaseFontSize() const;
    // The left-indent cell of an item page, empty for no indent.
    wxString MakeIndentCell(int leftIndent) const;

    wxRichTextStyleSheet* m_styleSheet = nullptr;
    wxRichTextCtrl* m_richTextCtrl = nullptr;
    bool m_applyOnSelection = false;
    int m_styleType = wxRICHTEXT_STYLE_LIST_PARAGRAPH;
    bool m_extraFlag = true;
    wxArrayString m_items;
    wxMouseEvent m_lastMouseEvent;
    wxColour m_selectedTextColour;
    wxColour m_selectionBackground;
    // Computed once per UpdateStyles; -1 until then.
    int m_baseFontSize = -1;
};
