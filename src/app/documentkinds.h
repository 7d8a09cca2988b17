// Which of the tools opens a file, decided by the file name's extension alone (compared in lower
// case). No name belongs to two kinds. The kind numbers index the desktop's per-kind tables, so they
// are fixed; 5 is never given.
#pragma once

#include <wx/string.h>

enum
{
    qmDOCUMENT_KIND_SCRAPBOOK = 0,
    qmDOCUMENT_KIND_OUTLINE = 1,
    qmDOCUMENT_KIND_NOTEBOOK = 2,
    qmDOCUMENT_KIND_JOURNAL = 3,
    qmDOCUMENT_KIND_PINBOARD = 4,
    qmDOCUMENT_KIND_NONE = 6
};

// "pvk" or "fdx" (an outline project, or a screenplay in Final Draft XML).
bool IsPlotweaveFileName(const wxString& name);
bool IsScrapbookFileName(const wxString& name); // "qms"
bool IsNotebookFileName(const wxString& name);  // "qmn"
bool IsJournalFileName(const wxString& name);   // "qmj"
bool IsPinboardFileName(const wxString& name);  // "qmp"

// The kind of a file for opening it in a tool; outline projects also by "xml".
int IsQuillmereDocumentFile(const wxString& name);
