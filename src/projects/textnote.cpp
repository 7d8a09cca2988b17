/*
 * Moves a note's text between its payload file, the document's m_text and a single text control.
 * Activate gets the document loaded and copies text and caret into the control; edits there mark
 * the document as modified; Deactivate stores the caret, saves a modified document and then
 * empties the control. TransferToDocument copies nothing unless m_active is set, so that flag has
 * to stay set until the save is over. The shared view reaches text and caret through virtual
 * methods, which lets other document classes use it.
 */
#include "projects/textnote.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"

#include "projects/containers.h"
#include "projects/frameworkfiles.h"
#include "projects/frameworkutils.h"
#include "projects/notepayload.h"
#include "projects/projectmanager.h"

#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmTextNoteDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmTextNoteCtrl, wxTextCtrl);
wxIMPLEMENT_ABSTRACT_CLASS(pmTextControlView, pmNoteView);
wxIMPLEMENT_DYNAMIC_CLASS(pmTextNoteView, pmTextControlView);
wxIMPLEMENT_DYNAMIC_CLASS(pmTextNoteTemplate, pmDocumentTemplate);

// ---------------------------------------------------------------------------------------------------
// pmTextNoteDocument

pmTextNoteDocument::pmTextNoteDocument(const wxString& title) : pmDocument(title)
{
    SetTypeName("text-document");
    SetIconName("text");
}

bool pmTextNoteDocument::InitNew()
{
    pmPrepareNewNotePayload(*this, "doc-", "txt");
    // When no source file was imported, this Save gives the new note its payload; the name has to
    // be prepared before it.
    if (!ImportSourceFile())
        Save();
    return true;
}

bool pmTextNoteDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    return true;
}

bool pmTextNoteDocument::Save()
{
    bool damaged = false;
    return pmSaveNoteText(*this, m_text, damaged, [this](const wxString& path) { return SaveFile(path); });
}

bool pmTextNoteDocument::SaveFile(const wxString& path)
{
    return pmWriteNoteTextPayload(*this, path, m_text, true);
}

bool pmTextNoteDocument::Load()
{
    return pmLoadNoteTextPayload(*this, m_text);
}

pmDocument* pmTextNoteDocument::Clone()
{
    // The text has to be in memory before it is copied below, or the clone of an unloaded note
    // would be empty.
    if (!IsLoaded())
        Load();
    auto* clone = new pmTextNoteDocument(GetTitle());
    clone->CopyFrom(*this);
    clone->m_text = m_text;
    clone->m_faceName = m_faceName;
    clone->m_pointSize = m_pointSize;
    clone->m_family = m_family;
    clone->m_insertionPoint = m_insertionPoint;
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

bool pmTextNoteDocument::WriteAttributes(wxList& attributes)
{
    pmDocument::WriteAttributes(attributes);
    pmWriteNoteFontAttributes(attributes, m_faceName, m_pointSize, m_family);
    // wxList stores just the pointer, so the variant is made on the heap and outlives this call.
    // Its name and its type, long, are what ReadAttributes checks for.
    attributes.Append(new wxVariant(m_insertionPoint, "insertionpoint"));
    return true;
}

bool pmTextNoteDocument::ReadAttributes(wxVariant& value)
{
    // Each reader answers true when the value was its own, so the caret is looked at last, after
    // the base class and the font.
    if (pmDocument::ReadAttributes(value) || pmReadNoteFontAttribute(value, m_faceName, m_pointSize, m_family))
        return true;
    if (value.GetName() != "insertionpoint")
        return false;
    // A value with the right name but another type still counts as recognised; it is ignored and
    // the caret keeps its present position, 0 in a new note.
    if (value.GetType() == "long")
        m_insertionPoint = value.GetLong();
    return true;
}

long pmTextNoteDocument::FindText(const wxString& text, int flags)
{
    long found = -1;
    pmWithNoteLoaded(*this, m_text, [&] { found = pmFindInNoteText(m_text, text, flags); });
    return found;
}

bool pmTextNoteDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    WriteHtmlHeading(stream);
    pmWithNoteLoaded(*this, m_text, [&] { pmWriteTextAsHtml(stream, m_text); });
    return true;
}

wxString pmTextNoteDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtText");
}

// ---------------------------------------------------------------------------------------------------
// pmTextNoteCtrl

