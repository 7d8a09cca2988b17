// A folder of the project tree that carries a plain text of its own: opening it shows the text in an
// editable control, its children appear under it like those of any folder. The text lives in a payload
// file ("doc-" + counter + ".fol", UTF-8 without a byte-order mark) in the project's data folder.
//
// Contract (as for the plain-text note, projects/textnote.h):
// - The text is in memory only while the folder is loaded; a written Save drops it, FindText and
//   WriteHtmlBody drop it only when they loaded it themselves.
// - Save returns false only when the user cancels; after a cancel or "continue anyway" the text stays
//   loaded and the folder modified. A read-only payload fails at once (no module is asked to free it).
// - Projects kept in the older configuration form and the "Recovered Files" folder of the data-folder
//   recovery make their folders through the template of type "text-folder-document".
#pragma once

#include "projects/folderdocument.h"
#include "projects/textnote.h"

class pmTextFolderDocument : public pmFolderDocument
{
public:
    explicit pmTextFolderDocument(const wxString& title = wxEmptyString);

    // Gives a new folder its empty payload at once: registered as a created file, neither loaded nor
    // modified afterwards.
    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    bool WriteAttributes(wxList& attributes) override;
    bool ReadAttributes(wxVariant& value) override;
    long FindText(const wxString& text, int flags) override;
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override;
    // Writes the text to path, replacing the file only when the whole text was written.
    virtual bool SaveTextFile(const wxString& path);

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetFaceName() const { return m_faceName; }
    void SetFaceName(const wxString& faceName) { m_faceName = faceName; }
    int GetPointSize() const { return m_pointSize; }
    void SetPointSize(int size) { m_pointSize = size; }
    int GetFamily() const { return m_family; }
    void SetFamily(int family) { m_family = family; }

private:
    wxString m_text;
    wxString m_faceName = "Arial";
    int m_pointSize = 10;
    int m_family = 74;

    wxDECLARE_DYNAMIC_CLASS(pmTextFolderDocument);
};

class pmTextFolderView : public pmTextControlView
{
public:
    pmTextFolderView() : pmTextControlView("Notes") {}

protected:
    wxString GetDocumentText(pmDocument* document) override;
    void SetDocumentText(pmDocument* document, const wxString& text) override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmTextFolderView);
};

// Text folders may be created by the user.
class pmTextFolderTemplate : public pmDocumentTemplate
{
public:
    pmTextFolderTemplate() = default;
    pmTextFolderTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                         const wxString& typeName, const wxString& defaultExtension)
        : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, true)
    {
    }

private:
    wxDECLARE_DYNAMIC_CLASS(pmTextFolderTemplate);
};
