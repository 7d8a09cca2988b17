/*
 * Shows and edits a picture note's mode, size, folder, interval and slide order. Generic
 * validators tie the controls to the dialog's fields, so data goes from note to fields to controls
 * on opening, and back the same way on OK. While the dialog is open the controls are ahead of the
 * fields, which is why the enabling code asks the radio buttons themselves. The replacement path
 * goes no further than its field and box, and saving the picture leaves the note as it is.
 */
#include "pinboard/imagepropertiesdialog.h"

#include "controls/spinwidth.h"
#include "foundation/files/paths.h"
#include "pinboard/imageshape.h"
#include "toolhost/accessors.h"
#include "toolhost/windowhelpers.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "images/picturecheck.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxPinboardImageShapePropertiesDialog, wxScrollingDialog);

// The update events come round in idle time, so both groups of controls follow the radio buttons
// without a handler for clicks on them. The OK button has no entry either: the dialog base class
// handles it through the affirmative id.
wxBEGIN_EVENT_TABLE(wxPinboardImageShapePropertiesDialog, wxScrollingDialog)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_WIDTH, wxPinboardImageShapePropertiesDialog::OnUpdateStaticControls)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_HEIGHT, wxPinboardImageShapePropertiesDialog::OnUpdateStaticControls)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_BROWSE_REPLACEMENT, wxPinboardImageShapePropertiesDialog::OnUpdateStaticControls)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_REPLACEMENT, wxPinboardImageShapePropertiesDialog::OnUpdateStaticControls)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_SAVE, wxPinboardImageShapePropertiesDialog::OnUpdateSave)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_FOLDER, wxPinboardImageShapePropertiesDialog::OnUpdateSlideshowControls)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_BROWSE_FOLDER, wxPinboardImageShapePropertiesDialog::OnUpdateSlideshowControls)
    EVT_UPDATE_UI(wxPinboardImageShapePropertiesDialog::ID_INTERVAL, wxPinboardImageShapePropertiesDialog::OnUpdateSlideshowControls)
    EVT_BUTTON(wxPinboardImageShapePropertiesDialog::ID_SAVE, wxPinboardImageShapePropertiesDialog::OnSavePicture)
    EVT_BUTTON(wxPinboardImageShapePropertiesDialog::ID_BROWSE_REPLACEMENT, wxPinboardImageShapePropertiesDialog::OnChooseReplacement)
    EVT_BUTTON(wxPinboardImageShapePropertiesDialog::ID_BROWSE_FOLDER, wxPinboardImageShapePropertiesDialog::OnChooseFolder)
wxEND_EVENT_TABLE()

namespace
{
// Returns the control with its own type, so that creating it, giving it help and adding it to a
// sizer fit into one expression.
template <class Control>
Control* PictureDialogHelp(Control* control, const wxString& help)
{
    qmSetControlHelp(control, help);
    return control;
}
} // namespace

// The note is only pointed to, not owned, and must outlive the dialog; it may be null, in which
// case OK writes nothing.
wxPinboardImageShapePropertiesDialog::wxPinboardImageShapePropertiesDialog(wxImagePinboardShape* note,
                                                                           wxWindow* parent, wxWindowID id,
                                                                           const wxString& title, const wxPoint& pos,
                                                                           const wxSize& size, long style)
    : m_note(note)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // The size hints come after the controls exist, since the sizer works out the smallest size
    // from them.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// Must run once, after the window is created. The validators hold the addresses of the dialog's
