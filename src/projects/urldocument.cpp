/*
 * Carries a link note from its payload file through document and view to the edit fields and back.
 * Activating the view loads the note, fills the panel and remembers the field texts; typing marks
 * the note modified, and deactivating compares the fields with the remembered texts before it
 * saves. The view's m_active flag decides whether the fields count as current, so it is set after
 * filling and cleared after saving. The document leaves file handling to shared note helpers and
 * passes them callbacks that write or take the named values. The template at the end builds such
 * notes from clipboard text.
 */
#include "projects/urldocument.h"
#include "foundation/kindcast.h"

#include "foundation/text/textescapes.h"
#include "foundation/ui/menus.h"
#include "projects/containers.h"
#include "projects/frameworkutils.h"
#include "projects/notepayload.h"
#include "projects/projectmanager.h"

#include <wx/bmpbuttn.h>
#include <wx/cshelp.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmURLDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmURLTextCtrl, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(pmURLDescriptionTextCtrl, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(pmURLView, pmNoteView);
wxIMPLEMENT_DYNAMIC_CLASS(pmURLPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(pmURLNoteTemplate, pmDocumentTemplate);

namespace
{
// The address inside an attribute value and as link text: the HTML specials and quotes escaped.
wxString URLNoteEscapedAddress(const wxString& address)
{
    wxString escaped = EscapedXmlText(address);
    // Quotes are replaced last: done first, the "&" of "&quot;" would itself be escaped and the
    // entity would show as text.
    escaped.Replace("\"", "&quot;");
    return escaped;
}

// The open button's picture: a small window with a blue title bar and an arrow pointing into it.
wxBitmap URLNoteGoBitmap()
{
    wxBitmap bitmap(16, 15);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(4, 1, 12, 12);
    dc.SetBrush(wxBrush(wxColour(0, 0, 128)));
    dc.DrawRectangle(4, 1, 12, 3);
    dc.SetPen(wxPen(wxColour(128, 0, 0), 2));
    dc.DrawLine(0, 13, 9, 7);
    dc.DrawLine(9, 7, 6, 7);
    dc.DrawLine(9, 7, 9, 10);
    // A bitmap must not stay selected in a memory DC while others use it, so it is released before
    // it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void URLNoteMarkProjectModified(pmDocument& document)
{
    pmProjectServices* services = pmGetProjectServices();
    if (document.GetProject() && services)
        services->Modify(document.GetProject());
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// pmURLDocument

pmURLDocument::pmURLDocument(const wxString& title, const wxString& description)
    : pmDocument(title), m_description(description)
{
    SetIconName("url");
}

bool pmURLDocument::InitNew()
{
    pmPrepareNewNotePayload(*this, "url", "prl");
    Save();
    return true;
}

bool pmURLDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    return true;
}

bool pmURLDocument::Save()
{
    // The writing goes through the virtual SaveFile, so a derived note can change what is stored
    // while the handling of damaged payloads and of the description in memory stays in
    // pmSaveNoteText.
    return pmSaveNoteText(*this, m_description, m_payloadDamaged,
                          [this](const wxString& path) { return SaveFile(path); });
}

bool pmURLDocument::SaveFile(const wxString& path)
{
    // The names and value types here must match the tests in ApplyPayloadRecord, or a value is
    // written and then ignored on reading. "encoding" and "type" are written for the file alone;
    // that method takes neither back.
    const std::vector<wxVariant> records = {
        wxVariant(wxString("utf8"), "encoding"),
        wxVariant(m_description, "text"),
        wxVariant(GetTypeName(), "type"),
        wxVariant(m_faceName, "facename"),
        wxVariant(static_cast<long>(m_pointSize), "pointsize"),
        wxVariant(static_cast<long>(m_family), "family"),
        wxVariant(m_address, "url"),
    };
    return pmWriteNoteRecordsPayload(*this, path, records, true);
}

void pmURLDocument::ApplyPayloadRecord(const wxVariant& record)
{
    // A value counts only when both name and type fit. A "pointsize" stored as a string is passed
    // over, and a new note then keeps its default of 10. Members without a record are not reset,
    // and when a name occurs twice the later record wins.
    const wxString& name = record.GetName();
    const bool isString = record.GetType() == "string";
    const bool isLong = record.GetType() == "long";
    if (name == "text" && isString)
        m_description = record.GetString();
    else if (name == "facename" && isString)
        m_faceName = record.GetString();
    else if (name == "url" && isString)
        m_address = record.GetString();
    else if (name == "family" && isLong)
        m_family = static_cast<int>(record.GetLong());
    else if (name == "pointsize" && isLong)
        m_pointSize = static_cast<int>(record.GetLong());
}

bool pmURLDocument::Load()
{
    return pmLoadNoteRecordsPayload(*this, true, m_description, m_payloadDamaged,
                                    [this](const wxVariant& record) { ApplyPayloadRecord(record); });
}

pmDocument* pmURLDocument::Clone()
{
    // The description is in memory only while the note is loaded, so without this the clone would
    // get an empty one. A note without a file name has nothing to load.
    if (!GetFilename().empty() && !IsLoaded())
        Load();
    auto* clone = new pmURLDocument(GetTitle());
    clone->CopyFrom(*this);
    clone->m_description = m_description;
    clone->m_address = m_address;
    clone->m_faceName = m_faceName;
    clone->m_pointSize = m_pointSize;
    clone->m_family = m_family;
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

long pmURLDocument::FindText(const wxString& text, int flags)
{
    // Inside the loaded run, so that the address typed in the view is the one searched.
    long found = -1;
    pmWithNoteLoaded(*this, m_description, [&] {
        // A negative result means no match, and only then is the description searched. The caller
        // gets one position and no sign of which of the two texts it belongs to.
        found = pmFindInNoteText(m_address, text, flags);
        if (found < 0)
            found = pmFindInNoteText(m_description, text, flags);
    });
    return found;
}

bool pmURLDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    // The whole body is written inside the loaded run, because m_description is empty for an
    // unloaded note and the page would lack it.
    pmWithNoteLoaded(*this, m_description, [&] {
        WriteHtmlHeading(stream);
        const wxString address = URLNoteEscapedAddress(m_address);
        stream << "<a href=\"" << address << "\" target=\"_new\">" << address << "</a>\n";
        if (!m_description.empty())
        {
            stream << "<br>\n";
            pmWriteTextAsHtml(stream, m_description);
        }
        stream << "<P>\n";
    });
    return true;
}

wxString pmURLDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtURL");
}

// ---------------------------------------------------------------------------------------------------
// Fields

wxBEGIN_EVENT_TABLE(pmURLFieldCtrl, wxTextCtrl)
    EVT_KEY_DOWN(pmURLFieldCtrl::OnKeyDown)
    EVT_CHAR(pmURLFieldCtrl::OnChar)
    EVT_TEXT(wxID_ANY, pmURLFieldCtrl::OnText)
wxEND_EVENT_TABLE()

pmURLFieldCtrl::pmURLFieldCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, long style)
    : qmMultiLineTextCtrl(parent, id, value, pos, size, style | wxTE_RICH, wxDefaultValidator, "text")
{
}

pmDocument* pmURLFieldCtrl::FindShownDocument() const
{
    // Climbs from field to panel to container to view. The field must therefore be a direct child
    // of the panel and the panel a direct child of the container, as CreateWindows builds them;
    // with a window in between the result is null and typing marks nothing.
    wxWindow* panel = GetParent();
    auto* container = panel ? qmDynamicCast<pmViewContainerWindow>(panel->GetParent()) : nullptr;
    pmView* view = container ? container->GetView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}


void pmURLFieldCtrl::OnKeyDown(wxKeyEvent& event)
{
    // The toolkit's text field takes some of the menus' shortcuts for itself (the page keys with Control, say):
    // those go to the menus first.
    if (!wxIsMenuShortcutKey(event) || !wxRunMenuShortcut(this, event))
        event.Skip();
}

void pmURLFieldCtrl::OnChar(wxKeyEvent& event)
{
    // The key is judged before the field has taken it; Skip below lets the character in. The
    // project is marked at every typing key, even when the note is already modified.
    if (pmDocument* document = pmKeyTypesIntoField(event) ? FindShownDocument() : nullptr)
    {
        if (!document->IsModified())
            document->Modify(true);
        URLNoteMarkProjectModified(*document);
    }
    event.Skip();
}

void pmURLFieldCtrl::OnText(wxCommandEvent& event)
{
    // Only this field's own changes; events of other windows may pass through.
    pmDocument* document = event.GetId() == GetId() ? FindShownDocument() : nullptr;
    // Only the note is marked here, not the project: filling the fields from a note raises this
    // event too, and Activate can take back the note's mark afterwards.
    if (document && !document->IsModified())
        document->Modify(true);
    event.Skip();
}

pmURLTextCtrl::pmURLTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style)
    : pmURLFieldCtrl(parent, id, value, pos, size, style)
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

