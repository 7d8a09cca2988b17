// The container's formatting toolbar: adopting or making it, filling it from a customisation description,
// the style, size and font boxes that tools can stand for, and the standard description of rich-text tools.
#include "richtext/editor/richtexteditorcontainer.h"

#include "controls/controlwidth.h"
#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/kindcast.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/settings.h>
#include <wx/sysopt.h>
#include <wx/toolbar.h>

namespace
{
// The glyph drawn for a formatting tool: a short text in the tool's style.
struct RichTextToolbarGlyph
{
    const char* text;
    wxFontWeight weight;
    wxFontStyle style;
    bool underlined;
    bool struck;
};

// A 16x16 picture showing the glyph in the window text colour on a transparent ground.
wxBitmap RichTextToolbarDrawGlyph(const RichTextToolbarGlyph& glyph)
{
    // Drawn at a fixed 16x16. The glyph is painted black on white first, and the alpha is worked
    // out from the brightness afterwards.
    wxBitmap bitmap(16, 16, 32);
    bitmap.UseAlpha();
    {
        // The inner block ends the memory DC's life before the bitmap is converted. While a bitmap
        // is still selected into a DC, its pixels cannot be relied on to be complete or readable.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxFont font(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Style(glyph.style).Weight(glyph.weight)
                        .Underlined(glyph.underlined).Strikethrough(glyph.struck));
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        const wxString text = wxString::FromUTF8(glyph.text);
        const wxSize extent = dc.GetTextExtent(text);
        // Centres the text: an extent of 8x12 is drawn at (4, 2). Text wider than the picture gets
        // a negative offset, so an extent of 20 starts at -2 and is cut equally on both sides.
        dc.DrawText(text, (16 - extent.x) / 2, (16 - extent.y) / 2);
    }
    // White becomes transparent, so the glyph sits on the toolbar's own colour.
    wxImage image = bitmap.ConvertToImage();
    // SetAlpha needs an alpha channel, and whether the conversion brings one depends on the
    // platform. InitAlpha may only be called when there is none yet.
    if (!image.HasAlpha())
        image.InitAlpha();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            // Brightness is turned into coverage: black (0) gives alpha 255, white (255) gives 0,
            // and a smoothed edge pixel of 128 gives 127. The colour is then set to black
            // everywhere, as edge pixels that kept their grey would leave a pale fringe on a dark
            // toolbar.
            const int grey = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
            image.SetAlpha(x, y, static_cast<unsigned char>(255 - grey));
            image.SetRGB(x, y, 0, 0, 0);
        }
    return wxBitmap(image);
}

wxMultiSizeBitmap RichTextToolbarArtPicture(const wxArtID& id)
{
    return wxMultiSizeBitmap(wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 16)));
}

wxMultiSizeBitmap RichTextToolbarGlyphPicture(const char* text, wxFontWeight weight = wxFONTWEIGHT_NORMAL,
                                              wxFontStyle style = wxFONTSTYLE_NORMAL, bool underlined = false,
                                              bool struck = false)
{
    // The values follow the field order of RichTextToolbarGlyph. The last two are both bool, so
    // swapping them would still compile and draw an underline for a strikethrough.
    return wxMultiSizeBitmap(RichTextToolbarDrawGlyph({text, weight, style, underlined, struck}));
}

// One row of the standard description: a tool (check or normal, shown or not), a separator or a control.
struct RichTextToolbarStandardTool
{
    // Decides which Add call AppendStandardRichTextTools makes; the id and name are not used for a
    // separator.
    int type;
    // Also the key for the picture in RichTextToolbarStandardPicture and, for a control row, for
    // the box that AddToolBarControl makes.
    int id;
    const char* name;
    // Looked at only for tool rows; separators and controls carry false as a filler.
    bool check;
    // Handed to SetEnabled, so a row with false is still part of the description but starts
    // switched off.
    bool shown;
};

