// The project's plain-text note: a document whose content is one UTF-8 text file in the project's
// data folder, shown by a view holding one multi-line text control.
//
// Contract:
// - The text is in memory only while the note is loaded. Load reads the payload (a missing payload
//   is an empty text); a written Save drops the text again; FindText and WriteHtmlBody drop it only
//   when they loaded it themselves.
// - Save returns false only when the user cancels the save question; after a cancel, or after
//   "continue anyway", the text stays loaded and the note modified, so nothing typed is lost.
// - The face name, point size and family are kept in the project file for hosts that use them;
//   the view shows the text in the project manager's note font.
#pragma once

#include "projects/document.h"
#include "projects/module.h"
#include "projects/noteview.h"
#include "platform/multilinetext.h"

#include <wx/textctrl.h>

class pmViewContainerWindow;

// Window id of a note view's text control.
enum
{
    pmID_NOTE_TEXT = 602
};

class pmTextNoteDocument : public pmDocument
{
public:
    explicit pmTextNoteDocument(const wxString& title = wxEmptyString);

    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    bool WriteAttributes(wxList& attributes) override;
    bool ReadAttributes(wxVariant& value) override;
    // Bit 0 of flags: ignore case.
    long FindText(const wxString& text, int flags) override;
    int GetDropMode(pmDocument* dragged) override { return 0; }
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override;
    // Writes the text to path, replacing the file only when the whole text was written.
    virtual bool SaveFile(const wxString& path);

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetFaceName() const { return m_faceName; }
    void SetFaceName(const wxString& faceName) { m_faceName = faceName; }
    int GetPointSize() const { return m_pointSize; }
    void SetPointSize(int size) { m_pointSize = size; }
    int GetFamily() const { return m_family; }
    void SetFamily(int family) { m_family = family; }
    long GetInsertionPoint() const { return m_insertionPoint; }
    void SetInsertionPoint(long position) { m_insertionPoint = position; }

protected:
    // The text itself, for the note operations that load and release it.
    wxString& GetTextBuffer() { return m_text; }

private:
    wxString m_text;
    wxString m_faceName = "Arial";
    int m_pointSize = 10;
    int m_family = 74;
    long m_insertionPoint = 0;

    wxDECLARE_DYNAMIC_CLASS(pmTextNoteDocument);
};

// The note's text control: edits mark the shown document modified.
class pmTextNoteCtrl : public qmMultiLineTextCtrl
{
public:
    pmTextNoteCtrl() = default;
    pmTextNoteCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

private:
    // The document of the view whose container holds this control; null when there is none.
    pmDocument* FindShownDocument() const;
    void MarkShownDocumentModified();
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(pmTextNoteCtrl);
    wxDECLARE_EVENT_TABLE();
};

// What the note view and the text folder view share: a hidden container with one note control. The
// control is copied into the document only while the view is active, because a hidden view's
// control is empty and must never overwrite the document's text.
class pmTextControlView : public pmNoteView
{
public:
    explicit pmTextControlView(const wxString& name) : pmNoteView(name) {}

    bool CreateWindows(wxWindow* parent) override;
    // Shows the container with the document's title and the note font, loads the document when it
    // is not loaded and fills the control; a note loaded just now is not left modified.
    bool Activate() override;
    // Keeps the caret position, saves a modified document and empties the control.
    bool Deactivate(bool hidePanel) override;
    bool TransferToDocument(pmDocument* document) override;
    bool TransferFromDocument(pmDocument* document) override;
    void RefreshView() override;
    bool CanImport() override { return true; }
    // Replaces the control's text with a chosen text file ("Import text file").
    bool Import(bool flag) override;

    pmTextNoteCtrl* GetTextCtrl() const { return m_textCtrl; }
    bool IsActive() const { return m_active; }

protected:
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override;
    // The document's text and where the caret goes.
    virtual wxString GetDocumentText(pmDocument* document) = 0;
    virtual void SetDocumentText(pmDocument* document, const wxString& text) = 0;
    virtual long GetDocumentInsertionPoint(pmDocument* document) { return 0; }
    virtual void StoreInsertionPoint(pmDocument* document, long position) {}

private:
    pmTextNoteCtrl* m_textCtrl = nullptr;
    bool m_active = false;

    wxDECLARE_ABSTRACT_CLASS(pmTextControlView);
};

class pmTextNoteView : public pmTextControlView
{
public:
    pmTextNoteView() : pmTextControlView("Notes") {}

protected:
    wxString GetDocumentText(pmDocument* document) override;
    void SetDocumentText(pmDocument* document, const wxString& text) override;
    long GetDocumentInsertionPoint(pmDocument* document) override;
    void StoreInsertionPoint(pmDocument* document, long position) override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmTextNoteView);
};

class pmTextNoteTemplate : public pmDocumentTemplate
{
public:
    pmTextNoteTemplate() = default;
    pmTextNoteTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                       const wxString& typeName, const wxString& defaultExtension);

    bool CanCreateFromClipboard() override;
    // A note holding the clipboard's whole text, titled by its first line.
    pmDocument* CreateFromClipboard() override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmTextNoteTemplate);
};