pmURLDescriptionTextCtrl::pmURLDescriptionTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : pmURLFieldCtrl(parent, id, value, pos, size, style)
{
    // Without a project manager the field keeps the font it was created with.
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        SetFont(manager->GetDefaultFont());
}

// ---------------------------------------------------------------------------------------------------
// pmURLView

wxString pmURLAddressToOpen(const wxString& address)
{
    if (address.Contains("://") || address.Contains("file:") || address.Contains("ftp:"))
        return address;
    return "http://" + address;
}

pmURLPanel* pmURLView::CreatePanel(wxWindow* parent)
{
    return new pmURLPanel(this, parent, wxID_ANY);
}

bool pmURLView::CreateWindows(wxWindow* parent)
{
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    m_urlPanel = CreatePanel(container);
    // Called here and not in the panel's constructor because it is virtual: during construction of
    // the base the override of a derived panel would not be reached.
    m_urlPanel->CreateControls();
    container->SetMainWindow(m_urlPanel);
    return true;
}

wxWindow* pmURLView::GetEditorWindow() const
{
    return m_urlPanel ? m_urlPanel->GetAddressCtrl() : nullptr;
}

void pmURLView::ForgetWindows()
{
    // The pointer is only dropped, nothing is deleted here. Clearing m_active with it makes
    // TransferToDocument and MarkDocumentIfChanged return early until the next Activate.
    m_urlPanel = nullptr;
    m_active = false;
}

