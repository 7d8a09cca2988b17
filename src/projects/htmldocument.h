// A project document holding one HTML page, shown read-only. pmHTMLDocument keeps its page in a
// named-value payload ("doc-" + counter + ".htn": "encoding", "text", "type", "cwd", end record) in
// the project's data folder; pmHTMLDocumentNonPersistent never has a file and keeps its page in memory.
// The working folder ("cwd") becomes the process's current folder while the page is shown, so
// relative links and pictures resolve.
//
// Contract (as for the other notes, projects/notepayload.h):
// - The page is in memory only while the document is loaded; a written Save drops it. A document
//   without a file name (the non-persistent kind) is never written and never unloaded.
// - Save returns false only when the user cancels; after a cancel or "continue anyway" the page stays
//   loaded and the document modified.
// - A payload that breaks off or holds garbage makes Load fail; the document stays unloaded and its
//   file is not written over without asking.
#pragma once

#include "projects/document.h"
#include "projects/module.h"
#include "projects/noteview.h"

class wxHtmlWindow;
class pmViewContainerWindow;

class pmHTMLDocument : public pmDocument
{
public:
    explicit pmHTMLDocument(const wxString& title = wxEmptyString);

    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    // The page and working folder as they are in memory; the copy takes its payload from this
    // document's file when it enters a project.
    pmDocument* Clone() override;
    long FindText(const wxString& text, int flags) override;
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    bool IsFolder() override { return true; }
    wxString GetHtmlIconFileName() override;
    // Writes the payload records to path, replacing the file only when all were written.
    virtual bool SaveFile(const wxString& path);

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetWorkingFolder() const { return m_workingFolder; }
    void SetWorkingFolder(const wxString& folder) { m_workingFolder = folder; }
    bool IsPayloadDamaged() const { return m_payloadDamaged; }

protected:
    // Text and working folder of another page (for the clones).
    void CopyPageFrom(const pmHTMLDocument& other);

private:
    wxString m_text;
    wxString m_workingFolder;
    bool m_payloadDamaged = false;

    wxDECLARE_DYNAMIC_CLASS(pmHTMLDocument);
};

// A page that lives only in memory and in its clones.
class pmHTMLDocumentNonPersistent : public pmHTMLDocument
{
public:
    explicit pmHTMLDocumentNonPersistent(const wxString& title = wxEmptyString) : pmHTMLDocument(title) {}

    bool InitNew() override;
    pmDocument* Clone() override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmHTMLDocumentNonPersistent);
};

class pmHTMLView : public pmNoteView
{
public:
    pmHTMLView() : pmNoteView("HTML View") {}

    bool CreateWindows(wxWindow* parent) override;
    bool Activate() override;
    // Saves only a document that is modified and loaded.
    bool Deactivate(bool hidePanel) override;
    // The page cannot be edited here, so there is nothing to take.
    bool TransferToDocument(pmDocument* document) override { return true; }
    // Makes an existing working folder current, then shows the page.
    bool TransferFromDocument(pmDocument* document) override;
    bool CanImport() override { return false; }
    bool Import(bool flag) override { return false; }

    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

protected:
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override { m_htmlWindow = nullptr; }

private:
    wxHtmlWindow* m_htmlWindow = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmHTMLView);
};

class pmHTMLTemplate : public pmDocumentTemplate
{
public:
    pmHTMLTemplate() = default;
    pmHTMLTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                   const wxString& typeName, const wxString& defaultExtension, bool offeredForNew)
        : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, offeredForNew)
    {
    }

    bool CanCreateFromClipboard() override;
    // A loaded page holding the clipboard's whole text, titled by its first line.
    pmDocument* CreateFromClipboard() override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmHTMLTemplate);
};
