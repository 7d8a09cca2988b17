/*
 * Implements a project document that holds an HTML page, a variant kept only in memory, the view
 * that shows either, and a template that makes a page from clipboard text. The page comes from the
 * payload file through Load into m_text, and from there through TransferFromDocument into the HTML
 * window; nothing flows back from the window. The common note helpers do the file work and call
 * back into this code for the individual records. Because the text is often not in memory,
 * searching and exporting reach it through pmWithNoteLoaded instead of reading m_text directly.
 */
#include "projects/htmldocument.h"
#include "foundation/kindcast.h"

#include "projects/containers.h"
#include "projects/frameworkutils.h"
#include "projects/notepayload.h"

#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

// Dynamic creation calls a class without arguments, so each of these must keep a constructor that
// can be called that way.
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLDocumentNonPersistent, pmHTMLDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLView, pmNoteView);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLTemplate, pmDocumentTemplate);

// ---------------------------------------------------------------------------------------------------
// pmHTMLDocument

pmHTMLDocument::pmHTMLDocument(const wxString& title) : pmDocument(title)
{
    SetTypeName("html-document");
    SetIconName("text");
    SetTransient(true);
}

bool pmHTMLDocument::InitNew()
{
    // Comes first, so that the import or the first Save below already has a payload to work with.
    // Save writes whatever page the document holds by then, such as text taken from the clipboard.
    pmPrepareNewNotePayload(*this, "doc-", "htn");
    // A copy from another project takes its page from the original's payload file.
    if (!ImportSourceFile())
        Save();
    return true;
}

bool pmHTMLDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    return true;
}

bool pmHTMLDocument::Save()
{
    // SaveFile is virtual, so a derived class can change the records written without repeating the
    // handling of damage and cancelling.
    return pmSaveNoteText(*this, m_text, m_payloadDamaged, [this](const wxString& path) { return SaveFile(path); });
}

bool pmHTMLDocument::SaveFile(const wxString& path)
{
    // The second argument of each variant is the record name that Load matches, so a name changed
    // here must change there as well.
    const std::vector<wxVariant> records = {
        wxVariant(wxString("utf8"), "encoding"),
        wxVariant(m_text, "text"),
        wxVariant(GetTypeName(), "type"),
        wxVariant(m_workingFolder, "cwd"),
    };
    return pmWriteNoteRecordsPayload(*this, path, records, true);
}

bool pmHTMLDocument::Load()
{
    return pmLoadNoteRecordsPayload(*this, false, m_text, m_payloadDamaged, [this](const wxVariant& record) {
        // Records of another type or with an unknown name are passed over; "encoding" and "type"
        // are written but not read back here.
        if (record.GetType() != "string")
            return;
        if (record.GetName() == "text")
            m_text = record.GetString();
        else if (record.GetName() == "cwd")
            m_workingFolder = record.GetString();
    });
}

// The base part is copied first, then the two fields that pmDocument does not know of.
void pmHTMLDocument::CopyPageFrom(const pmHTMLDocument& other)
{
    CopyFrom(other);
    m_text = other.m_text;
    m_workingFolder = other.m_workingFolder;
}

pmDocument* pmHTMLDocument::Clone()
{
    auto* clone = new pmHTMLDocument(GetTitle());
    clone->CopyPageFrom(*this);
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

long pmHTMLDocument::FindText(const wxString& text, int flags)
{
    // Stays -1, the "not found" result, if the lambda does not run.
    long found = -1;
    pmWithNoteLoaded(*this, m_text, [&] { found = pmFindInNoteText(m_text, text, flags); });
    return found;
}

bool pmHTMLDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    WriteHtmlHeading(stream);
    // The text is already HTML, so it goes out without escaping, below the heading.
    pmWithNoteLoaded(*this, m_text, [&] { stream << m_text; });
    return true;
}

wxString pmHTMLDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtFolder");
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLDocumentNonPersistent

bool pmHTMLDocumentNonPersistent::InitNew()
{
    // Does not call the base version, so no payload is prepared or written. Marking the page
    // loaded tells the view that the text in memory is all there is.
    if (!IsModified())
        Modify(true);
    SetLoaded(true);
    return true;
}

// Unlike the base Clone it makes no arrangement about a payload file, since this kind has none.
pmDocument* pmHTMLDocumentNonPersistent::Clone()
{
    auto* clone = new pmHTMLDocumentNonPersistent(GetTitle());
    clone->CopyPageFrom(*this);
    return clone;
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLView

bool pmHTMLView::CreateWindows(wxWindow* parent)
{
    // Unlike the text views, the container is not hidden here.
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxDefaultPosition, wxSize(100, 100), wxCLIP_CHILDREN | wxNO_BORDER);
    m_htmlWindow = new wxHtmlWindow(container, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                    pmGetThemedBorderStyle(), "htmlWindow");
    container->SetMainWindow(m_htmlWindow);
    return true;
}

wxWindow* pmHTMLView::GetEditorWindow() const
{
    return m_htmlWindow;
}

bool pmHTMLView::Activate()
{
    bool loadedNow = false;
    if (!ShowContainerAndLoad(loadedNow))
        return false;
    pmDocument* document = GetDocument();
    TransferFromDocument(document);
    // Clears the modified flag only if this call loaded the document; changes pending in one that
    // was already loaded must stay marked, or Deactivate would not save them.
    if (loadedNow && document->IsModified())
        document->Modify(false);
    m_htmlWindow->Show();
    return true;
}

bool pmHTMLView::Deactivate(bool hidePanel)
{
    pmDocument* document = GetDocument();
    // A document that is not loaded has no page in m_text, and saving it would write an empty one.
    if (document && document->IsModified() && document->IsLoaded())
        document->Save();
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}

bool pmHTMLView::TransferFromDocument(pmDocument* document)
{
    auto* page = qmDynamicCast<pmHTMLDocument>(document);
    // Fails for another kind of document, and also once ForgetWindows has cleared the window
    // pointer.
    if (!page || !m_htmlWindow)
        return false;
    // Must come before SetPage, which loads pictures while it parses. An empty or missing folder
    // leaves the current one as it is.
    const wxString& folder = page->GetWorkingFolder();
    if (!folder.empty() && wxDirExists(folder))
        wxSetWorkingDirectory(folder);
    m_htmlWindow->SetPage(page->GetText());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLTemplate

bool pmHTMLTemplate::CanCreateFromClipboard()
{
    return pmClipboardHasText();
}

// Returns null when no text can be read. Otherwise the caller receives a new document, marked
// loaded so that its text counts as present and can be saved.
pmDocument* pmHTMLTemplate::CreateFromClipboard()
{
    wxString text;
    if (!pmReadClipboardText(text))
        return nullptr;
    auto* page = new pmHTMLDocument(pmClipboardNoteTitle(text));
    page->SetText(text);
    page->SetLoaded(true);
    return page;
}
