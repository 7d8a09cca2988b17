/*
 * Edits a picture's export properties and can export, replace or restore its data. The property
 * fields are bound by validators to m_imageInfo and m_floatModeIndex and reach them when the
 * dialog is confirmed. Import and undo act at once instead: they change the image block of
 * m_image, keep the replaced blocks in m_undoBlocks and refresh the control m_ctrl if there is
 * one. Picture and control may both be null; the methods test for that, apart from
 * RefreshAfterDataChange, whose callers have already tested the picture.
 */
#include "richtext/objects/imagepropertiesdialog.h"

#include "images/picturecheck.h"
#include <wx/msgdlg.h>
#include "foundation/files/streamcopy.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "images/chosenpathfiledialog.h"
#include "images/imageblock.h"
#include "richtext/objects/dialoghelp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextImagePropertiesDialog, wxDialog);

int wxRichTextImagePropertiesDialog::sm_helpId = -1;
wxRichTextObjectDialogHelp* wxRichTextImagePropertiesDialog::sm_helpInfo = nullptr;

// Update events arrive repeatedly in idle time, so the enabled states follow the control, the
// picture and the undo list without the methods that change those having to push them.
wxBEGIN_EVENT_TABLE(wxRichTextImagePropertiesDialog, wxDialog)
    EVT_UPDATE_UI(ID_FLOAT_MODE, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_LEFT_PADDING, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_RIGHT_PADDING, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_TOP_PADDING, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_BOTTOM_PADDING, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_WIDTH, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_HEIGHT, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_MAX_WIDTH, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_MAX_HEIGHT, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_ALT_TEXT, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_URL, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_NAME, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_UPDATE_UI(ID_PRESERVE_FORMAT, wxRichTextImagePropertiesDialog::OnEditableUpdate)
    EVT_BUTTON(ID_EXPORT, wxRichTextImagePropertiesDialog::OnExportClick)
    EVT_UPDATE_UI(ID_EXPORT, wxRichTextImagePropertiesDialog::OnExportUpdate)
    EVT_BUTTON(ID_IMPORT, wxRichTextImagePropertiesDialog::OnImportClick)
    EVT_UPDATE_UI(ID_IMPORT, wxRichTextImagePropertiesDialog::OnImportUpdate)
    EVT_BUTTON(ID_UNDO, wxRichTextImagePropertiesDialog::OnUndoClick)
    EVT_UPDATE_UI(ID_UNDO, wxRichTextImagePropertiesDialog::OnUndoUpdate)
    EVT_BUTTON(wxID_HELP, wxRichTextImagePropertiesDialog::OnHelpClick)
    EVT_UPDATE_UI(wxID_HELP, wxRichTextImagePropertiesDialog::OnHelpUpdate)
wxEND_EVENT_TABLE()

namespace {

// The save filters; GTK hides names without a dot under "*.*", so "All Files" matches "*".
wxString ImagePropertiesExportFilter()
{
    // A filter's position is the index that the next two functions work with: 0 JPEG, 1 PNG, 2
    // GIF, 3 TIFF, 4 all files. Reordering means changing all three. The bars and patterns lie
    // inside the translated texts, so a translation has to keep them.
    return _("JPEG Files (*.jpg)|*.jpg;*.jpeg") + wxS("|") + _("PNG Files (*.png)|*.png") + wxS("|") +
           _("GIF Files (*.gif)|*.gif") + wxS("|") + _("TIFF Files (*.tiff)|*.tiff;*.tif") + wxS("|") +
           _("All Files (*.*)|*");
}

// A type without a filter of its own, such as BMP, gets 0, the JPEG filter.
int ImagePropertiesFilterForType(int type)
{
    switch (type)
    {
    case wxBITMAP_TYPE_PNG:
        return 1;
    case wxBITMAP_TYPE_GIF:
        return 2;
    case wxBITMAP_TYPE_TIFF:
        return 3;
    default:
        return 0;
    }
}

// Index 4, all files, ends in "jpg" just as index 0 does.
wxString ImagePropertiesExtensionForFilter(int filterIndex)
{
    switch (filterIndex)
    {
    case 1:
        return wxS("png");
    case 2:
        return wxS("gif");
    case 3:
        return wxS("tif");
    default:
        return wxS("jpg");
    }
}

// The type of the first picture handler that can read the file; -1 when none can.
int ImagePropertiesTypeOfContent(const wxString& path)
{
    // The handlers are asked in list order and judge the content, not the file name. A format
    // whose handler has not been added to wxImage is not found.
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
    {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        wxLogNull quiet;
        if (handler->CanRead(path))
            return handler->GetType();
    }
    return -1;
}

} // namespace

// Has to run before Create, since it clears the pointers that CreateControls sets. They start as
// null because UpdateFormatText and ImportImage test the controls they use and so work without
// them.
void wxRichTextImagePropertiesDialog::Init()
{
    m_floatModeCtrl = nullptr;
    m_leftPaddingCtrl = m_rightPaddingCtrl = m_topPaddingCtrl = m_bottomPaddingCtrl = nullptr;
    m_widthCtrl = m_heightCtrl = m_maxWidthCtrl = m_maxHeightCtrl = nullptr;
    m_altTextCtrl = m_urlCtrl = m_svgCtrl = m_nameCtrl = m_identifierCtrl = m_cssClassCtrl = nullptr;
    m_originalFormatCtrl = nullptr;
    m_preserveFormatCtrl = nullptr;
    m_image = nullptr;
    m_ctrl = nullptr;
    m_imageInfo = wxRichTextImageInfo();
    m_floatModeIndex = 0;
    m_undoBlocks.Clear();
}

bool wxRichTextImagePropertiesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    // Set before the window exists because the context help button is settled at creation.
    // wxWS_EX_BLOCK_EVENTS is repeated because SetExtraStyle replaces the default extra style of a
    // dialog.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Lays out a two-column grid, labels right-aligned in column 0 and fields in column 1. The lambdas
// keep flags and borders alike; pairRow and fullRow add their row at the moment they are called,
// so the order of the calls is the order of the rows.
void wxRichTextImagePropertiesDialog::CreateControls()
{
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    // 0 units gives -1, the control's default width. The URL and SVG fields use it and take their
    // width from the growing column.
    const auto width = [this](int dialogUnits) {
        return wxSize(dialogUnits > 0 ? ConvertDialogToPixels(wxSize(dialogUnits, 0)).x : -1, -1);
    };
    const auto help = [](wxWindow* window, const wxString& text) {
        window->SetHelpText(text);
        if (ShowToolTips())
            window->SetToolTip(text);
    };

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, border);
    auto* intro = new wxStaticText(this, wxID_STATIC,
                                   _("These image properties will only show in some export formats and will not "
                                     "have an effect within the editor."));
    intro->Wrap(ConvertDialogToPixels(wxSize(233, 0)).x);
    inner->Add(intro, 0, wxALL, border);

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    inner->Add(grid, 1, wxEXPAND | wxALL, border);
    const auto label = [&](wxSizer* sizer, const wxString& text, int flags) {
        sizer->Add(new wxStaticText(this, wxID_STATIC, text), 0, flags | wxALIGN_CENTER_VERTICAL | wxALL, border);
    };
    const auto text = [&](wxWindowID id, int dialogUnits, wxString* value, const wxString& helpText) {
        // The validator keeps the pointer, which leads into m_imageInfo, so the record may be
        // assigned over but has to stay at its address while the dialog exists.
        auto* ctrl = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, width(dialogUnits), 0,
                                    wxGenericValidator(value));
        help(ctrl, helpText);
        return ctrl;
    };
    // A row of two fields: the first in the second column, a stretch, then the second label and field.
    const auto pairRow = [&](const wxString& firstLabel, wxWindow* first, const wxString& secondLabel,
                             wxWindow* second) {
        label(grid, firstLabel, wxALIGN_RIGHT);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(row, 0, wxEXPAND);
        row->Add(first, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        row->AddStretchSpacer();
        // The check box for keeping the format carries its own text, so its row passes an empty
        // second label.
        if (!secondLabel.empty())
            label(row, secondLabel, 0);
        if (second)
            row->Add(second, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    };
    const auto fullRow = [&](const wxString& rowLabel, wxWindow* field, bool grow) {
        label(grid, rowLabel, wxALIGN_RIGHT);
        grid->Add(field, grow ? 1 : 0, (grow ? wxEXPAND : 0) | wxALIGN_CENTER_VERTICAL | wxALL, border);
    };

    // Left untranslated. The positions are the values of m_floatModeIndex, so this list,
    // TransferDataToWindow and the table in TransferDataFromWindow have to share the order none,
    // left, right.
    const wxString floatModes[] = {wxS("none"), wxS("left"), wxS("right")};
    m_floatModeCtrl = new wxChoice(this, ID_FLOAT_MODE, wxDefaultPosition, width(47), WXSIZEOF(floatModes),
                                   floatModes, 0, wxGenericValidator(&m_floatModeIndex));
    m_floatModeCtrl->SetSelection(0);
    help(m_floatModeCtrl, _("Determines wrapping around the image."));
    fullRow(_("&Float mode:"), m_floatModeCtrl, false);

    m_leftPaddingCtrl = text(ID_LEFT_PADDING, 53, &m_imageInfo.m_leftPadding, _("Padding on the left side of the image."));
    m_rightPaddingCtrl =
        text(ID_RIGHT_PADDING, 53, &m_imageInfo.m_rightPadding, _("Padding on the right side of the image."));
    pairRow(_("L&eft padding:"), m_leftPaddingCtrl, _("&Right padding:"), m_rightPaddingCtrl);
    m_topPaddingCtrl = text(ID_TOP_PADDING, 53, &m_imageInfo.m_topPadding, _("Padding on the top side of the image."));
    m_bottomPaddingCtrl =
        text(ID_BOTTOM_PADDING, 53, &m_imageInfo.m_bottomPadding, _("Padding on the bottom side of the image."));
    pairRow(_("&Top padding:"), m_topPaddingCtrl, _("&Bottom padding:"), m_bottomPaddingCtrl);
    m_widthCtrl =
        text(ID_WIDTH, 53, &m_imageInfo.m_width, _("The optional width of the image, for example 90% or 400px."));
    m_heightCtrl =
        text(ID_HEIGHT, 53, &m_imageInfo.m_height, _("The optional height of the image, for example 90% or 400px."));
    pairRow(_("&Width:"), m_widthCtrl, _("&Height:"), m_heightCtrl);
    m_maxWidthCtrl = text(ID_MAX_WIDTH, 53, &m_imageInfo.m_maxWidth,
                          _("The optional maximum width of the image, for example 90% or 400px."));
    m_maxHeightCtrl = text(ID_MAX_HEIGHT, 53, &m_imageInfo.m_maxHeight,
                           _("The optional maximum height of the image, for example 90% or 400px."));
    pairRow(_("Max &width:"), m_maxWidthCtrl, _("Max &height:"), m_maxHeightCtrl);

    m_altTextCtrl = text(ID_ALT_TEXT, 133, &m_imageInfo.m_alt, _("Optional alternative text for the image."));
    fullRow(_("A&lternative text:"), m_altTextCtrl, true);
    m_urlCtrl = text(ID_URL, 0, &m_imageInfo.m_url, _("Optional link from this image."));
    fullRow(_("&URL:"), m_urlCtrl, true);
    m_svgCtrl = text(ID_SVG, 0, &m_imageInfo.m_svg,
                     _("An optional SVG file to use instead of the bitmap image (HTML formats only). Example: "
                       "media/myimage.svg"));
    fullRow(_("&SVG alternative:"), m_svgCtrl, true);
    m_nameCtrl = text(ID_NAME, 67, &m_imageInfo.m_name, _("Optional unique name to eliminate duplicate images."));
    fullRow(_("&Name:"), m_nameCtrl, true);
    m_identifierCtrl = text(ID_IDENTIFIER, 80, &m_imageInfo.m_id,
                            _("Optional unique identifier. Can distinguish between images with the same name."));
    m_cssClassCtrl = text(ID_CSS_CLASS, 80, &m_imageInfo.m_cssClass, _("Optional CSS class."));
    pairRow(_("&Id:"), m_identifierCtrl, _("&Class:"), m_cssClassCtrl);

    // wxST_NO_AUTORESIZE keeps the label at its 67 units when UpdateFormatText sets a text later;
    // otherwise it would resize itself to fit.
    m_originalFormatCtrl = new wxStaticText(this, ID_ORIGINAL_FORMAT, wxEmptyString, wxDefaultPosition, width(67),
                                            wxST_NO_AUTORESIZE);
    help(m_originalFormatCtrl, _("The internal format of this image."));
    m_preserveFormatCtrl = new wxCheckBox(this, ID_PRESERVE_FORMAT, _("&Preserve original format"), wxDefaultPosition,
                                          wxDefaultSize, 0, wxGenericValidator(&m_imageInfo.m_preserveOriginalFormat));
    m_preserveFormatCtrl->SetValue(false);
    help(m_preserveFormatCtrl, _("Check to prevent conversion of this image to JPEG."));
    pairRow(_("Original format:"), m_originalFormatCtrl, wxString(), m_preserveFormatCtrl);

    label(grid, _("&File operations:"), wxALIGN_RIGHT);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(buttons, 0, wxEXPAND);
    const auto fileButton = [&](wxWindowID id, const wxString& caption, const wxString& helpText) {
        auto* button = new wxButton(this, id, caption);
        help(button, helpText);
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    };
    fileButton(ID_EXPORT, _("E&xport"), _("Exports the image to a file."));
    fileButton(ID_IMPORT, _("&Import"), _("Imports an image from a file."));
    fileButton(ID_UNDO, _("&Undo"), _("Reverts the last import."));

    inner->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
    auto* standard = new wxStdDialogButtonSizer;
    inner->Add(standard, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    const auto dialogButton = [&](wxWindowID id, const wxString& caption, const wxString& helpText) {
        auto* button = new wxButton(this, id, caption);
        help(button, helpText);
        standard->AddButton(button);
        return button;
    };
    dialogButton(wxID_OK, _("OK"), _("Confirms your changes."))->SetDefault();
    dialogButton(wxID_CANCEL, _("Cancel"), _("Cancels your changes."));
    dialogButton(wxID_HELP, _("&Help"), _("Shows help on this dialog."));
    standard->Realize();
}

bool wxRichTextImagePropertiesDialog::ShowToolTips()
{
    return !sm_helpInfo || sm_helpInfo->ShowToolTips();
}

// The index is worked out before the base call, which passes it to the list. A float mode that is
// neither "left" nor "right", an empty one included, selects "none" and is stored as "none" on OK
// unless another entry is chosen.
bool wxRichTextImagePropertiesDialog::TransferDataToWindow()
{
    if (m_imageInfo.m_floatMode == wxS("left"))
        m_floatModeIndex = 1;
    else if (m_imageInfo.m_floatMode == wxS("right"))
        m_floatModeIndex = 2;
    else
        m_floatModeIndex = 0;
    wxDialog::TransferDataToWindow();
    UpdateFormatText();
    return true;
}

// The validators set the index first, then the table turns it into text: 2 gives "right". An index
// outside 0 to 2, such as the -1 of a list without a selection, gives "none" instead of reading
// outside the table.
bool wxRichTextImagePropertiesDialog::TransferDataFromWindow()
{
    wxDialog::TransferDataFromWindow();
    static const wchar_t* const modes[] = {L"none", L"left", L"right"};
    m_imageInfo.m_floatMode = modes[m_floatModeIndex >= 0 && m_floatModeIndex < 3 ? m_floatModeIndex : 0];
    return true;
}

// Shows the stored type and, if the data decodes, the size in pixels: a 640 by 480 picture adds "
// (640 x 480)". The whole picture is decoded for this, so call it after a change of data, not from
// an update handler.
void wxRichTextImagePropertiesDialog::UpdateFormatText()
{
    if (!m_image || !m_originalFormatCtrl)
        return;
    wxRichTextImageBlock& block = m_image->GetImageBlock();
    wxString text = wxImageBlock::GetExtensionForType(block.GetImageType()).Upper();
    wxImage decoded;
    // Data that does not decode only loses the size from the label: no message for that.
    wxLogNull quiet;
    if (block.IsOk() && block.Load(decoded) && decoded.IsOk())
        text << wxS(" (") << wxString::Format(wxS("%d x %d"), decoded.GetWidth(), decoded.GetHeight()) << wxS(")");
    m_originalFormatCtrl->SetLabel(text);
}

// Writes the picture in the type determined from the path. A path without an extension first gets
// one from the filter: "harbour" with filter 1 becomes "harbour.png". If the type is the stored
// one, the bytes go out unchanged, with no loss from encoding again; otherwise the picture is
// decoded and saved in the new type. Returns false without usable data or when decoding fails, and
// otherwise the result of the write.
bool wxRichTextImagePropertiesDialog::ExportImage(const wxString& chosenPath, int filterIndex)
{
    if (!m_image || !m_image->GetImageBlock().IsOk())
        return false;
    wxRichTextImageBlock& block = m_image->GetImageBlock();
    wxString path = chosenPath;
    if (wxGetFileExtension(path).empty())
        path << wxS(".") << ImagePropertiesExtensionForFilter(filterIndex);
    const int type = wxImageBlock::DetermineImageType(path);
    if (type == block.GetImageType())
        return block.Write(path);
    wxImage decoded;
    if (!block.Load(decoded) || !decoded.IsOk())
        return false;
    return wxSaveImageFileSafely(decoded, path, static_cast<wxBitmapType>(type));
}

// The steps that can fail come first and the changes last, so a false return leaves the picture,
// the undo list and the name as they were.
bool wxRichTextImagePropertiesDialog::ImportImage(const wxString& path)
{
    if (!m_image || !wxFileExists(path))
        return false;
    wxImage loaded;
    {
        wxLogNull quiet;
        // Loading the file here refuses one that cannot be read as a picture before anything is
        // replaced; the decoded image is not used further.
        if (!wxLoadImageFileChecked(path, loaded))
            return false;
    }
    wxBusyCursor busy;
    int type = wxImageBlock::DetermineImageType(path);
    // A file whose extension names no known type is stored in the type its content shows.
    if (type < 0)
        type = ImagePropertiesTypeOfContent(path);
    wxRichTextImageBlock replacement;
    wxImage unused;
    // 0 is wxBITMAP_TYPE_INVALID and is refused along with the -1 for an unknown type. The final
    // false keeps the file's own format instead of converting it to JPEG.
    if (type <= 0 || !replacement.MakeImageBlock(path, static_cast<wxBitmapType>(type), unused, false))
        return false;
    // Has to come before the assignment below, which overwrites the old block.
    m_undoBlocks.Add(m_image->GetImageBlock());
    m_image->GetImageBlock() = replacement;
    RefreshAfterDataChange();
    // The name goes into both the record and the field, because on OK the validator writes the
    // field over the record. ChangeValue, unlike SetValue, sends no text event.
    m_imageInfo.m_name = wxFileName(path).GetFullName();
    if (m_nameCtrl)
        m_nameCtrl->ChangeValue(m_imageInfo.m_name);
    UpdateFormatText();
    return true;
}

// Takes back the latest import, so repeated calls step back one import at a time. The block is
// assigned to the picture before its entry, which holds the data, is removed.
bool wxRichTextImagePropertiesDialog::UndoImport()
{
    if (m_undoBlocks.IsEmpty() || !m_image)
        return false;
    wxBusyCursor busy;
    m_image->GetImageBlock() = m_undoBlocks.Item(m_undoBlocks.GetCount() - 1);
    m_undoBlocks.RemoveAt(m_undoBlocks.GetCount() - 1);
    RefreshAfterDataChange();
    UpdateFormatText();
    return true;
}

// Needs m_image to be set. The cached bitmap is dropped so that the old picture is not drawn
// again, and the whole buffer's layout is invalidated because the new picture can differ in size.
// The text event, sent in the control's name, tells its listeners that the content changed; they
// run before ProcessEvent returns. Refresh and Update then repaint without waiting for the dialog
// to close.
void wxRichTextImagePropertiesDialog::RefreshAfterDataChange()
{
    m_image->ResetImageCache();
    if (!m_ctrl)
        return;
    m_ctrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    wxCommandEvent updated(wxEVT_TEXT, m_ctrl->GetId());
    updated.SetEventObject(m_ctrl);
    m_ctrl->GetEventHandler()->ProcessEvent(updated);
    m_ctrl->Refresh();
    m_ctrl->Update();
}

// No control counts as editable; a read-only one disables the fields.
void wxRichTextImagePropertiesDialog::OnEditableUpdate(wxUpdateUIEvent& event)
{
    event.Enable(!m_ctrl || m_ctrl->IsEditable());
}

void wxRichTextImagePropertiesDialog::OnExportClick(wxCommandEvent&)
{
    if (!m_image)
        return;
    wxChosenPathFileDialog files(this, _("Export Image"), qmChooserStartFolder(), m_imageInfo.m_name,
                                 ImagePropertiesExportFilter(),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    // Starting on the stored type's filter lets a name without an extension lead back to that
    // type, so ExportImage can write the bytes unchanged. A GIF starts at filter 2 and gets
    // ".gif".
    files.SetFilterIndex(ImagePropertiesFilterForType(m_image->GetImageBlock().GetImageType()));
    if (files.ShowModal() != wxID_OK)
        return;
    ExportImage(files.GetChosenPath(), files.GetFilterIndex());
}

void wxRichTextImagePropertiesDialog::OnExportUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_image && m_image->GetImageBlock().GetData() && m_image->GetImageBlock().GetDataSize() > 0);
}

// ImportImage runs only when the check passes, so the message box is for a picture that passed the
// check and still could not be imported.
void wxRichTextImagePropertiesDialog::OnImportClick(wxCommandEvent&)
{
    const wxString filter = _("Image Files (*.jpg;*.jpeg;*.png;*.gif;*.tiff)|*.jpg;*.jpeg;*.png;*.gif;*.tiff") +
                            wxS("|") + _("All Files (*.*)|*");
    wxChosenPathFileDialog files(this, _("Import Image"), qmChooserStartFolder(), m_imageInfo.m_name, filter,
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    if (files.ShowModal() != wxID_OK)
        return;
    const wxString path = files.GetChosenPath();
    // A picture refused is named with the reason, as on every road for a chosen picture.
    if (qmCheckChosenPicture(path, _("Import Image"), this) && !ImportImage(path))
        wxMessageBox(wxString::Format(_("Sorry, could not import %s."), path), _("Import Image"),
                     wxOK | wxICON_EXCLAMATION, this);
}

// Stricter than OnEditableUpdate: importing needs a control to be present as well as editable.
void wxRichTextImagePropertiesDialog::OnImportUpdate(wxUpdateUIEvent& event)
{
    event.Enable(m_image && m_ctrl && m_ctrl->IsEditable());
}

void wxRichTextImagePropertiesDialog::OnUndoClick(wxCommandEvent&)
{
    UndoImport();
}

void wxRichTextImagePropertiesDialog::OnUndoUpdate(wxUpdateUIEvent& event)
{
    event.Enable(!m_undoBlocks.IsEmpty());
}

void wxRichTextImagePropertiesDialog::OnHelpClick(wxCommandEvent&)
{
    if (sm_helpInfo)
        sm_helpInfo->ShowHelp(sm_helpId, this);
}

// The -1 has to be tested here, since OnHelpClick passes the topic on as it is.
void wxRichTextImagePropertiesDialog::OnHelpUpdate(wxUpdateUIEvent& event)
{
    event.Enable(sm_helpInfo && sm_helpId != -1);
}
