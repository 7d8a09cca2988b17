/*
 * Keeps a scrap made of a location and a description, edits it in a panel and opens the location
 * on the desktop. Activate loads the document and fills the fields, typing marks the document
 * through the panel's MarkModified, and TransferToDocument copies the fields back. The order of
 * these steps matters: the panel gets its document only after the fields are filled, and
 * Deactivate saves before it clears m_active, since an inactive view transfers nothing. Launching
 * works on the text in the field and asks before it starts a program.
 */
#include "scrapbook/shortcutscrap.h"

#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/kindcast.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/shellopen.h"
#include "platform/launcher.h"
#include "projects/containers.h"
#include "projects/frameworkutils.h"
#include "foundation/ui/menus.h"
#include "projects/notepayload.h"
#include "projects/project.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

// These macros let an object be made from its wxClassInfo, which is the form in which
// qmShortcutTemplate is given the document and view classes.
wxIMPLEMENT_DYNAMIC_CLASS(qmShortcutDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(qmShortcutTemplate, pmDocumentTemplate);
wxIMPLEMENT_DYNAMIC_CLASS(qmShortcutView, pmNoteView);
wxIMPLEMENT_DYNAMIC_CLASS(qmShortcutPanel, wxPanel);

namespace
{
// The location inside an attribute value and as link text: the HTML specials and quotes escaped.
wxString ShortcutScrapEscapedLocation(const wxString& location)
{
    // The quotes are replaced second: done first, the ampersand of each quote's entity would be
    // escaped again.
    wxString escaped = EscapedXmlText(location);
    escaped.Replace("\"", "&quot;");
    return escaped;
}

// Judges by the spelling alone and opens nothing. The "file:" test has to come first, because a
// file location with "://" in it would otherwise pass for an address.
bool ShortcutScrapIsAddress(const wxString& location)
{
    const wxString lower = location.Lower();
    if (lower.StartsWith(wxT("file:")))
        return false;
    return lower.Contains(wxT("://")) || lower.StartsWith(wxT("www.")) || lower.StartsWith(wxT("mailto:"));
}

wxString ShortcutScrapLocalPath(const wxString& location)
{
    if (location.Lower().StartsWith(wxT("file:")))
    {
        wxString path = location.Mid(5);
        while (path.StartsWith(wxT("//")))
            path.erase(0, 1);
        return path;
    }
    if (location.StartsWith(wxT("~/")))
        return wxGetHomeDir() + location.Mid(1);
    return location;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// qmShortcutDocument

qmShortcutDocument::qmShortcutDocument(const wxString& title, const wxString& description)
    : pmDocument(title), m_description(description)
{
    SetIconName(wxT("shortcut"));
}

bool qmShortcutDocument::InitNew()
{
    pmPrepareNewNotePayload(*this, wxT("url"), wxT("txt"));
    Save();
    return true;
}

bool qmShortcutDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    return true;
}

// The framework's helper runs the save and calls back into WriteFile with the path to write, so
// the record layout stays in that one method.
bool qmShortcutDocument::Save()
{
    return pmSaveNoteText(*this, m_description, m_payloadDamaged,
                          [this](const wxString& path) { return WriteFile(path); });
}

bool qmShortcutDocument::WriteFile(const wxString& path)
{
    // Load finds its values by record name, so "text" and "location" must be spelled the same in
    // both places; a renamed record would be passed over and its member left as it was.
    const std::vector<wxVariant> records = {
        wxVariant(wxString(wxT("utf8")), wxT("encoding")),
        wxVariant(m_description, wxT("text")),
        wxVariant(wxString(wxT("shortcut-document")), wxT("type")),
        wxVariant(m_location, wxT("location")),
    };
    return pmWriteNoteRecordsPayload(*this, path, records, true);
}

bool qmShortcutDocument::Load()
{
    const bool loaded =
        pmLoadNoteRecordsPayload(*this, false, m_description, m_payloadDamaged, [this](const wxVariant& record) {
            // Only string records count, and of those only the two named below; the "encoding" and
            // "type" records that WriteFile adds are passed over here.
            if (record.GetType() != wxT("string"))
                return;
            if (record.GetName() == wxT("text"))
                m_description = record.GetString();
            else if (record.GetName() == wxT("location"))
                m_location = record.GetString();
        });
    // A scrap whose payload is gone starts empty but loaded, so what is typed into it is saved.
    if (loaded && !GetFilename().empty() && !wxFileExists(GetFullPath()))
        SetLoaded(true);
    return loaded;
}

pmDocument* qmShortcutDocument::Clone()
{
    // A scrap with a file that has not been read yet is loaded first, or the copy would take over
    // members that do not hold the file's texts. A scrap without a file is copied as it stands.
    if (!GetFilename().empty() && !IsLoaded())
        Load();
    auto* clone = new qmShortcutDocument(GetTitle());
    clone->CopyFrom(*this);
    clone->m_description = m_description;
    clone->m_location = m_location;
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

long qmShortcutDocument::FindText(const wxString& text, int flags)
{
    // Inside the loaded run, so that the location typed in the view is the one searched.
    long found = -1;
    pmWithNoteLoaded(*this, m_description, [&] {
        // The description is searched only when the location has no match, so a result of 0 or
        // more does not tell which of the two texts it belongs to. With no match in either, the
        // negative result is passed on.
        found = pmFindInNoteText(m_location, text, flags);
        if (found < 0)
            found = pmFindInNoteText(m_description, text, flags);
    });
    return found;
}

bool qmShortcutDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    pmWithNoteLoaded(*this, m_description, [&] {
        WriteHtmlHeading(stream);
        const wxString location = ShortcutScrapEscapedLocation(m_location);
        stream << wxT("<a href=\"") << location << wxT("\" target=\"_new\">") << location << wxT("</a>\r\n");
        if (!m_description.empty())
        {
            stream << wxT("<BR>\r\n");
            pmWriteTextAsHtml(stream, m_description);
        }
        stream << wxT("<P>\r\n");
    });
    return true;
}

// ---------------------------------------------------------------------------------------------------
// qmShortcutTemplate

qmShortcutTemplate::qmShortcutTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                       const wxString& description, const wxString& typeName,
                                       const wxString& defaultExtension)
    : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, true)
{
}

