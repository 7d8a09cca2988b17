/*
 * Shows a style as a small HTML page and builds the text of that page. MakeDescriptionPage wraps
 * the body, which describes either a given definition or, without one, the styles named at the
 * caret. The Describe methods share one heading builder and turn attributes into comma-separated,
 * escaped text. Links go to the desktop's browser or the base window, and menu requests go to the
 * parent style list control.
 */
#include "richtext/editor/styledescriptionwindow.h"

#include "controls/pvhtmlwindow.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/displayscale.h"
#include "platform/launcher.h"
#include "richtext/editor/stylelistbox.h"
#include "richtext/editor/stylelistctrl.h"
#include "richtext/styledescriptions.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_CLASS(wxRichTextStyleDescriptionWindow, wxEnhancedHtmlWindow);

wxBEGIN_EVENT_TABLE(wxRichTextStyleDescriptionWindow, wxEnhancedHtmlWindow)
    EVT_CONTEXT_MENU(wxRichTextStyleDescriptionWindow::OnContextMenu)
    EVT_RIGHT_UP(wxRichTextStyleDescriptionWindow::OnRightUp)
wxEND_EVENT_TABLE()

namespace
{
// The lines joined with ", ".
wxString StyleDescriptionJoinLines(const wxArrayString& lines)
{
    wxString joined;
    for (size_t i = 0; i < lines.GetCount(); ++i)
    {
        if (i > 0)
            joined += wxS(", ");
        joined += lines[i];
    }
    return joined;
}

// The comma appears only between two non-empty parts: "a" and "b" give "a, b", while "a" and an
// empty text give just "a".
wxString StyleDescriptionAppendPair(const wxString& first, const wxString& second)
{
    return first + (!first.empty() && !second.empty() ? wxS(", ") : wxS("")) + second;
}
} // namespace

// Only the first bar divides: "a|b|c" gives "a" and "b|c", and "|b" gives an empty text part. An
// empty description clears both outputs and returns false.
bool wxSplitStyleDescription(const wxString& description, wxString& textPart, wxString& cssPart)
{
    textPart.clear();
    cssPart.clear();
    if (description.empty())
        return false;
    const int bar = description.Find(wxS('|'));
    if (bar == wxNOT_FOUND)
        textPart = description;
    else
    {
        textPart = description.Left(size_t(bar));
        cssPart = description.Mid(size_t(bar) + 1);
    }
    return true;
}

wxRichTextStyleDescriptionWindow::wxRichTextStyleDescriptionWindow(wxWindow* parent, wxWindowID id,
                                                                   const wxPoint& pos, const wxSize& size,
                                                                   long style)
    : wxEnhancedHtmlWindow(parent, id, pos, size, style)
{
    SetHelpText(_("Describes the selected style."));
}

void wxRichTextStyleDescriptionWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const wxString target = link.GetHref();
    if (target.empty())
        return;
    // The HTML windows of the program share the rule of what a web link is (http and https).
    const wxString address = wxGetHtmlBrowserAddress(target);
    // Anything that is not a web address is left to the base class, which handles links within the
    // page.
    if (!address.empty())
        qmGetDesktopLauncher().OpenUrl(address);
    else
        wxHtmlWindow::OnLinkClicked(link);
}

void wxRichTextStyleDescriptionWindow::AskOwnerForMenu()
{
    // With a parent of any other class the request does nothing.
    if (auto* owner = qmDynamicCast<wxRichTextStyleListCtrlEnh>(GetParent()))
        owner->ShowContextMenu(false, wxDefaultPosition, this);
}

void wxRichTextStyleDescriptionWindow::OnContextMenu(wxContextMenuEvent&)
{
    AskOwnerForMenu();
}

void wxRichTextStyleDescriptionWindow::OnRightUp(wxMouseEvent&)
{
    AskOwnerForMenu();
}

// The description builders of the style list control live here, beside the window that shows their pages.

wxString wxRichTextStyleListCtrlEnh::MakeDescriptionPage(wxRichTextStyleDefinition* def)
{
    // Without a list box or style sheet there is no page at all, not even an empty HTML frame.
    if (!m_styleListBox || !m_styleListBox->GetStyleSheet())
        return wxString();
    return wxS("<html><body ") + wxGetHtmlBodyColourAttributes() + wxS(">") + MakeDescriptionBody(def) +
           wxS("</body></html>");
}

