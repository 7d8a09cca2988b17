/*
 * Lets the user pick one of the manager's file types and change its commands, editing the
 * manager's own objects in place. Control runs from RefreshFileTypes, which lists the types,
 * through SelectFileType, which refills the viewer and editor boxes, to FillCommandBox, which
 * selects the default. Row numbers in the type box double as indexes into the manager's array, so
 * adding and deleting a type change both. Properties and command lists are edited in modal dialogs
 * on copies, written back when they end with OK. While the command boxes are refilled, m_updating
 * keeps choice events from being stored as new defaults.
 */
#include "dialogs/commandeditorpanel.h"

#include "dialogs/commandeditordialog.h"
#include "dialogs/editorcommandmanager.h"
#include "foundation/ui/multisizebitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace {

// Drawn for the buttons when the art provider has no picture: a plus, a cross and a pencil.
const char* const CommandPanelAddXpm[] = {
    "16 16 2 1", ". c None", "# c #2E7D32",
    "................", "................", "......####......", "......####......",
    "......####......", "......####......", "..############..", "..############..",
    "..############..", "..############..", "......####......", "......####......",
    "......####......", "......####......", "................", "................"};

const char* const CommandPanelDeleteXpm[] = {
    "16 16 2 1", ". c None", "# c #C62828",
    "................", ".##..........##.", ".###........###.", "..###......###..",
    "...###....###...", "....###..###....", ".....######.....", "......####......",
    "......####......", ".....######.....", "....###..###....", "...###....###...",
    "..###......###..", ".###........###.", ".##..........##.", "................"};

const char* const CommandPanelEditXpm[] = {
    "16 16 3 1", ". c None", "# c #37474F", "+ c #F9A825",
    "................", "...........##...", "..........#++#..", ".........#++++#.",
    "........#++++#..", ".......#++++#...", "......#++++#....", ".....#++++#.....",
    "....#++++#......", "...#++++#.......", "..#++++#........", "..###+#.........",
    "..####..........", "..###...........", "................", "................"};

// One button picture, looked up by resourceName as an exact, case-sensitive match. The art id is
// tried first, and the built-in picture is used if that gives no bitmap. A new picture button
// needs a row in the table below, otherwise GetBitmapResource hands it an empty bitmap.
struct CommandPanelPicture
{
    const char* resourceName;
    const char* artId;
    const char* const* builtIn;
};

const CommandPanelPicture CommandPanelPictures[] = {
    {"bitmaps/addnote.xpm", "wxART_PLUS", CommandPanelAddXpm},
    {"bitmaps/deletenote.xpm", "wxART_DELETE", CommandPanelDeleteXpm},
    {"bitmaps/editproperties16x16.xpm", "wxART_EDIT_PROPERTIES", CommandPanelEditXpm},
};

// The name is translated for display while the extensions appear as stored, giving for example
// "Text (txt;log)". Lookups by name use the untranslated name, so this text is not a key for
// finding a type.
wxString CommandPanelFileTypeLabel(const wxEditorCommands& type)
{
    return wxGetTranslation(type.GetName()) + " (" + type.GetExtensions() + ")";
}

// Empty default-command extensions take the type's first extension.
void FillDefaultCommandExtensions(wxEditorCommands& type)
{
    // "html;htm" gives "html", a single extension is taken whole, and an empty list leaves the
    // fields empty. The two fields are filled independently, so one the user entered is kept.
    const wxString first = type.GetExtensions().BeforeFirst(';');
    if (type.GetExtensionForDefaultViewing().empty())
        type.SetExtensionForDefaultViewing(first);
    if (type.GetExtensionForDefaultEditing().empty())
        type.SetExtensionForDefaultEditing(first);
}

