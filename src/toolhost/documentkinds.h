// Which of the tools opens a file, decided by the file name's extension alone (compared in lower
// case). No name belongs to two kinds. The kind numbers index the desktop's per-kind tables, so they
// are fixed; 5 is never given.
#pragma once

#include "toolhost/tooldocuments.h"

#include <wx/string.h>

// "pvk" or "fdx" (an outline project, or a screenplay in Final Draft XML).
bool IsPlotweaveFileName(const wxString& name);
bool IsScrapbookFileName(const wxString& name); // "qms"
bool IsNotebookFileName(const wxString& name);  // "qmn"
bool IsJournalFileName(const wxString& name);   // "qmj"
bool IsPinboardFileName(const wxString& name);  // "qmp"

// The kind of a file for opening it in a tool; outline projects also by "xml".
int IsQuillmereDocumentFile(const wxString& name);

// The kind of the file at path: by its extension, and for a name without one of ours by the format tag
// its content begins with (outline projects and pinboards, which a writer may have saved under a bare
// name or one of their own). qmDOCUMENT_KIND_NONE when neither tells.
int qmDocumentKindOfFile(const wxString& path);
// Whether the file at path is text that the outliner's text import takes, as it takes a ".txt": one named so,
// or one of no tool's kind (notes in Markdown, a ".text" or ".md" file) that holds no zero byte in its
// beginning, as no word processor's package, picture or archive does.
bool qmIsTextOfNoTool(const wxString& path);
// Whether the outliner opens the file at path: a project or screenplay by its name, or a project whose
// name does not tell (qmDocumentKindOfFile).
bool qmIsPlotweaveFile(const wxString& path);
// The path without the ending of an outline project's own file, ".pvk" or a Final Draft script's ".fdx"
// (either case); any other ending stays ("Harbour.v1").
wxString qmPlotweaveFileStem(const wxString& path);