// ---------------------------------------------------------------------------------------------------
// Launching

namespace
{
// Logs the message, hands it to the caller if problem is not null, and answers false so that a
// failing branch can return it in one statement.
bool ShortcutLaunchRefused(const wxString& message, wxString* problem)
{
    // The message is passed as an argument and not as the format, because a percent sign in a
    // location would otherwise be read as a format code.
    wxLogError(wxT("%s"), message);
    if (problem)
        *problem = message;
    return false;
}
} // namespace

// Tries the location as an address, then as a folder, then as a file, which is either a program or
// a document. The text in problem is set only by ShortcutLaunchRefused. A blank location, a No to
// the question and a failed open by association answer false and leave it untouched, so the caller
// should pass an empty string and test it afterwards.
bool qmLaunchShortcutLocation(const wxString& rawLocation, wxString* problem)
{
    const wxString location = rawLocation.Strip(wxString::both);
    if (location.empty())
        return false;
    if (ShortcutScrapIsAddress(location))
    {
        const wxString url = location.Lower().StartsWith(wxT("www.")) ? wxT("http://") + location : location;
        if (qmGetDesktopLauncher().OpenUrl(url))
            return true;
        return ShortcutLaunchRefused(wxString::Format(_("Could not open %s."), location), problem);
    }
    const wxString path = ShortcutScrapLocalPath(location);
    // Folders are tested before files because wxFileExists answers false for a directory, which
    // would then be reported as not found.
    if (wxDirExists(path))
    {
        if (qmGetDesktopLauncher().OpenDocument(path))
            return true;
        return ShortcutLaunchRefused(wxString::Format(_("Could not open %s."), location), problem);
    }
    if (!wxFileExists(path))
        return ShortcutLaunchRefused(wxString::Format(_("The file %s could not be found."), location), problem);
    const wxString extension = wxFileName(path).GetExt().Lower();
    // A program starts only when the writer says so at the press: a scrapbook from elsewhere may hold a
    // shortcut to anything. It is started by itself, with no shell and no arguments from the scrap.
    if (extension == wxT("desktop") || wxFileName::IsFileExecutable(path))
    {
        const int answer = wxMessageBox(
            wxString::Format(_("%s is a program.\n\nStart it? Start programs only from scrapbooks you trust."),
                             location),
            _("Shortcut Scrap"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        // A No is a choice and not a failure: problem stays empty, so OnLaunch shows no further
        // message.
        if (answer != wxYES)
            return false;
        // A ".desktop" file describes a program and is not one itself, so it is opened as a
        // document, while any other program is run directly.
        if (extension == wxT("desktop"))
        {
            if (qmGetDesktopLauncher().OpenDocument(path))
                return true;
        }
        else
        {
            // The path goes in as one list entry, spaces included. A result of 0 or less from
            // RunProgram counts as a failed start.
            wxArrayString argv;
            argv.Add(path);
            if (qmGetDesktopLauncher().RunProgram(argv, wxPathOnly(path)) > 0)
                return true;
        }
        return ShortcutLaunchRefused(wxString::Format(_("Could not start %s."), location), problem);
    }
    return wxOpenFileWithAssociatedApp(path, _("Associate a program with this kind of file in your desktop."));
}

// ---------------------------------------------------------------------------------------------------
// Fields

wxBEGIN_EVENT_TABLE(qmShortcutTextCtrl, wxTextCtrl)
    EVT_KEY_DOWN(qmShortcutTextCtrl::OnKeyDown)
    EVT_CHAR(qmShortcutTextCtrl::OnChar)
    EVT_TEXT(wxID_ANY, qmShortcutTextCtrl::OnText)
wxEND_EVENT_TABLE()

qmShortcutTextCtrl::qmShortcutTextCtrl(qmShortcutPanel* panel, wxWindowID id, const wxString& value,
                                       const wxPoint& pos, const wxSize& size, long style)
    : qmMultiLineTextCtrl(panel, id, value, pos, size, style | wxTE_RICH, wxDefaultValidator, wxT("text")), m_panel(panel)
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

// Skip passes the key on to the field. It is left out only when a menu command has run, so that
// one key press does not act twice.
void qmShortcutTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // The toolkit's text field takes some of the menus' shortcuts for itself (the page keys with Control, say):
    // those go to the menus first.
    if (!wxIsMenuShortcutKey(event) || !wxRunMenuShortcut(this, event))
        event.Skip();
}

void qmShortcutTextCtrl::OnChar(wxKeyEvent& event)
{
    // Only a key that types changes the scrap; moving, selecting or a menu's shortcut leaves it as it was.
    if (m_panel && pmKeyTypesIntoField(event))
        m_panel->MarkModified(true);
    // Without Skip the character would not reach the field. The scrap is thus marked just before
    // its text changes.
    event.Skip();
}

// SetValue sends this event as well as typing does, so it marks the document alone. Callers that
// act for the writer mark the project themselves, as OnChar and SetLocationValue do.
void qmShortcutTextCtrl::OnText(wxCommandEvent& event)
{
    if (m_panel && event.GetId() == GetId())
        m_panel->MarkModified(false);
    event.Skip();
}

qmShortcutDescriptionTextCtrl::qmShortcutDescriptionTextCtrl(qmShortcutPanel* panel, wxWindowID id,
                                                             const wxString& value, const wxPoint& pos,
                                                             const wxSize& size, long style)
    : qmShortcutTextCtrl(panel, id, value, pos, size, style)
{
    // Without a project manager the field keeps the system font that the base constructor has set.
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        SetFont(manager->GetDefaultFont());
}

// ---------------------------------------------------------------------------------------------------
// qmShortcutPanel

wxBEGIN_EVENT_TABLE(qmShortcutPanel, wxPanel)
    EVT_BUTTON(qmID_SHORTCUT_LAUNCH, qmShortcutPanel::OnLaunch)
    EVT_UPDATE_UI(qmID_SHORTCUT_LAUNCH, qmShortcutPanel::OnUpdateLaunch)
    EVT_BUTTON(qmID_SHORTCUT_BROWSE, qmShortcutPanel::OnBrowse)
wxEND_EVENT_TABLE()

qmShortcutPanel::qmShortcutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    // With this style validation and data transfer go down through all levels of child windows
    // instead of stopping at the direct children.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // The controls come first because this call also sets the sizer, from which the size hints
    // below are taken.
    CreateControls();
    qmHelpPopupText popup(_("Shortcut Scrap"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("Store a shortcut to an application or document in this scrap."));
    popup.AddHelpLink(1008);
    SetHelpText(popup.ToHtml());
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void qmShortcutPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, 5105, _("A program or document to launch.")), 0, wxALL, 5);
    auto* launch = new wxButton(this, qmID_SHORTCUT_LAUNCH, _("&Launch"));
    launch->SetHelpText(_("Click to launch the application or document"));
    top->Add(launch, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this, 5105), 0, wxEXPAND | wxALL, 5);
    // The label is created right before its field, since its mnemonic moves the focus to the next
    // control in creation order.
    top->Add(new wxStaticText(this, 5105, _("&Location:")), 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_locationCtrl = new qmShortcutTextCtrl(this, qmID_SHORTCUT_LOCATION, wxEmptyString, wxDefaultPosition,
                                            wxDefaultSize, 0);
    m_locationCtrl->SetHelpText(_("The location of the application or document."));
    row->Add(m_locationCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, qmID_SHORTCUT_BROWSE, _("&Browse..."));
    browse->SetHelpText(_("Click to browse for an application or document."));
    row->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticText(this, 5105, _("&Description:")), 0, wxALL, 5);
    // In the column only this field has a proportion of 1, so it takes all the extra height when
    // the panel grows.
    m_descriptionCtrl = new qmShortcutDescriptionTextCtrl(this, qmID_SHORTCUT_DESCRIPTION, wxEmptyString,
                                                          wxDefaultPosition, wxSize(400, 80), wxTE_MULTILINE);
    m_descriptionCtrl->SetHelpText(_("An optional description."));
    top->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 5);
    // The tips reuse the help texts, so the loop has to follow the SetHelpText calls. wxWidgets
    // keeps help texts in the help provider; with none set they read back empty and no tip
    // appears.
    for (wxWindow* window : {static_cast<wxWindow*>(launch), static_cast<wxWindow*>(m_locationCtrl),
                             static_cast<wxWindow*>(browse), static_cast<wxWindow*>(m_descriptionCtrl)})
        window->SetToolTip(window->GetHelpText());
}

