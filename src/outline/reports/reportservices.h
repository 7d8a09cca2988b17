// What the reports need of the application above them: the templates folder, the current template
// setting, the settings' per-element appearance records and the interface-language aware translation.
//
// The reports library is linked by the application, so it declares this small interface and the
// application installs an implementation with qmSetReportServices. Until then (and in headless use) the
// built-in services answer: the templates folder is "Misc/CustomReportTemplateDir" when the outline
// services give one, else the "Templates" folder of the per-user data folder; the current template name
// is kept in memory, starting as "Default"; there are no appearance records; translation falls back to
// the alternative only when the locale's language is neither British English nor unknown.
#pragma once

#include <wx/string.h>

class qmParagraphStyle;

class qmReportServices
{
public:
    virtual ~qmReportServices() = default;

    // The folder the ".pvt" files live in.
    virtual wxString GetReportTemplateDir() const;
    // The program's own templates folder (the "Templates" folder of the user data folder). When the
    // templates folder is this one, a missing folder may be created; a missing custom folder may not.
    virtual wxString GetDefaultReportTemplateDir() const;

    // "Misc/ReportStyle": the name of the current report template.
    virtual wxString GetCurrentReportTemplateName() const;
    virtual void SetCurrentReportTemplateName(const wxString& name);

    // The settings' appearance record of a script element ("Cue", "Dialogue" ...), or null.
    virtual const qmParagraphStyle* FindParagraphStyle(const wxString& name) const;

    // The translation of text; when the catalogue has none and the interface language is neither British
    // English nor unknown, the translation of alternative (an earlier wording of the same text).
    virtual wxString TranslateWithAlternative(const wxString& text, const wxString& alternative) const;

    // The folder that holds the help compiler "chmcmd" (the setting "Files/HtmlHelpAppDir", else the
    // search path); empty when it is not installed. The built-in services know no compiler.
    virtual wxString FindHtmlHelpWorkshopDir() const { return wxString(); }

private:
    wxString m_currentTemplateName = wxS("Default");
};

// The installed services (the built-in ones when none is installed).
qmReportServices& qmGetReportServices();
// Installs services, not owned; null restores the built-in ones. Returns the previous installation.
qmReportServices* qmSetReportServices(qmReportServices* services);
