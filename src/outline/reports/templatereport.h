// The short description of an outline project that the project template browser shows beside its lists:
// the project's name as a heading, then its description, copyright and file name, each under a bold
// label.
#pragma once

#include "outline/reports/report.h"

class qmPlotweaveTemplateReport : public qmPlotweaveReport
{
public:
    qmPlotweaveTemplateReport(const wxString& name = wxEmptyString, const wxString& description = wxEmptyString)
        : qmPlotweaveReport(name, description)
    {
    }

    // Writes the description page of the document in the report kind (1 HTML, 2 plain text, 3 OpenDocument
    // content) to the output text.
    virtual void DescribeProject(wxString& out, qmPlotweaveDocument* document, int kind, int flags);

private:
    void WriteLabelledParagraphs(wxString& out, int kind, int flags, const wxString& label, const wxString& value);

    wxDECLARE_CLASS(qmPlotweaveTemplateReport);
};
