/*
 * Gives the outline model an answer when no subsystem has installed services of its own. Settings
 * come back as the default passed in, and the lookups and conversions come back null, empty or
 * false; the style name test and the scaling and applying of style sheets do real work. Callers go
 * through qmGetPlotweaveServices, which looks at the installed pointer on each call, so a change
 * of installation holds from the next call on. Two helpers at the end find the canvas side of a
 * window and cut a text down to a one-line excerpt.
 */
#include "outline/model/services.h"

#include "foundation/files/paths.h"

#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/window.h>

namespace
{
qmPlotweaveServices& BuiltInPlotweaveServices()
{
    // Built on first use, so a call made while other static objects are still being set up finds
    // it ready.
    static qmPlotweaveServices services;
    return services;
}

// Null stands for the built-in services. The object is not deleted here, so it has to outlive its
// installation.
qmPlotweaveServices* g_installedPlotweaveServices = nullptr;

void ScaleServicesStyleIndents(wxRichTextAttr& attr, double factor)
{
    // An indent is touched only where the style sets one: writing it would turn an inherited
    // indent into one of the style's own. The cast drops the fraction, so 25 at factor 1.5 becomes
    // 37.
    if (attr.HasLeftIndent())
        attr.SetLeftIndent(static_cast<int>(attr.GetLeftIndent() * factor), static_cast<int>(attr.GetLeftSubIndent() * factor));
    if (attr.HasRightIndent())
        attr.SetRightIndent(static_cast<int>(attr.GetRightIndent() * factor));
}

void ShiftServicesStyleFontSize(wxRichTextAttr& attr, int pointSizeDelta)
{
    // A style that sets no point size keeps inheriting; one with 10 points and a delta of 2 gets
    // 12.
    if (attr.HasFontPointSize())
        attr.SetFontPointSize(attr.GetFontSize() + pointSizeDelta);
}
} // namespace

bool qmPlotweaveServices::ReadSettingBool(const wxString& WXUNUSED(key), bool defaultValue) const
{
    return defaultValue;
}

long qmPlotweaveServices::ReadSettingLong(const wxString& WXUNUSED(key), long defaultValue) const
{
    return defaultValue;
}

wxString qmPlotweaveServices::ReadSettingString(const wxString& WXUNUSED(key), const wxString& defaultValue) const
{
    return defaultValue;
}

wxRichTextStyleSheet* qmPlotweaveServices::FindReportTemplateStyleSheet(const wxString& WXUNUSED(templateName)) const
{
    return nullptr;
}

wxString qmPlotweaveServices::GetCardReportText(const wxString& WXUNUSED(templateName),
                                                qmPlotweaveDocument* WXUNUSED(document),
                                                qmPlotweaveLevel* WXUNUSED(level),
                                                qmPlotweaveCard* WXUNUSED(card)) const
{
    return wxString();
}

bool qmPlotweaveServices::ScreenplayToRichText(const wxString& WXUNUSED(text), wxRichTextBuffer& WXUNUSED(buffer)) const
{
    return false;
}

bool qmPlotweaveServices::FormatToRichText(const wxString& WXUNUSED(text), wxRichTextBuffer& WXUNUSED(buffer)) const
{
    return false;
}

wxString qmPlotweaveServices::FindIconFileName(const wxString& WXUNUSED(iconName)) const
{
    return wxString();
}

wxBitmap qmPlotweaveServices::GetIconBitmap(const wxString& WXUNUSED(iconName)) const
{
    return wxBitmap();
}

bool qmPlotweaveServices::IsAutomaticStyleName(const wxString& styleName) const
{
    return styleName.Find('+') != wxNOT_FOUND;
}

void qmPlotweaveServices::ScaleStyleSheet(wxRichTextStyleSheet& styleSheet, double factor, int pointSizeDelta) const
{
    // The sheet is changed in place, so calls add up: an indent of 100 scaled twice by 1.5 becomes
    // 150, then 225.
    if (pointSizeDelta == 0 && factor == 1.0)
        return;
    for (size_t i = 0; i < styleSheet.GetParagraphStyleCount(); i++)
    {
        wxRichTextAttr& attr = styleSheet.GetParagraphStyle(i)->GetStyle();
        ScaleServicesStyleIndents(attr, factor);
        ShiftServicesStyleFontSize(attr, pointSizeDelta);
    }
    for (size_t i = 0; i < styleSheet.GetListStyleCount(); i++)
    {
        wxRichTextListStyleDefinition* list = styleSheet.GetListStyle(i);
        ScaleServicesStyleIndents(list->GetStyle(), factor);
        ShiftServicesStyleFontSize(list->GetStyle(), pointSizeDelta);
        // A list style holds ten levels with attributes of their own beside its base style, and
        // each needs the same change.
        for (int level = 0; level < 10; level++)
        {
            wxRichTextAttr* levelAttr = list->GetLevelAttributes(level);
            if (levelAttr)
            {
                ScaleServicesStyleIndents(*levelAttr, factor);
                ShiftServicesStyleFontSize(*levelAttr, pointSizeDelta);
            }
        }
    }
    // Character and box styles get the font change alone; their indents stay as they are.
    for (size_t i = 0; i < styleSheet.GetCharacterStyleCount(); i++)
        ShiftServicesStyleFontSize(styleSheet.GetCharacterStyle(i)->GetStyle(), pointSizeDelta);
    for (size_t i = 0; i < styleSheet.GetBoxStyleCount(); i++)
        ShiftServicesStyleFontSize(styleSheet.GetBoxStyle(i)->GetStyle(), pointSizeDelta);
}

void qmPlotweaveServices::ApplyStyleSheetToBuffer(wxRichTextBuffer& buffer, wxRichTextStyleSheet& styleSheet) const
{
    buffer.ApplyStyleSheet(&styleSheet);
}

qmPlotweaveServices& qmGetPlotweaveServices()
{
    return g_installedPlotweaveServices ? *g_installedPlotweaveServices : BuiltInPlotweaveServices();
}

qmPlotweaveServices* qmSetPlotweaveServices(qmPlotweaveServices* services)
{
    qmPlotweaveServices* previous = g_installedPlotweaveServices;
    g_installedPlotweaveServices = services;
    // The services are also the visual defaults, so both installations get the same pointer, null
    // included.
    qmSetPlotweaveVisualDefaults(services);
    return previous;
}

qmPlotweaveCanvasLink* qmGetCanvasLink(wxWindow* window)
{
    // The window class and the link are unrelated types, so only a run-time cast can get from one
    // to the other; a null window gives null.
    return dynamic_cast<qmPlotweaveCanvasLink*>(window);
}

wxString MakeTextExcerpt(const wxString& text, int maxLength)
{
    if (maxLength < 0)
        maxLength = 0;
    // The cut comes before the trimming, so leading blanks use up part of maxLength.
    wxString excerpt = text.Left(maxLength);
    excerpt.Trim(true).Trim(false);
    while (!excerpt.empty() && (excerpt[0] == '\n' || excerpt[0] == '\r'))
        excerpt.Remove(0, 1);
    excerpt.Replace("\t", " ");
    const int lineEnd = excerpt.Find('\n');
    if (lineEnd != wxNOT_FOUND)
        excerpt.Truncate(lineEnd);
    // Compared with the whole text, not the first line: "One\nTwo" gives "One" at 20, but "One..."
    // at 5.
    if (static_cast<size_t>(maxLength) < text.length() && !excerpt.empty())
    {
        excerpt.Trim(true);
        // An excerpt that already ends in a full stop gets no dots after it.
        if (!excerpt.EndsWith("."))
            excerpt += "...";
    }
    return excerpt;
}
