/*
 * Draws an image block into a static bitmap control and lets a click on that control load another
 * file into the block. A click runs from the file dialog through a type check and a trial read to
 * the block, and TransferToWindow then redraws the control from what the block holds. The block is
 * shared by pointer, so copies of a validator work on the same block, which has to outlive them.
 */
#include "images/imagevalidator.h"
#include "images/picturecheck.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"

#include "images/chosenpathfiledialog.h"
#include "images/imageblock.h"

#include <wx/bitmap.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>

wxIMPLEMENT_CLASS(wxImageValidator, wxValidator);

// A window offers its events to its validator, which is how a click on the picture control arrives
// here without a handler in the dialog.
wxBEGIN_EVENT_TABLE(wxImageValidator, wxValidator)
    EVT_LEFT_DOWN(wxImageValidator::OnLeftDown)
wxEND_EVENT_TABLE()

namespace {

// Shown while the block holds no picture: a white square in a black border.
const char* const kPlaceholderXpm[] = {
    "16 16 2 1",
    "  c #000000",
    ". c #FFFFFF",
    "                ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    " .............. ",
    "                ",
};

} // namespace

wxImageValidator::wxImageValidator(wxImageBlock* imageBlock) : m_imageBlock(imageBlock) {}

wxImageValidator::wxImageValidator(const wxImageValidator& validator) : wxValidator(), m_imageBlock(nullptr)
{
    Copy(validator);
}

wxImageValidator::~wxImageValidator() = default;

bool wxImageValidator::Copy(const wxImageValidator& validator)
{
    // The copy constructor starts from an empty base class, so the base part has to be copied here
    // as well.
    wxValidator::Copy(validator);
    m_imageBlock = validator.m_imageBlock;
    return true;
}

bool wxImageValidator::TransferToWindow()
{
    wxStaticBitmap* control = qmDynamicCast<wxStaticBitmap>(GetWindow());
    if (!control)
        return true;
    if (m_imageBlock && m_imageBlock->GetData())
    {
        wxImage image;
        if (m_imageBlock->Load(image) && image.IsOk())
        {
            // Both sides are forced to 16 without keeping the proportions, so a 64 x 32 picture is
            // squeezed in width.
            if (image.GetWidth() != 16 || image.GetHeight() != 16)
                image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
            wxBitmap bitmap(image);
            if (bitmap.IsOk())
            {
                control->SetBitmap(bitmap);
                return true;
            }
        }
    }
    // Reached with no block, an empty block, or data that did not load, so an old picture never
    // stays in the control.
    control->SetBitmap(wxBitmap(kPlaceholderXpm));
    return true;
}

void wxImageValidator::OnLeftDown(wxMouseEvent& WXUNUSED(event))
{
    wxWindow* window = GetWindow();
    if (!window)
        return;
    wxWindow* parent = wxGetTopLevelParent(window);
    if (!m_imageBlock)
        return;
    wxChosenPathFileDialog dialog(parent, _("Image File"), qmChooserStartFolder(), wxEmptyString,
                        wxT("All Files (*.*)|*.*|PNG Files (*.png)|*.png|JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetChosenPath();
    if (path.empty() || !wxFileExists(path))
        return;
    // An unknown type ends here with the block unchanged.
    const int type = wxImageBlock::DetermineImageType(path);
    if (type == -1)
        return;
    // Read first, so that a picture that cannot be shown is named instead of stored; then the file's own
    // bytes are stored, not a re-encoding.
    wxImage scratch;
    if (!qmReadChosenPicture(path, scratch, _("Image File"), parent))
        return;
    if (m_imageBlock->MakeImageBlockFromFile(path, static_cast<wxBitmapType>(type), scratch, false))
        TransferToWindow();
}