wxBEGIN_EVENT_TABLE(pmTextNoteCtrl, wxTextCtrl)
    EVT_CHAR(pmTextNoteCtrl::OnChar)
    EVT_TEXT(wxID_ANY, pmTextNoteCtrl::OnText)
    EVT_MENU(wxID_CUT, pmTextNoteCtrl::OnCut)
    EVT_MENU(wxID_PASTE, pmTextNoteCtrl::OnPaste)
wxEND_EVENT_TABLE()

pmTextNoteCtrl::pmTextNoteCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, long style)
    : qmMultiLineTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, "text")
{
    // This font serves until the view's Activate or RefreshView sets the project manager's default
    // font.
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

pmDocument* pmTextNoteCtrl::FindShownDocument() const
{
    // The search starts above the control and ends at the nearest container, even if that one has
    // no view; the answer is then null.
    for (wxWindow* walk = GetParent(); walk; walk = walk->GetParent())
    {
        if (auto* container = qmDynamicCast<pmViewContainerWindow>(walk))
            return container->GetView() ? container->GetView()->GetDocument() : nullptr;
    }
    return nullptr;
}

void pmTextNoteCtrl::MarkShownDocumentModified()
{
    pmDocument* document = FindShownDocument();
    // Modify is called just for the change from unmodified to modified, not again for every
    // further key typed.
    if (document && !document->IsModified())
        document->Modify(true);
}

void pmTextNoteCtrl::OnChar(wxKeyEvent& event)
{
    MarkShownDocumentModified();
    // Without Skip the text control would not get the key and nothing would be typed.
    event.Skip();
}

void pmTextNoteCtrl::OnText(wxCommandEvent& event)
{
    // SetValue sends this event too, but ChangeValue does not. That is why the view fills and
    // empties the control with ChangeValue: showing a note must not mark it modified.
    MarkShownDocumentModified();
    event.Skip();
}

void pmTextNoteCtrl::OnCut(wxCommandEvent&)
{
    // With nothing to cut, the document is left unmarked. The event is not skipped, because Cut
    // below does the whole job.
    if (!CanCut())
        return;
    Cut();
    MarkShownDocumentModified();
}

void pmTextNoteCtrl::OnPaste(wxCommandEvent&)
{
    if (!CanPaste())
        return;
    Paste();
    MarkShownDocumentModified();
}

// ---------------------------------------------------------------------------------------------------
// pmTextControlView

bool pmTextControlView::CreateWindows(wxWindow* parent)
{
    // The container starts outside the parent's visible area: from -10 with a size of 6 it ends at
    // -4. It is also hidden until the view is activated.
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxPoint(-10, -10), wxSize(6, 6), wxCLIP_CHILDREN | wxNO_BORDER);
    container->Hide();
    m_textCtrl = new pmTextNoteCtrl(container, pmID_NOTE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(100, 100),
                                    wxTE_MULTILINE | wxTE_RICH2);
    m_textCtrl->SetHelpText(_("Type text into this control."));
    container->SetMainWindow(m_textCtrl);
    return true;
}

wxWindow* pmTextControlView::GetEditorWindow() const
{
    return m_textCtrl;
}

void pmTextControlView::ForgetWindows()
{
    // The control is not deleted here. With the pointer cleared, the null checks in the transfer
    // methods, RefreshView and Import keep them from using a control that is gone.
    m_textCtrl = nullptr;
    m_active = false;
}

bool pmTextControlView::Activate()
{
    bool loadedNow = false;
    if (!ShowContainerAndLoad(loadedNow))
        return false;
    pmDocument* document = GetDocument();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        m_textCtrl->SetFont(manager->GetDefaultFont());
    TransferFromDocument(document);
    // A document loaded by this activation holds just what its file holds, so a modified mark set
    // on the way is dropped. One that was loaded before keeps its mark, since it may carry unsaved
    // text.
    if (loadedNow && document->IsModified())
        document->Modify(false);
    // Set after the control is filled: on a fresh activation, a transfer to the document before
    // this point copies nothing.
    m_active = true;
    m_textCtrl->Refresh();
    return true;
}

