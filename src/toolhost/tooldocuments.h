// The tools' answers for their documents (the journal's, notebook's and pinboard's, by the kinds of
// documentkinds.h): each tool adds its handler as it is built into the program and removes it as it
// goes. The main window's tool host gives each document call to the first handler that claims the kind.
#pragma once

#include <wx/string.h>

// The kinds of documents the tools keep, by the file name's extension (toolhost/documentkinds.h
// decides). The numbers index the desktop's per-kind tables, so they are fixed; 5 is never
// given.
enum
{
    qmDOCUMENT_KIND_SCRAPBOOK = 0,
    qmDOCUMENT_KIND_OUTLINE = 1,
    qmDOCUMENT_KIND_NOTEBOOK = 2,
    qmDOCUMENT_KIND_JOURNAL = 3,
    qmDOCUMENT_KIND_PINBOARD = 4,
    qmDOCUMENT_KIND_NONE = 6
};

class qmToolDocumentHandler
{
public:
    virtual ~qmToolDocumentHandler() = default;

    // Whether this tool keeps documents of the kind.
    virtual bool ClaimsDocumentKind(int kind) const = 0;
    // Whether a document of the kind is open in the tool; a tool that cannot tell answers true.
    virtual bool HasToolDocument(int kind) const { return true; }
    // Opening reports its own failure to the writer and answers false.
    virtual bool OpenToolDocument(int kind, const wxString& path) { return false; }
    virtual bool CloseToolDocument(int kind) { return false; }
    // Opens the document, making it first when the file is missing (a tool's default document).
    virtual bool CreateToolDocument(int kind, const wxString& path) { return OpenToolDocument(kind, path); }
    // Opens an auto-saved copy as the document (never saved, modified, with the document's file name).
    virtual bool RecoverToolDocument(int kind, const wxString& copy, const wxString& path) { return false; }
    // Empties the tool's recent documents of the kind (its history and its file list).
    virtual void ClearToolHistory(int kind) {}
    // Makes the current document's (project's) top-level folder of that exact title the selection: the
    // one found, else a new one; false when there is no open document to hold it.
    virtual bool SelectOrCreateFolder(int kind, const wxString& title) { return false; }
    // At start-up: offers the tool's own auto-saved copy that a run which did not end properly left;
    // true when the writer took it (the tool's last documents are then not opened).
    virtual bool RecoverAutoSavedDocument(int kind) { return false; }
    // At idle time: the tool's timed auto-save.
    virtual void CheckAutoSave(int kind) {}
};

// Adds a handler (not owned; adding it twice keeps one entry); removing leaves the other handlers.
void qmAddToolDocumentHandler(qmToolDocumentHandler* handler);
void qmRemoveToolDocumentHandler(qmToolDocumentHandler* handler);
// The first added handler that claims the kind, or null.
qmToolDocumentHandler* qmFindToolDocumentHandler(int kind);
