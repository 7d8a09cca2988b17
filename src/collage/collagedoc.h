// The collage scrap: a document of the project framework whose payload is one collage file ("clg") in
// the project's data folder. It holds the drawing as a diagram of shapes, the default properties of new
// shapes and the undo history.
//
// Contract:
// - Every visible shape of the diagram carries a qmShapeEvtHandler. Selection handles and line labels
//   may be in the diagram's list while a view shows it; they are never written, copied or counted.
// - A payload that ends early or holds garbage leaves the collage unloaded and remembered as damaged:
//   it is not written over that file without asking. A missing payload loads as an empty collage.
// - A write that fails, then is skipped ("Continue anyway") or cancelled, keeps the document modified,
//   so a later save still writes the drawing; the picture beside the payload is written only after a
//   real save.
// - LoadCollageFile shows nothing: it answers whether the whole file was read, and tells about kinds
//   it did not know; Load reports both.
#pragma once

#include "collage/shapedata.h"
#include "projects/document.h"
#include "projects/module.h"

#include <wx/cmdproc.h>

class wxDataInputStream;
class wxDataOutputStream;
class wxInputStream;
class wxOutputStream;
class qmDiagram;
class wxDiagram;

class qmCollageDocument : public pmDocument
{
public:
    explicit qmCollageDocument(const wxString& title = wxEmptyString);
    ~qmCollageDocument() override;

    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    long FindText(const wxString&, int) override { return -1; }
    int GetDropMode(pmDocument*) override { return 0; }
    // Heading, then the picture centred: embedded as base64 when the manager's HTML rendering flags hold
    // 2, else a "file:" URL; made first when missing or older than the payload; shrunk to 500.
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override { return wxT("Resources/collage.gif"); }
    wxString GetSaveProblemKind() const override;
    // The picture drawn from the collage (GetImageFilePath).
    wxArrayString GetSideFiles() const override;

    // Writes the collage file to path through a temporary file beside it; false when anything failed
    // (path untouched).
    bool SaveCollageFile(const wxString& path);
    // The file's content; false when the stream reported an error or a value has no stored form.
    bool WriteCollageFile(wxDataOutputStream& stream, wxOutputStream& fileStream);
    // Reads a whole collage file into this document (defaults, shapes, lines connected), clearing the
    // undo history. False, with the document unchanged, when the file is damaged. unknownKinds, when
    // given, is set when shapes of kinds this program does not know were read as plain rectangles.
    bool LoadCollageFile(wxDataInputStream& stream, wxInputStream& fileStream, bool* unknownKinds = nullptr);
    // Reads a collage file from any byte stream; the entry point for checks of untrusted input.
    bool LoadCollageStream(wxInputStream& stream, bool* unknownKinds = nullptr);

    // The picture beside the payload: its full path without extension, plus "-image.jpg".
    wxString GetImageFilePath() const;
    // Draws the collage into that JPEG (quality 100), written whole or not at all; false for a collage
    // without shapes or a picture that cannot be made.
    bool WriteImageFile();

    // Copies the shapes of source into target (emptied first, shapes not deleted): lines are joined to the
    // copies, handlers copied with their labels; handles and line labels are left out.
    void CopyDiagram(wxDiagram* source, wxDiagram* target);
    // Repaints the canvas that shows the collage, when there is one.
    void RefreshCanvas();

    qmDiagram* GetDiagram() const { return m_diagram; }
    wxCommandProcessor& GetCommandProcessor() { return m_commandProcessor; }
    qmCollageShapeData& GetDefaultShapeData() { return m_defaultShapeData; }
    bool IsPayloadDamaged() const { return m_payloadDamaged; }

private:
    qmDiagram* m_diagram;
    wxCommandProcessor m_commandProcessor;
    qmCollageShapeData m_defaultShapeData;
    bool m_payloadDamaged = false;

    wxDECLARE_DYNAMIC_CLASS(qmCollageDocument);
};

// The template through which the scrapbook makes collage scraps; offered in the new-scrap dialog, never
// made from the clipboard.
class qmCollageTemplate : public pmDocumentTemplate
{
public:
    qmCollageTemplate() = default;
    qmCollageTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                      const wxString& typeName, const wxString& defaultExtension);

    pmDocument* CreateFromClipboard() override { return nullptr; }
    bool CanCreateFromClipboard() override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(qmCollageTemplate);
};

// True for the shapes that belong to the drawing: not selection handles, not line labels.
bool qmIsCollageDrawingShape(const wxShape* shape);
