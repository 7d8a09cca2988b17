#include "outline/reports/templatereport.h"

#include "outline/model/document.h"

wxIMPLEMENT_CLASS(qmPlotweaveTemplateReport, qmPlotweaveReport);

void qmPlotweaveTemplateReport::DescribeProject(wxString& out, qmPlotweaveDocument* document, int kind, int flags)
{
    if (!document)
        return;
    CreateDefaultParagraphStyles();
    // The template's own styles: the preview document is never shown, so its style sheet is not wanted.
    BeginGeneration(document, true);
    WriteDocumentHeader(out, kind, flags, document);
    BeginHeading(out, kind, flags, 3);
    WriteText(out, kind, flags, document->GetProjectName());
    EndHeading(out, kind, flags, 3);
    // The labels are the file's own words, not the interface's: they are not translated.
    WriteLabelledParagraphs(out, kind, flags, wxT("Description:"), document->GetProjectDescription());
    WriteLabelledParagraphs(out, kind, flags, wxT("Copyright:"), document->GetProjectCopyright());
    WriteLabelledParagraphs(out, kind, flags, wxT("Filename:"), document->GetFilename());
    WriteBlankParagraph(out, kind, flags);
    EndDocument(out, kind, flags);
    EndGeneration();
}

void qmPlotweaveTemplateReport::WriteLabelledParagraphs(wxString& out, int kind, int flags, const wxString& label,
                                                        const wxString& value)
{
    WriteBlankParagraph(out, kind, flags);
    BeginParagraph(out, kind, flags);
    BeginBold(out, kind, flags);
    WriteText(out, kind, flags, label);
    EndBold(out, kind, flags);
    EndParagraph(out, kind, flags);
    BeginParagraph(out, kind, flags);
    WriteText(out, kind, flags, value);
    EndParagraph(out, kind, flags);
}