// A null document detaches the panel: its fields can then change without marking a scrap. The
// panel does not own the document.
void qmShortcutPanel::SetDocument(qmShortcutDocument* document)
{
    m_document = document;
}

// Marks the shown scrap and, when projectToo is set, its project. The project is marked even if
// the scrap already was, because an earlier call from OnText may have marked the scrap alone.
void qmShortcutPanel::MarkModified(bool projectToo)
{
    if (!m_document)
        return;
    if (!m_document->IsModified())
        m_document->Modify(true);
    pmProjectServices* services = pmGetProjectServices();
    if (projectToo && m_document->GetProject() && services)
        services->Modify(m_document->GetProject());
}

void qmShortcutPanel::SetLocationValue(const wxString& location)
{
    if (m_locationCtrl)
        m_locationCtrl->SetValue(location);
    // SetValue has already marked the document by way of OnText; this call adds the project, since
    // a drop or a browsed file is the writer's own change.
    MarkModified(true);
}

void qmShortcutPanel::OnLaunch(wxCommandEvent&)
{
    // The text in the field is what gets launched, so a location just typed works before it is
    // saved. A field with only spaces passes this test, but the launch then answers false without
    // a problem and nothing is shown.
    if (!m_locationCtrl || m_locationCtrl->IsEmpty())
        return;
    // A refusal is the answer to the writer's press: it is shown, not only logged.
    wxString problem;
    if (!qmLaunchShortcutLocation(m_locationCtrl->GetValue(), &problem) && !problem.empty())
        wxMessageBox(problem, _("Shortcut Scrap"), wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(this));
}

