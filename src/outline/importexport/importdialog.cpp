/*
 * Lets the writer choose a text file, a target and an import preset, and edit the presets
 * themselves in an area that opens on demand. The controls work on the selected preset directly:
 * SelectPreset writes the shown values back to the old preset, points the validators at the new
 * one and fills the controls from it. Choices that are no plain field of the preset, such as the
 * radio groups and the encoding, go through flags that the two transfer methods translate. The
 * presets are one shared list reached through qmGetPlotweaveImportPresets, so edits take effect
 * there at each transfer, while the presets file is written on closing, and only if the options
 * area was opened. OnOK checks the file, the preset and the notes file before it stores the
 * settings and ends the dialog; the import itself is left to the caller.
 */
#include "outline/importexport/importdialog.h"

#include "controls/spinwidth.h"
#include "foundation/encodings/charsets.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "outline/editor/templatebrowser.h"
#include "outline/importexport/importdialogsupport.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/importservices.h"
#include "outline/importexport/textlines.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/memtext.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveImportDialog, wxDialog);

// The OK and Cancel handlers do not skip their events, so the default handling of wxDialog does
// not run and closing is decided here alone. The update handlers run again and again while the
// program is idle, which keeps the enabling in step with the check boxes without any click
// handlers for them.
wxBEGIN_EVENT_TABLE(qmPlotweaveImportDialog, wxDialog)
    EVT_LISTBOX(ID_PRESETS, qmPlotweaveImportDialog::OnPresetSelected)
    EVT_BUTTON(ID_BROWSE_FILE, qmPlotweaveImportDialog::OnBrowseFile)
    EVT_BUTTON(ID_NEW_PRESET, qmPlotweaveImportDialog::OnNewPreset)
    EVT_BUTTON(ID_RENAME_PRESET, qmPlotweaveImportDialog::OnRenamePreset)
    EVT_BUTTON(ID_DELETE_PRESET, qmPlotweaveImportDialog::OnDeletePreset)
    EVT_BUTTON(ID_MORE, qmPlotweaveImportDialog::OnMoreLess)
    EVT_BUTTON(ID_BROWSE_TEMPLATE, qmPlotweaveImportDialog::OnBrowseTemplate)
    EVT_BUTTON(ID_BROWSE_NOTES, qmPlotweaveImportDialog::OnBrowseNotesFile)
    EVT_BUTTON(wxID_OK, qmPlotweaveImportDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, qmPlotweaveImportDialog::OnCancel)
    EVT_BUTTON(wxID_HELP, qmPlotweaveImportDialog::OnHelp)
    EVT_UPDATE_UI(ID_RENAME_PRESET, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_DELETE_PRESET, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_FREE_FORM, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SCREENPLAY, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_ACTORS, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SUMMARY_ONLY, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_CONTENT_ONLY, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SUMMARY_FROM_FIRST_LINE, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SUMMARY_THEN_CONTENT, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SUMMARY_BY_MATCH, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_USE_DELIMITER, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_USE_AUTOMATICALLY, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_USE_TEMPLATE, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SHEET, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_ROZUDIVID, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_LEVEL, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_EXISTING_SHEET, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_NEW_SHEET, qmPlotweaveImportDialog::OnUpdateNeedsPreset)
    EVT_UPDATE_UI(ID_SUMMARY_MATCH, qmPlotweaveImportDialog::OnUpdateSummaryMatch)
    EVT_UPDATE_UI(ID_DELIMITER, qmPlotweaveImportDialog::OnUpdateDelimiter)
    EVT_UPDATE_UI(ID_PRESET_MATCH, qmPlotweaveImportDialog::OnUpdatePresetMatch)
    EVT_UPDATE_UI(ID_TEMPLATE, qmPlotweaveImportDialog::OnUpdateTemplate)
    EVT_UPDATE_UI(ID_BROWSE_TEMPLATE, qmPlotweaveImportDialog::OnUpdateTemplate)
    EVT_UPDATE_UI(ID_INDENTATION, qmPlotweaveImportDialog::OnUpdateIndentation)
    EVT_UPDATE_UI(ID_HEADING_MATCH, qmPlotweaveImportDialog::OnUpdateHeadingMatch)
    EVT_UPDATE_UI(ID_NOTES_FILE, qmPlotweaveImportDialog::OnUpdateNotesFile)
    EVT_UPDATE_UI(ID_BROWSE_NOTES, qmPlotweaveImportDialog::OnUpdateNotesFile)
wxEND_EVENT_TABLE()

namespace
{
// The order is the meaning: position k belongs to m_interpretation[k] and to the value k of the
// preset's m_summaryContentInterpretation. For example position 3, summary followed by content, is
// stored as 3. Reordering the list would change what existing presets mean.
const int kImportDialogInterpretationIds[5] = {
    qmPlotweaveImportDialog::ID_SUMMARY_ONLY, qmPlotweaveImportDialog::ID_CONTENT_ONLY,
    qmPlotweaveImportDialog::ID_SUMMARY_FROM_FIRST_LINE, qmPlotweaveImportDialog::ID_SUMMARY_THEN_CONTENT,
    qmPlotweaveImportDialog::ID_SUMMARY_BY_MATCH};

// wxTRANSLATE only marks the text for the catalogues, since this constant is built before any
// language is loaded. The file dialogs translate it with wxGetTranslation when they open.
const wxString kImportDialogWildcard = wxTRANSLATE("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

// The id of the radio button of a group that is on, or wxID_NONE.
int ImportDialogCheckedRadio(const wxWindow* dialog, const int* ids, size_t count)
{
    // An id without a window, or with a window that is no radio button, is passed over. The first
    // button found on wins.
    for (size_t i = 0; i < count; i++)
        if (auto* radio = qmDynamicCast<wxRadioButton>(dialog->FindWindow(ids[i])))
            if (radio->GetValue())
                return ids[i];
    return wxID_NONE;
}
} // namespace

qmPlotweaveImportDialog::qmPlotweaveImportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to come first: building the controls reads the row flags, the file name and the
    // selected preset index, and an index other than -1 would make the first selection write
    // controls back to a preset.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void qmPlotweaveImportDialog::Init()
{
    // -1 stands for no selected preset; other values are positions in the shared preset list.
    m_selectedPreset = -1;
    m_filename.clear();
    m_intoNewProject = false;
    m_intoThisProject = true;
    // One flag for each interpretation button, with the first one on, as in the page that
    // CreateFreeFormPage builds.
    m_interpretation[0] = true;
    for (int i = 1; i < 5; i++)
        m_interpretation[i] = false;
    // The two differ: m_optionsShown follows the More button back and forth, while m_optionsOpened
    // stays set once the area was opened and decides whether closing saves the presets.
    m_optionsOpened = false;
    m_optionsShown = false;
    m_showFileRow = true;
    m_showImportToRow = true;
    m_existingSheet = true;
    m_screenplay = true;
    m_freeForm = false;
    m_newSheet = false;
    // These four remember what the radio groups showed after the last transfer to the window, so
    // that TransferDataFromWindow can tell an untouched group from a changed one.
    m_methodShown = true;
    m_interpretationShown = true;
    m_shownMethodButton = wxID_NONE;
    m_shownInterpretationButton = wxID_NONE;
}

bool qmPlotweaveImportDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    return qmImportDialogCreate(this, parent, id, caption, pos, size, style, [this]() { CreateControls(); });
}

