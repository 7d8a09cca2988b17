// The tools' answers for their documents (the journal's, notebook's and pinboard's, by the kinds of
// documentkinds.h): each tool adds its handler as it is built into the program and removes it as it
// goes. The main window's tool host gives each document call to the first handler that claims the kind.
#pragma once

#include <wx/string.h>

class qmToolDocumentHandler
{
public:
    virtual ~qmToolDocumentHandler() = default;

    // Whether this tool keeps documents of the kind.
    virtual bool ClaimsDocumentKind(int kind) const = 0;
    // Opening reports its own failure to the writer and answers false.
    virtual bool OpenToolDocument(int kind, const wxString& path) { return false; }
    virtual bool CloseToolDocument(int kind) { return false; }
    // Opens the document, making it first when the file is missing (a tool's default document).
    virtual bool CreateToolDocument(int kind, const wxString& path) { return OpenToolDocument(kind, path); }
    // Opens an auto-saved copy as the document (never saved, modified, with the document's file name).
    virtual bool RecoverToolDocument(int kind, const wxString& copy, const wxString& path) { return false; }
    // Empties the tool's recent documents of the kind (its history and its file list).
    virtual void ClearToolHistory(int kind) {}
};

// Adds a handler (not owned; adding it twice keeps one entry); removing leaves the other handlers.
void qmAddToolDocumentHandler(qmToolDocumentHandler* handler);
void qmRemoveToolDocumentHandler(qmToolDocumentHandler* handler);
// The first added handler that claims the kind, or null.
qmToolDocumentHandler* qmFindToolDocumentHandler(int kind);
