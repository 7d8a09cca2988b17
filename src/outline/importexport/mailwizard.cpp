// Mailing from the export wizard: the mail details and mail finish pages, the subject and body templates,
// the summary, the copy of the attachment and the hand-over to the mail program, and the dialog shown when
// no mail program takes the message.
#include "outline/importexport/exportwizard.h"
#include "toolhost/documentkinds.h"
#include "outline/importexport/mailfallbackdialog.h"

#include "foundation/files/fileops.h"
#include "foundation/files/safesave.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "outline/model/document.h"
#include "outline/reports/reportwindow.h"
#include "platform/mail.h"
#include "toolhost/addressbookaccess.h"
#include "toolhost/programconstants.h"
#include "toolhost/userfolders.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>

namespace
{
const wxChar* const kMailProductUrl = wxS("https://www.veltrane.com/quillmere");
const wxChar* const kMailFolioscopeUrl = wxS("https://www.veltrane.com/folioscope");
const wxChar* const kMailOpenOfficeUrl = wxS("https://www.openoffice.org/");

wxString g_mailSubjectTemplate;
// By kind id; 0 is the project file itself.
std::map<int, wxString>& MailBodyTemplates()
{
    static std::map<int, wxString> bodies;
    return bodies;
}

wxString MailSeparator()
{
    return wxString('=', 68);
}

// The frame every body shares; download and open lines only where given.
wxString MailBody(const wxString& first, const wxString& display, const wxString& download, const wxString& open,
                  const wxString& note)
{
    wxString body = _("Dear $RECIPIENT$,") + wxS("\n\n") + first + wxS("\n\n") + display + wxS("\n\n");
    if (!download.empty())
        body += download + wxS("\n\n");
    if (!open.empty())
        body += open + wxS("\n\n");
    body += MailSeparator() + wxS("\n");
    body += wxS("$MESSAGE$") + note + wxS("\n");
    body += _("Check out the Quillmere website:") + wxS("\n");
    body += wxS("$PVURL$");
    return body;
}

// The year of the build date ("Dec 15 2026").
wxString MailBuildYear()
{
    const wxString date = wxString::FromAscii(qmProgramBuildDateText());
    return date.AfterLast(' ');
}

wxString MailEscapeHtml(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar c : text)
    {
        if (c == '&')
            escaped += wxS("&amp;");
        else if (c == '<')
            escaped += wxS("&lt;");
        else if (c == '>')
            escaped += wxS("&gt;");
        else if (c == '"')
            escaped += wxS("&quot;");
        else
            escaped += c;
    }
    return escaped;
}