void SetCommandPanelTip(wxWindow* window, const wxString& tip)
{
    window->SetHelpText(tip);
    if (wxCommandEditorPanel::ShowToolTips())
        window->SetToolTip(tip);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// wxCommandEditorPanel

bool wxCommandEditorPanel::ms_showToolTips = true;

wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(wxCommandEditorPanel, wxPanel)
    EVT_COMBOBOX(ID_FILE_TYPES, wxCommandEditorPanel::OnFileTypeSelected)
    EVT_BUTTON(ID_ADD_FILE_TYPE, wxCommandEditorPanel::OnAddFileType)
    EVT_BUTTON(ID_DELETE_FILE_TYPE, wxCommandEditorPanel::OnDeleteFileType)
    EVT_BUTTON(ID_EDIT_FILE_TYPE, wxCommandEditorPanel::OnEditFileType)
    EVT_COMBOBOX(ID_VIEWERS, wxCommandEditorPanel::OnDefaultViewerSelected)
    EVT_BUTTON(ID_CONFIGURE_VIEWERS, wxCommandEditorPanel::OnConfigureViewers)
    EVT_COMBOBOX(ID_EDITORS, wxCommandEditorPanel::OnDefaultEditorSelected)
    EVT_BUTTON(ID_CONFIGURE_EDITORS, wxCommandEditorPanel::OnConfigureEditors)
    EVT_UPDATE_UI(ID_DELETE_FILE_TYPE, wxCommandEditorPanel::OnUpdateNeedsFileType)
    EVT_UPDATE_UI(ID_EDIT_FILE_TYPE, wxCommandEditorPanel::OnUpdateNeedsFileType)
    EVT_UPDATE_UI(ID_CONFIGURE_VIEWERS, wxCommandEditorPanel::OnUpdateNeedsFileType)
    EVT_UPDATE_UI(ID_CONFIGURE_EDITORS, wxCommandEditorPanel::OnUpdateNeedsFileType)
wxEND_EVENT_TABLE()
// clang-format on

wxCommandEditorPanel::wxCommandEditorPanel()
{
    Init();
}

wxCommandEditorPanel::wxCommandEditorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void wxCommandEditorPanel::Init()
{
    m_fileTypesBox = nullptr;
    m_typeButtonsSizer = nullptr;
    m_commandGridSizer = nullptr;
    m_viewersBox = nullptr;
    m_configureViewersButton = nullptr;
    m_editorsLabel = nullptr;
    m_editorsBox = nullptr;
    m_configureEditorsButton = nullptr;
    m_manager = nullptr;
    m_updating = false;
    ms_showToolTips = true;
}

bool wxCommandEditorPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxCommandEditorPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);

    outer->Add(new wxStaticText(this, wxID_STATIC, _("&File types:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_typeButtonsSizer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(m_typeButtonsSizer, 0, wxGROW | wxALL, 5);
    // Rows are appended in the manager's order and the box is unsorted, because
    // GetSelectedFileType uses the row as an index. wxCB_READONLY limits the box to these rows, so
    // no typed text can stand for a type.
    m_fileTypesBox = new wxComboBox(this, ID_FILE_TYPES, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY);
    SetCommandPanelTip(m_fileTypesBox, _("Choose a file type to configure."));
    m_typeButtonsSizer->Add(m_fileTypesBox, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);

    const struct
    {
        int id;
        const char* picture;
        wxString tip;
    } typeButtons[] = {
        {ID_ADD_FILE_TYPE, "bitmaps/addnote.xpm", _("Add a new file type.")},
        {ID_DELETE_FILE_TYPE, "bitmaps/deletenote.xpm", _("Delete the selected file type.")},
        {ID_EDIT_FILE_TYPE, "bitmaps/editproperties16x16.xpm", _("Edit the selected file type.")},
    };
    for (const auto& b : typeButtons)
    {
        auto* button = new wxBitmapButton(this, b.id, GetBitmapResource(b.picture), wxDefaultPosition, wxDefaultSize,
                                          wxBU_AUTODRAW);
        SetCommandPanelTip(button, b.tip);
        m_typeButtonsSizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    }

    m_commandGridSizer = new wxFlexGridSizer(3, 0, 0);
    m_commandGridSizer->AddGrowableCol(1);
    outer->Add(m_commandGridSizer, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 15);

    m_commandGridSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Viewers:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_viewersBox =
        new wxComboBox(this, ID_VIEWERS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    SetCommandPanelTip(m_viewersBox, _("Viewer commands for the current file type."));
    m_commandGridSizer->Add(m_viewersBox, 1, wxGROW | wxALL, 5);
    m_configureViewersButton = new wxButton(this, ID_CONFIGURE_VIEWERS, _("Configure Viewers"));
    SetCommandPanelTip(m_configureViewersButton, _("Click to configure viewers for the selected file type."));
    m_commandGridSizer->Add(m_configureViewersButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_editorsLabel = new wxStaticText(this, wxID_STATIC, _("&Editors:"));
    m_commandGridSizer->Add(m_editorsLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_editorsBox =
        new wxComboBox(this, ID_EDITORS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    SetCommandPanelTip(m_editorsBox, _("Editor commands for the current file type."));
    m_commandGridSizer->Add(m_editorsBox, 1, wxGROW | wxALL, 5);
    m_configureEditorsButton = new wxButton(this, ID_CONFIGURE_EDITORS, _("Configure Editors"));
    SetCommandPanelTip(m_configureEditorsButton, _("Click to configure editors for the selected file type."));
    m_commandGridSizer->Add(m_configureEditorsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The editor controls are created even for a viewers-only panel and merely hidden, so
    // SelectFileType and ConfigureCommands can clear and fill m_editorsBox without testing for
    // null.
    if (HasFlag(wxCOMMAND_EDITOR_VIEWERS_ONLY))
    {
        m_editorsLabel->Hide();
        m_editorsBox->Hide();
        m_configureEditorsButton->Hide();
    }
}

wxBitmap wxCommandEditorPanel::GetBitmapResource(const wxString& name)
{
    for (const CommandPanelPicture& picture : CommandPanelPictures)
    {
        if (name != picture.resourceName)
            continue;
        wxMultiSizeBitmap sizes(picture.artId, wxMSB_SOURCE_ART, 16, 24, 32, 48, 64, 128);
        wxBitmap bitmap = sizes.GetBitmapForWindow(wxSize(16, 16), this);
        // Art providers need not know these ids, so an invalid bitmap is replaced with the
        // built-in picture, which exists at 16 x 16 alone.
        return bitmap.IsOk() ? bitmap : wxBitmap(picture.builtIn);
    }
    return wxNullBitmap;
}

// Rebuilds the type box and ends in SelectFileType on both paths, so the command boxes match the
// row shown. A position that no longer exists falls back to the first type: with three types, 2
// stays 2, while 3 and -1 become 0.
void wxCommandEditorPanel::RefreshFileTypes(int position)
{
    m_fileTypesBox->Clear();
    if (m_manager)
    {
        const wxEditorCommandsArray& types = m_manager->GetFileTypes();
        for (size_t i = 0; i < types.GetCount(); ++i)
            m_fileTypesBox->Append(CommandPanelFileTypeLabel(types[i]));
    }
    if (m_fileTypesBox->IsListEmpty())
    {
        SelectFileType(-1);
        return;
    }
    if (position < 0 || static_cast<unsigned>(position) >= m_fileTypesBox->GetCount())
        position = 0;
    // Setting the selection in code sends no event, so the command boxes are filled by the direct
    // call that follows.
    m_fileTypesBox->SetSelection(position);
    SelectFileType(position);
}

// Expects a box that has just been cleared, since it appends. The default is matched by title,
// ignoring case: with the titles "Open" and "Gedit", the default "gedit" selects row 1. If no
// title matches, perhaps because the command was renamed or deleted, row 0 is shown, but the
// type's stored default name stays as it is until the user picks an entry.
void wxCommandEditorPanel::FillCommandBox(wxComboBox* box, const wxEditorCommandArray& commands,
                                          const wxString& defaultName)
{
    for (size_t i = 0; i < commands.GetCount(); ++i)
        box->Append(commands[i].GetTitle());
    if (box->IsListEmpty())
        return;
    const int match = box->FindString(defaultName, false);
    box->SetSelection(match == wxNOT_FOUND ? 0 : match);
}

// Fills the command boxes for a type but leaves the selection in the type box to the caller. A
// position out of range, -1 by convention, or a missing manager just empties them.
void wxCommandEditorPanel::SelectFileType(int position)
{
    m_updating = true;
    m_viewersBox->Clear();
    m_editorsBox->Clear();
    if (m_manager && position >= 0 && static_cast<size_t>(position) < m_manager->GetFileTypes().GetCount())
    {
        const wxEditorCommands& type = m_manager->GetFileTypes()[static_cast<size_t>(position)];
        FillCommandBox(m_viewersBox, type.GetViewers(), type.GetDefaultViewerName());
        FillCommandBox(m_editorsBox, type.GetEditors(), type.GetDefaultEditorName());
    }
    m_updating = false;
}

// Returns a pointer into the manager's own array, so changes through it take effect at once, and
// it must not be used after types are added or removed. Null stands for no manager, no selection
// or a row without a type; callers take a non-null result to mean that m_manager is set.
wxEditorCommands* wxCommandEditorPanel::GetSelectedFileType()
{
    const int position = m_fileTypesBox->GetSelection();
    if (!m_manager || position == wxNOT_FOUND || static_cast<size_t>(position) >= m_manager->GetFileTypes().GetCount())
        return nullptr;
    return &m_manager->GetFileTypes()[static_cast<size_t>(position)];
}

void wxCommandEditorPanel::OnFileTypeSelected(wxCommandEvent& event)
{
    SelectFileType(event.GetSelection());
}

// Stores the default as a title, not as a row number, so it survives a change in the order of the
// commands. FillCommandBox later finds the row again by that title.
void wxCommandEditorPanel::ChooseDefaultCommand(bool editing)
{
    if (m_updating)
        return;
    wxEditorCommands* type = GetSelectedFileType();
    wxComboBox* box = editing ? m_editorsBox : m_viewersBox;
    const int entry = box->GetSelection();
    if (!type || entry == wxNOT_FOUND)
        return;
    if (editing)
        type->SetDefaultEditorName(box->GetString(entry));
    else
        type->SetDefaultViewerName(box->GetString(entry));
}

void wxCommandEditorPanel::OnDefaultViewerSelected(wxCommandEvent& WXUNUSED(event))
{
    ChooseDefaultCommand(false);
}

void wxCommandEditorPanel::OnDefaultEditorSelected(wxCommandEvent& WXUNUSED(event))
{
    ChooseDefaultCommand(true);
}

// The dialog edits its own copy, so type stays untouched and the caller decides what to do with
// result. An OK with an empty name counts as a cancel; result has then been overwritten all the
// same, so it is meaningful only when this returns true.
bool wxCommandEditorPanel::EditInTypeDialog(const wxEditorCommands& type, wxEditorCommands& result)
{
    wxCommandEditorTypeDialog dialog(type, wxGetTopLevelParent(this), ID_TYPE_DIALOG, _("Type Properties"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    result = dialog.GetFileType();
    return !result.GetName().empty();
}

// Uses m_manager unchecked: OnAddFileType tests it first, and OnEditFileType has it tested by
// GetSelectedFileType.
bool wxCommandEditorPanel::RefuseDuplicateTypeName(const wxString& name, const wxString& caption)
{
    if (!m_manager->FindFileType(name, wxEDITOR_FIND_BY_NAME))
        return false;
    wxMessageBox(_("Sorry, a type with this name already exists."), caption, wxOK | wxICON_EXCLAMATION,
                 wxGetTopLevelParent(this));
    return true;
}

void wxCommandEditorPanel::OnAddFileType(wxCommandEvent& WXUNUSED(event))
{
    wxEditorCommands type;
    if (!m_manager || !EditInTypeDialog(wxEditorCommands(), type) ||
        RefuseDuplicateTypeName(type.GetName(), _("Add File Type")))
        return;
    // The extensions have to be settled first because ResetCommands takes them as arguments.
    FillDefaultCommandExtensions(type);
    type.ResetCommands(type.GetExtensionForDefaultViewing(), type.GetExtensionForDefaultEditing(), false);
    m_manager->AddFileType(type);
    // Appending the row last relies on AddFileType adding the type at the end of the array. The
    // selection does not move, so the previous type stays shown.
    m_fileTypesBox->Append(CommandPanelFileTypeLabel(type));
}

void wxCommandEditorPanel::OnEditFileType(wxCommandEvent& WXUNUSED(event))
{
    wxEditorCommands* selected = GetSelectedFileType();
    wxEditorCommands type;
    if (!selected || !EditInTypeDialog(*selected, type))
        return;
    // The type itself matches a change of case only, which is refused like any other duplicate.
    if (type.GetName() != selected->GetName() && RefuseDuplicateTypeName(type.GetName(), _("Edit File Type")))
        return;
    // A default extension cleared in the dialog is filled in again from the first listed one.
    // Unlike adding, editing does not reset the commands.
    FillDefaultCommandExtensions(type);
    *selected = type;
    m_updating = true;
    // The argument is read before RefreshFileTypes clears the box, so the same row is selected
    // again. The whole box is rebuilt because the name or the extensions in the label may have
    // changed.
    RefreshFileTypes(m_fileTypesBox->GetSelection());
    m_updating = false;
}

void wxCommandEditorPanel::OnDeleteFileType(wxCommandEvent& WXUNUSED(event))
{
    wxEditorCommands* selected = GetSelectedFileType();
    if (!selected)
        return;
    // Only a Yes deletes: closing the question is not consent.
    const int answer =
        wxMessageBox(wxString::Format(_("Delete file type %s?"), wxGetTranslation(selected->GetName())),
                     _("Delete File Type"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this));
    if (answer != wxYES)
        return;

    const int position = m_fileTypesBox->GetSelection();
    // The command boxes are emptied before the type goes. After RemoveFileType the pointer in
    // selected is stale, and the box row is deleted at the same index so that later rows still
    // match their types.
    SelectFileType(-1);
    m_manager->RemoveFileType(static_cast<size_t>(position));
    m_fileTypesBox->Delete(static_cast<unsigned>(position));
    if (!m_fileTypesBox->IsListEmpty())
    {
        m_fileTypesBox->SetSelection(0);
        SelectFileType(0);
    }
}

void wxCommandEditorPanel::ConfigureCommands(bool editing)
{
    wxEditorCommands* type = GetSelectedFileType();
    if (!type)
        return;
    const wxString heading = wxString::Format(editing ? _("Editors for %s:") : _("Viewers for %s:"),
                                              wxGetTranslation(type->GetName()));
    // A reference into the selected type, so the assignment after OK replaces the type's list
    // itself. The dialog gets a copy, and leaving it by Cancel changes nothing.
    wxEditorCommandArray& commands = editing ? type->GetEditors() : type->GetViewers();

    // Class-wide settings, made before construction because the dialog attaches its tips while it
    // is created. With the handler set to null, the dialog goes by this panel's tool-tip switch.
    wxCommandEditorDialog::SetShowToolTips(ms_showToolTips);
    wxCommandEditorDialog::SetHelpHandler(nullptr);
    wxCommandEditorDialog dialog(commands, heading, wxGetTopLevelParent(this),
                                 wxCommandEditorDialog::ID_COMMAND_EDITOR_DIALOG, _("Command Editor"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_updating = true;
    m_viewersBox->Clear();
    m_editorsBox->Clear();
    commands = dialog.GetCommands();
    m_updating = false;
    SelectFileType(m_fileTypesBox->GetSelection());
}

void wxCommandEditorPanel::OnConfigureViewers(wxCommandEvent& WXUNUSED(event))
{
    ConfigureCommands(false);
}

void wxCommandEditorPanel::OnConfigureEditors(wxCommandEvent& WXUNUSED(event))
{
    ConfigureCommands(true);
}

// The Add button is not tied to this handler, as a type can be added when none is selected. The
// null test covers events that arrive before CreateControls.
void wxCommandEditorPanel::OnUpdateNeedsFileType(wxUpdateUIEvent& event)
{
    event.Enable(m_fileTypesBox && m_fileTypesBox->GetSelection() != wxNOT_FOUND);
}

// ---------------------------------------------------------------------------------------------
// wxCommandEditorTypeDialog

bool wxCommandEditorTypeDialog::ms_showToolTips = true;

wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorTypeDialog, wxDialog);

wxCommandEditorTypeDialog::wxCommandEditorTypeDialog()
{
    Init();
}

wxCommandEditorTypeDialog::wxCommandEditorTypeDialog(const wxEditorCommands& fileType, wxWindow* parent,
                                                     wxWindowID id, const wxString& caption, const wxPoint& pos,
                                                     const wxSize& size, long style)
{
    Init();
    Create(fileType, parent, id, caption, pos, size, style);
}

void wxCommandEditorTypeDialog::Init()
{
    m_mediaTypeChoice = nullptr;
}

bool wxCommandEditorTypeDialog::Create(const wxEditorCommands& fileType, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // The copy comes before CreateControls, whose validators take the addresses of m_fileType's
    // members. It belongs to the dialog, so a cancelled dialog leaves the caller's type alone.
    m_fileType = fileType;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The fields show the type from the start, also to code that reads them before the dialog is
    // first shown (showing transfers them again).
    TransferDataToWindow();
    return true;
}

// The fields are bound by validators, so no code here moves values: wxDialog's own OK handling
// transfers them into m_fileType before the dialog ends, in time for the caller to read it.
void wxCommandEditorTypeDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* content = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxGROW | wxALL, 5);
    const int gap = 5;

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    content->Add(nameRow, 0, wxGROW | wxALL, 0);
    auto* nameColumn = new wxBoxSizer(wxVERTICAL);
    nameRow->Add(nameColumn, 1, wxGROW | wxALL, 0);
    nameColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Descriptive name for this file type:")), 0,
                    wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, gap);
    auto* name = new wxTextCtrl(this, ID_TYPE_NAME, wxEmptyString, wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(147, 0)).x, -1), 0,
                                wxGenericValidator(&m_fileType.m_name));
    nameColumn->Add(name, 0, wxGROW | wxALL, gap);

    auto* mediaColumn = new wxBoxSizer(wxVERTICAL);
    nameRow->Add(mediaColumn, 0, wxGROW | wxALL, 0);
    mediaColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Media type:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                     gap);
    wxArrayString mediaNames;
    // When bound to an int, wxGenericValidator carries a choice's row number, so the order of
    // these labels then gives the stored value: row 0 is Unknown, row 2 Audio. A new label belongs
    // at the end, or existing types would show another media type.
    for (const wxString& label : {_("Unknown"), _("Ebook"), _("Audio"), _("Video"), _("Image"), _("Document")})
        mediaNames.Add(label);
    m_mediaTypeChoice = new wxChoice(this, ID_TYPE_MEDIA, wxDefaultPosition, wxDefaultSize, mediaNames, 0,
                                     wxGenericValidator(&m_fileType.m_mediaType));
    m_mediaTypeChoice->SetSelection(0);
    mediaColumn->Add(m_mediaTypeChoice, 0, wxGROW | wxALL, gap);

    content->Add(new wxStaticText(this, wxID_STATIC, _("&Extensions supported, separated by semicolons:")), 0,
                 wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, gap);
    content->Add(new wxTextCtrl(this, ID_TYPE_EXTENSIONS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&m_fileType.m_extensions)),
                 0, wxGROW | wxALL, gap);

    // The table is gone when the method returns, but the validators keep the field pointers, which
    // lead into m_fileType and not into the table.
    const struct
    {
        int id;
        wxString label;
        wxString* field;
    } extensionFields[] = {
        {ID_TYPE_VIEWING_EXTENSION,
         _("Extension determining the default system command for &viewing these files:"),
         &m_fileType.m_extensionForDefaultViewing},
        {ID_TYPE_EDITING_EXTENSION,
         _("Extension determining the default system command for editing these &files:"),
         &m_fileType.m_extensionForDefaultEditing},
    };
    for (const auto& f : extensionFields)
    {
        content->Add(new wxStaticText(this, wxID_STATIC, f.label), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, gap);
        content->Add(new wxTextCtrl(this, f.id, wxEmptyString, wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(53, 0)).x, -1), 0,
                                    wxGenericValidator(f.field)),
                     0, wxALIGN_LEFT | wxALL, gap);
    }

    content->AddStretchSpacer();
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();
    content->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap);
}