// Given a definition, describes that alone. Given null, describes the paragraph, character and
// list styles at the caret, in that order, leaving out those without a name.
wxString wxRichTextStyleListCtrlEnh::MakeDescriptionBody(wxRichTextStyleDefinition* def)
{
    if (def)
    {
        // The list test must come first: a list style definition is derived from the paragraph
        // one, so the paragraph test would also match it and its levels would be lost.
        if (auto* list = qmDynamicCast<wxRichTextListStyleDefinition>(def))
            return DescribeListStyle(list, def->GetName(), nullptr);
        if (auto* paragraph = qmDynamicCast<wxRichTextParagraphStyleDefinition>(def))
            return DescribeParagraphStyle(paragraph, def->GetName(), nullptr);
        if (auto* character = qmDynamicCast<wxRichTextCharacterStyleDefinition>(def))
            return DescribeCharacterStyle(character, def->GetName(), nullptr);
        return wxString();
    }

    wxRichTextCtrl* ctrl = GetRichTextCtrl();
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!ctrl || !sheet)
        return wxString();
    const wxRichTextAttr attr = wxRichTextStyleListAttributesAtCaret(ctrl, false);
    const wxString paragraphName = attr.HasParagraphStyleName() ? attr.GetParagraphStyleName() : wxString();
    const wxString characterName = attr.HasCharacterStyleName() ? attr.GetCharacterStyleName() : wxString();
    // A list style name counts even when its flag is not set.
    const bool hasListStyle = attr.HasListStyleName() || !attr.GetListStyleName().empty();
    const wxString listName = hasListStyle ? attr.GetListStyleName() : wxString();

    const wxString separator = wxS("<p>\n");
    wxString body;
    bool written = false;
    bool listLast = false;
    if (!paragraphName.empty())
    {
        // A name the sheet does not know gives a null definition, which is described as a missing
        // style.
        body += DescribeParagraphStyle(sheet->FindParagraphStyle(paragraphName), paragraphName, &attr);
        written = true;
    }
    if (!characterName.empty())
    {
        if (written)
            body += separator;
        body += DescribeCharacterStyle(sheet->FindCharacterStyle(characterName), characterName, &attr);
        written = true;
    }
    if (!listName.empty())
    {
        // A list part after another part closes the body without a separator.
        listLast = written;
        if (written)
            body += separator;
        body += DescribeListStyle(sheet->FindListStyle(listName), listName, &attr);
        written = true;
    }
    // With P, C and L for the parts: P alone ends with a separator, as does P, C; P followed by L
    // does not; L alone does, since listLast is set only when something came before it.
    if (written && !listLast)
        body += separator;
    return body;
}

namespace
{
// The bold name with its kind, the grey description (text and custom CSS) and the "Based on" text; for a
// missing definition the bold name and the missing-kind text alone. baseText receives the base-style part.
wxString StyleDescriptionHeading(wxRichTextStyleDefinition* def, const wxString& name, const wxString& kindText,
                                 const wxString& missingText, wxString& baseText)
{
    baseText.clear();
    // Names and descriptions are free text, so they are escaped; a "<" in a style name would
    // otherwise be read as markup.
    const wxString heading = wxS("<b>") + EscapedXmlText(name) + wxS("</b> ");
    if (!def)
        return heading + missingText;
    wxString text = heading + kindText;
    wxString textPart;
    wxString cssPart;
    if (wxSplitStyleDescription(def->GetDescription(), textPart, cssPart))
    {
        // The grey follows the colour scheme to stay readable on the page's background: #A0A0A0 on
        // dark, #606060 on light.
        const wxColour grey = wxIsDarkColourScheme() ? wxColour(160, 160, 160) : wxColour(96, 96, 96);
        text += wxString::Format(wxS("<font color=\"#%02X%02X%02X\">"), grey.Red(), grey.Green(), grey.Blue());
        if (!textPart.empty())
            text += wxS("<br>") + EscapedXmlText(textPart);
        if (!cssPart.empty())
            text += wxS("<br>") + wxString(_("Custom CSS:")) + wxS("<br>") + EscapedXmlText(cssPart);
        text += wxS("</font>");
    }
    // Returned separately from the heading, so that the caller can put a line break in its place
    // when there is no base style.
    if (!def->GetBaseStyle().empty())
        baseText = wxS("<br>") + wxString::Format(_("Based on %s."), EscapedXmlText(def->GetBaseStyle())) + wxS(" ");
    return text;
}
} // namespace

