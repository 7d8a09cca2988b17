// The outline libraries read the writer's preferences, the report templates and the user's folders
// through qmPlotweaveServices; these are the running program's answers. Every call looks at the
// application's settings as they are now, so a change made in the preferences applies at once.
// Under another program (a test) or before the settings exist, each call gives the built-in answer.
#pragma once

#include "outline/model/services.h"

class qmAppPlotweaveServices : public qmPlotweaveServices
{
public:
    // The in-memory settings first (by store key, then by advanced setting name), then the settings
    // store, which holds the tools' own keys ("General/WordsPerPage"), then the default.
    bool ReadSettingBool(const wxString& key, bool defaultValue) const override;
    long ReadSettingLong(const wxString& key, long defaultValue) const override;
    wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const override;

    const qmPlotweaveVisualProperties* GetDefaultVisualProperties() const override;
    wxString GetBackgroundsDir() const override;
    wxRichTextStyleSheet* FindReportTemplateStyleSheet(const wxString& templateName) const override;
    wxString GetMessageTitle() const override;

    // The card's plain-text element of the template; empty while another report run holds the
    // templates, or without such a template.
    wxString GetCardReportText(const wxString& templateName, qmPlotweaveDocument* document, qmPlotweaveLevel* level,
                               qmPlotweaveCard* card) const override;
    // A plain screenplay parsed into its elements and written as paragraphs of the screenplay styles.
    bool ScreenplayToRichText(const wxString& text, wxRichTextBuffer& buffer) const override;
    // Simple markup (bold, italic, underline, centring) as "PW Normal" paragraphs.
    bool FormatToRichText(const wxString& text, wxRichTextBuffer& buffer) const override;
};