// The row order is the order in which the items are added. A new tool row also needs a case in
// RichTextToolbarStandardPicture, and a new control row a branch in AddToolBarControl, which
// otherwise makes nothing for it.
const RichTextToolbarStandardTool richTextToolbarStandardTools[] = {
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_CUT, "Cut", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_COPY, "Copy", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_PASTE, "Paste", false, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_UNDO, "Undo", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_REDO, "Redo", false, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_BOLD, "Bold", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_ITALIC, "Italic", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_UNDERLINE, "Underline", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_FONT_DIALOG, "Font", false, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_SUPERSCRIPT, "Superscript", true, false},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_SUBSCRIPT, "Subscript", true, false},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_CAPITALS, "Capitals", true, false},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_SMALL_CAPITALS, "Small Capitals", true, false},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_STRIKETHROUGH, "Strikethrough", true, false},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_ALIGN_LEFT, "Left justify text", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_ALIGN_CENTRE, "Centre", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_ALIGN_RIGHT, "Right justify text", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_JUSTIFY, "Justify text", true, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_LINE_SPACING_SINGLE, "Single line spacing", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_LINE_SPACING_HALF, "One and a half line spacing", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_LINE_SPACING_DOUBLE, "Double line spacing", true, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_INDENT_LESS, "Indent less", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_INDENT_MORE, "Indent more", false, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_BULLETED_LIST, "Bulleted list", true, true},
    {wxTOOLBAR_CUSTOMISATION_TOOL, wxID_RICHTEXT_NUMBERED_LIST, "Numbered list", true, true},
    {wxTOOLBAR_CUSTOMISATION_SEPARATOR, 0, "", false, true},
    {wxTOOLBAR_CUSTOMISATION_CONTROL, wxID_RICHTEXT_STYLE_BOX, "Style", false, true},
    {wxTOOLBAR_CUSTOMISATION_CONTROL, wxID_RICHTEXT_SIZE_BOX, "Text size", false, true},
    {wxTOOLBAR_CUSTOMISATION_CONTROL, wxID_RICHTEXT_FONT_BOX, "Font", false, true},
};

// Called for tool rows only. The clipboard and undo commands use the art provider's icons, and the
// formatting tools use drawn glyphs.
wxMultiSizeBitmap RichTextToolbarStandardPicture(int id)
{
    switch (id)
    {
    case wxID_CUT: return RichTextToolbarArtPicture(wxART_CUT);
    case wxID_COPY: return RichTextToolbarArtPicture(wxART_COPY);
    case wxID_PASTE: return RichTextToolbarArtPicture(wxART_PASTE);
    case wxID_UNDO: return RichTextToolbarArtPicture(wxART_UNDO);
    case wxID_REDO: return RichTextToolbarArtPicture(wxART_REDO);
    case wxID_RICHTEXT_BOLD: return RichTextToolbarGlyphPicture("B", wxFONTWEIGHT_BOLD);
    case wxID_RICHTEXT_ITALIC: return RichTextToolbarGlyphPicture("I", wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC);
    case wxID_RICHTEXT_UNDERLINE: return RichTextToolbarGlyphPicture("U", wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, true);
    case wxID_RICHTEXT_FONT_DIALOG: return RichTextToolbarGlyphPicture("F", wxFONTWEIGHT_BOLD);
    case wxID_RICHTEXT_SUPERSCRIPT: return RichTextToolbarGlyphPicture("x\u00b2");
    case wxID_RICHTEXT_SUBSCRIPT: return RichTextToolbarGlyphPicture("x\u2082");
    case wxID_RICHTEXT_CAPITALS: return RichTextToolbarGlyphPicture("AB");
    case wxID_RICHTEXT_SMALL_CAPITALS: return RichTextToolbarGlyphPicture("Ab");
    case wxID_RICHTEXT_STRIKETHROUGH: return RichTextToolbarGlyphPicture("S", wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, false, true);
    case wxID_RICHTEXT_ALIGN_LEFT: return RichTextToolbarGlyphPicture("\u2261\u00a0");
    case wxID_RICHTEXT_ALIGN_CENTRE: return RichTextToolbarGlyphPicture("\u2261");
    case wxID_RICHTEXT_ALIGN_RIGHT: return RichTextToolbarGlyphPicture("\u00a0\u2261");
    case wxID_RICHTEXT_JUSTIFY: return RichTextToolbarGlyphPicture("\u2630");
    case wxID_RICHTEXT_LINE_SPACING_SINGLE: return RichTextToolbarGlyphPicture("1");
    case wxID_RICHTEXT_LINE_SPACING_HALF: return RichTextToolbarGlyphPicture("1\u00bd");
    case wxID_RICHTEXT_LINE_SPACING_DOUBLE: return RichTextToolbarGlyphPicture("2");
    case wxID_RICHTEXT_INDENT_LESS: return RichTextToolbarGlyphPicture("\u21e4");
    case wxID_RICHTEXT_INDENT_MORE: return RichTextToolbarGlyphPicture("\u21e5");
    case wxID_RICHTEXT_BULLETED_LIST: return RichTextToolbarGlyphPicture("\u2022\u2261");
    // The numbered list has no case of its own and gets its picture here. A tool added to the
    // table without a case would show the same "1.".
    default: return RichTextToolbarGlyphPicture("1.");
    }
}