bool pmURLView::Activate()
{
    pmViewContainerWindow* container = GetViewContainer();
    pmDocument* document = GetDocument();
    if (!container || !m_urlPanel || !document)
        return false;
    container->SetHeaderText(document->GetTitle());
    // A note still holding unsaved text (its save was cancelled or skipped) keeps it; reloading the
    // payload would throw the edits away.
    const bool holdsUnsavedText = document->IsLoaded() && document->IsModified();
    // The result of Load is not needed: after a failure the note stays unloaded, and the panel
    // then shows an empty description.
    if (!holdsUnsavedText)
        document->Load();
    TransferFromDocument(document);
    // Filling the fields raised text events that marked the note modified.
    if (!holdsUnsavedText && document->IsModified())
        document->Modify(false);
    // Set only after filling. Until then MarkDocumentIfChanged returns at once, so half-filled
    // fields are never compared with the texts kept from the note before.
    m_active = true;
    container->Show();
    if (m_urlPanel->GetDescriptionCtrl())
        m_urlPanel->GetDescriptionCtrl()->SetFocus();
    m_urlPanel->OnActivate();
    return true;
}

bool pmURLView::Deactivate(bool hidePanel)
{
    pmDocument* document = GetDocument();
    // The order matters: this call may set the modified flag tested next, and it works only while
    // m_active is true. The flag also has to outlast Save, since TransferToDocument copies nothing
    // once it is false.
    MarkDocumentIfChanged();
    if (document && document->IsModified())
        document->Save();
    m_active = false;
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}

bool pmURLView::TransferToDocument(pmDocument* document)
{
    // Only a shown panel holds what the user sees; a hidden one may be stale.
    if (!m_urlPanel || !m_active)
        return true;
    // The field texts may be asked for by a document other than the view's own; in that case the
    // view's note and its project must not be marked.
    if (document == GetDocument())
        MarkDocumentIfChanged();
    return m_urlPanel->TransferToDocument(document);
}

void pmURLView::KeepFieldValues()
{
    if (!m_urlPanel || !m_urlPanel->GetAddressCtrl() || !m_urlPanel->GetDescriptionCtrl())
        return;
    // Taken from the controls and not from the note, because a control may return a text
    // differently from how it was set, with other line ends for instance, and that would look like
    // an edit.
    m_keptAddress = m_urlPanel->GetAddressCtrl()->GetValue();
    m_keptDescription = m_urlPanel->GetDescriptionCtrl()->GetValue();
}

void pmURLView::MarkDocumentIfChanged()
{
    // The key and text events mark the note as the writer types; this catches any change that came by
    // another road, so that Save never skips what the fields show.
    pmDocument* document = GetDocument();
    if (!m_active || !document || !m_urlPanel || !m_urlPanel->GetAddressCtrl() || !m_urlPanel->GetDescriptionCtrl())
        return;
    if (m_urlPanel->GetAddressCtrl()->GetValue() == m_keptAddress &&
        m_urlPanel->GetDescriptionCtrl()->GetValue() == m_keptDescription)
        return;
    // The new texts become the kept ones at once, so the same change is reported only once.
    // Without this, each later call would mark the note and project again, even after a save.
    KeepFieldValues();
    if (!document->IsModified())
        document->Modify(true);
    URLNoteMarkProjectModified(*document);
}