// fields, so each field needs to live as long as its control.
void wxPinboardImageShapePropertiesDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* heading = new wxStaticText(this, wxID_STATIC, _("Picture properties"));
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    top->Add(heading, 0, wxALL, 5);
    top->Add(5, 5, 0, wxALL, 5);

    // wxRB_GROUP opens a group that the slideshow button, created later without the flag, joins.
    // The two order buttons open a group of their own, so choosing an order does not clear the
    // choice of static picture or slideshow. The creation order of the four buttons matters for
    // this.
    m_staticPictureButton = PictureDialogHelp(new wxRadioButton(this, ID_STATIC_PICTURE, _("&Static picture"),
                                                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                                              _("Check to show a static picture."));
    m_staticPictureButton->SetValidator(wxGenericValidator(&m_staticPicture));
    top->Add(m_staticPictureButton, 0, wxALL, 5);

    auto* staticBlock = new wxBoxSizer(wxHORIZONTAL);
    top->Add(staticBlock, 0, wxALL, 5);
    staticBlock->Add(5, 5, 0, wxALL, 5);
    auto* staticRows = new wxBoxSizer(wxVERTICAL);
    staticBlock->Add(staticRows, 0, wxALL, 5);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    staticRows->Add(sizeRow, 0, wxALL, 5);
    sizeRow->Add(new wxStaticText(this, wxID_STATIC, _("&Size:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The box is read-only, so the validator brings the same number back on OK.
    auto* width = PictureDialogHelp(new wxTextCtrl(this, ID_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                                                   wxTE_READONLY, wxGenericValidator(&m_width)),
                                    _("The original width of the picture."));
    sizeRow->Add(width, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeRow->Add(new wxStaticText(this, wxID_STATIC, _("X")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* height = PictureDialogHelp(new wxTextCtrl(this, ID_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                                                    wxTE_READONLY, wxGenericValidator(&m_height)),
                                     _("The original height of the picture."));
    sizeRow->Add(height, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeRow->Add(PictureDialogHelp(new wxButton(this, ID_SAVE, _("&Save")), _("Save the picture to a new file.")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* replaceRow = new wxBoxSizer(wxHORIZONTAL);
    staticRows->Add(replaceRow, 0, wxGROW | wxALL, 5);
    replaceRow->Add(new wxStaticText(this, wxID_STATIC, _("&Replace with:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Read-only: a path gets here from the picture browser or from SetReplacementFile, not by
    // typing.
    m_replacementText = PictureDialogHelp(new wxTextCtrl(this, ID_REPLACEMENT, wxEmptyString, wxDefaultPosition,
                                                         wxDefaultSize, wxTE_READONLY,
                                                         wxGenericValidator(&m_replacementFile)),
                                          _("The file that will replace the current picture."));
    replaceRow->Add(m_replacementText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    replaceRow->Add(PictureDialogHelp(new wxButton(this, ID_BROWSE_REPLACEMENT, _("&Browse...")),
                                      _("Select a file to replace the current picture.")),
                    0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(5, 5, 0, wxALL, 5);
    m_slideshowButton = PictureDialogHelp(new wxRadioButton(this, ID_SLIDESHOW, _("S&lideshow")),
                                          _("Check to show a slideshow from a folder of pictures."));
    m_slideshowButton->SetValidator(wxGenericValidator(&m_slideshow));
    top->Add(m_slideshowButton, 0, wxALL, 5);

    auto* slideBlock = new wxBoxSizer(wxHORIZONTAL);
    top->Add(slideBlock, 0, wxALL, 5);
    slideBlock->Add(5, 5, 0, wxALL, 5);
    auto* slideRows = new wxBoxSizer(wxVERTICAL);
    slideBlock->Add(slideRows, 0, wxALL, 5);

    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    slideRows->Add(folderRow, 0, wxALL, 5);
    folderRow->Add(new wxStaticText(this, wxID_STATIC, _("&Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_folderText = PictureDialogHelp(new wxTextCtrl(this, ID_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                                    0, wxGenericValidator(&m_folder)),
                                     _("A folder containing pictures to show."));
    folderRow->Add(m_folderText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    folderRow->Add(PictureDialogHelp(new wxButton(this, ID_BROWSE_FOLDER, _("&Browse...")),
                                     _("Choose a folder containing pictures.")),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
    slideRows->Add(intervalRow, 0, wxALL, 5);
    intervalRow->Add(new wxStaticText(this, wxID_STATIC, _("Advance every")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* interval = PictureDialogHelp(qmCreateSpinCtrl(this, ID_INTERVAL, 60, 0, 100000, 0),
                                       _("The number of seconds between slides."));
    // Set afterwards, because the helper that creates the control is given no validator.
    interval->SetValidator(wxGenericValidator(&m_interval));
    intervalRow->Add(interval, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    intervalRow->Add(new wxStaticText(this, wxID_STATIC, _("seconds")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* orderRow = new wxBoxSizer(wxHORIZONTAL);
    slideRows->Add(orderRow, 0, wxALL, 5);
    auto* random = PictureDialogHelp(new wxRadioButton(this, ID_RANDOM, _("Show at &random"), wxDefaultPosition,
                                                       wxDefaultSize, wxRB_GROUP),
                                     _("Check to show in random order."));
    random->SetValidator(wxGenericValidator(&m_random));
    orderRow->Add(random, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* alphabetical = PictureDialogHelp(new wxRadioButton(this, ID_ALPHABETICAL, _("Show in alphabetical &order")),
                                           _("Check to show in alphabetical order."));
    alphabetical->SetValidator(wxGenericValidator(&m_alphabetical));
    orderRow->Add(alphabetical, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(5, 5, 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = PictureDialogHelp(new wxButton(this, ID_OK_BUTTON, _("OK")), _("Click to confirm your changes."));
    auto* cancel = PictureDialogHelp(new wxButton(this, ID_CANCEL_BUTTON, _("Cancel")), _("Click to cancel your changes."));
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    ok->SetDefault();
    // ID_OK_BUTTON has the value of wxID_OK, so the base class validates, transfers the data and
    // closes with a result that callers can compare with wxID_OK. The dialog closes only if
    // TransferDataFromWindow returns true.
    SetAffirmativeId(ID_OK_BUTTON);
    SetEscapeId(ID_CANCEL_BUTTON);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Fills the fields first and calls the base class last, because the validators copy whatever the
// fields hold at that moment into the controls. Without a note the mode counts as 0, which shows a
// static picture in random order.
bool wxPinboardImageShapePropertiesDialog::TransferDataToWindow()
{
    const int mode = m_note ? m_note->GetMode() : 0;
    m_staticPicture = !(mode & wxPINBOARD_IMAGE_SLIDESHOW);
    m_slideshow = (mode & wxPINBOARD_IMAGE_SLIDESHOW) != 0;
    m_random = (mode & wxPINBOARD_IMAGE_RANDOM) != 0;
    m_alphabetical = (mode & wxPINBOARD_IMAGE_ALPHABETICAL) != 0;
    // A note with neither order bit shows random, so that one button of the pair is on. OK then
    // writes the random bit into the note, even for a static picture.
    if (!m_random && !m_alphabetical)
    {
        m_random = true;
        m_alphabetical = false;
    }
    if (m_note)
    {
        m_width = m_note->GetSize().x;
        m_height = m_note->GetSize().y;
        m_folder = m_note->GetFolder();
        m_interval = m_note->GetInterval();
    }
    return wxScrollingDialog::TransferDataToWindow();
}


bool wxPinboardImageShapePropertiesDialog::TransferDataFromWindow()
{
    // Comes first: until the validators have copied the controls into the fields, the checks below
    // would test the values from before the user's changes.
    wxScrollingDialog::TransferDataFromWindow();
    // A picture that cannot be read is named while the writer can still choose another: after OK the
    // caller would load nothing and say nothing.
    if (!m_replacementFile.empty() && !qmCheckChosenPicture(m_replacementFile, GetTitle(), this))
        return false;
    if (!m_note)
        return true;
    m_note->SetSize(wxSize(m_width, m_height));
    m_note->SetFolder(m_folder);
    m_note->SetInterval(m_interval);
    // The mode is built anew from the three buttons, so any other bit it held is dropped. A
    // slideshow in alphabetical order gives the slideshow and alphabetical bits; a static picture
    // keeps just its order bit, ready for a later switch to slideshow.
    m_note->SetMode((m_slideshow ? wxPINBOARD_IMAGE_SLIDESHOW : 0) | (m_random ? wxPINBOARD_IMAGE_RANDOM : 0) |
                    (m_alphabetical ? wxPINBOARD_IMAGE_ALPHABETICAL : 0));
    // Sets the flag without starting a timer. The timer starts when the change command copies
    // these values into a note that has a board (wxImagePinboardShape::CopyFrom).
    m_note->SetSlideshowRunning(m_slideshow);
    if (!m_slideshow)
    {
        // A clone comes with its timer stopped, so this matters for a note that is already running
        // its show.
        if (m_note->GetTimer().IsRunning())
        {
            m_note->GetTimer().Stop();
            m_note->SetSlideshowRunning(false);
        }
        return true;
    }
    // Only an empty folder is refused; one that does not exist passes here, and LoadFileList then
    // finds no slides. The note has taken the new values by now, but the dialog stays open: the
    // next OK writes them again, and after Cancel EditProperties throws its copy away.
    if (!m_folder.empty())
        return true;
    wxMessageBox(_("Please specify a folder containing pictures."), _("Picture Properties"), wxOK | wxICON_INFORMATION,
                 this);
    return false;
}

// Asks the button instead of m_staticPicture, which changes only when data is transferred. The
// pointer is null until CreateControls has run.
bool wxPinboardImageShapePropertiesDialog::IsStaticChosen() const
{
    return m_staticPictureButton && m_staticPictureButton->GetValue();
}

bool wxPinboardImageShapePropertiesDialog::IsSlideshowChosen() const
{
    return m_slideshowButton && m_slideshowButton->GetValue();
}

void wxPinboardImageShapePropertiesDialog::OnUpdateStaticControls(wxUpdateUIEvent& event)
{
    event.Enable(IsStaticChosen());
}

// Saving needs a stored picture as well, which a new note may not have yet.
void wxPinboardImageShapePropertiesDialog::OnUpdateSave(wxUpdateUIEvent& event)
{
    event.Enable(IsStaticChosen() && m_note && m_note->GetImageBlock().IsOk());
}

void wxPinboardImageShapePropertiesDialog::OnUpdateSlideshowControls(wxUpdateUIEvent& event)
{
    event.Enable(IsSlideshowChosen());
}

// Saves the picture stored in the note, not the chosen replacement, which has not been loaded at
// this point.
void wxPinboardImageShapePropertiesDialog::OnSavePicture(wxCommandEvent& WXUNUSED(event))
{
    if (!m_note || !m_note->GetImageBlock().IsOk())
        return;
    wxString extension = wxImageBlock::GetExtensionForType(m_note->GetImageBlock().GetImageType());
    if (extension.empty())
        extension = wxT("png");
    // For the extension png this gives "PNG file (*.png)|*.png".
    const wxString filter = wxString::Format(_("%s file (*.%s)"), extension.Upper(), extension) + wxT("|*.") + extension;
    wxFileDialog dialog(this, _("Save Image"), qmChooserStartFolder(), wxEmptyString, filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = qmSaveChooserPath(dialog);
    // An empty path ends the save without a message; only a failed write is reported.
    if (!path.empty() && !m_note->GetImageBlock().Write(path))
        wxMessageBox(wxString::Format(_("Sorry, could not write %s."), path), _("Save Image"), wxOK | wxICON_WARNING,
                     this);
}

void wxPinboardImageShapePropertiesDialog::OnChooseReplacement(wxCommandEvent& WXUNUSED(event))
{
    const wxRect geometry = LoadImageBrowserGeometry();
    wxCachedImageBrowserDialog browser;
    // The sash position is set between construction and Create, so that the window is built with
    // it.
    browser.SetSashPosition(LoadImageBrowserSashSize());
    browser.Create(qmGetImageCache(), this, wxID_ANY, _("Choose Picture"), geometry.GetPosition(), geometry.GetSize(),
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER);
    // Reopens at the file chosen before, or at the browser's folder if there is none yet.
    browser.SelectFile(m_replacementFile.empty() ? GetImageBrowserFolder() : m_replacementFile);
    if (browser.ShowModal() == wxID_OK)
    {
        m_replacementFile = browser.GetSelectedFilename();
        // The box must show the new path as well: on OK its validator copies the text into
        // m_replacementFile, and an old text would undo the choice.
        m_replacementText->SetValue(m_replacementFile);
    }
    // Kept after Cancel too, so the browser's layout does not depend on a picture being chosen.
    SaveImageBrowserState(&browser);
}

// Works on the text box alone: the start folder is what stands there now, typed or chosen, and
// m_folder receives the result when OK transfers the data.
void wxPinboardImageShapePropertiesDialog::OnChooseFolder(wxCommandEvent& WXUNUSED(event))
{
    wxDirDialog dialog(GetDialogParent(this), _("Image Folder"), qmChooserStartFolder(m_folderText->GetValue()),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, wxDefaultPosition,
                       wxDefaultSize, wxT("wxDirCtrl"));
    if (dialog.ShowModal() == wxID_OK)
        m_folderText->SetValue(dialog.GetPath());
}