bool pmTextControlView::Deactivate(bool hidePanel)
{
    pmDocument* document = GetDocument();
    if (document && m_textCtrl)
    {
        // The caret has to be read before the control is emptied below, which would lose it.
        StoreInsertionPoint(document, m_textCtrl->GetInsertionPoint());
        // Save copies the control into the document first; whatever it answers, the document then
        // holds the text (written, or kept in memory and modified), so the control may be emptied.
        if (document->IsModified())
            document->Save();
        // Cleared before the control is emptied, so that a transfer from here on cannot copy the
        // empty text over the document's.
        m_active = false;
        m_textCtrl->ChangeValue(wxEmptyString);
    }
    // Covers the case where the document or the control is missing and the block above was passed
    // over.
    m_active = false;
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}

bool pmTextControlView::TransferToDocument(pmDocument* document)
{
    // Having nothing to copy counts as success, so a hidden view does not make its caller fail.
    if (!document || !m_textCtrl || !m_active)
        return true;
    SetDocumentText(document, m_textCtrl->GetValue());
    // The document now holds the current text. Marked as loaded, it is not read again by
    // TransferFromDocument, which would replace that text with the file's.
    document->SetLoaded(true);
    return true;
}

bool pmTextControlView::TransferFromDocument(pmDocument* document)
{
    if (!document || !m_textCtrl)
        return false;
    if (!document->IsLoaded())
        document->Load();
    m_textCtrl->ChangeValue(GetDocumentText(document));
    // The caret follows the text, because the stored position refers to the full text and
    // ChangeValue resets it.
    m_textCtrl->SetInsertionPoint(GetDocumentInsertionPoint(document));
    return true;
}

void pmTextControlView::RefreshView()
{
    pmView::RefreshView();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (m_textCtrl && manager)
        m_textCtrl->SetFont(manager->GetDefaultFont());
}

bool pmTextControlView::Import(bool)
{
    pmDocument* document = GetDocument();
    if (!m_textCtrl || !document)
        return false;
    const wxString path = ChooseTextFileToImport(GetPanel());
    wxString text;
    // A cancelled choice gives an empty path. Both failures leave before the control or the
    // modified mark has been touched.
    if (path.empty() || !ReadTextFileToImport(path, text, GetPanel()))
        return false;
    // Just the control receives the imported text; it reaches the document with the next
    // TransferToDocument. The mark makes Deactivate save it. As it is set first, the text event
    // from SetValue finds the document already modified.
    document->Modify(true);
    m_textCtrl->SetValue(text);
    m_textCtrl->SetFocus();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// pmTextNoteView

wxString pmTextNoteView::GetDocumentText(pmDocument* document)
{
    auto* note = qmDynamicCast<pmTextNoteDocument>(document);
    return note ? note->GetText() : wxString();
}

void pmTextNoteView::SetDocumentText(pmDocument* document, const wxString& text)
{
    if (auto* note = qmDynamicCast<pmTextNoteDocument>(document))
        note->SetText(text);
}

long pmTextNoteView::GetDocumentInsertionPoint(pmDocument* document)
{
    auto* note = qmDynamicCast<pmTextNoteDocument>(document);
    // A document of another class gets 0, the start of the text.
    return note ? note->GetInsertionPoint() : 0;
}

void pmTextNoteView::StoreInsertionPoint(pmDocument* document, long position)
{
    if (auto* note = qmDynamicCast<pmTextNoteDocument>(document))
        note->SetInsertionPoint(position);
}

// ---------------------------------------------------------------------------------------------------
// pmTextNoteTemplate

pmTextNoteTemplate::pmTextNoteTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                       const wxString& description, const wxString& typeName,
                                       const wxString& defaultExtension)
    : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, true)
{
}

bool pmTextNoteTemplate::CanCreateFromClipboard()
{
    return pmClipboardHasText();
}

pmDocument* pmTextNoteTemplate::CreateFromClipboard()
{
    wxString text;
    // The text is read before a document is created, so a failed read leaves nothing to remove.
    if (!pmReadClipboardText(text))
        return nullptr;
    pmDocument* document = CreateDocument();
    auto* note = qmDynamicCast<pmTextNoteDocument>(document);
    if (!note)
    {
        // The new document belongs to this method until it is returned, so one of an unsuitable
        // class is deleted here.
        delete document;
        return nullptr;
    }
    const wxString title = pmClipboardNoteTitle(text);
    if (title != note->GetTitle())
        note->SetTitle(title);
    note->SetText(text);
    // Without this mark the note would count as unloaded, and showing it would load the payload
    // over the clipboard's text.
    note->SetLoaded(true);
    return note;
}
