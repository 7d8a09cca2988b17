/*
 * Keeps one collage as a document of a project: it owns the diagram and the undo commands, reads
 * and writes the collage file, and can copy itself. Loading fills the diagram from a stream and
 * sets the loaded flag, without which Save writes nothing. Saving runs through the shared note
 * payload functions, which call back into SaveCollageFile, and a real save also writes the
 * picture. A failed read sets m_payloadDamaged, which is passed on to the next save that gets as
 * far as writing.
 */
#include "collage/collagedoc.h"

#include "collage/collagediagram.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "projects/notepayload.h"
#include "projects/projectmanager.h"
#include "shapes/controlpoint.h"
#include "shapes/shapecanvas.h"
#include "foundation/ui/writermessage.h"

#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <unordered_map>

wxIMPLEMENT_DYNAMIC_CLASS(qmCollageDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(qmCollageTemplate, pmDocumentTemplate);

// Handles and line labels stand in the diagram's shape list beside the drawn shapes but belong to
// them, so code that walks the list uses this to pass over them. Null gives false.
bool qmIsCollageDrawingShape(const wxShape* shape)
{
    return shape && !qmDynamicCast<wxControlPoint>(const_cast<wxShape*>(shape)) &&
           !qmDynamicCast<wxLabelShape>(const_cast<wxShape*>(shape));
}

qmCollageTemplate::qmCollageTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                     const wxString& description, const wxString& typeName,
                                     const wxString& defaultExtension)
    : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, true)
{
}

// The limit of -1 lets the command processor keep any number of undo steps.
qmCollageDocument::qmCollageDocument(const wxString& title)
    : pmDocument(title), m_diagram(new qmDiagram(this)), m_commandProcessor(-1)
{
    SetTypeName(wxT("collage-document"));
    SetIconName(wxT("collage"));
    m_defaultShapeData.labelFont = *wxNORMAL_FONT;
    m_defaultShapeData.lineLabelFont = *wxNORMAL_FONT;
}

qmCollageDocument::~qmCollageDocument()
{
    // Commands hold shapes of this diagram: they go before the shapes do.
    m_commandProcessor.ClearCommands();
    delete m_diagram;
}

wxString qmCollageDocument::GetSaveProblemKind() const
{
    return _("Collage Scrap");
}

bool qmCollageDocument::InitNew()
{
    pmPrepareNewNotePayload(*this, wxT("collage"), wxT("clg"));
    Save();
    return true;
}

bool qmCollageDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    // The picture drawn from the collage goes with it at the next save, as its file does; until then it
    // is kept for a collage that comes back.
    pmProjectServices* services = pmGetProjectServices();
    const wxString picture = GetImageFilePath();
    // Only a document that owns its file may take the picture along.
    if (OwnsFile() && !picture.empty() && GetProject() && services && wxFileExists(picture))
        services->ScheduleFileDeletion(GetProject(), picture);
    return true;
}

// False means just that the save was cancelled. A collage that is not loaded or has no file name
// counts as success with nothing written.
bool qmCollageDocument::Save()
{
    if (pmView* view = GetView())
        view->TransferToDocument(this);
    // An unloaded collage holds none of its file's shapes, so writing it would replace the stored
    // drawing with an empty one.
    if (!IsLoaded() || GetFilename().empty())
        return true;
    const pmNoteSaveResult result =
        pmSaveNotePayload(*this, m_payloadDamaged, [this](const wxString& path) { return SaveCollageFile(path); });
    if (result == pmNOTE_SAVE_CANCELLED)
        return false;
    // Going on without saving keeps the drawing modified, so that a later save still writes it; the
    // picture follows only a real save.
    if (result == pmNOTE_SAVE_WRITTEN)
    {
        if (IsModified())
            Modify(false);
        WriteImageFile();
    }
    return true;
}

bool qmCollageDocument::SaveCollageFile(const wxString& path)
{
    return pmWriteNotePayload(*this, path, true, [this](wxOutputStream& stream) {
        // The data stream wraps the same output stream that is passed beside it, and writes its
        // strings as UTF-8.
        wxDataOutputStream data(stream, wxConvUTF8);
        return WriteCollageFile(data, stream);
    });
}