// The style box's list, reached through the classes the toolkit's library exports: the list's own class
// is not exported, so a call through a pointer to it cannot link where the undefined-behaviour checks
// need its type information (the fuzzing build).
wxRichTextStyleListBox* RichTextToolbarStyleList(wxComboPopup* popup)
{
    // A missing popup or a control of another class gives null, and both callers test for that
    // before using the list.
    return popup ? qmDynamicCast<wxRichTextStyleListBox>(popup->GetControl()) : nullptr;
}

// Return on the highlighted entry of the open style list takes that style, as a click on it does: the list
// keeps the keys while it is open and does nothing with Return itself (Escape is the program's key filter's).
void RichTextToolbarStyleListKey(wxRichTextStyleComboCtrl* box, wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    wxComboPopup* popup = box->GetPopupControl();
    wxRichTextStyleListBox* list = RichTextToolbarStyleList(popup);
    // Without a list this is wxNOT_FOUND, so the test below also keeps the code after it from
    // using a null list or popup.
    const int chosen = list ? list->GetSelection() : wxNOT_FOUND;
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() || !box->IsPopupShown() ||
        chosen == wxNOT_FOUND)
    {
        // Skipping passes the key on to the list's own handling, so the arrow keys, for instance,
        // still move the highlight.
        event.Skip();
        return;
    }
    wxRichTextStyleDefinition* style = list->GetStyle(chosen);
    list->ApplyStyle(chosen);
    // Closing hands the list's value to the box: the taken entry is that value.
    if (style)
        popup->SetStringValue(style->GetName());
    // The event is not skipped on this path, so Return goes no further than this handler.
    box->Dismiss();
}
} // namespace

