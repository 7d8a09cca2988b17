/*
 * Builds a dialog around a file browser window and turns the file selected there into the dialog's
 * result. Create makes the browser through the overridable CreateBrowserWindow and lays it out
 * above the buttons; the path and property methods then forward to it. The browser pointer is null
 * until Create has made the window, so the forwarding methods, OnActivate and OnIdle test it
 * first. OnActivate and OnIdle both hand the selected file to the plug-in found for it, one on
 * activation and the other once after a modal start.
 */
#include "images/filebrowser/filebrowserdialog.h"

#include "foundation/ui/displayscale.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(wxFileBrowserDialog, wxDialog);

// Cancel has no entry here, so its click is left to wxDialog's own handling.
wxBEGIN_EVENT_TABLE(wxFileBrowserDialog, wxDialog)
    EVT_BUTTON(wxID_OK, wxFileBrowserDialog::OnOK)
    EVT_SIZE(wxFileBrowserDialog::OnSize)
    EVT_ACTIVATE(wxFileBrowserDialog::OnActivate)
    EVT_IDLE(wxFileBrowserDialog::OnIdle)
wxEND_EVENT_TABLE()

void wxFileBrowserDialog::Init()
{
    // Must be null before Create runs: size and activation events can arrive while the window is
    // still being built, and the handlers rely on this test.
    m_browserWindow = nullptr;
    m_browserSize = wxScaleSizeForDPI(wxSize(450, 250));
    m_inShowModal = false;
}

// Takes over the factory whether or not it succeeds. The position and size passed in only serve
// the initial window, because the layout at the end fits the dialog to its contents and centres it
// on the screen.
bool wxFileBrowserDialog::Create(wxWindow* parent, const wxString& title, const wxString& message,
                                 const wxPoint& pos, const wxSize& size, long style, long browserStyle,
                                 const wxString& filter, int filterIndex, wxFileBrowserCacheBase* cache,
                                 wxFileBrowserWindowFactory* factory)
{
    if (!wxDialog::Create(parent, wxID_FILEBROWSER_DIALOG, title, pos, size, style | wxRESIZE_BORDER, wxT("dialog")))
    {
        // No browser will exist to receive the factory, so it is freed here; the cache is left
        // alone and stays with the caller.
        delete factory;
        return false;
    }
    const int border8 = wxScaleForDPI(8, this);
    const int border10 = wxScaleForDPI(10, this);

    wxStaticText* messageText = nullptr;
    if (!message.empty())
        messageText = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0, wxT("staticText"));

    // Made before the buttons, so the browser comes ahead of OK and Cancel in the tab order. Its
    // size is whatever m_browserSize holds now, which is why SetBrowserSize also works between
    // default construction and Create.
    m_browserWindow = CreateBrowserWindow(this, wxID_FILEBROWSER_WINDOW, wxDefaultPosition, m_browserSize,
                                          wxCLIP_CHILDREN | wxNO_BORDER | wxSP_3DSASH | wxSP_LIVE_UPDATE,
                                          browserStyle, filter, filterIndex, cache, factory, wxT("fileBrowserWindow"));
    // An override may return null. The dialog window then exists without buttons or a sizer, and
    // callers must heed the false result.
    if (!m_browserWindow)
        return false;

    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                wxT("button"));
    buttonRow->Add(ok, 0, wxALL, border8);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, wxT("button"));
    buttonRow->Add(cancel, 0, wxALL, border8);
    ok->SetHelpText(_("Confirms the current selection."));
    cancel->SetHelpText(_("Cancels the dialog."));
    // Called once OK and Cancel are in the row, so buttons that an override appends come after
    // them.
    AddExtraButtons(buttonRow);

    if (messageText)
    {
        topSizer->Add(messageText, 0, wxALL | wxEXPAND, border8);
        topSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                       wxT("staticLine")),
                      0, wxEXPAND | wxLEFT | wxRIGHT, border10);
    }
    // The only item with a non-zero proportion: when the user enlarges the dialog, the browser
    // takes all the extra height.
    topSizer->Add(m_browserWindow, 1, wxALL | wxEXPAND, border8);
    topSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, wxT("staticLine")),
                  0, wxEXPAND | wxLEFT | wxRIGHT, border10);
    topSizer->Add(buttonRow, 0, wxALIGN_CENTRE, 0);

    ok->SetDefault();
    // OnSize lays out only when this flag is set.
    SetAutoLayout(true);
    SetSizer(topSizer);
    topSizer->Fit(this);
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    Layout();
    return true;
}