bool pmURLView::TransferFromDocument(pmDocument* document)
{
    // After a failed fill the kept texts stay as they were, so they still describe the last
    // successful one.
    if (!m_urlPanel || !m_urlPanel->TransferFromDocument(document))
        return false;
    KeepFieldValues();
    return true;
}

void pmURLView::RefreshView()
{
    pmView::RefreshView();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Only the description follows the project's default font; the address field keeps the bold
    // one from CreateControls.
    if (manager && m_urlPanel && m_urlPanel->GetDescriptionCtrl())
        m_urlPanel->GetDescriptionCtrl()->SetFont(manager->GetDefaultFont());
}

bool pmURLView::CanGoToAddress() const
{
    // Blanks count as text here, so a field holding a single space enables the button.
    return m_urlPanel && m_urlPanel->GetAddressCtrl() && !m_urlPanel->GetAddressCtrl()->IsEmpty();
}

void pmURLView::OnGoToAddress()
{
    // Enter in the address field comes here without passing the button, so its disabled state is
    // no protection against an empty address.
    if (!CanGoToAddress())
        return;
    // Read from the field, so an address that was just typed opens before the note is saved.
    const wxString address = pmURLAddressToOpen(m_urlPanel->GetAddressCtrl()->GetValue());
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->OpenUrl(address);
    else
        pmShellOpen(address);
}

// ---------------------------------------------------------------------------------------------------
// pmURLPanel

wxBEGIN_EVENT_TABLE(pmURLPanel, wxPanel)
    EVT_BUTTON(pmID_URL_GO, pmURLPanel::OnGoButton)
    EVT_TEXT_ENTER(pmID_URL_ADDRESS, pmURLPanel::OnAddressEnter)
    EVT_UPDATE_UI(pmID_URL_GO, pmURLPanel::OnUpdateGoButton)
wxEND_EVENT_TABLE()