// Works in three ways: a bar passed in is adopted, without one the current bar is emptied and
// refilled, and if there is none a customisable bar is made. All three then share the same steps:
// fill, realise, register with AddBar, hide if the description says so, and lay out. The style is
// used only for a bar made here.
bool wxRichTextEditorContainerWindow::SetupToolBar(wxToolBarCustomisationInfo* info, wxToolBar* toolBar, long style)
{
    if (m_toolBar && toolBar && toolBar != m_toolBar)
    {
        // Only a different bar pushes out the current one. Passing the current bar again skips
        // this, so it is not removed just before being refilled.
        RemoveBar(m_toolBar, true, false);
        m_toolBar = nullptr;
    }
    if (toolBar)
        m_toolBar = toolBar;
    if (m_toolBar)
    {
        m_toolBar->ClearTools();
        // ClearTools destroys the controls in the bar along with its tools, so the box pointers
        // must be dropped here. AddToolBarControl sets them again for those boxes the new
        // description contains; the others stay null.
        m_styleBox = nullptr;
        m_sizeBox = nullptr;
        m_fontBox = nullptr;
    }
    else
    {
        // The option is read when a toolbar is created, so it is on only around this one
        // constructor call. Bars created later are not affected.
        wxSystemOptions::SetOption(wxS("mac.toolbar.no-native"), 1);
        auto* customisable = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, style);
        wxSystemOptions::SetOption(wxS("mac.toolbar.no-native"), 0);
        if (info)
            customisable->SetCustomisationName(info->GetName());
        m_toolBar = customisable;
    }
    if (info)
    {
        // The bar has to know the bitmap size before tools are added, so this comes ahead of the
        // filling. Without a description the bar is realised empty.
        m_toolBar->SetToolBitmapSize(info->GetBestToolBitmapSize(wxSize(16, 16), this));
        FillToolBar(m_toolBar, info);
    }
    // Tools added to a wxToolBar take effect only with Realize, so it must follow the filling.
    m_toolBar->Realize();
    AddBar(m_toolBar, false);
    // Hidden before the layout runs, so that the layout already works with the bar's final
    // visibility.
    if (info && !info->IsShown())
        m_toolBar->Hide();
    LayoutWindows();
    return true;
}

// The description itself keeps the position of the walk, so it can serve only one filling at a
// time. Returns false, with nothing touched, when either argument is null.
bool wxRichTextEditorContainerWindow::FillToolBar(wxToolBar* toolBar, wxToolBarCustomisationInfo* info)
{
    if (!toolBar || !info)
        return false;
    info->StartFilling(toolBar);
    // NextItem is called before the first item is looked at, so StartFilling has to come first.
    // The result of AddToolBarControl is ignored: a control with an unknown id is left out and the
    // walk goes on.
    while (info->NextItem())
    {
        if (info->IsCurrentTool())
            info->AddCurrentToolToToolBar();
        else if (info->IsCurrentControl())
            AddToolBarControl(toolBar, info, info->GetCurrentItem());
    }
    return true;
}

// Makes the box that belongs to the item's id, remembers it in the matching member and adds it to
// the bar. A null argument or any other id returns false with no control made.
bool wxRichTextEditorContainerWindow::AddToolBarControl(wxToolBar* toolBar, wxToolBarCustomisationInfo* info,
                                                        wxToolBarCustomisationInfoItem* item)
{
    if (!toolBar || !info || !item)
        return false;
    const int id = item->GetId();
    wxControl* control = nullptr;
    if (id == wxID_RICHTEXT_STYLE_BOX)
    {
        // A control in a wxToolBar must be a child of that bar, which is why toolBar and not the
        // container is the parent.
        m_styleBox = new wxRichTextStyleComboCtrl(toolBar, id, wxDefaultPosition, GetToolBarControlSize(id),
                                                  wxCB_READONLY);
        control = m_styleBox;
        if (wxRichTextStyleListBox* list = RichTextToolbarStyleList(m_styleBox->GetPopupControl()))
        {
            // The handler captures a local copy of the pointer. Going through m_styleBox would
            // read whatever the member holds later, which SetupToolBar resets to null.
            wxRichTextStyleComboCtrl* box = m_styleBox;
            list->Bind(wxEVT_KEY_DOWN, [box](wxKeyEvent& event) { RichTextToolbarStyleListKey(box, event); });
        }
        info->AddControlToToolBar(control);
        // Without a text control the box is added with no style sheet and no styles. UpdateStyles
        // comes last because it builds the list from the sheet set just before.
        if (m_richTextCtrl)
        {
            m_styleBox->SetStyleSheet(m_richTextCtrl->GetBuffer().GetStyleSheet());
            m_styleBox->SetRichTextCtrl(m_richTextCtrl);
            m_styleBox->UpdateStyles();
        }
    }
    else if (id == wxID_RICHTEXT_SIZE_BOX)
    {
        m_sizeBox = new wxComboBox(toolBar, id, wxEmptyString, wxDefaultPosition, GetToolBarControlSize(id), 0,
                                   nullptr, wxCB_READONLY, wxDefaultValidator, wxS("comboBox"));
        control = m_sizeBox;
        wxArrayString sizes;
        // Gives 26 entries, "5" to "30", without a unit, so the entry for a size is at index size
        // - 5.
        for (int size = 5; size <= 30; ++size)
            sizes.Add(wxString::Format(wxS("%d"), size));
        m_sizeBox->Freeze();
        m_sizeBox->Append(sizes);
        m_sizeBox->Thaw();
        // Index 9 is size 14 (5 + 9). It has to follow the Append, as an empty box has no such
        // entry.
        m_sizeBox->SetSelection(9);
        // Wider than asked where GTK's drop-down button would leave no room for the size itself.
        qmWidenToShowEntries(m_sizeBox, GetToolBarControlSize(id).x);
        info->AddControlToToolBar(control);
    }
    else if (id == wxID_RICHTEXT_FONT_BOX)
    {
        // Done first so that the names are there when GetFontFaceNames is read for the entries
        // below.
        FillFontFaceNames(false);
        m_fontBox = new wxComboBox(toolBar, id, wxEmptyString, wxDefaultPosition, GetToolBarControlSize(id), 0,
                                   nullptr, wxCB_READONLY, wxDefaultValidator, wxS("comboBox"));
        control = m_fontBox;
        info->AddControlToToolBar(control);
        // The list of faces can be long; freezing avoids a redraw while it is put in.
        m_fontBox->Freeze();
        m_fontBox->Append(GetFontFaceNames());
        m_fontBox->Thaw();
        // Index 0 exists only if at least one face was found; otherwise the box stays empty and
        // without a selection.
        if (m_fontBox->GetCount() > 0)
            m_fontBox->SetSelection(0);
    }
    else
        return false;
    // Each branch that gets this far has set control, and other ids have already returned, so it
    // is not null here.
    control->SetToolTip(item->GetShortHelp());
    control->SetHelpText(item->GetShortHelp());
    return true;
}