void MailWarn(const wxString& message, wxWindow* parent)
{
    wxMessageBox(message, _("Mail Wizard"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Templates

void qmPlotweaveExportWizard::LoadMailTemplates()
{
    g_mailSubjectTemplate = _("A story: $PROJECTNAME_NOEXT$");
    std::map<int, wxString>& bodies = MailBodyTemplates();
    bodies.clear();
    bodies[0] = MailBody(_("You have been sent a Quillmere Plotweave project."),
                         _("To display this file, you need a PC running Windows NT/2000/XP/Vista/Linux or a Mac "
                           "running OS X 10.3.9 or above. If you do not already have Quillmere, please first "
                           "download and install it from here:"),
                         wxS("$PVURL$"), _("Then open the $PROJECTNAME$ attachment to run it in Quillmere. Enjoy!"),
                         _("Please note that this attachment (with pvk extension) contains story data only."));
    bodies[4] = MailBody(_("You have been sent a Quillmere Plotweave project as an Veltrane Folioscope file."),
                         _("To display this file, you need a PC running Windows NT/2000/XP/Vista/Linux. If you do "
                           "not already have Veltrane Folioscope, please first download and install the free "
                           "Folioscope software from here:"),
                         wxS("$FOLIOSCOPEURL$"), _("Then open the $PROJECTNAME$ attachment. Enjoy!"),
                         _("Please note that this attachment (with htb extension) contains story data only."));
    bodies[5] = MailBody(_("You have been sent a Quillmere Plotweave project as a Windows HTML Help file."),
                         _("To display this file, you need a PC running Windows NT/2000/XP/Vista."), wxEmptyString,
                         _("Open the $PROJECTNAME$ attachment to show in the HTML Help viewer. Enjoy!"),
                         _("Please note that this attachment (with chm extension) contains story data only."));
    bodies[2] = MailBody(_("You have been sent a Quillmere Plotweave project as a text file."),
                         _("You can display this file on any computer, normally just by clicking on the attachment."),
                         wxEmptyString, wxEmptyString,
                         _("Please note that this attachment (with txt extension) contains text data only."));
    bodies[1] = MailBody(_("You have been sent a Quillmere Plotweave project as an HTML file."),
                         _("You can display this file on any computer, normally just by clicking on the attachment."),
                         wxEmptyString, wxEmptyString,
                         _("Please note that this attachment (with htm extension) contains HTML text data only."));
    bodies[3] = MailBody(_("You have been sent a Quillmere Plotweave project as an OpenDocument file."),
                         _("You can display this file on Windows, Linux or Mac computers that have OpenOffice.org "
                           "installed, or with Microsoft Word for Windows using the OpenDocument plugin. If you do "
                           "not already have OpenOffice installed, please first download and install the free "
                           "OpenOffice.org software from here:"),
                         kMailOpenOfficeUrl, _("Then open the $PROJECTNAME$ attachment."),
                         _("Please note that this attachment (with odt extension) contains story data only."));
    bodies[7] = MailBody(_("You have been sent a Quillmere Plotweave project as a Final Draft XML file."),
                         _("You can display this file on Windows or Mac computers that have Final Draft 8 or later "
                           "installed."),
                         wxEmptyString, wxEmptyString,
                         _("Please note that this attachment (with fdx extension) contains story data only."));
}

const wxString& qmPlotweaveExportWizard::GetMailSubjectTemplate()
{
    return g_mailSubjectTemplate;
}

wxString qmPlotweaveExportWizard::GetMailBodyTemplate(int kindId)
{
    if (g_mailSubjectTemplate.empty())
        LoadMailTemplates();
    const std::map<int, wxString>& bodies = MailBodyTemplates();
    const auto found = bodies.find(kindId);
    return found == bodies.end() ? wxString() : found->second;
}

bool qmPlotweaveExportWizard::FillMailTemplates(wxString& text, const wxString& projectName, const wxString& sender,
                                                const wxString& recipientName, const wxString& message)
{
    wxString withoutExtension = projectName;
    wxRemoveFileExtension(withoutExtension);
    const wxString separatedMessage = message.empty() ? wxString() : message + wxS("\n") + MailSeparator() + wxS("\n");
    const std::pair<const wxChar*, wxString> variables[] = {
        { wxS("$PROJECTNAME$"), projectName },
        { wxS("$PROJECTNAME_NOEXT$"), withoutExtension },
        { wxS("$SENDER$"), sender },
        { wxS("$RECIPIENT$"), recipientName },
        { wxS("$PVSHORTNAME$"), wxS("Plotweave") },
        { wxS("$PVURL$"), kMailProductUrl },
        { wxS("$FOLIOSCOPEURL$"), kMailFolioscopeUrl },
        { wxS("$YEAR$"), MailBuildYear() },
        { wxS("$MESSAGE$"), separatedMessage },
    };
    // Mended: one pass over the template, so that a name or message holding "$RECIPIENT$" or the like
    // stays as typed instead of being expanded again.
    wxString filled;
    filled.reserve(text.length());
    size_t position = 0;
    while (position < text.length())
    {
        bool replaced = false;
        if (text[position] == '$')
            for (const auto& variable : variables)
            {
                const wxString name(variable.first);
                if (text.compare(position, name.length(), name) == 0)
                {
                    filled += variable.second;
                    position += name.length();
                    replaced = true;
                    break;
                }
            }
        if (!replaced)
            filled += text[position++];
    }
    text = filled;
    return true;
}

wxString qmPlotweaveExportWizard::CopyToMailedProjects(const wxString& fileName)
{
    const wxString folder = GetUserDataDir() + wxS("/MailedProjects");
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return wxString();
    return folder + wxS("/") + fileName;
}

wxString qmPlotweaveExportWizard::MakeMailSummaryHtml()
{
    // Mended: what the writer typed and the file name are escaped, in a window that follows links.
    wxString html = wxS("<HTML><BODY BGCOLOR=\"$BACKGROUND-COLOUR$\" TEXT=\"$TEXT-COLOUR$\">\n<FONT SIZE=-1>");
    html += _("Press <B>Finish</B> to mail the file.") + wxS("\n");
    html += wxS("<BR><FONT COLOR=\"#FF0000\">") + wxString(_("Note:")) + wxS("</FONT>") +
            _(" Quillmere may temporarily stop responding until you have sent or cancelled the email in your mail "
              "client.") +
            wxS("\n");
    html += _("<P>These are the settings you chose :<P>") + wxS("\n");
    // Mended: when the project file itself goes, the summary names it, not an export name the format
    // page may have made earlier in the run.
    const wxString attachment =
        m_sendExported == 0 && m_document ? m_document->GetFilename() : m_exportFileName;
    html += _("<B>Filename:</B><BR>") + MailEscapeHtml(attachment) + wxS("<P>");
    html += _("<B>Recipient's name:</B> ") + MailEscapeHtml(m_recipientName) + wxS("<P>\n");
    html += _("<B>Recipient's email:</B> ") + MailEscapeHtml(m_recipientAddress) + wxS("<P>\n");
    html += _("<B>Message:</B> ") + MailEscapeHtml(m_message);
    html += wxS("</FONT></BODY></HTML>");
    return ColourHtml(html);
}

namespace
{
// No mail program took the message: the whole message is kept as a file beside the attachment's copy, and
// every part is shown to copy by hand. The parent may have gone by the time a mail program's end is
// noticed; the dialog then stands on its own.
void MailShowFallback(wxWindow* parent, const qmMailMessage& mail, const wxString& saved)
{
    const wxString composed = qmComposeMailMessage(mail);
    const bool kept = !saved.empty() && !composed.empty() && wxSaveTextFileSafely(saved, composed);
    qmMailFallbackDialog fallback(parent, mail.recipient, mail.subject, mail.body, mail.attachment,
                                  kept ? saved : wxString());
    fallback.ShowModal();
}
} // namespace

bool qmPlotweaveExportWizard::SendMail()
{
    wxBusyCursor busy;
    const int kindId = GetCurrentKindId();
    wxString subject = GetMailSubjectTemplate();
    wxString body;
    wxString title;
    wxString copy;
    bool copied = false;
    if (m_sendExported != 0)
    {
        body = GetMailBodyTemplate(kindId);
        title = wxFileName(m_exportFileName).GetFullName();
        copy = title.empty() ? wxString() : CopyToMailedProjects(title);
        copied = !copy.empty() && wxFileExists(m_exportFileName) && wxCopyFile(m_exportFileName, copy, true);
    }
    else
    {
        // Mended: the project goes as the writer sees it, unsaved changes included, written straight into
        // the copy (as an autosave is): the writer's own file is left as it is.
        body = GetMailBodyTemplate(0);
        m_exportFileName = m_document ? m_document->GetFilename() : wxString();
        const wxString named = m_exportFileName.empty() && m_document ? m_document->GetDisplayName() : m_exportFileName;
        wxFileName name(named.empty() ? wxString() : qmPlotweaveFileStem(named) + wxS(".pvk"));
        title = name.GetName().empty() ? wxString() : name.GetFullName();
        copy = title.empty() ? wxString() : CopyToMailedProjects(title);
        copied = !copy.empty() && m_document->SaveFileSafely(copy, false);
    }
    // The copy stays after a hand-over: the mail program reads the attachment later. A later mail of a
    // file of the same name replaces it.
    if (!copied)
    {
        MailWarn(_("Sorry, couldn't copy the attachment."), this);
        return false;
    }
    // Mended: a project without a name of its own is named after its file, so the subject does not end
    // in nothing.
    wxString projectName = m_document ? m_document->GetProjectName() : wxString();
    if (projectName.empty())
        projectName = title;
    const wxString sender = wxGetUserName();
    FillMailTemplates(subject, projectName, sender, m_recipientName, m_message);
    FillMailTemplates(body, projectName, sender, m_recipientName, m_message);

    qmMailMessage mail;
    mail.subject = subject;
    mail.body = body;
    mail.recipient = m_recipientAddress;
    mail.attachment = copy;
    // Mended: a mail program that starts but takes nothing ("xdg-email: no method available") is known
    // by its exit status only when it ends, after the wizard may have closed.
    const wxString saved = CopyToMailedProjects(title + wxS(".eml"));
    wxWeakRef<wxWindow> owner(GetParent());
    const bool started = qmHandMailToMailProgram(mail, [owner, mail, saved](bool taken) {
        if (!taken)
            MailShowFallback(owner.get(), mail, saved);
    });
    if (!started)
        MailShowFallback(this, mail, saved);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Mail details page

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardEmailDetailsPage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardEmailDetailsPage, wxWizardPage)
    EVT_COMBOBOX(qmPlotweaveExportWizardEmailDetailsPage::ID_RECIPIENT_NAME,
                 qmPlotweaveExportWizardEmailDetailsPage::OnRecipientSelected)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmPlotweaveExportWizardEmailDetailsPage::OnPageChanging)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardEmailDetailsPage::qmPlotweaveExportWizardEmailDetailsPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardEmailDetailsPage::Init()
{
    m_nameCombo = nullptr;
    m_addressText = nullptr;
    m_messageText = nullptr;
}

bool qmPlotweaveExportWizardEmailDetailsPage::Create(wxWizard* parent)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    wxWizardPage::Create(parent, wxNullBitmap);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmPlotweaveExportWizardEmailDetailsPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Details"));
    auto* intro = new wxStaticText(this, wxID_STATIC,
                                   _("Please enter the recipient's name and email address, and a short message if "
                                     "you wish to add one."));
    intro->Wrap(340);
    sizer->Add(intro, 0, wxALIGN_LEFT | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 5);

    qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard();
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("The recipient's &name:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_nameCombo = new wxComboBox(this, ID_RECIPIENT_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN);
    qmPlotweaveExportWizard::SetControlHelp(m_nameCombo,
                                            _("The recipient's full name, for example Mary Jones."));
    sizer->Add(m_nameCombo, 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("The recipient's email &address:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_addressText = new wxTextCtrl(this, ID_RECIPIENT_ADDRESS, wxEmptyString);
    qmPlotweaveExportWizard::SetControlHelp(m_addressText,
                                            _("The recipient's email address, for example mary@example.com."));
    sizer->Add(m_addressText, 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("An optional &message:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_messageText = new qmMultiLineTextCtrl(this, ID_MESSAGE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_RICH);
    qmPlotweaveExportWizard::SetControlHelp(m_messageText,
                                            _("A short message that will be inserted into the generated email."));
    sizer->Add(m_messageText, 1, wxEXPAND | wxALL, 5);
    if (wizard)
    {
        m_nameCombo->SetValidator(wxGenericValidator(&wizard->GetRecipientName()));
        m_addressText->SetValidator(wxGenericValidator(&wizard->GetRecipientAddress()));
        m_messageText->SetValidator(wxGenericValidator(&wizard->GetMessage()));
    }
}

void qmPlotweaveExportWizardEmailDetailsPage::FillRecipientNames()
{
    m_nameCombo->Clear();
    const qmAddressBookAccess& book = qmGetAddressBookAccess();
    for (size_t i = book.GetCount(); i > 0; i--)
        m_nameCombo->Append(book.GetName(i - 1));
}

bool qmPlotweaveExportWizardEmailDetailsPage::TransferDataToWindow()
{
    FillRecipientNames();
    if (!wxWizardPage::TransferDataToWindow())
        return false;
    m_nameCombo->SetFocus();
    return true;
}

wxWizardPage* qmPlotweaveExportWizardEmailDetailsPage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard();
    if (!wizard)
        return nullptr;
    if (wizard->GetSendExportedChoice() == 1)
        return wizard->GetFilenamePage();
    return wizard->GetEmailStartPage();
}

wxWizardPage* qmPlotweaveExportWizardEmailDetailsPage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard();
    return wizard ? wizard->GetEmailFinishPage() : nullptr;
}

void qmPlotweaveExportWizardEmailDetailsPage::OnRecipientSelected(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = m_nameCombo->GetValue();
    if (name.empty())
        return;
    const qmAddressBookAccess& book = qmGetAddressBookAccess();
    const int index = book.FindName(name);
    if (index >= 0)
        m_addressText->SetValue(book.GetAddress(static_cast<size_t>(index)));
}

void qmPlotweaveExportWizardEmailDetailsPage::OnPageChanging(wxWizardEvent& event)
{
    qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard();
    if (!event.GetDirection() || !wizard)
        return;
    const wxString& name = wizard->GetRecipientName();
    const wxString& address = wizard->GetRecipientAddress();
    if (name.empty())
    {
        MailWarn(_("Please enter the recipient's name."), this);
        event.Veto();
        return;
    }
    if (address.empty())
    {
        MailWarn(_("Please enter the recipient's email address."), this);
        event.Veto();
        return;
    }
    if (address.Find('@') == wxNOT_FOUND)
    {
        MailWarn(_("The email address should contain an @ symbol."), this);
        event.Veto();
        return;
    }
    qmAddressBookAccess& book = qmGetAddressBookAccess();
    const int index = book.FindName(name);
    if (index >= 0)
        book.SetAddress(static_cast<size_t>(index), address);
    else if (book.FindAddress(address) < 0)
        book.AddEntry(name, address);
}

bool qmPlotweaveExportWizardEmailDetailsPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Mail finish page

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardEmailFinishPage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardEmailFinishPage, wxWizardPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmPlotweaveExportWizardEmailFinishPage::OnPageChanging)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardEmailFinishPage::qmPlotweaveExportWizardEmailFinishPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardEmailFinishPage::Init()
{
    m_summaryWindow = nullptr;
}

bool qmPlotweaveExportWizardEmailFinishPage::Create(wxWizard* parent)
{
    wxWizardPage::Create(parent, wxNullBitmap);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmPlotweaveExportWizardEmailFinishPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    m_summaryWindow = new qmPlotweaveReportWindow(this, ID_SUMMARY, wxDefaultPosition, wxSize(200, 150),
                                                  wxHW_SCROLLBAR_AUTO | wxNO_BORDER);
    qmPlotweaveExportWizard::SetControlHelp(m_summaryWindow, _("Shows a summary of the details you have entered."));
    sizer->Add(m_summaryWindow, 1, wxEXPAND | wxALL, 5);
}

bool qmPlotweaveExportWizardEmailFinishPage::TransferDataToWindow()
{
    m_mailSent = false;
    if (!wxWizardPage::TransferDataToWindow())
        return false;
    if (qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard())
        m_summaryWindow->SetPage(wizard->MakeMailSummaryHtml());
    return true;
}

bool qmPlotweaveExportWizardEmailFinishPage::TransferDataFromWindow()
{
    return wxWizardPage::TransferDataFromWindow();
}

wxWizardPage* qmPlotweaveExportWizardEmailFinishPage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard();
    return wizard ? wizard->GetEmailDetailsPage() : nullptr;
}

wxWizardPage* qmPlotweaveExportWizardEmailFinishPage::GetNext() const
{
    return nullptr;
}

void qmPlotweaveExportWizardEmailFinishPage::OnPageChanging(wxWizardEvent& event)
{
    event.Skip();
    // Whatever the sending gives, the wizard closes: a failed copy was told, a missed hand-over shows
    // the message to copy by hand. Mended: the wizard passes its page events on to the main window, and
    // one Finish could reach this page twice and hand the mail over twice.
    if (!event.GetDirection() || m_mailSent)
        return;
    m_mailSent = true;
    if (qmPlotweaveExportWizard* wizard = qmPlotweaveExportWizard::GetCurrentWizard())
        wizard->SendMail();
}

bool qmPlotweaveExportWizardEmailFinishPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Fallback dialog

namespace
{
// The work area of the screen the dialog opens on (that of its parent).
wxRect MailFallbackWorkArea(wxWindow* parent)
{
    const int index = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

// The starting width of the text boxes; the window's width stretches them.
constexpr int MailFallbackBoxWidth = 200;

// The widest line of the notice: room for a path of a usual length on a large screen, never more than a
// small one holds beside the dialog's borders.
int MailFallbackNoticeWidth(wxWindow* parent)
{
    return std::max(200, std::min(900, MailFallbackWorkArea(parent).GetWidth() - 80));
}

// The sentence with the path put in, the path cut in its middle so the sentence keeps within the width.
// Measured in the font of the window that shows it.
wxString MailFallbackPathSentence(wxWindow* window, const wxString& format, const wxString& path, int width)
{
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    const int rest = dc.GetTextExtent(wxString::Format(format, wxString())).GetWidth();
    const int room = std::max(width / 2, width - rest);
    return wxString::Format(format, wxControl::Ellipsize(path, dc, wxELLIPSIZE_MIDDLE, room));
}
} // namespace

wxBEGIN_EVENT_TABLE(qmMailFallbackDialog, wxDialog)
    EVT_BUTTON(qmMailFallbackDialog::ID_COPY_TO, qmMailFallbackDialog::OnCopy)
    EVT_BUTTON(qmMailFallbackDialog::ID_COPY_SUBJECT, qmMailFallbackDialog::OnCopy)
    EVT_BUTTON(qmMailFallbackDialog::ID_COPY_MESSAGE, qmMailFallbackDialog::OnCopy)
    EVT_BUTTON(qmMailFallbackDialog::ID_COPY_ATTACHMENT, qmMailFallbackDialog::OnCopy)
    EVT_BUTTON(wxID_HELP, qmMailFallbackDialog::OnHelp)
wxEND_EVENT_TABLE()

qmMailFallbackDialog::qmMailFallbackDialog(wxWindow* parent, const wxString& address, const wxString& subject,
                                           const wxString& body, const wxString& attachment,
                                           const wxString& savedMessage)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_CONTEXTHELP);
    // Kept above the other windows: it may come when a mail program ends, long after the writer's last
    // click, and the window manager would leave it behind the main window.
    wxDialog::Create(parent, ID_MAIL_FALLBACK, _("Create Mail"), wxDefaultPosition, wxSize(370, 400),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP);
    CreateControls(address, subject, body, attachment, savedMessage);
    // The notice and the boxes are kept to the screen's width (see MailFallbackNoticeWidth), so the
    // designed size is a floor that a small screen's height may lower; a dialog still too tall for its
    // screen scrolls when shown.
    GetSizer()->SetSizeHints(this);
    const wxRect area = MailFallbackWorkArea(parent);
    wxSize size = GetSize();
    size.IncTo(wxSize(370, std::min(400, area.GetHeight())));
    SetSize(size);
    Layout();
    Centre(wxBOTH);
}

void qmMailFallbackDialog::CreateControls(const wxString& address, const wxString& subject, const wxString& body,
                                          const wxString& attachment, const wxString& savedMessage)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    wxString notice = _("Sorry - there was a problem creating an email automatically.") + wxS("\n") +
                      _("Please create a new message manually and use the Copy buttons") + wxS("\n") +
                      _("to copy each element to the clipboard, and then paste") + wxS("\n") +
                      _("them (using Ctrl-V) into the message.");
    // The writer attaches the copy by hand: where it lies is said, not only shown in a box to copy. A path
    // too long for the screen is cut in its middle here; its box below holds it whole for the Copy button.
    const int noticeWidth = MailFallbackNoticeWidth(GetParent());
    if (!attachment.empty())
        notice += wxS("\n\n") +
                  MailFallbackPathSentence(this, _("The file to attach is kept as %s."), attachment, noticeWidth);
    if (!savedMessage.empty())
        notice += wxS("\n") + MailFallbackPathSentence(this, _("The whole message was also saved as %s."), savedMessage,
                                                      noticeWidth);
    // The paths in it are shown as they stand: "&" in a label would mark a mnemonic.
    auto* noticeText = new wxStaticText(this, wxID_STATIC, wxControl::EscapeMnemonics(notice));
    // A translation with longer lines wraps at spaces.
    noticeText->Wrap(noticeWidth);
    sizer->Add(noticeText, 0, wxALL, 10);

    const struct
    {
        wxString label;
        int textId;
        int buttonId;
        wxString value;
        wxString textHelp;
        wxString buttonHelp;
        bool multiLine;
    } rows[] = {
        { _("To:"), ID_TO, ID_COPY_TO, address, _("The recipient's email address."),
          _("Copies the recipient's email address to the clipboard."), false },
        { _("Subject:"), ID_SUBJECT, ID_COPY_SUBJECT, subject, _("The subject line of the email."),
          _("Copies the subject line to the clipboard."), false },
        { _("Message:"), ID_MESSAGE, ID_COPY_MESSAGE, body, _("The email body."),
          _("Copies the email body to the clipboard."), true },
        { _("Attachment:"), ID_ATTACHMENT, ID_COPY_ATTACHMENT, attachment, _("The story filename."),
          _("Copies the story filename to the clipboard."), false },
    };
    for (const auto& row : rows)
    {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(line, row.multiLine ? 1 : 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        line->Add(new wxStaticText(this, wxID_STATIC, row.label), 0, wxALIGN_TOP | wxALL, 5);
        // A width of their own: left to the toolkit, a box is as wide as its longest line (a project's long
        // name in the subject, the body and the path), and the Copy buttons go off the screen's edge.
        auto* text = new qmMultiLineTextCtrl(this, row.textId, row.value, wxDefaultPosition,
                                    wxSize(MailFallbackBoxWidth, row.multiLine ? 60 : -1),
                                    wxTE_READONLY | (row.multiLine ? wxTE_MULTILINE : 0));
        qmPlotweaveExportWizard::SetControlHelp(text, row.textHelp);
        line->Add(text, 1, wxEXPAND | wxALL, 5);
        auto* copy = new wxButton(this, row.buttonId, _("Copy"));
        qmPlotweaveExportWizard::SetControlHelp(copy, row.buttonHelp);
        line->Add(copy, 0, wxALIGN_TOP | wxALL, 5);
    }
    sizer->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"));
    qmPlotweaveExportWizard::SetControlHelp(close, _("Press Close to dismiss this dialog."));
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 5);
    close->SetDefault();
    close->SetFocus();
}

void qmMailFallbackDialog::OnCopy(wxCommandEvent& event)
{
    auto* text = qmDynamicCast<wxTextCtrl>(FindWindow(event.GetId() + 5));
    if (!text)
        return;
    text->SelectAll();
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(text->GetValue()));
        wxTheClipboard->Close();
    }
}

void qmMailFallbackDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
}
