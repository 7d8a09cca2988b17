#include "toolhost/documentkinds.h"

#include "foundation/files/fileops.h"

namespace
{
wxString DocumentKindExtension(const wxString& name)
{
    return wxGetFileExtension(name).Lower();
}
} // namespace

bool IsPlotweaveFileName(const wxString& name)
{
    const wxString extension = DocumentKindExtension(name);
    return extension == wxT("pvk") || extension == wxT("fdx");
}

bool IsScrapbookFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qms");
}

bool IsNotebookFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qmn");
}

bool IsJournalFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qmj");
}

bool IsPinboardFileName(const wxString& name)
{
    return DocumentKindExtension(name) == wxT("qmp");
}

int IsQuillmereDocumentFile(const wxString& name)
{
    const wxString extension = DocumentKindExtension(name);
    if (extension == wxT("qms"))
        return qmDOCUMENT_KIND_SCRAPBOOK;
    if (extension == wxT("pvk") || extension == wxT("xml") || extension == wxT("fdx"))
        return qmDOCUMENT_KIND_OUTLINE;
    if (extension == wxT("qmn"))
        return qmDOCUMENT_KIND_NOTEBOOK;
    if (extension == wxT("qmj"))
        return qmDOCUMENT_KIND_JOURNAL;
    if (extension == wxT("qmp"))
        return qmDOCUMENT_KIND_PINBOARD;
    return qmDOCUMENT_KIND_NONE;
}