// Only the widths are fixed; a height of -1 leaves it to the control's own default.
// AddToolBarControl asks for the three listed ids only, so it never gets the 100 of the default
// case.
wxSize wxRichTextEditorContainerWindow::GetToolBarControlSize(int id)
{
    switch (id)
    {
    case wxID_RICHTEXT_FONT_BOX: return wxSize(170, -1);
    case wxID_RICHTEXT_SIZE_BOX: return wxSize(50, -1);
    case wxID_RICHTEXT_STYLE_BOX: return wxSize(160, -1);
    default: return wxSize(100, -1);
    }
}

// Passing no bar makes SetupToolBar keep the current one and refill it, or make a new one if there
// is none. Only in the second case does the style matter.
void wxRichTextEditorContainerWindow::RecreateToolBar(wxToolBarCustomisationInfo* info, long style)
{
    SetupToolBar(info, nullptr, style);
    LayoutWindows();
}

bool wxRichTextEditorContainerWindow::AppendStandardRichTextTools(wxToolBarCustomisationInfo& info)
{
    for (const RichTextToolbarStandardTool& tool : richTextToolbarStandardTools)
    {
        wxToolBarCustomisationInfoItem* item = nullptr;
        if (tool.type == wxTOOLBAR_CUSTOMISATION_SEPARATOR)
            item = info.AddSeparatorItem();
        else if (tool.type == wxTOOLBAR_CUSTOMISATION_CONTROL)
            item = info.AddControlItem(tool.id, wxString::FromUTF8(tool.name));
        else if (tool.check)
            item = info.AddCheckToolItem(tool.id, wxString::FromUTF8(tool.name), wxEmptyString,
                                         RichTextToolbarStandardPicture(tool.id));
        else
            item = info.AddToolItem(tool.id, wxString::FromUTF8(tool.name), wxEmptyString,
                                    RichTextToolbarStandardPicture(tool.id));
        // An Add call that gives no item is passed over and the remaining rows are still added.
        if (item)
            item->SetEnabled(tool.shown);
    }
    return true;
}