wxString wxRichTextStyleListCtrlEnh::DescribeParagraphStyle(wxRichTextParagraphStyleDefinition* def,
                                                            const wxString& name, const wxRichTextAttr* caretAttr)
{
    wxString second;
    const wxString first =
        StyleDescriptionHeading(def, name, _("(paragraph style)"), _("(missing paragraph style)"), second);
    if (!def)
        return first;
    // A copy, so that taking over the outline level found at the caret does not change the style
    // definition itself.
    wxRichTextAttr attr = def->GetStyle();
    if (caretAttr && caretAttr->HasOutlineLevel())
        attr.SetOutlineLevel(caretAttr->GetOutlineLevel());
    const wxString paragraph = DescribeParagraphAttributes(attr);
    const wxString character = DescribeCharacterAttributes(def->GetStyle());
    // Without a base style nothing separates the heading from the attributes, so a line break is
    // put in. With one, the attributes follow "Based on ..." on the same line.
    if (def->GetBaseStyle().empty() && (!paragraph.empty() || !character.empty()))
        second = wxS("<br>");
    return first + second + StyleDescriptionAppendPair(paragraph, character);
}

wxString wxRichTextStyleListCtrlEnh::DescribeCharacterStyle(wxRichTextCharacterStyleDefinition* def,
                                                            const wxString& name, const wxRichTextAttr*)
{
    wxString second;
    const wxString first =
        StyleDescriptionHeading(def, name, _("(character style)"), _("(missing character style)"), second);
    if (!def)
        return first;
    const wxString character = DescribeCharacterAttributes(def->GetStyle());
    // The same rule as for paragraph styles: the break is added only when there is no base text
    // and something follows.
    if (def->GetBaseStyle().empty() && !character.empty())
        second = wxS("<br>");
    return first + second + character;
}

wxString wxRichTextStyleListCtrlEnh::DescribeListStyle(wxRichTextListStyleDefinition* def, const wxString& name,
                                                       const wxRichTextAttr*)
{
    wxString second;
    const wxString first = StyleDescriptionHeading(def, name, _("(list style)"), _("(missing list style)"), second);
    if (!def)
        return first;
    wxString text = first + second;
    // The list's own paragraph attributes get a line before the levels; its character attributes
    // are described only per level.
    const wxString paragraph = DescribeParagraphAttributes(def->GetStyle());
    if (!paragraph.empty())
        text += wxS("<br>") + paragraph;
    text += wxS("<br>");
    // Nine levels are described; the tenth never is.
    for (int level = 0; level < 9; ++level)
    {
        const wxRichTextAttr* levelAttr = def->GetLevelAttributes(level);
        // Levels without attributes, or with nothing to tell, are left out but keep their numbers:
        // if only indexes 0 and 2 have text, the page shows "Level 1:" and "Level 3:".
        if (!levelAttr)
            continue;
        const wxString levelParagraph = DescribeParagraphAttributes(*levelAttr);
        const wxString levelCharacter = DescribeCharacterAttributes(*levelAttr);
        if (levelParagraph.empty() && levelCharacter.empty())
            continue;
        text += wxString::Format(_("Level %d:"), level + 1) + wxS(" ") +
                StyleDescriptionAppendPair(levelParagraph, levelCharacter) + wxS("<br>\n");
    }
    return text;
}

wxString wxRichTextStyleListCtrlEnh::DescribeParagraphAttributes(const wxRichTextAttr& attr)
{
    // The leading :: calls the free function of the same name, which this member would otherwise
    // hide. It adds one entry per line to the array, and escaping is done once, after joining.
    wxArrayString lines;
    ::DescribeParagraphAttributes(attr, lines, false, false);
    return EscapedXmlText(StyleDescriptionJoinLines(lines));
}

wxString wxRichTextStyleListCtrlEnh::DescribeCharacterAttributes(const wxRichTextAttr& attr)
{
    // Built like the paragraph version: the free function fills the lines, and no lines give an
    // empty text, which the callers test for to leave out breaks and levels.
    wxArrayString lines;
    ::DescribeCharacterAttributes(attr, lines, false);
    return EscapedXmlText(StyleDescriptionJoinLines(lines));
}