pmURLPanel::pmURLPanel(pmURLView* view, wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel"), m_view(view)
{
}

bool pmURLPanel::CreateControls()
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // Controls are created in the order address, button, description, which is also the default
    // order in which Tab visits them.
    m_addressLabel = new wxStaticText(this, wxID_STATIC, _("Web address:"), wxDefaultPosition, wxDefaultSize, 0,
                                      "staticText");
    // Without wxTE_PROCESS_ENTER the field sends no text-enter event, and OnAddressEnter would not
    // run.
    m_addressCtrl = new pmURLTextCtrl(this, pmID_URL_ADDRESS, wxEmptyString, wxPoint(-10, -10), wxDefaultSize,
                                      wxTE_PROCESS_ENTER);
    m_addressCtrl->SetHelpText(_("Enter your URL here."));
    m_goButton = new wxBitmapButton(this, pmID_URL_GO, URLNoteGoBitmap(), wxDefaultPosition, wxDefaultSize,
                                    wxBU_AUTODRAW, wxDefaultValidator, "button");
    m_goButton->SetHelpText(_("Click to show this address in your default web browser."));
    m_descriptionLabel = new wxStaticText(this, wxID_STATIC, _("Description:"), wxDefaultPosition, wxDefaultSize,
                                          0, "staticText");
    m_descriptionCtrl = new pmURLDescriptionTextCtrl(this, pmID_URL_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                                     wxDefaultSize, wxTE_MULTILINE);
    m_descriptionCtrl->SetHelpText(_("Type a description of the URL here."));

    wxFont bold = m_addressCtrl->GetFont();
    if (bold.IsOk())
    {
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        m_addressCtrl->SetFont(bold);
    }
    // The tips reuse the help texts, so those must be set first. wxWidgets keeps help texts in the
    // registered wxHelpProvider; one has to exist by now for the tips to have any text.
    for (wxWindow* window : {static_cast<wxWindow*>(m_addressCtrl), static_cast<wxWindow*>(m_goButton),
                             static_cast<wxWindow*>(m_descriptionCtrl)})
        window->SetToolTip(window->GetHelpText());

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(m_addressLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* addressRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(addressRow, 0, wxEXPAND | wxALL, 5);
    // Proportion 1 gives the address the spare width of its row, while the button keeps its size.
    // The description below gets the spare height in the same way.
    addressRow->Add(m_addressCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    addressRow->Add(m_goButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(m_descriptionLabel, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 5);
    return true;
}

bool pmURLPanel::TransferToDocument(pmDocument* document)
{
    // A null document or one of another kind fails here, before either value is changed.
    auto* note = qmDynamicCast<pmURLDocument>(document);
    if (!note || !m_descriptionCtrl || !m_addressCtrl)
        return false;
    note->SetDescription(m_descriptionCtrl->GetValue());
    note->SetAddress(m_addressCtrl->GetValue());
    // The description is now in memory, so the note has to count as loaded even if its file was
    // never read.
    note->SetLoaded(true);
    return true;
}

bool pmURLPanel::TransferFromDocument(pmDocument* document)
{
    auto* note = qmDynamicCast<pmURLDocument>(document);
    if (!note || !m_descriptionCtrl || !m_addressCtrl)
        return false;
    // A note whose file could not be read shows no description rather than the one of the note shown
    // before.
    m_descriptionCtrl->SetValue(note->IsLoaded() ? note->GetDescription() : wxString());
    m_descriptionCtrl->SetInsertionPoint(0);
    // Needs no test of IsLoaded, unlike the description: the address is kept in memory also while
    // the note is unloaded.
    m_addressCtrl->SetValue(note->GetAddress());
    m_addressCtrl->SetInsertionPoint(0);
    return true;
}

void pmURLPanel::OnGoButton(wxCommandEvent&)
{
    if (m_view)
        m_view->OnGoToAddress();
}

void pmURLPanel::OnAddressEnter(wxCommandEvent&)
{
    if (m_view)
        m_view->OnGoToAddress();
}

void pmURLPanel::OnUpdateGoButton(wxUpdateUIEvent& event)
{
    // Asked again at each UI update, so the button follows the field without a handler for its
    // text changes.
    event.Enable(m_view && m_view->CanGoToAddress());
}

// ---------------------------------------------------------------------------------------------------
// pmURLNoteTemplate

pmURLNoteTemplate::pmURLNoteTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                     const wxString& description, const wxString& typeName,
                                     const wxString& defaultExtension)
    : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, true)
{
}

bool pmURLNoteTemplate::IsAddressText(const wxString& text)
{
    // Counted on the untrimmed text: two line feeds pass and a third refuses, 150 characters pass
    // and 151 do not. This keeps ordinary prose from becoming a link.
    if (text.Freq('\n') > 2 || text.length() > 150)
        return false;
    wxString rest = text;
    rest.Trim(false);
    for (const char* prefix : {"http://", "https://", "ftp://", "www.", "file://"})
    {
        if (rest.StartsWith(prefix))
            return true;
    }
    // Linux paths: one line beginning at the root or the home folder.
    wxString line = rest;
    // Trailing blanks go first, so "/home/a" followed by a line feed still counts as one line,
    // while "/a" and "/b" on two lines do not.
    line.Trim(true);
    if (!line.Contains("\n") && !line.Contains("\r") && (line.StartsWith("/") || line.StartsWith("~/")))
        return true;
    return text.Contains("\\");
}

bool pmURLNoteTemplate::CanCreateFromClipboard()
{
    // Only asks whether there is text at all. CreateFromClipboard looks at the content and may
    // still return null after a true from here.
    return pmClipboardHasText();
}

pmDocument* pmURLNoteTemplate::CreateFromClipboard()
{
    wxString text;
    if (!pmReadClipboardText(text) || !IsAddressText(text))
        return nullptr;
    const wxString address = pmClipboardFirstLine(text);
    // The address stands in as title and stays so unless pmGetWebPageInfo puts another one in its
    // place.
    wxString title = address;
    wxString description;
    pmGetWebPageInfo(address, title, description);

    pmDocument* document = CreateDocument();
    // The template creates whatever document class it was registered with. If that is no link
    // note, the object is still owned here and has to be deleted before returning null.
    auto* note = qmDynamicCast<pmURLDocument>(document);
    if (!note)
    {
        delete document;
        return nullptr;
    }
    if (title != note->GetTitle())
        note->SetTitle(title);
    note->SetDescription(description);
    note->SetAddress(address);
    // Marks the description just set as being in memory; an unloaded note would be shown with an
    // empty one.
    note->SetLoaded(true);
    return note;
}