wxFileBrowserWindow* wxFileBrowserDialog::CreateBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                              const wxSize& size, long style, long browserStyle,
                                                              const wxString& filter, int filterIndex,
                                                              wxFileBrowserCacheBase* cache,
                                                              wxFileBrowserWindowFactory* factory,
                                                              const wxString& name)
{
    return new wxFileBrowserWindow(parent, id, pos, size, style, browserStyle, filter, filterIndex, cache, factory,
                                   name);
}

int wxFileBrowserDialog::ShowModal()
{
    // Set before the modal loop starts, since wxDialog::ShowModal returns only when the dialog
    // ends and OnIdle needs the flag inside that loop.
    m_inShowModal = true;
    const int result = wxDialog::ShowModal();
    // Clears the flag for a dialog that closed before any file was selected, where OnIdle never
    // got to do so.
    m_inShowModal = false;
    return result;
}

wxString wxFileBrowserDialog::GetFilePath() const
{
    return m_browserWindow ? m_browserWindow->GetFilePath() : wxString();
}

void wxFileBrowserDialog::SetPath(const wxString& path)
{
    if (m_browserWindow)
        m_browserWindow->SetPath(path);
}

void wxFileBrowserDialog::SetBrowserSize(const wxSize& size)
{
    m_browserSize = size;
    // Without a browser and sizer the size is only remembered for Create. Afterwards the browser's
    // minimum size is changed, and the dialog is refitted and centred again.
    if (m_browserWindow && GetSizer())
    {
        GetSizer()->SetItemMinSize(m_browserWindow, size.x, size.y);
        GetSizer()->Fit(this);
        Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    }
}

wxVariant wxFileBrowserDialog::GetProperty(const wxString& name) const
{
    return m_browserWindow ? m_browserWindow->GetProperty(name) : wxVariant();
}

void wxFileBrowserDialog::SetProperty(const wxString& name, const wxVariant& value)
{
    if (m_browserWindow)
        m_browserWindow->SetProperty(name, value);
}

bool wxFileBrowserDialog::HasProperty(const wxString& name) const
{
    return m_browserWindow && m_browserWindow->HasProperty(name);
}

void wxFileBrowserDialog::AddProperty(const wxString& name)
{
    if (m_browserWindow)
        m_browserWindow->AddProperty(name);
}

wxVariant* wxFileBrowserDialog::FindProperty(const wxString& name) const
{
    return m_browserWindow ? m_browserWindow->FindProperty(name) : nullptr;
}

void wxFileBrowserDialog::ClearProperties()
{
    if (m_browserWindow)
        m_browserWindow->ClearProperties();
}

void wxFileBrowserDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // An empty path keeps the dialog open, so OK cannot end it without a selection.
    if (GetFilePath().empty())
    {
        wxMessageBox(wxT("Please select a file."), wxT("File Browser"), wxOK | wxICON_EXCLAMATION, nullptr);
        return;
    }
    // EndModal is valid only inside a modal loop. A modeless dialog instead records the return
    // code and hides itself; it is not destroyed here.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Show(false);
    }
}

void wxFileBrowserDialog::OnSize(wxSizeEvent& event)
{
    if (GetAutoLayout())
        Layout();
    // Skipping lets the base classes handle the event as well; the activation and idle handlers do
    // the same.
    event.Skip();
}

void wxFileBrowserDialog::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive() && m_browserWindow)
    {
        const wxString path = m_browserWindow->GetFilePath();
        if (!path.empty())
            if (wxFileBrowserPlugin* plugin = m_browserWindow->FindPlugin(path))
                plugin->OnActivate(m_browserWindow, path);
    }
    event.Skip();
}

// Repeats the work of OnActivate once per ShowModal, for the case where the dialog was activated
// before a file was selected. While the path is empty the flag stays set, and the next idle event
// tries again.
void wxFileBrowserDialog::OnIdle(wxIdleEvent& event)
{
    if (m_inShowModal && m_browserWindow)
    {
        const wxString path = m_browserWindow->GetFilePath();
        if (!path.empty())
        {
            if (wxFileBrowserPlugin* plugin = m_browserWindow->FindPlugin(path))
                plugin->OnActivate(m_browserWindow, path);
            // Cleared even when no plug-in was found, so that later idle events do not call the
            // plug-in over and over.
            m_inShowModal = false;
        }
    }
    event.Skip();
}