// A collage without a file name or with a missing file ends up loaded. One that cannot be opened
// or read returns false and is not marked as loaded here.
bool qmCollageDocument::Load()
{
    if (GetFilename().empty())
    {
        SetLoaded(true);
        return true;
    }
    const wxString path = GetFullPath();
    // A collage whose file is gone is empty but loaded, so that what is drawn on it is saved.
    if (!wxFileExists(path))
    {
        m_diagram->DeleteAllShapes();
        m_commandProcessor.ClearCommands();
        SetLoaded(true);
        return true;
    }
    wxFileInputStream file(path);
    // A file that cannot be opened is not taken for a damaged one: no message is given and the
    // flag stays as it was.
    if (!file.IsOk())
        return false;
    bool unknownKinds = false;
    if (!LoadCollageStream(file, &unknownKinds))
    {
        // The writer sees an empty collage: told the first time, logged at every later try.
        const wxString message =
            wxString::Format(_("Sorry, the collage file %s (%s) is damaged and could not be read."), path, GetTitle());
        if (m_payloadDamaged)
            wxLogError(wxT("%s"), message);
        else
            qmTellWriterError(message);
        m_payloadDamaged = true;
        return false;
    }
    m_payloadDamaged = false;
    // Unknown kinds of shape do not make the load fail; the writer is told and the rest of the
    // collage is used.
    if (unknownKinds)
    {
        if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
            manager->MessageBox(_("Unrecognised shape"), _("Message"), wxOK | wxCENTRE);
        else
            wxLogWarning(_("Unrecognised shape"));
    }
    // Filling the diagram is not an edit, so a freshly read collage starts out unmodified.
    if (IsModified())
        Modify(false);
    SetLoaded(true);
    return true;
}

// Loads first, since the copy is made from the shapes in memory. No commands are copied, because
// they hold shapes of this diagram.
pmDocument* qmCollageDocument::Clone()
{
    if (!IsLoaded())
        Load();
    auto* clone = new qmCollageDocument(GetTitle());
    clone->CopyFrom(*this);
    clone->m_defaultShapeData = m_defaultShapeData;
    CopyDiagram(m_diagram, clone->m_diagram);
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

// Works in two passes, because a line may stand in the list before the shapes it joins. The first
// copies the shapes and records each source with its copy; the second uses that map to turn the
// lines' ends from source shapes into copies.
void qmCollageDocument::CopyDiagram(wxDiagram* source, wxDiagram* target)
{
    if (!source || !target || !source->GetShapeList())
        return;
    target->RemoveAllShapes();
    std::unordered_map<wxShape*, wxShape*> copies;
    for (wxNode* node = source->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (!qmIsCollageDrawingShape(shape) || shape->GetParent())
            continue;
        wxShape* copy = shape->CreateNewCopy(true, true);
        if (!copy)
            continue;
        copy->SetSelectedFlag(false);
        // The copy's line list would name the source's lines: the copied lines are joined below.
        copy->GetLines().Clear();
        target->AddShape(copy);
        copies[shape] = copy;
        if (auto* line = qmDynamicCast<wxLineShape>(shape))
        {
            auto* lineCopy = static_cast<wxLineShape*>(copy);
            // The copy names the source's ends for the moment: they are the keys looked up in the
            // second pass.
            lineCopy->SetFrom(line->GetFrom());
            lineCopy->SetTo(line->GetTo());
        }
        qmAttachShapeHandler(copy, qmShapeLabel(shape));
    }
    for (wxNode* node = target->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* line = qmDynamicCast<wxLineShape>(static_cast<wxShape*>(node->GetData()));
        if (!line)
            continue;
        // For a line from A to B the map gives the copies of A and B, and the line is then entered
        // in both their lists. An end that is null or was not copied is not found, and the copied
        // line stays without it.
        const auto from = copies.find(line->GetFrom());
        const auto to = copies.find(line->GetTo());
        line->SetFrom(from != copies.end() ? from->second : nullptr);
        line->SetTo(to != copies.end() ? to->second : nullptr);
        if (line->GetFrom())
            line->GetFrom()->GetLines().Append(line);
        if (line->GetTo())
            line->GetTo()->GetLines().Append(line);
    }
}

void qmCollageDocument::RefreshCanvas()
{
    // A collage that is not shown has no canvas, and there is then nothing to repaint.
    if (wxShapeCanvas* canvas = m_diagram->GetCanvas())
        canvas->Refresh(true);
}