// ---------------------------------------------------------------------------------------------------
// Layout

void qmPlotweaveImportDialog::CreateControls()
{
    const bool tips = qmImportDialogUseToolTips();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    // The left column takes the spare width and the options area keeps its own (proportions 1 and
    // 0). The area is a direct item of this row, which is what lets OnMoreLess show and hide it
    // through m_mainRow.
    m_mainRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_mainRow, 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_mainRow->Add(left, 1, wxEXPAND | wxALL, 5);
    CreateLeftColumn(left, tips);
    auto* options = new wxBoxSizer(wxVERTICAL);
    m_optionsArea = options;
    m_mainRow->Add(options, 0, wxEXPAND | wxALL, 5);
    CreateOptionsArea(options, tips);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    body->Add(bottom, 0, wxEXPAND | wxALL, 5);
    m_moreButton = new wxButton(this, ID_MORE, _("More >>"));
    bottom->Add(m_moreButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->AddStretchSpacer(1);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    qmImportDialogSetHelp(ok, _("Confirms your selections."), tips);
    ok->SetDefault();
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    qmImportDialogSetHelp(cancel, _("Cancels the operation."), tips);
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmImportDialogSetHelp(help, _("Shows extra help."), tips);
    buttons->AddButton(help);
    buttons->Realize();
    bottom->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The dialog's own values, bound once.
    FindWindow(ID_FILE)->SetValidator(wxGenericValidator(&m_filename));
    // These validators point at members of the dialog and stay for its whole life, unlike those of
    // SetPresetValidators, which change with each selected preset. FindWindow also searches the
    // notebook pages, so the controls there are reached by id alone, and each id has to be unique
    // in the dialog.
    FindWindow(ID_THIS_PROJECT)->SetValidator(wxGenericValidator(&m_intoThisProject));
    FindWindow(ID_NEW_PROJECT)->SetValidator(wxGenericValidator(&m_intoNewProject));
    FindWindow(ID_FREE_FORM)->SetValidator(wxGenericValidator(&m_freeForm));
    FindWindow(ID_SCREENPLAY)->SetValidator(wxGenericValidator(&m_screenplay));
    for (int i = 0; i < 5; i++)
        FindWindow(kImportDialogInterpretationIds[i])->SetValidator(wxGenericValidator(&m_interpretation[i]));
    FindWindow(ID_EXISTING_SHEET)->SetValidator(wxGenericValidator(&m_existingSheet));
    FindWindow(ID_NEW_SHEET)->SetValidator(wxGenericValidator(&m_newSheet));

    // Comes last because it hides rows, fills the encoding list and selects a preset, which needs
    // all the controls and the validators above.
    SetUpChoices();
}

void qmPlotweaveImportDialog::CreateLeftColumn(wxBoxSizer* column, bool tips)
{
    // The row's sizer is kept in m_fileRow so that SetUpChoices can show or hide the label, the
    // field and the button together.
    auto* fileRow = new wxBoxSizer(wxVERTICAL);
    m_fileRow = fileRow;
    column->Add(fileRow, 0, wxEXPAND);
    fileRow->Add(new wxStaticText(this, wxID_STATIC, _("Import &from:")), 0, wxALIGN_LEFT | wxALL, 5);
    auto* fileLine = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(fileLine, 0, wxEXPAND);
    auto* file = new wxTextCtrl(this, ID_FILE, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
    qmImportDialogSetHelp(file, _("The name of the file to import."), tips);
    fileLine->Add(file, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_BROWSE_FILE, wxS("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    qmImportDialogSetHelp(browse, _("Click to select a file to import."), tips);
    fileLine->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* importTo = new wxBoxSizer(wxHORIZONTAL);
    m_importToRow = importTo;
    column->Add(importTo, 0, wxEXPAND);
    importTo->Add(new wxStaticText(this, wxID_STATIC, _("Import to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Opens a radio group among the dialog's own children. The groups on the notebook pages have
    // other parents and so do not interfere with this one.
    auto* thisProject =
        new wxRadioButton(this, ID_THIS_PROJECT, _("&This project"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    thisProject->SetValue(true);
    qmImportDialogSetHelp(thisProject, _("Import to this project."), tips);
    importTo->Add(thisProject, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* newProject = new wxRadioButton(this, ID_NEW_PROJECT, _("New pro&ject"));
    qmImportDialogSetHelp(newProject, _("Import to a new project."), tips);
    importTo->Add(newProject, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column->Add(5, 5, 0, wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Import presets:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_presetList = new wxListBox(this, ID_PRESETS, wxDefaultPosition, wxSize(-1, 80), 0, nullptr, wxLB_SINGLE);
    qmImportDialogSetHelp(m_presetList, _("Available presets."), tips);
    column->Add(m_presetList, 1, wxEXPAND | wxALL, 5);
    // The description is a preset field although it sits outside the options area:
    // SetPresetValidators binds it, and it can be edited while the area is closed.
    auto* description = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(200, 60),
                                       wxTE_MULTILINE | wxTE_RICH2);
    qmImportDialogSetHelp(description, _("About the selected preset."), tips);
    column->Add(description, 0, wxEXPAND | wxALL, 5);
}

void qmPlotweaveImportDialog::CreateOptionsArea(wxBoxSizer* area, bool tips)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    area->Add(row, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The buttons expand to one common width, that of the widest label, in a column beside the
    // notebook.
    const auto addButton = [&](int id, const wxString& label, const wxString& help) {
        auto* button = new wxButton(this, id, label);
        qmImportDialogSetHelp(button, help, tips);
        buttons->Add(button, 0, wxEXPAND | wxALL, 5);
    };
    addButton(ID_NEW_PRESET, _("&New"), _("Create a new preset."));
    addButton(ID_RENAME_PRESET, _("&Rename"), _("Rename the selected preset."));
    addButton(ID_DELETE_PRESET, _("&Delete"), _("Delete the selected preset."));

    // The pages are built as children of the notebook, which owns them after AddPage. They exist
    // from the start even while the area is hidden, so the validators and transfers work without
    // it ever being opened.
    auto* notebook = new wxNotebook(this, ID_NOTEBOOK);
    notebook->AddPage(CreateMethodPage(notebook, tips), _("Method"), false);
    notebook->AddPage(CreateScriptPage(notebook, tips), _("Script"), false);
    notebook->AddPage(CreateFreeFormPage(notebook, tips), _("Free Form"), false);
    notebook->AddPage(CreateOptionsPage(notebook, tips), _("Options"), false);
    row->Add(notebook, 1, wxEXPAND | wxALL, 5);
}

namespace
{
// Makes a page with its heading and hands its vertical sizer back through the reference, so that
// the caller can add its rows below the heading.
wxPanel* ImportDialogPage(wxNotebook* notebook, int id, const wxString& heading, wxBoxSizer*& sizer)
{
    auto* page = new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    // The page's whole width: measured while the page is hidden, a bold heading can come out short and
    // lose its last letters.
    sizer->Add(qmImportDialogHeading(page, heading), 0, wxEXPAND | wxALL, 5);
    return page;
}

wxCheckBox* ImportDialogCheck(wxWindow* parent, int id, const wxString& label, const wxString& help, bool tips)
{
    auto* check = new wxCheckBox(parent, id, label);
    qmImportDialogSetHelp(check, help, tips);
    return check;
}

wxTextCtrl* ImportDialogText(wxWindow* parent, int id, int width, const wxString& help, bool tips)
{
    auto* text = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
    // An empty help text leaves the control without help; the hidden level field is made this way.
    if (!help.empty())
        qmImportDialogSetHelp(text, help, tips);
    return text;
}

wxButton* ImportDialogBrowse(wxWindow* parent, int id, const wxString& help, bool tips)
{
    auto* button = new wxButton(parent, id, wxS("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    qmImportDialogSetHelp(button, help, tips);
    return button;
}
} // namespace

wxWindow* qmPlotweaveImportDialog::CreateMethodPage(wxNotebook* notebook, bool tips)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = ImportDialogPage(notebook, ID_METHOD_PAGE, _("Interpretation method"), sizer);
    // The two buttons are bound to m_freeForm and m_screenplay rather than to the preset, because
    // the preset holds one method value and not two flags.
    auto* freeForm =
        new wxRadioButton(page, ID_FREE_FORM, _("Free form"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    qmImportDialogSetHelp(freeForm, _("Import a free-form text file."), tips);
    sizer->Add(freeForm, 0, wxALIGN_LEFT | wxALL, 5);
    auto* screenplay = new wxRadioButton(page, ID_SCREENPLAY, _("Formatted &screenplay"));
    screenplay->SetValue(true);
    qmImportDialogSetHelp(screenplay, _("Import a screenplay."), tips);
    sizer->Add(screenplay, 0, wxALIGN_LEFT | wxALL, 5);
    return page;
}

wxWindow* qmPlotweaveImportDialog::CreateScriptPage(wxNotebook* notebook, bool tips)
{
    wxBoxSizer* outer = nullptr;
    wxPanel* page = ImportDialogPage(notebook, ID_SCRIPT_PAGE, _("Script options"), outer);
    // A small spacer before the inner sizer indents everything on this page below its heading. The
    // rows are added to the inner sizer, not to the one ImportDialogPage returned.
    auto* indented = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(indented, 1, wxEXPAND);
    indented->Add(5, 5, 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    indented->Add(sizer, 1, wxEXPAND);

    sizer->Add(ImportDialogCheck(page, ID_ACTORS, _("&Actors are listed under each scene heading"),
                                 _("The scene heading is followed by one or more lines listing actors."), tips),
               0, wxALIGN_LEFT | wxALL, 5);
    auto* indentRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(indentRow, 0, wxEXPAND);
    indentRow->Add(ImportDialogCheck(page, ID_USE_INDENTATION, _("Scene headings are &indented by"),
                                     _("Specify the scene heading indentation."), tips),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The number is kept in the preset even while its check box is off; OnUpdateIndentation then
    // only disables the field.
    auto* spin = qmCreateSpinCtrl(page, ID_INDENTATION, 70, 0, 100, 0);
    qmImportDialogSetHelp(spin, _("Specify the scene heading indentation."), tips);
    indentRow->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    indentRow->Add(new wxStaticText(page, wxID_STATIC, _("spaces")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* matchRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(matchRow, 0, wxEXPAND);
    matchRow->Add(ImportDialogCheck(page, ID_USE_HEADING_MATCH, _("Scene headings &match:"),
                                    _("Detect scene headings using a match string."), tips),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    matchRow->Add(ImportDialogText(page, ID_HEADING_MATCH, -1,
                                   _("A match string containing * and ?, for example Scene*(*)"), tips),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxCheckBox* strip = ImportDialogCheck(page, ID_STRIP_NUMBERS, _("Strip &numbers from scene headings"),
                                          _("Check to remove numbers from scene headings."), tips);
    sizer->Add(strip, 0, wxALIGN_LEFT | wxALL, 5);
    // Kept for the presets file; the screenplay reading always separates the numbers.
    strip->Hide();

    sizer->Add(ImportDialogCheck(page, ID_LOAD_NOTES, _("&Load script notes"),
                                 _("Load exported script notes from Final Draft"), tips),
               0, wxALIGN_LEFT | wxALL, 5);
    auto* notesRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(notesRow, 0, wxEXPAND | wxLEFT, 15);
    notesRow->Add(new wxStaticText(page, wxID_STATIC, _("Notes &file:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The name may hold keywords, so it is no path to test as it stands. OnOK asks the preset for
    // the final name, worked out from the file to import, before it looks for the notes file.
    notesRow->Add(ImportDialogText(page, ID_NOTES_FILE, -1,
                                   _("Enter a full file name, or use the keywords $PATH$, $FILENAME$ and "
                                     "$ROOTFILENAME$ to make a name from the file to import, or leave blank to be "
                                     "asked for the file."),
                                   tips),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    notesRow->Add(ImportDialogBrowse(page, ID_BROWSE_NOTES, _("Click to browse for a script notes file."), tips), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);

    sizer->Add(ImportDialogCheck(page, ID_TITLE_CASE, _("Convert capitals to &title case"),
                                 _("Convert capitalised headings, cues etc. to title case."), tips),
               0, wxALIGN_LEFT | wxALL, 5);
    sizer->Add(ImportDialogCheck(page, ID_ADD_CHARACTERS, _("Add characters and &players from cues"),
                                 _("Adds characters and players from cues (character names)"), tips),
               0, wxALIGN_LEFT | wxALL, 5);
    sizer->Add(ImportDialogCheck(page, ID_STRIP_LOCATION, _("Strip &location/time from scene headings"),
                                 _("Strips out location and time from headings in the content, for example - "
                                   "INT/DAY"),
                                 tips),
               0, wxALIGN_LEFT | wxALL, 5);
    return page;
}

wxWindow* qmPlotweaveImportDialog::CreateFreeFormPage(wxNotebook* notebook, bool tips)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = ImportDialogPage(notebook, ID_FREE_FORM_PAGE, _("Summary and content interpretation"), sizer);
    // Alignment has to suit the direction of the sizer: across a vertical sizer it is horizontal,
    // across a horizontal one it is vertical. Buttons added to the page's own sizer therefore take
    // wxALIGN_LEFT and the one in a row wxALIGN_CENTER_VERTICAL.
    const auto addRadio = [&](wxSizer* to, int id, const wxString& label, const wxString& help, long style) {
        auto* radio = new wxRadioButton(page, id, label, wxDefaultPosition, wxDefaultSize, style);
        qmImportDialogSetHelp(radio, help, tips);
        to->Add(radio, 0, (to == sizer ? wxALIGN_LEFT : wxALIGN_CENTER_VERTICAL) | wxALL, 5);
        return radio;
    };
    addRadio(sizer, ID_SUMMARY_ONLY, _("Su&mmary only"), _("Only card Summaries are present."), wxRB_GROUP)
        ->SetValue(true);
    addRadio(sizer, ID_CONTENT_ONLY, _("C&ontent only"), _("Only card Content is present."), 0);
    addRadio(sizer, ID_SUMMARY_FROM_FIRST_LINE, _("Take summary from &first line of paragraph"),
             _("Paragraphs are Content, but the first line is used for the Summary."), 0);
    addRadio(sizer, ID_SUMMARY_THEN_CONTENT, _("Summary followed by content, &alternately"),
             _("Both Summary and Content are present."), 0);
    auto* matchRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(matchRow, 0, wxEXPAND);
    // This button lies in another sizer but still belongs to the group opened by the summary-only
    // button, since grouping goes by parent window and order of creation. A new button with
    // wxRB_GROUP made before it would split the group.
    addRadio(matchRow, ID_SUMMARY_BY_MATCH, _("&Line starting with"), _("Detect Summary start using a keyword."), 0);
    matchRow->Add(ImportDialogText(page, ID_SUMMARY_MATCH, 60, _("A string to match the first part of the Summary."),
                                   tips),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    matchRow->Add(new wxStaticText(page, wxID_STATIC, _("is summary")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* delimiterRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(delimiterRow, 0, wxEXPAND);
    delimiterRow->Add(ImportDialogCheck(page, ID_USE_DELIMITER, _("&Cards are delimited  by"),
                                        _("A delimiter separates cards."), tips),
                      0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    delimiterRow->Add(ImportDialogText(page, ID_DELIMITER, 80,
                                       _("A delimiter string that will be on a line of its own between cards."), tips),
                      1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(ImportDialogCheck(page, ID_BLANK_LINES, _("Blank lines separate &paragraphs"),
                                 _("Check to specify that paragraphs span multiple lines."), tips),
               0, wxALIGN_LEFT | wxALL, 5);
    return page;
}

wxWindow* qmPlotweaveImportDialog::CreateOptionsPage(wxNotebook* notebook, bool tips)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = ImportDialogPage(notebook, ID_OPTIONS_PAGE, _("Options"), sizer);
    const auto label = [page](const wxString& text) { return new wxStaticText(page, wxID_STATIC, text); };
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* encodingRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(encodingRow, 0, wxEXPAND);
    encodingRow->Add(label(_("&Encoding:")), 0, centred, 5);
    // Read-only, so the choice is always a position in the list. It is left empty here;
    // SetUpChoices adds the encodings.
    m_encodingList = new wxComboBox(page, ID_ENCODING, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY);
    qmImportDialogSetHelp(m_encodingList, _("Select an encoding for the import file."), tips);
    encodingRow->Add(m_encodingList, 1, centred, 5);

    auto* automaticRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(automaticRow, 0, wxEXPAND);
    automaticRow->Add(ImportDialogCheck(page, ID_USE_AUTOMATICALLY, _("Use &preset automatically if matches"),
                                        _("Check to use this preset whenever the filename matches,"), tips),
                      0, centred, 5);
    automaticRow->Add(ImportDialogText(page, ID_PRESET_MATCH, 100,
                                       _("A match string that can contain * and ?, for example *.txt"), tips),
                      1, centred, 5);

    auto* templateRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(templateRow, 0, wxEXPAND);
    templateRow->Add(ImportDialogCheck(page, ID_USE_TEMPLATE, _("&Initialise with template"),
                                       _("Check to initialise the document from an existing template."), tips),
                     0, centred, 5);
    templateRow->Add(ImportDialogText(page, ID_TEMPLATE, 100, _("The Plotweave template file (extension .pvk)."), tips),
                     1, centred, 5);
    templateRow->Add(ImportDialogBrowse(page, ID_BROWSE_TEMPLATE, _("Click to browse for a template."), tips), 0,
                     centred, 5);

    auto* whereRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(whereRow, 0, wxEXPAND);
    whereRow->Add(label(_("S&heet:")), 0, centred, 5);
    whereRow->Add(ImportDialogText(page, ID_SHEET, 80, _("The optional sheet name."), tips), 1, centred, 5);
    whereRow->Add(label(_("Stor&yline:")), 0, centred, 5);
    whereRow->Add(ImportDialogText(page, ID_ROZUDIVID, 80, _("The optional rozudivid name to find or create."), tips),
                  1, centred, 5);
    // Kept for the presets file: the import chooses its level by its own rules.
    wxStaticText* levelLabel = label(_("Le&vel:"));
    whereRow->Add(levelLabel, 0, centred, 5);
    levelLabel->Hide();
    // Hidden but still bound to the preset, so its value goes into the field and back unchanged at
    // each transfer.
    wxTextCtrl* level = ImportDialogText(page, ID_LEVEL, 40, wxEmptyString, tips);
    whereRow->Add(level, 0, centred, 5);
    level->Hide();

    auto* sheetRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(sheetRow, 0, wxEXPAND);
    sheetRow->Add(label(_("Import to")), 0, centred, 5);
    // A group of its own on this page. Its two flags are opposites made from the preset's single
    // m_createNewSheet, and only m_newSheet is read back.
    auto* existing =
        new wxRadioButton(page, ID_EXISTING_SHEET, _("E&xisting sheet"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    existing->SetValue(true);
    qmImportDialogSetHelp(existing, _("Check to import to an existing sheet."), tips);
    sheetRow->Add(existing, 0, centred, 5);
    auto* newSheet = new wxRadioButton(page, ID_NEW_SHEET, _("&New sheet"));
    qmImportDialogSetHelp(newSheet, _("Check to import to a new sheet."), tips);
    sheetRow->Add(newSheet, 0, centred, 5);
    return page;
}

// ---------------------------------------------------------------------------------------------------
// Bindings and transfers

void qmPlotweaveImportDialog::SetPresetValidators(qmPlotweaveImportPreset* preset)
{
    // SetValidator replaces the validator the control had, so binding again is all it takes to
    // change presets. An id without a window is skipped.
    const auto bind = [this](int id, const wxValidator& validator) {
        if (wxWindow* window = FindWindow(id))
            window->SetValidator(validator);
    };
    if (!preset)
    {
        // The plain validator clones to none: these controls then take part in no transfer.
        for (int id : {ID_DESCRIPTION, ID_ACTORS, ID_USE_INDENTATION, ID_INDENTATION, ID_USE_HEADING_MATCH,
                       ID_HEADING_MATCH, ID_STRIP_NUMBERS, ID_LOAD_NOTES, ID_NOTES_FILE, ID_TITLE_CASE,
                       ID_ADD_CHARACTERS, ID_STRIP_LOCATION, ID_SUMMARY_MATCH, ID_USE_DELIMITER, ID_DELIMITER,
                       ID_BLANK_LINES, ID_USE_AUTOMATICALLY, ID_PRESET_MATCH, ID_USE_TEMPLATE, ID_TEMPLATE, ID_SHEET,
                       ID_ROZUDIVID, ID_LEVEL})
            bind(id, wxDefaultValidator);
        return;
    }
    // Each validator keeps the address of a field of this preset, so the preset must not be
    // deleted while it is bound; OnDeletePreset unbinds first. The import method, the
    // interpretation, the new-sheet choice and the encoding are missing here because the transfer
    // methods convert them by hand.
    qmPlotweaveImportPreset& p = *preset;
    bind(ID_DESCRIPTION, wxGenericValidator(&p.m_description));
    bind(ID_ACTORS, wxGenericValidator(&p.m_actorsUnderSceneHeadings));
    bind(ID_USE_INDENTATION, wxGenericValidator(&p.m_useSceneHeadingIndentation));
    bind(ID_INDENTATION, wxGenericValidator(&p.m_sceneHeadingIndentation));
    bind(ID_USE_HEADING_MATCH, wxGenericValidator(&p.m_useSceneHeadingMatch));
    bind(ID_HEADING_MATCH, wxGenericValidator(&p.m_sceneHeadingMatchText));
    bind(ID_STRIP_NUMBERS, wxGenericValidator(&p.m_stripSceneHeadingNumbers));
    bind(ID_LOAD_NOTES, wxGenericValidator(&p.m_loadScriptNotes));
    bind(ID_NOTES_FILE, wxGenericValidator(&p.m_scriptNotesFilename));
    bind(ID_TITLE_CASE, wxGenericValidator(&p.m_convertCapitalsToTitleCase));
    bind(ID_ADD_CHARACTERS, wxGenericValidator(&p.m_addCharactersFromCues));
    bind(ID_STRIP_LOCATION, wxGenericValidator(&p.m_stripLocationTime));
    bind(ID_SUMMARY_MATCH, wxGenericValidator(&p.m_summaryMatchText));
    bind(ID_USE_DELIMITER, wxGenericValidator(&p.m_useCardDelimiter));
    bind(ID_DELIMITER, wxGenericValidator(&p.m_cardDelimiter));
    bind(ID_BLANK_LINES, wxGenericValidator(&p.m_blankLineSeparatesParagraph));
    bind(ID_USE_AUTOMATICALLY, wxGenericValidator(&p.m_usePresetAutomatically));
    bind(ID_PRESET_MATCH, wxGenericValidator(&p.m_presetMatchText));
    bind(ID_USE_TEMPLATE, wxGenericValidator(&p.m_initialiseWithTemplate));
    bind(ID_TEMPLATE, wxGenericValidator(&p.m_templateFilename));
    bind(ID_SHEET, wxGenericValidator(&p.m_sheet));
    bind(ID_ROZUDIVID, wxGenericValidator(&p.m_rozudivid));
    bind(ID_LEVEL, wxGenericValidator(&p.m_level));
}

bool qmPlotweaveImportDialog::TransferDataToWindow()
{
    // Turns the preset's values into the dialog's flags before the base class copies flags and
    // bound fields to the controls. Without a selected preset the flags keep what they held.
    if (qmPlotweaveImportPreset* preset = GetSelectedPreset())
    {
        m_screenplay = preset->m_importMethod == qmIMPORT_METHOD_SCREENPLAY;
        m_freeForm = preset->m_importMethod == qmIMPORT_METHOD_FREE_FORM;
        // At most one flag comes on. With the value 2 only m_interpretation[2] is set, the summary
        // from the first line; a value outside 0 to 4 leaves all five off.
        for (int k = 0; k < 5; k++)
            m_interpretation[k] = preset->m_summaryContentInterpretation == k;
        m_newSheet = preset->m_createNewSheet;
        m_existingSheet = !m_newSheet;
        if (m_encodingList && m_encodingList->GetCount() > 0)
        {
            // An encoding that is not in the list, or a position past its end, shows the first
            // entry instead. The next transfer from the window then stores that entry in the
            // preset.
            const int index = GetEncodingIndexFromName(preset->m_encoding);
            m_encodingList->SetSelection(index >= 0 && index < int(m_encodingList->GetCount()) ? index : 0);
        }
    }
    // False when the preset's method is neither of the two offered, so that no button stands for
    // it.
    m_methodShown = m_screenplay || m_freeForm;
    m_interpretationShown = false;
    for (bool shown : m_interpretation)
        m_interpretationShown = m_interpretationShown || shown;
    wxDialog::TransferDataToWindow();
    // Read after the base transfer, since a radio group can go on showing a button even when all
    // its flags are off. What is shown now is compared with what is shown later to see whether the
    // writer made a choice.
    const int methodIds[] = {ID_FREE_FORM, ID_SCREENPLAY};
    m_shownMethodButton = ImportDialogCheckedRadio(this, methodIds, 2);
    m_shownInterpretationButton = ImportDialogCheckedRadio(this, kImportDialogInterpretationIds, 5);
    return true;
}

bool qmPlotweaveImportDialog::TransferDataFromWindow()
{
    // Fills the flags and the bound preset fields first; everything below corrects or translates
    // what this call brought in.
    wxDialog::TransferDataFromWindow();
    // A group that showed no button for the preset's value and was not touched keeps that value.
    const int methodIds[] = {ID_FREE_FORM, ID_SCREENPLAY};
    // Suppose the preset's method matched neither button and the group still shows Free form. If
    // it shows the same at this point, both flags are cleared and the method is left alone below;
    // if the writer chose the other button, the flags stand and the new method is stored.
    if (!m_methodShown && ImportDialogCheckedRadio(this, methodIds, 2) == m_shownMethodButton)
        m_screenplay = m_freeForm = false;
    if (!m_interpretationShown &&
        ImportDialogCheckedRadio(this, kImportDialogInterpretationIds, 5) == m_shownInterpretationButton)
        for (bool& flag : m_interpretation)
            flag = false;

    // Stored at each transfer, so a change of preset also records the current target, not only OK.
    qmImportDialogWriteBool(wxS("Import/ImportToExistingProject"), m_intoThisProject);
    qmPlotweaveImportPreset* preset = GetSelectedPreset();
    if (!preset)
        return true;
    // With both flags off neither branch runs and the preset keeps its method.
    if (m_screenplay)
        preset->m_importMethod = qmIMPORT_METHOD_SCREENPLAY;
    else if (m_freeForm)
        preset->m_importMethod = qmIMPORT_METHOD_FREE_FORM;
    // The position of the first flag that is on becomes the stored value. With none on, the old
    // value stays, which is how a value without a button survives.
    for (int k = 0; k < 5; k++)
        if (m_interpretation[k])
        {
            preset->m_summaryContentInterpretation = k;
            break;
        }
    preset->m_createNewSheet = m_newSheet;
    // With nothing selected in the list the preset keeps its encoding name. The list position is
    // the only link to that name, so GetEncodingDescriptions, GetEncodingIndexFromName and
    // GetEncodingNameByIndex must agree on one order.
    if (m_encodingList && m_encodingList->GetSelection() != wxNOT_FOUND)
        preset->m_encoding = GetEncodingNameByIndex(m_encodingList->GetSelection());
    return true;
}

void qmPlotweaveImportDialog::SetUpChoices()
{
    // The dialog starts with the options closed; OnMoreLess opens them from this state.
    m_optionsShown = false;
    m_mainRow->Show(m_optionsArea, false);
    // The rows lie several sizers below the dialog's own, so the search has to be recursive (the
    // last argument) to find them.
    GetSizer()->Show(m_fileRow, m_showFileRow, true);
    GetSizer()->Show(m_importToRow, m_showImportToRow, true);

    // The second flag is the negation of the first, so exactly one of the two target buttons comes
    // on.
    m_intoThisProject = qmImportDialogReadDefaultedBool(wxS("Import/ImportToExistingProject"));
    m_intoNewProject = !m_intoThisProject;

    // Has to come before FillPresetList, whose transfer selects the preset's encoding in this list
    // and skips that step while the list is empty.
    m_encodingList->Append(GetEncodingDescriptions());

    // A file name set before the controls were made wins over the one remembered from the last
    // confirmed import.
    if (m_filename.empty())
        m_filename = qmImportDialogReadString(wxS("Import/ImportFilename"), wxEmptyString);

    qmPlotweaveImportPresets& presets = qmGetPlotweaveImportPresets();
    // The first preset to show is the one whose pattern fits the file, else the one confirmed last
    // time, else the first in the list. The last case is the index -1 left below, which
    // FillPresetList turns into 0.
    const qmPlotweaveImportPreset* first = m_filename.empty() ? nullptr : presets.FindPresetForFile(m_filename);
    if (!first)
    {
        const wxString current = qmImportDialogReadString(wxS("Import/CurrentPreset"), wxEmptyString);
        first = current.empty() ? nullptr : presets.FindPreset(current);
    }
    int index = -1;
    // Finds the position by comparing addresses, since the list box and SelectPreset work with
    // positions. With no preset found the loop does not run at all.
    for (size_t i = 0; first && i < presets.GetCount(); i++)
        if (presets.GetPreset(i) == first)
            index = int(i);
    FillPresetList(index);
}

qmPlotweaveImportPreset* qmPlotweaveImportDialog::GetSelectedPreset() const
{
    // No selection gives null, which callers test before they use the preset. The pointer is
    // fetched anew from the shared list at each call, so m_selectedPreset has to be renewed when
    // positions in that list shift.
    if (m_selectedPreset < 0)
        return nullptr;
    return qmGetPlotweaveImportPresets().GetPreset(size_t(m_selectedPreset));
}

// ---------------------------------------------------------------------------------------------------
// Presets

void qmPlotweaveImportDialog::SelectPreset(int index)
{
    // The old preset takes its edits while the validators and m_selectedPreset still refer to it.
    // Going from preset 0 to 2, the controls are written to 0 first, then bound to 2 and filled
    // from it; changing the index earlier would put part of 0's values into 2.
    if (m_selectedPreset != -1)
        TransferDataFromWindow();
    m_selectedPreset = index;
    if (index == -1)
    {
        // Unbinding comes before the fields are emptied, so that the blanks cannot reach a preset.
        SetPresetValidators(nullptr);
        // ChangeValue sends no text event, where SetValue would.
        for (int id : {ID_SUMMARY_MATCH, ID_DELIMITER, ID_PRESET_MATCH, ID_TEMPLATE, ID_SHEET, ID_ROZUDIVID, ID_LEVEL,
                       ID_DESCRIPTION})
            if (auto* text = qmDynamicCast<wxTextCtrl>(FindWindow(id)))
                text->ChangeValue(wxEmptyString);
        return;
    }
    if (qmPlotweaveImportPreset* preset = qmGetPlotweaveImportPresets().GetPreset(size_t(index)))
    {
        // Binding comes before the transfer, because the transfer reads through the validators:
        // the other way round the controls would show the old preset's fields.
        SetPresetValidators(preset);
        TransferDataToWindow();
    }
}

void qmPlotweaveImportDialog::FillPresetList(int index)
{
    const qmPlotweaveImportPresets& presets = qmGetPlotweaveImportPresets();
    // Only the list box is emptied; m_selectedPreset stays, so SelectPreset below can still save
    // the edits of the preset that was shown.
    m_presetList->Clear();
    for (size_t i = 0; i < presets.GetCount(); i++)
        m_presetList->Append(presets.GetPreset(i)->GetName());
    // -1 asks for the first preset. With no presets at all nothing is selected and
    // m_selectedPreset is left as it was.
    if (index == -1)
    {
        if (presets.GetCount() == 0)
            return;
        index = 0;
    }
    m_presetList->SetSelection(index);
    // Setting the selection from code sends no list box event, so OnPresetSelected does not run
    // and the preset has to be selected here.
    SelectPreset(index);
}

void qmPlotweaveImportDialog::OnPresetSelected(wxCommandEvent& event)
{
    SelectPreset(event.GetSelection());
}

int qmPlotweaveImportDialog::Tell(const wxString& message, const wxString& caption, long style)
{
    // The dialog is the parent, so the message stays in front of it. The answer is a wxMessageBox
    // value such as wxYES, not a button id such as wxID_YES.
    return wxMessageBox(message, caption, style, this);
}

// Tells the writer why a name is refused and answers false. The renamed preset is left out of the
// comparison; for a new one it is null and the name is compared with all. An empty name passes, so
// the callers turn it away themselves.
bool qmPlotweaveImportDialog::CheckPresetName(const wxString& name, const qmPlotweaveImportPreset* renamed,
                                              const wxString& caption)
{
    // The presets file names its groups without regard to letter case, and "/" would make a subgroup:
    // either would lose a preset at the next save.
    if (name.Contains(wxS("/")))
    {
        Tell(_("Sorry, a preset name cannot contain \"/\"."), caption, wxOK | wxICON_INFORMATION);
        return false;
    }
    // A name of dots would lead the presets file upwards, out of any group.
    if (!name.empty() && name.find_first_not_of(wxS('.')) == wxString::npos)
    {
        Tell(_("Sorry, a preset name cannot be made of dots only."), caption, wxOK | wxICON_INFORMATION);
        return false;
    }
    const qmPlotweaveImportPresets& presets = qmGetPlotweaveImportPresets();
    for (size_t i = 0; i < presets.GetCount(); i++)
    {
        const qmPlotweaveImportPreset* other = presets.GetPreset(i);
        // Compares without regard to case: with a preset "Draft" in the list a new "draft" is
        // refused, while renaming "Draft" itself to "draft" is allowed, as a preset does not clash
        // with itself.
        if (other != renamed && other->GetName().IsSameAs(name, false))
        {
            Tell(_("Sorry, this preset name has already been used."), caption, wxOK | wxICON_INFORMATION);
            return false;
        }
    }
    return true;
}

void qmPlotweaveImportDialog::OnNewPreset(wxCommandEvent& WXUNUSED(event))
{
    const wxString caption = _("New Preset");
    const wxString name = wxGetTextFromUser(_("Preset name"), caption, wxEmptyString, this);
    // Cancelling the question also gives an empty text, so both end here without a message.
    if (name.empty() || !CheckPresetName(name, nullptr, caption))
        return;
    if (GetSelectedPreset())
        TransferDataFromWindow();
    qmPlotweaveImportPresets& presets = qmGetPlotweaveImportPresets();
    presets.AddPreset(new qmPlotweaveImportPreset(name));
    // The last position is taken as the new preset's, so AddPreset has to append: with three
    // presets before, the count is now 4 and position 3 is selected. The old preset's position
    // must not shift either, because SelectPreset still writes the controls back to it.
    FillPresetList(int(presets.GetCount()) - 1);
}

void qmPlotweaveImportDialog::OnRenamePreset(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveImportPreset* preset = GetSelectedPreset();
    if (!preset)
        return;
    const wxString caption = _("Rename Preset");
    const wxString name = wxGetTextFromUser(_("Preset name"), caption, preset->GetName(), this);
    // An unchanged name ends here quietly, as does an empty or cancelled one.
    if (name.empty() || name == preset->GetName() || !CheckPresetName(name, preset, caption))
        return;
    preset->SetName(name);
    // Only the text of the list entry changes. Position, selection and validators stay valid, so
    // the list needs no refill and unsaved edits in the controls are not disturbed.
    if (m_presetList->GetSelection() != wxNOT_FOUND)
        m_presetList->SetString(m_presetList->GetSelection(), name);
}

void qmPlotweaveImportDialog::OnDeletePreset(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveImportPreset* preset = GetSelectedPreset();
    if (!preset)
        return;
    if (Tell(wxString::Format(_("Delete preset %s?"), preset->GetName()), _("Delete Preset"),
             wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    TransferDataFromWindow();
    // Must come before the delete: it takes the validators off the preset's fields and sets the
    // index to -1. FillPresetList then has no old preset to write back to, where it would
    // otherwise write the controls into whichever preset moved up to this position.
    SelectPreset(-1);
    // Removing only takes the preset out of the list; it is deleted here afterwards. The refill
    // then selects the first of those left, if there is one.
    qmGetPlotweaveImportPresets().RemovePreset(preset);
    delete preset;
    FillPresetList(-1);
}

void qmPlotweaveImportDialog::OnMoreLess(wxCommandEvent& WXUNUSED(event))
{
    m_optionsShown = !m_optionsShown;
    // Set on closing the area too and not cleared again, so edits made while it was open are still
    // saved after it is closed.
    m_optionsOpened = true;
    m_mainRow->Show(m_optionsArea, m_optionsShown, false);
    m_moreButton->SetLabel(m_optionsShown ? _("Less <<") : _("More >>"));
    // The minimum size left from the wider layout would keep the dialog from shrinking, so it is
    // dropped before SetSizeHints works out the new minimum and fits the window to it.
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    Layout();
    Centre(wxBOTH);
}

void qmPlotweaveImportDialog::OnBrowseFile(wxCommandEvent& WXUNUSED(event))
{
    auto* field = qmDynamicCast<wxTextCtrl>(FindWindow(ID_FILE));
    // Splits the present entry so that the chooser can start from its folder and name. Only the
    // field is changed on OK; m_filename follows at the next transfer.
    const wxFileName current(field->GetValue());
    wxFileDialog dialog(this, _("Import File"), qmChooserStartFolder(current.GetPath()), current.GetFullName(),
                        wxGetTranslation(kImportDialogWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        field->SetValue(dialog.GetPath());
}

void qmPlotweaveImportDialog::OnBrowseNotesFile(wxCommandEvent& WXUNUSED(event))
{
    // A notes file is not a file to import: it does not choose a preset by the presets' patterns.
    auto* field = qmDynamicCast<wxTextCtrl>(FindWindow(ID_NOTES_FILE));
    const wxFileName current(field->GetValue());
    // Unlike the chooser for the import file, this one does not insist on an existing file; OnOK
    // asks about a missing notes file instead.
    wxFileDialog dialog(this, _("Script Notes File"), qmChooserStartFolder(current.GetPath()), current.GetFullName(),
                        wxGetTranslation(kImportDialogWildcard), wxFD_OPEN, wxDefaultPosition, wxDefaultSize,
                        wxS("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        field->SetValue(dialog.GetPath());
}

void qmPlotweaveImportDialog::OnBrowseTemplate(wxCommandEvent& WXUNUSED(event))
{
    auto* field = qmDynamicCast<wxTextCtrl>(FindWindow(ID_TEMPLATE));
    // The browser opens on the template already named in the field. The chosen path is put into
    // the field and reaches the preset at the next transfer.
    qmPlotweaveTemplateDialog browser(field->GetValue(), this, wxID_ANY, _("Select Plotweave Template"),
                                      wxDefaultPosition, wxSize(800, 500), wxDEFAULT_DIALOG_STYLE);
    if (browser.ShowModal() == wxID_OK)
        field->SetValue(browser.GetChosenPath());
}

// Answers the message to show, or an empty text when the file can be read. The tests go from cheap
// to costly: opening, length, a look at the kind of file, then a full read in the given encoding.
wxString qmPlotweaveImportDialog::RefuseUnreadableFile(const wxString& path, const wxString& encoding)
{
    // Keeps wxWidgets' own log messages back until the method ends, so that the writer sees only
    // the one message returned.
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return _("Sorry, the file could not be read.");
    if (in.GetLength() == 0)
        return _("Sorry, this file is empty: there is nothing in it to import.");
    // The text is read from the same stream afterwards, so this look has to leave the stream at
    // its start.
    const wxString kind = qmPeekNonTextDocument(in);
    if (!kind.empty())
        return qmNonTextDocumentMessage(kind);
    // The lines are thrown away; reading them all is the test whether the encoding fits the whole
    // file.
    wxMemoryText lines;
    if (!qmReadTextLines(in, encoding, lines))
        return wxString::Format(_("Sorry, could not read this file in encoding %s"),
                                encoding.empty() ? wxString(wxS("UTF-8")) : encoding);
    return wxString();
}

void qmPlotweaveImportDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    const wxString caption = _("Plotweave Text File Import");
    // Read from the control, because m_filename still holds the value of the last transfer. With
    // the file row hidden the name is not checked.
    const wxString file = static_cast<wxTextCtrl*>(FindWindow(ID_FILE))->GetValue();
    if (m_showFileRow && (file.empty() || !wxFileExists(file)))
    {
        Tell(_("Please enter the name of a valid file to import."), caption, wxOK | wxICON_INFORMATION);
        return;
    }
    if (!GetSelectedPreset())
    {
        Tell(_("Please select an import preset."), caption, wxOK | wxICON_INFORMATION);
        return;
    }
    // Only from here on do the preset and m_filename hold what the controls show, so the tests
    // below, which use the encoding and the notes settings, have to follow it. A refusal after
    // this point keeps the dialog open with the preset already changed in memory.
    TransferDataFromWindow();
    qmPlotweaveImportPreset* preset = GetSelectedPreset();
    // Said here, while the writer can still choose another file, as well as by the import itself.
    if (m_showFileRow)
    {
        const wxString refusal = RefuseUnreadableFile(file, preset->m_encoding);
        if (!refusal.empty())
        {
            Tell(refusal, caption, wxOK | wxICON_INFORMATION);
            return;
        }
    }
    // The notes file matters only to a screenplay import that loads notes. An empty name raises no
    // question; a name without a file does, and any answer but Yes returns to the dialog.
    if (preset->IsScreenplay() && preset->m_loadScriptNotes)
    {
        const wxString notes = preset->GetScriptNotesFilename(m_filename);
        if (!notes.empty() && !wxFileExists(notes) &&
            Tell(wxString::Format(_("The script notes file %s does not exist. Continue anyway?"), notes), caption,
                 wxYES_NO | wxICON_INFORMATION) != wxYES)
            return;
    }
    if (m_optionsOpened)
        SavePresets();
    // SetUpChoices reads both settings the next time the dialog is made, the preset name only if
    // no preset's pattern fits the file. They are written on OK alone, so a cancelled dialog
    // leaves them as they were.
    qmImportDialogWriteString(wxS("Import/ImportFilename"), m_filename);
    qmImportDialogWriteString(wxS("Import/CurrentPreset"), preset->GetName());
    EndDialog(wxID_OK);
}

// Cancelling gives up the import, not the work on the presets: once the options were opened, the
// edits are taken over and saved as with OK. Closing the window by its title bar or with Escape
// arrives here as well, since wxWidgets turns it into a Cancel click.
void qmPlotweaveImportDialog::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    if (m_optionsOpened)
    {
        TransferDataFromWindow();
        SavePresets();
    }
    EndDialog(wxID_CANCEL);
}

void qmPlotweaveImportDialog::SavePresets()
{
    // A failed save is only reported. The callers go on to end the dialog either way, and the
    // presets stay usable in memory.
    if (qmGetPlotweaveImportPresets().Save())
        return;
    Tell(wxString::Format(_("Sorry, could not save the import presets to %s.\nYour changes to them are kept only "
                            "until Quillmere ends."),
                          qmPlotweaveImportPresets::GetFilePath()),
         _("Import Presets"), wxOK | wxICON_WARNING);
}

void qmPlotweaveImportDialog::EndDialog(int id)
{
    // EndModal is only allowed while the dialog runs modally. Shown otherwise, it keeps the result
    // as its return code and is hidden, not destroyed, so its owner can still read the answer.
    if (IsModal())
        EndModal(id);
    else
    {
        SetReturnCode(id);
        Hide();
    }
}

void qmPlotweaveImportDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmImportDialogShowHelp(1102, this);
}

// ---------------------------------------------------------------------------------------------------
// Enabling

bool qmPlotweaveImportDialog::IsChecked(int id) const
{
    // Works for check boxes and radio buttons alike; any other control, or an id without a window,
    // counts as not checked. It reads the control itself, since the flags and preset fields are
    // only brought up to date at a transfer.
    if (auto* check = qmDynamicCast<wxCheckBox>(FindWindow(id)))
        return check->GetValue();
    if (auto* radio = qmDynamicCast<wxRadioButton>(FindWindow(id)))
        return radio->GetValue();
    return false;
}

void qmPlotweaveImportDialog::OnUpdateNeedsPreset(wxUpdateUIEvent& event)
{
    // With no preset selected these controls have nothing to write to, for example after the last
    // one was deleted.
    event.Enable(GetSelectedPreset() != nullptr);
}

void qmPlotweaveImportDialog::OnUpdateSummaryMatch(wxUpdateUIEvent& event)
{
    // Needs both a preset and its radio button: the match text has a meaning only for the
    // interpretation by line start.
    event.Enable(GetSelectedPreset() && IsChecked(ID_SUMMARY_BY_MATCH));
}

void qmPlotweaveImportDialog::OnUpdateDelimiter(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedPreset() && IsChecked(ID_USE_DELIMITER));
}

void qmPlotweaveImportDialog::OnUpdatePresetMatch(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedPreset() && IsChecked(ID_USE_AUTOMATICALLY));
}

void qmPlotweaveImportDialog::OnUpdateTemplate(wxUpdateUIEvent& event)
{
    // Serves the template field and its browse button together, so neither can be used while the
    // check box is off.
    event.Enable(GetSelectedPreset() && IsChecked(ID_USE_TEMPLATE));
}

void qmPlotweaveImportDialog::OnUpdateIndentation(wxUpdateUIEvent& event)
{
    // Follows the check box alone and does not ask for a preset, as do the two handlers below.
    event.Enable(IsChecked(ID_USE_INDENTATION));
}

void qmPlotweaveImportDialog::OnUpdateHeadingMatch(wxUpdateUIEvent& event)
{
    event.Enable(IsChecked(ID_USE_HEADING_MATCH));
}

void qmPlotweaveImportDialog::OnUpdateNotesFile(wxUpdateUIEvent& event)
{
    // Covers the notes file field and its browse button.
    event.Enable(IsChecked(ID_LOAD_NOTES));
}
