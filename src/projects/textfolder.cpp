/*
 * Keeps a folder's text in m_text and leaves loading, saving, searching and the font attributes to
 * the shared note functions, which work on the members passed to them. Save hands over
 * SaveTextFile as a callback that receives the path to write. The view supplies just the two
 * conversions between document and text; filling the control, activation and saving on
 * deactivation come from pmTextControlView.
 */
#include "projects/textfolder.h"
#include "foundation/kindcast.h"

#include "projects/frameworkutils.h"
#include "projects/notepayload.h"

#include <wx/txtstrm.h>
#include <wx/variant.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmTextFolderDocument, pmFolderDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmTextFolderView, pmTextControlView);
wxIMPLEMENT_DYNAMIC_CLASS(pmTextFolderTemplate, pmDocumentTemplate);

pmTextFolderDocument::pmTextFolderDocument(const wxString& title) : pmFolderDocument(title)
{
    SetTypeName("text-folder-document");
    SetIconName("folder");
}

bool pmTextFolderDocument::InitNew()
{
    pmPrepareNewNotePayload(*this, "doc-", "fol");
    Save();
    return true;
}

bool pmTextFolderDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    return true;
}

bool pmTextFolderDocument::Save()
{
    bool damaged = false;
    return pmSaveNoteText(*this, m_text, damaged, [this](const wxString& path) { return SaveTextFile(path); });
}

bool pmTextFolderDocument::SaveTextFile(const wxString& path)
{
    return pmWriteNoteTextPayload(*this, path, m_text, false);
}

bool pmTextFolderDocument::Load()
{
    return pmLoadNoteTextPayload(*this, m_text);
}

pmDocument* pmTextFolderDocument::Clone()
{
    // An unloaded folder has no text in memory, so it is loaded first; otherwise the clone would
    // get an empty text.
    if (!IsLoaded())
        Load();
    auto* clone = new pmTextFolderDocument(GetTitle());
    clone->CopyFrom(*this);
    // CopyFrom knows nothing of the fields this class adds, so they are copied by hand; a field
    // added later needs a line here too.
    clone->m_text = m_text;
    clone->m_faceName = m_faceName;
    clone->m_pointSize = m_pointSize;
    clone->m_family = m_family;
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

bool pmTextFolderDocument::WriteAttributes(wxList& attributes)
{
    pmFolderDocument::WriteAttributes(attributes);
    pmWriteNoteFontAttributes(attributes, m_faceName, m_pointSize, m_family);
    return true;
}

bool pmTextFolderDocument::ReadAttributes(wxVariant& value)
{
    // The base class looks first; the font reader is asked just when the base does not claim the
    // value.
    return pmFolderDocument::ReadAttributes(value) ||
           pmReadNoteFontAttribute(value, m_faceName, m_pointSize, m_family);
}

long pmTextFolderDocument::FindText(const wxString& text, int flags)
{
    long found = -1;
    pmWithNoteLoaded(*this, m_text, [&] { found = pmFindInNoteText(m_text, text, flags); });
    return found;
}

bool pmTextFolderDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    WriteHtmlHeading(stream);
    pmWithNoteLoaded(*this, m_text, [&] { pmWriteTextAsHtml(stream, m_text); });
    return true;
}

wxString pmTextFolderDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtFolder");
}

// This view does not override the caret methods, so the base's 0 puts the caret at the start on
// activation.
wxString pmTextFolderView::GetDocumentText(pmDocument* document)
{
    auto* folder = qmDynamicCast<pmTextFolderDocument>(document);
    return folder ? folder->GetText() : wxString();
}

void pmTextFolderView::SetDocumentText(pmDocument* document, const wxString& text)
{
    if (auto* folder = qmDynamicCast<pmTextFolderDocument>(document))
        folder->SetText(text);
}