void qmShortcutPanel::OnUpdateLaunch(wxUpdateUIEvent& event)
{
    event.Enable(m_locationCtrl && !m_locationCtrl->IsEmpty());
}

void qmShortcutPanel::ApplyBrowsedLocation(const wxString& path)
{
    // Read before the field is overwritten, because the title is compared with the old location's
    // file name below.
    const wxString previous = m_locationCtrl ? m_locationCtrl->GetValue() : wxString();
    SetLocationValue(path);
    if (!m_document)
        return;
    const wxString title = m_document->GetTitle();
    // The title follows the file only while it is still the default or the old file's name. With
    // "/docs/report.pdf" as the old location, the title "report.pdf" becomes "plan.pdf" when
    // "/docs/plan.pdf" is chosen, but "My plan" is kept.
    if (title == _("Untitled") || (!previous.empty() && title == wxFileName(previous).GetFullName()))
    {
        m_document->ChangeTitle(wxFileName(path).GetFullName());
        if (pmView* view = m_document->GetView())
        {
            view->UpdateTitle();
            view->UpdateHeaderTitle();
        }
    }
}

void qmShortcutPanel::OnBrowse(wxCommandEvent&)
{
    // The dialog is preset from the current location, and cancelling it changes neither the field
    // nor the title.
    const wxFileName current(m_locationCtrl ? m_locationCtrl->GetValue() : wxString());
    wxFileDialog dialog(this, _("Choose an application or document"), qmChooserStartFolder(current.GetPath()),
                        current.GetFullName(),
                        _("All files (*)|*"), wxFD_OPEN, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        ApplyBrowsedLocation(dialog.GetPath());
}

// ---------------------------------------------------------------------------------------------------
// qmShortCutTarget

bool qmShortCutTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    if (fileNames.empty() || !m_panel)
        return true;
    // A scrap holds one location, so only the first of several dropped files is used.
    wxString location = fileNames[0];
    const wxString extension = wxFileName(location).GetExt().Lower();
    if (extension == wxT("lnk") || extension == wxT("desktop"))
    {
        const wxString target = ResolveShortcut(location);
        // A link that cannot be resolved is stored as the link file itself, so the drop still
        // gives a location.
        if (!target.empty())
            location = target;
    }
    // This does not go through ApplyBrowsedLocation, so a drop leaves the scrap's title alone.
    m_panel->SetLocationValue(location);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// qmShortcutView

bool qmShortcutView::CreateWindows(wxWindow* parent)
{
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    m_panel = new qmShortcutPanel(container, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN);
    m_panel->SetView(this);
    // A window owns its drop target and deletes it, so the panel and the two fields each need an
    // object of their own; a shared one would be deleted more than once.
    m_panel->SetDropTarget(new qmShortCutTarget(m_panel));
    m_panel->GetLocationCtrl()->SetDropTarget(new qmShortCutTarget(m_panel));
    m_panel->GetDescriptionCtrl()->SetDropTarget(new qmShortCutTarget(m_panel));
    container->SetMainWindow(m_panel);
    return true;
}

wxWindow* qmShortcutView::GetEditorWindow() const
{
    return m_panel ? m_panel->GetLocationCtrl() : nullptr;
}

// Only the pointer is dropped here; no window is destroyed. With m_active cleared too, later
// transfers do nothing.
void qmShortcutView::ForgetWindows()
{
    m_panel = nullptr;
    m_active = false;
}

bool qmShortcutView::Activate()
{
    pmViewContainerWindow* container = GetViewContainer();
    auto* document = qmDynamicCast<qmShortcutDocument>(GetDocument());
    if (!container || !m_panel || !document)
        return false;
    container->SetHeaderText(document->GetTitle());
    // A scrap still holding unsaved text (its save was cancelled or skipped) keeps it.
    const bool holdsUnsavedText = document->IsLoaded() && document->IsModified();
    if (!holdsUnsavedText)
        document->Load();
    // Detached while the fields are filled, so that no event raised on the way can mark the scrap
    // as modified; MarkModified returns at once without a document.
    m_panel->SetDocument(nullptr);
    TransferFromDocument(document);
    m_panel->SetDocument(document);
    m_active = true;
    container->Show();
    return true;
}

bool qmShortcutView::Deactivate(bool hidePanel)
{
    pmDocument* document = GetDocument();
    // This needs the view active and the panel still attached to its document, so it comes before
    // both are undone below. A change found here sets the modified mark that the next test looks
    // at.
    MarkDocumentIfChanged();
    // A save that failed or was cancelled leaves the scrap modified and loaded, so nothing typed is lost.
    if (document && document->IsModified())
        document->Save();
    // Cleared only after the save, because a transfer asked for while saving would copy nothing
    // from an inactive view.
    m_active = false;
    if (m_panel)
        m_panel->SetDocument(nullptr);
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}

bool qmShortcutView::TransferToDocument(pmDocument* document)
{
    auto* scrap = qmDynamicCast<qmShortcutDocument>(document);
    // Only a shown panel holds what the user sees; a hidden one may be stale.
    if (!m_panel || !m_active || !scrap)
        return true;
    // Only the view's own document is compared and marked. Another scrap passed in receives the
    // texts without being marked here.
    if (document == GetDocument())
        MarkDocumentIfChanged();
    scrap->SetLocation(m_panel->GetLocationCtrl()->GetValue());
    scrap->SetDescription(m_panel->GetDescriptionCtrl()->GetValue());
    // The scrap now holds both texts as shown, so it counts as loaded even if its file was not
    // read before.
    scrap->SetLoaded(true);
    return true;
}

bool qmShortcutView::TransferFromDocument(pmDocument* document)
{
    auto* scrap = qmDynamicCast<qmShortcutDocument>(document);
    if (!m_panel || !scrap)
        return false;
    // ChangeValue sends no text event, unlike SetValue, so showing a scrap does not look like
    // typing.
    m_panel->GetLocationCtrl()->ChangeValue(scrap->GetLocation());
    // A scrap whose file could not be read shows no description rather than the one of the scrap shown
    // before.
    m_panel->GetDescriptionCtrl()->ChangeValue(scrap->IsLoaded() ? scrap->GetDescription() : wxString());
    // Without this the next MarkDocumentIfChanged would compare the fields with the scrap shown
    // before and mark this one as changed.
    KeepFieldValues();
    return true;
}

void qmShortcutView::KeepFieldValues()
{
    if (!m_panel || !m_panel->GetLocationCtrl() || !m_panel->GetDescriptionCtrl())
        return;
    // Both values are read back from the fields and not taken from the scrap, so a field that
    // alters the text it is given, its line ends for instance, does not seem edited.
    m_keptLocation = m_panel->GetLocationCtrl()->GetValue();
    m_keptDescription = m_panel->GetDescriptionCtrl()->GetValue();
}

void qmShortcutView::MarkDocumentIfChanged()
{
    // The key and text events mark the scrap as the writer types; this catches any change that came by
    // another road, so that Save never skips what the fields show.
    if (!m_active || !m_panel || !m_panel->GetLocationCtrl() || !m_panel->GetDescriptionCtrl() || !GetDocument())
        return;
    if (m_panel->GetLocationCtrl()->GetValue() == m_keptLocation &&
        m_panel->GetDescriptionCtrl()->GetValue() == m_keptDescription)
        return;
    // The new values are kept at once, so a second call without a further edit finds no difference
    // and marks nothing.
    KeepFieldValues();
    m_panel->MarkModified(true);
}

void qmShortcutView::RefreshView()
{
    pmView::RefreshView();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Only the description takes the project manager's font; the location keeps the system font
    // from its constructor.
    if (manager && m_panel && m_panel->GetDescriptionCtrl())
        m_panel->GetDescriptionCtrl()->SetFont(manager->GetDefaultFont());
}
