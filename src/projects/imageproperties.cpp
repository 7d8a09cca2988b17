/*
 * Lets the user change a picture's title, file name, type and size, and carries the changes out on
 * the note. ShowProperties fills a record from the note, the dialog edits its own copy of it, and
 * after OK the two are compared field by field to find what changed. The work then runs in a fixed
 * order: rename, resize, convert, title, so that a conversion writes the picture already resized.
 * The file name rules over the type box: picking a type rewrites the extension, and the final type
 * is read back from the name. A replaced payload is put on the project's deletion schedule instead
 * of being deleted at once.
 */
#include "projects/imageproperties.h"

#include "foundation/files/streamcopy.h"
#include "foundation/encodings/accents.h"
#include "foundation/kindcast.h"
#include "projects/frameworkutils.h"
#include "projects/imagehelpers.h"
#include "projects/imagenote.h"
#include "projects/imageview.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmImageData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(pmImagePropertiesDialog, wxDialog);

namespace
{
// Whether a width or height field holds a whole number of at least one pixel.
bool ImagePropsReadSide(const wxTextCtrl* field, long& value)
{
    // The upper bound keeps the number well within an int. A null field, text that is no number,
    // zero and negative values are all refused.
    return field && field->GetValue().ToLong(&value) && value >= 1 && value <= 100000;
}

// A payload name from the dialog's file name field: a plain, safe name inside the data folder.
wxString ImagePropsSafeName(const wxString& name)
{
    // GetFullName drops any folder typed before the name, so "sub/pic.png" is reduced to "pic.png"
    // and the payload cannot land outside the folder the project chooses.
    return wxMakeSafeFileName(wxFileName(name).GetFullName(), true, true, true);
}

void ImagePropsInform(const wxString& message)
{
    wxMessageBox(message, _("Image Properties"), wxOK | wxICON_INFORMATION);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// pmImageData

void pmImageData::Copy(const pmImageData& data)
{
    // Copies field by field, so a new field has to be added here, and to operator== if it should
    // count as a change.
    m_title = data.m_title;
    m_filename = data.m_filename;
    m_imageType = data.m_imageType;
    m_colourDepth = data.m_colourDepth;
    m_width = data.m_width;
    m_height = data.m_height;
    m_keepAspectRatio = data.m_keepAspectRatio;
    m_titleFollowsFilename = data.m_titleFollowsFilename;
}

bool pmImageData::operator==(const pmImageData& data) const
{
    // The flag m_titleFollowsFilename is not compared; two records that differ in it alone are
    // equal.
    return m_title == data.m_title && m_filename == data.m_filename && m_imageType == data.m_imageType &&
           m_colourDepth == data.m_colourDepth && m_width == data.m_width && m_height == data.m_height &&
           m_keepAspectRatio == data.m_keepAspectRatio;
}

// ---------------------------------------------------------------------------------------------------
// pmImagePropertiesDialog

wxBEGIN_EVENT_TABLE(pmImagePropertiesDialog, wxDialog)
    EVT_TEXT(pmID_IMAGE_PROPS_WIDTH, pmImagePropertiesDialog::OnWidthChanged)
    EVT_TEXT(pmID_IMAGE_PROPS_HEIGHT, pmImagePropertiesDialog::OnHeightChanged)
    EVT_TEXT(pmID_IMAGE_PROPS_FILENAME, pmImagePropertiesDialog::OnFilenameChanged)
    EVT_CHOICE(pmID_IMAGE_PROPS_TYPE, pmImagePropertiesDialog::OnTypeChosen)
    EVT_BUTTON(pmID_IMAGE_PROPS_HELP, pmImagePropertiesDialog::OnHelp)
    EVT_BUTTON(pmID_IMAGE_PROPS_OK, pmImagePropertiesDialog::OnOK)
wxEND_EVENT_TABLE()

pmImagePropertiesDialog::pmImagePropertiesDialog(const pmImageData& data, wxWindow* parent, wxWindowID id,
                                                 const wxString& caption, const wxPoint& pos, const wxSize& size,
                                                 long style)
    : m_data(data), m_originalWidth(data.m_width), m_originalHeight(data.m_height)
{
    // Has to be set before Create, because the context help button is decided when the window is
    // made; hence the two-step creation. Blocking events keeps the dialog's command events from
    // travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    // The numbers are wxBitmapType values, cast back below where the handler is looked up.
    const struct
    {
        const char* name;
        int type;
    } candidates[] = {{"JPG", 17}, {"PNG", 15}, {"BMP", 1},  {"XPM", 9}, {"PNM", 19},
                      {"TIFF", 11}, {"GIF", 13}, {"PCX", 21}, {"XBM", 7}};
    // A type is offered only when wxImage has a handler registered for it. The two arrays grow
    // together, since the same index must lead to the name in one and the type in the other.
    for (const auto& candidate : candidates)
    {
        if (wxImage::FindHandler(static_cast<wxBitmapType>(candidate.type)))
        {
            m_typeNames.Add(candidate.name);
            m_types.Add(candidate.type);
        }
    }
    // Icons and cursors are listed without asking for a handler, so that a note holding one can
    // show its type in the box.
    m_typeNames.Add("ICO");
    m_types.Add(3);
    m_typeNames.Add("CUR");
    m_types.Add(5);
    // Comes after the lists are filled, because the type box copies its entries from m_typeNames
    // when it is made.
    CreateControls();
    Centre();
}

void pmImagePropertiesDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString term = manager ? manager->GetTerm(pmTERM_DOCUMENT, false) : _("document");
    body->Add(new wxStaticText(this, wxID_STATIC, wxString::Format(_("Image %s properties"), term)), 0, wxALL, 5);
    body->Add(5, 5, 0);

    body->Add(new wxStaticText(this, wxID_STATIC, _("&Title:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The validator keeps a pointer to the field in m_data, so the member must live as long as the
    // control. The text reaches m_data when the dialog transfers its data on OK; after Cancel the
    // record keeps its old values.
    auto* title = new wxTextCtrl(this, pmID_IMAGE_PROPS_TITLE, wxEmptyString, wxDefaultPosition, wxSize(310, -1), 0,
                                 wxGenericValidator(&m_data.m_title));
    title->SetHelpText(_("Edit the image title here."));
    body->Add(title, 0, wxEXPAND | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("&Filename:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* filename = new wxTextCtrl(this, pmID_IMAGE_PROPS_FILENAME, wxEmptyString, wxDefaultPosition,
                                    wxSize(80, -1), 0, wxGenericValidator(&m_data.m_filename));
    filename->SetHelpText(_("Shows the image filename."));
    body->Add(filename, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    body->Add(row, 0, wxALL, 0);
    row->Add(new wxStaticText(this, wxID_STATIC, _("&Image type:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Has no validator: the two transfer methods below translate between the selection and the
    // type number themselves.
    auto* type = new wxChoice(this, pmID_IMAGE_PROPS_TYPE, wxDefaultPosition, wxDefaultSize, m_typeNames);
    type->SetHelpText(_("Use this to change the image type. Use with caution!"));
    row->Add(type, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("&Width:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* width = new wxTextCtrl(this, pmID_IMAGE_PROPS_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(50, -1), 0,
                                 wxGenericValidator(&m_data.m_width));
    width->SetHelpText(_("Edit the image width here."));
    row->Add(width, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("X")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Heigh&t:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* height = new wxTextCtrl(this, pmID_IMAGE_PROPS_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                  0, wxGenericValidator(&m_data.m_height));
    height->SetHelpText(_("Edit the image height here."));
    row->Add(height, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* keep = new wxCheckBox(this, pmID_IMAGE_PROPS_KEEP_RATIO, _("&Keep aspect ratio"), wxDefaultPosition,
                                wxDefaultSize, 0, wxGenericValidator(&m_data.m_keepAspectRatio));
    keep->SetHelpText(_("Check to keep the original aspect ratio."));
    row->Add(keep, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    body->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, pmID_IMAGE_PROPS_OK, _("&OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, pmID_IMAGE_PROPS_CANCEL, _("&Cancel")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, pmID_IMAGE_PROPS_HELP, _("&Help")), 0, wxALL, 5);
    // The dialog uses its own button ids, so wxDialog must be told which one accepts and which one
    // the Escape key stands for. Without the first, the event OnOK lets through would not close
    // the dialog.
    SetAffirmativeId(pmID_IMAGE_PROPS_OK);
    SetEscapeId(pmID_IMAGE_PROPS_CANCEL);
    SetSizerAndFit(top);
}

// Gives null when there is no such control or it is of another kind; callers test for that.
wxTextCtrl* pmImagePropertiesDialog::FindText(int id) const
{
    return qmDynamicCast<wxTextCtrl>(FindWindow(id));
}

bool pmImagePropertiesDialog::TransferDataToWindow()
{
    if (auto* choice = qmDynamicCast<wxChoice>(FindWindow(pmID_IMAGE_PROPS_TYPE)))
    {
        // A type that is not in the list leaves the box without a selection.
        const int index = m_types.Index(m_data.m_imageType);
        if (index != wxNOT_FOUND)
            choice->SetSelection(index);
    }
    // Filling the fields can raise change events. The flag keeps OnFilenameChanged from replacing
    // the stored title with the file name before the user has typed anything.
    m_filling = true;
    const bool filled = wxDialog::TransferDataToWindow();
    m_filling = false;
    return filled;
}

bool pmImagePropertiesDialog::TransferDataFromWindow()
{
    if (auto* choice = qmDynamicCast<wxChoice>(FindWindow(pmID_IMAGE_PROPS_TYPE)))
    {
        const int index = m_typeNames.Index(choice->GetStringSelection());
        // Without a selection the type becomes -1. ShowProperties does not depend on it, as it
        // works the type out again from the file name.
        m_data.m_imageType = index == wxNOT_FOUND ? -1 : m_types[index];
    }
    return wxDialog::TransferDataFromWindow();
}

// Sets the field toId from the one in fromId by the picture's original proportions. Both change
// handlers come here with the roles swapped.
void pmImagePropertiesDialog::KeepProportion(int fromId, int toId, int fromOriginal, int toOriginal)
{
    // Writing the other field raises its own change event, which must not write back.
    static bool updating = false;
    auto* keep = qmDynamicCast<wxCheckBox>(FindWindow(pmID_IMAGE_PROPS_KEEP_RATIO));
    wxTextCtrl* from = FindText(fromId);
    wxTextCtrl* to = FindText(toId);
    if (updating || !keep || !keep->GetValue() || !from || !to)
        return;
    long value = 0;
    // An empty or half-typed number leaves the other field as it was.
    if (!from->GetValue().ToLong(&value))
        return;
    // Taken from the sizes at opening, not from the other field, so rounding does not add up over
    // many edits. For 800 by 600 the ratio from width to height is 0.75: a width of 400 gives 300,
    // and 101 gives 75.75, cut to 75. A zero original size falls back to 1.0 to avoid dividing by
    // it.
    const double ratio = fromOriginal == 0 ? 1.0 : double(toOriginal) / fromOriginal;
    updating = true;
    to->SetValue(wxString::Format("%d", static_cast<int>(ratio * value)));
    updating = false;
}

void pmImagePropertiesDialog::OnWidthChanged(wxCommandEvent&)
{
    KeepProportion(pmID_IMAGE_PROPS_WIDTH, pmID_IMAGE_PROPS_HEIGHT, m_originalWidth, m_originalHeight);
}

void pmImagePropertiesDialog::OnHeightChanged(wxCommandEvent&)
{
    KeepProportion(pmID_IMAGE_PROPS_HEIGHT, pmID_IMAGE_PROPS_WIDTH, m_originalHeight, m_originalWidth);
}

void pmImagePropertiesDialog::OnFilenameChanged(wxCommandEvent&)
{
    wxTextCtrl* filename = FindText(pmID_IMAGE_PROPS_FILENAME);
    wxTextCtrl* title = FindText(pmID_IMAGE_PROPS_TITLE);
    // While the title follows the file name, each edit of the name replaces the title, extension
    // included, even one typed by hand before. ChangeValue sets the text without raising another
    // change event.
    if (!m_filling && m_data.m_titleFollowsFilename && filename && title)
        title->ChangeValue(filename->GetValue());
}

void pmImagePropertiesDialog::OnTypeChosen(wxCommandEvent&)
{
    wxTextCtrl* filename = FindText(pmID_IMAGE_PROPS_FILENAME);
    auto* choice = qmDynamicCast<wxChoice>(FindWindow(pmID_IMAGE_PROPS_TYPE));
    if (!filename || !choice || filename->GetValue().empty())
        return;
    wxString name = filename->GetValue();
    pmStripExtension(name);
    // With "photo.png" in the field, choosing JPG gives "photo.jpg". SetValue is used because it
    // raises the change event, through which a following title is updated too.
    filename->SetValue(name + "." + choice->GetStringSelection().Lower());
}

void pmImagePropertiesDialog::OnHelp(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
        manager->ShowHelp(wxString::Format(_("Image %s properties dialog"), manager->GetTerm(pmTERM_DOCUMENT, false)),
                          this);
}

// Checks the fields before the dialog may close. Returning without Skip ends the handling of the
// button, so the dialog stays open with the user's entries.
void pmImagePropertiesDialog::OnOK(wxCommandEvent& event)
{
    wxTextCtrl* filename = FindText(pmID_IMAGE_PROPS_FILENAME);
    // The extension has to name a known picture type, as ShowProperties takes the type from it.
    if (!filename || filename->GetValue().empty() ||
        pmGetBitmapTypeFromFilename(filename->GetValue()) == wxIMAGEBLOCK_TYPE_NONE)
    {
        wxMessageBox(_("Please choose a valid image filename."), _("Image properties"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    // A scrap without a title would show as nothing in the tree and on its folder's page.
    wxTextCtrl* title = FindText(pmID_IMAGE_PROPS_TITLE);
    // Blanks at both ends are stripped for this test alone; the title itself is kept as typed.
    if (title && title->GetValue().Strip(wxString::both).empty())
    {
        wxMessageBox(_("Please enter a title for the image."), _("Image properties"), wxOK | wxICON_EXCLAMATION, this);
        title->SetFocus();
        return;
    }
    // Rescaling to nothing cannot be done; say so rather than take a zero for the size.
    long width = 0, height = 0;
    if (!ImagePropsReadSide(FindText(pmID_IMAGE_PROPS_WIDTH), width) ||
        !ImagePropsReadSide(FindText(pmID_IMAGE_PROPS_HEIGHT), height))
    {
        wxMessageBox(_("Please enter a width and a height of at least one pixel."), _("Image properties"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Passes the event on to wxDialog, which validates, copies the fields into m_data and closes
    // with the accepting id.
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// pmImageNoteView::ShowProperties

namespace
{
// Points the note at a copy of its payload under newName; the old payload goes at the next project save.
bool ImagePropsMovePayload(pmImageNoteDocument& note, const wxString& newName)
{
    pmProjectServices* services = pmGetProjectServices();
    pmProject* project = note.GetProject();
    // Both old paths are taken before ChangeFilename, since they are worked out from the note's
    // current name.
    const wxString oldPath = note.GetFullPath();
    const wxString oldPreview = note.GetPreviewFilePath();
    const wxString newPath = services && project ? services->GetFullPath(project, newName) : wxString();
    // The file is copied as it stands on disk. Changes in memory are not part of it, so the
    // modified mark is left alone. If any step fails, the note still points to its old file.
    if (newPath.empty() || !pmMakePayloadFolder(note, newPath) || !wxCopyFile(oldPath, newPath, true))
        return false;
    services->AddNewFile(project, newPath);
    // Renaming a to b and back to a would otherwise leave a on the deletion schedule from the
    // first step, and the file now in use would be lost.
    services->UnscheduleFileDeletion(project, newPath);
    // A linked file belongs to someone else and stays where it is; the note goes on with the copy,
    // which it owns from here.
    if (note.OwnsFile())
    {
        services->ScheduleFileDeletion(project, oldPath);
        if (wxFileExists(oldPreview))
            services->ScheduleFileDeletion(project, oldPreview);
    }
    note.ChangeFilename(newName);
    note.SetOwnsFile(true);
    services->Modify(project);
    return true;
}

// Writes the note's picture under newName through a temporary file; the old payload is scheduled.
bool ImagePropsConvertPayload(pmImageNoteDocument& note, const wxString& newName)
{
    pmProjectServices* services = pmGetProjectServices();
    pmProject* project = note.GetProject();
    const wxString oldPath = note.GetFullPath();
    const wxString newPath = services && project ? services->GetFullPath(project, newName) : wxString();
    // Written from the bitmap in memory, so the old file is not read and a resize made just before
    // is included. On failure neither the note nor the schedule has changed.
    if (newPath.empty() || !note.WriteImageFile(newPath))
        return false;
    services->AddNewFile(project, newPath);
    services->UnscheduleFileDeletion(project, newPath);
    // When the new path is the old one, the file has just been overwritten and must not be
    // scheduled.
    if (note.OwnsFile() && newPath != oldPath)
        services->ScheduleFileDeletion(project, oldPath);
    note.ChangeFilename(newName);
    note.SetOwnsFile(true);
    // The new file holds the picture as it is in memory, so there is nothing left to save; this
    // also settles a resize made in the same call.
    note.Modify(false);
    services->Modify(project);
    return true;
}
} // namespace

// Returns true once the choices have been carried out, and false when the dialog is cancelled,
// there is no picture, or a step is refused. Steps before the refused one stay in force.
bool pmImageNoteView::ShowProperties()
{
    pmImageNoteDocument* note = GetImageDocument();
    wxWindow* parent = GetPanel();
    if (!note)
        return false;
    // Load fills either the icon or the bitmap, so one of them decides where the size comes from.
    const bool isIcon = note->GetIcon().IsOk();
    if (!isIcon && !note->GetBitmap().IsOk())
    {
        wxMessageBox(_("The properties can only be shown when a valid image has been imported or pasted."),
                     _("Image Properties"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    // This record stays as it was at opening; the dialog works on a copy, and the differences
    // between the two tell what to do.
    pmImageData data;
    data.m_titleFollowsFilename = note->TitleFollowsFilename();
    data.m_imageType = pmGetBitmapTypeFromFilename(note->GetFilename());
    const wxSize size = isIcon ? note->GetIcon().GetSize() : note->GetBitmap().GetSize();
    data.m_width = size.x;
    data.m_height = size.y;
    data.m_filename = note->GetFilename();
    data.m_title = note->GetTitle();
    // The dialog has no control for the depth; GIF is given 8 because its pictures have at most
    // 256 colours.
    data.m_colourDepth = data.m_imageType == wxBITMAP_TYPE_GIF ? 8 : 24;
    data.m_keepAspectRatio = true;

    pmImagePropertiesDialog dialog(data, parent, wxID_ANY, _("Image properties"));
    if (dialog.ShowModal() != pmID_IMAGE_PROPS_OK)
        return false;
    pmImageData chosen = dialog.GetData();
    chosen.m_filename = ImagePropsSafeName(chosen.m_filename);
    // An extension typed by hand counts even if the type box still shows another type.
    chosen.m_imageType = pmGetBitmapTypeFromFilename(chosen.m_filename);
    if (chosen.m_imageType == wxIMAGEBLOCK_TYPE_NONE)
    {
        wxMessageBox(_("Sorry, could not determine the file type for this filename."), _("Image Properties"),
                     wxOK | wxICON_INFORMATION);
        return false;
    }
    pmProjectServices* services = pmGetProjectServices();
    pmProject* project = note->GetProject();
    // The note's own present name is never taken, so a conversion that ends up with the same name
    // is not refused. Without services or a project nothing counts as taken.
    auto nameTaken = [&](const wxString& name) {
        return name != note->GetFilename() && services && project && services->IsFileNameInUse(project, name);
    };

    // Rename.
    if (chosen.m_filename != data.m_filename && chosen.m_imageType == data.m_imageType &&
        wxFileExists(note->GetFullPath()))
    {
        // This branch handles a new name of the same type, with a file on disk to copy. If the
        // type changes as well, the conversion below writes under the new name instead.
        if (nameTaken(chosen.m_filename))
        {
            ImagePropsInform(wxString::Format(_("The file name %s is used by another document."), chosen.m_filename));
            return false;
        }
        const wxString newPath = services && project ? services->GetFullPath(project, chosen.m_filename) : wxString();
        // A file there that no document uses may still be replaced, after asking. Answering No
        // skips the rename alone; the size and title chosen are still applied. An empty path skips
        // the question and fails in ImagePropsMovePayload.
        const bool overwrite =
            !wxFileExists(newPath) ||
            wxMessageBox(wxString::Format(_("Overwrite existing file %s?"), newPath), _("File rename"),
                         wxYES_NO | wxICON_QUESTION) == wxYES;
        if (overwrite && !ImagePropsMovePayload(*note, chosen.m_filename))
        {
            ImagePropsInform(_("Sorry, could not rename the file."));
            return false;
        }
    }

    // Two tests are needed: a picture pasted over an icon has a bitmap but still an ICO file name.
    // Neither case is resized or converted.
    if (pmGetBitmapTypeFromFilename(data.m_filename) != wxBITMAP_TYPE_ICO && !isIcon)
    {
        // Resize.
        if (chosen.m_width != data.m_width || chosen.m_height != data.m_height)
        {
            wxImage image = note->GetBitmap().ConvertToImage();
            // A size typed beyond what a picture may have is made at the largest that may be.
            const wxSize size = qmBoundPictureSize(chosen.m_width, chosen.m_height);
            // Works on a wxImage copy; the note gets the result through SetBitmap. The file is
            // untouched until the next save, or until the conversion below writes it.
            image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
            note->SetBitmap(wxBitmap(image));
            note->Modify(true);
            if (GetViewer())
            {
                GetViewer()->ClearCache();
                GetViewer()->UpdateScrollbars();
                GetViewer()->Refresh();
            }
        }
        // Convert.
        if (chosen.m_imageType != data.m_imageType)
        {
            wxImageHandler* handler = wxImage::FindHandler(static_cast<wxBitmapType>(chosen.m_imageType));
            // The extension is rebuilt from the handler, so a typed "photo.jpeg" becomes
            // "photo.jpg". XPM gets a fixed one because it is written without a wxImage handler.
            wxString newName = chosen.m_filename;
            pmStripExtension(newName);
            newName += "." + (chosen.m_imageType == wxBITMAP_TYPE_XPM ? wxString("xpm")
                                                                      : handler ? handler->GetExtension() : wxString());
            // Checked again on the rebuilt name, which can differ from the one typed.
            if (nameTaken(newName))
            {
                ImagePropsInform(wxString::Format(_("The file name %s is used by another document."), newName));
                return false;
            }
            // The handler is tested first, so a type that cannot be written is refused before
            // ImagePropsConvertPayload touches any file.
            if ((!handler && chosen.m_imageType != wxBITMAP_TYPE_XPM) || !ImagePropsConvertPayload(*note, newName))
            {
                ImagePropsInform(_("Sorry, could not save the file to this format."));
                return false;
            }
        }
    }

    // The title the writer typed (or the file name the title box followed) is the title, also for a kind
    // whose titles otherwise follow file names.
    if (chosen.m_title != note->GetTitle())
    {
        // The comparison above is with the note's present title, not the one at opening, so a
        // title changed along with the file name during the rename is also put right.
        note->ChangeTitle(chosen.m_title, true);
        if (services && project)
            services->Modify(project);
        RefreshTitleDisplays();
        UpdateFrameTitle();
    }
    TransferFromDocument(note);
    return true;
}
