/*
 * Builds the preferences page for the desktop and moves its values between the controls, the
 * settings, the configuration and the board of the tools database. Validators tie the look
 * controls to m_look, a working copy taken from the board; TransferDataFromWindow compares that
 * copy with the board and writes it back only when something differs. The tool list works
 * differently: its Add, Delete and Edit buttons change the database at once and save it. Code that
 * touches the screen goes through DesktopCtrl(), which may be null, so the page can also edit a
 * board that no desktop shows.
 */
#include "desktop/toolsettings.h"
#include "foundation/ui/listsearch.h"

#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "controls/uitheme.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopinstall.h"
#include "desktop/desktopshapes.h"
#include "desktop/tool.h"
#include "desktop/toolpropertiesdialog.h"
#include "desktop/toolsdb.h"
#include "foundation/files/appfunctions.h"
#include "preferences/preferencespage.h"
#include "projects/configvalidator.h"
#include "toolhost/accessors.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/settings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <memory>

namespace
{
const int DesktopPageBorder = qmPREFERENCES_BORDER;

// Gives false when there is no configuration or the key has no value, so callers need no check of
// their own.
bool DesktopPageReadBool(const wxString& key)
{
    bool value = false;
    if (wxConfigBase* config = qmPreferencesConfig())
        config->Read(key, &value, false);
    return value;
}

// A label in the grid's first column, right-aligned, and the cell beside it.
void DesktopPageAddRow(wxWindow* page, wxFlexGridSizer* grid, const wxString& label, wxSizer* cell)
{
    // The grid has two columns and fills them in the order of the Add calls, so label and cell
    // must be added as a pair; an odd number of items would shift the later rows by one column.
    grid->Add(new wxStaticText(page, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              DesktopPageBorder);
    grid->Add(cell, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
}

wxSizer* DesktopPageCell(wxWindow* control, int proportion = 0)
{
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(control, proportion, wxALIGN_CENTER_VERTICAL | wxALL, DesktopPageBorder);
    return cell;
}

// "<width> pixels wide by <height> pixels high".
wxSizer* DesktopPageSizeCell(wxWindow* page, wxSpinCtrl* width, wxSpinCtrl* height)
{
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(width, 0, wxALIGN_CENTER_VERTICAL | wxALL, DesktopPageBorder);
    cell->Add(new wxStaticText(page, wxID_STATIC, _("pixels wide by")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              DesktopPageBorder);
    cell->Add(height, 0, wxALIGN_CENTER_VERTICAL | wxALL, DesktopPageBorder);
    cell->Add(new wxStaticText(page, wxID_STATIC, _("pixels high")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              DesktopPageBorder);
    return cell;
}

// The lowest value is 1; the callers pass 1000 as the maximum for note sizes and 32000 for the
// minimum desktop size.
wxSpinCtrl* DesktopPageSpin(wxWindow* page, wxWindowID id, int maximum, const wxString& help)
{
    wxSpinCtrl* spin = qmPreferencesMakeSpin(page, id, 1, maximum, 55);
    qmPreferencesSetHelp(spin, help);
    return spin;
}
} // namespace

// Creation by class name uses the default constructor, which makes no window; Create must follow
// before the page can be used.
wxIMPLEMENT_DYNAMIC_CLASS(qmToolSettings, wxScrolledWindow);

// Delete, Edit and the description depend on a selected tool and share one update handler; the
// list and Add work with an empty list too and share the other.
wxBEGIN_EVENT_TABLE(qmToolSettings, wxScrolledWindow)
    EVT_BUTTON(qmToolSettings::ID_RESET_DESKTOP, qmToolSettings::OnResetDesktop)
    EVT_LISTBOX(qmToolSettings::ID_TOOL_LIST, qmToolSettings::OnSelectTool)
    EVT_BUTTON(qmToolSettings::ID_ADD_TOOL, qmToolSettings::OnAddTool)
    EVT_BUTTON(qmToolSettings::ID_DELETE_TOOL, qmToolSettings::OnDeleteTool)
    EVT_BUTTON(qmToolSettings::ID_EDIT_TOOL, qmToolSettings::OnEditTool)
    EVT_UPDATE_UI(qmToolSettings::ID_TOOL_LIST, qmToolSettings::OnUpdateAlwaysEnabled)
    EVT_UPDATE_UI(qmToolSettings::ID_ADD_TOOL, qmToolSettings::OnUpdateAlwaysEnabled)
    EVT_UPDATE_UI(qmToolSettings::ID_DELETE_TOOL, qmToolSettings::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(qmToolSettings::ID_EDIT_TOOL, qmToolSettings::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(qmToolSettings::ID_DESCRIPTION, qmToolSettings::OnUpdateNeedsSelection)
wxEND_EVENT_TABLE()

qmToolSettings::qmToolSettings()
{
    Init();
}

qmToolSettings::qmToolSettings(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Sets the control pointers to null before any control exists. Both constructors run it first, and
// OnUpdateNeedsSelection relies on the null list pointer for a page whose controls are not made
// yet.
void qmToolSettings::Init()
{
    m_styleChoice = nullptr;
    m_backgroundSwatch = nullptr;
    m_logoSwatch = nullptr;
    m_noteFont = nullptr;
    m_noteColour = nullptr;
    m_captionFont = nullptr;
    m_noteWidth = nullptr;
    m_noteHeight = nullptr;
    m_minWidth = nullptr;
    m_minHeight = nullptr;
    m_toolList = nullptr;
    m_preview = nullptr;
    m_showClock = false;
    m_useLogo = true;
}

// The two flags get plain starting values here; CreateControls then replaces them with what the
// board shows. Fit comes last because it measures the sizer that CreateControls fills.
bool qmToolSettings::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    m_showClock = false;
    m_useLogo = true;
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

bool qmToolSettings::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

qmToolsDB* qmToolSettings::ToolsDB() const
{
    return qmDesktopToolsDB();
}

// Gives null when there is no desktop, no database, or when the desktop shows another database. A
// caller that gets a pointer may therefore rely on its database being the same as ToolsDB().
qmDesktopCtrl* qmToolSettings::DesktopCtrl() const
{
    // Only the desktop that shows this database's board is the desktop the page edits.
    qmDesktopCtrl* ctrl = qmGetDesktopCtrl();
    qmToolsDB* db = ToolsDB();
    return ctrl && db && ctrl->GetToolsDB() == db ? ctrl : nullptr;
}

// Works in three steps whose order matters: make the controls, attach the validators to the
// variables, then load the variables from the board. The values reach the controls later, through
// TransferDataToWindow.
void qmToolSettings::CreateControls()
{
    const int border = DesktopPageBorder;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* sections = new wxBoxSizer(wxVERTICAL);
    outer->Add(sections, 1, wxEXPAND | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Appearance"));
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    qmPreferencesIndentedRow(sections)->Add(grid, 1, wxEXPAND);

    wxArrayString styles;
    styles.Add(_("Colour"));
    styles.Add(_("Bitmap"));
    m_styleChoice = new wxChoice(this, ID_DESKTOP_STYLE, wxDefaultPosition, wxDefaultSize, styles);
    qmPreferencesSetHelp(m_styleChoice,
                         _("Choose between a plain colour and a tile bitmap for the desktop background."));
    m_backgroundSwatch = new qmColourSwatch(this, ID_BACKGROUND_SWATCH, *wxWHITE, wxDefaultPosition, wxSize(80, 25));
    qmPreferencesSetHelp(m_backgroundSwatch, _("Click on this to choose a new desktop background colour or tile bitmap."));
    wxSizer* styleCell = DesktopPageCell(m_styleChoice);
    styleCell->Add(m_backgroundSwatch, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    DesktopPageAddRow(this, grid, _("&Desktop style:"), styleCell);

    // The check box stands in the label column and so serves as the label of the logo swatch. Its
    // state comes from m_useLogo through the validator set below.
    auto* useLogo = new wxCheckBox(this, ID_USE_LOGO, _("&Logo:"));
    useLogo->SetValue(false);
    grid->Add(useLogo, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_logoSwatch = new qmColourSwatch(this, ID_LOGO_SWATCH, *wxWHITE, wxDefaultPosition, wxSize(80, 25));
    m_logoSwatch->SetKind(wxCOLOUR_SWATCH_BITMAP);
    qmPreferencesSetHelp(m_logoSwatch, _("Click on this to choose a new desktop logo."));
    grid->Add(DesktopPageCell(m_logoSwatch), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);

    m_noteFont = new wxFontSelectorCtrl(this, ID_NOTE_FONT, wxDefaultPosition, wxSize(80, 25));
    qmPreferencesSetHelp(m_noteFont, _("Click to choose a font for new notes."));
    DesktopPageAddRow(this, grid, _("Default &font:"), DesktopPageCell(m_noteFont));

    m_noteColour = new qmColourSwatch(this, ID_NOTE_COLOUR, *wxWHITE, wxDefaultPosition, wxSize(80, 25));
    qmPreferencesSetHelp(m_noteColour, _("Click on this to choose a new note background colour."));
    DesktopPageAddRow(this, grid, _("&Note colour:"), DesktopPageCell(m_noteColour));

    m_captionFont = new wxFontSelectorCtrl(this, ID_CAPTION_FONT, wxDefaultPosition, wxSize(80, 25));
    qmPreferencesSetHelp(m_captionFont, _("Click to choose a caption font."));
    DesktopPageAddRow(this, grid, _("&Icon caption font:"), DesktopPageCell(m_captionFont));

    m_noteWidth = DesktopPageSpin(this, ID_NOTE_WIDTH, 1000, _("Set the initial note width."));
    m_noteHeight = DesktopPageSpin(this, ID_NOTE_HEIGHT, 1000, _("Set the initial note height."));
    DesktopPageAddRow(this, grid, _("&Initial note size:"), DesktopPageSizeCell(this, m_noteWidth, m_noteHeight));

    m_minWidth = DesktopPageSpin(this, ID_MIN_WIDTH, 32000, _("Set the minimum desktop width."));
    m_minHeight = DesktopPageSpin(this, ID_MIN_HEIGHT, 32000, _("Set the minimum desktop height."));
    DesktopPageAddRow(this, grid, _("Mini&mum desktop size:"), DesktopPageSizeCell(this, m_minWidth, m_minHeight));

    wxCheckBox* showToolTips = qmPreferencesMakeCheckBox(this, ID_SHOW_TOOLTIPS, _("Show &tooltips"),
                                                         _("Check to show icon tooltips."), nullptr);
    wxCheckBox* showClock =
        qmPreferencesMakeCheckBox(this, ID_SHOW_CLOCK, _("Show cloc&k"), _("Check to show a clock."), nullptr);
    wxCheckBox* showCloseButton =
        qmPreferencesMakeCheckBox(this, ID_SHOW_CLOSE_BUTTON, _("Show close &button"),
                                  _("Check to show a close button next to tools on the desktop."), nullptr);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    for (wxCheckBox* box : {showToolTips, showClock, showCloseButton})
        options->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    DesktopPageAddRow(this, grid, _("&Options:"), options);

    // An empty item takes up the label column, so that the reset button lands in the second column
    // under the other controls.
    grid->AddSpacer(0);
    auto* reset = new wxButton(this, ID_RESET_DESKTOP, _("&Reset Desktop to Original Settings"));
    qmPreferencesSetHelp(reset, _("Resets tools and appearance to the default settings."));
    grid->Add(DesktopPageCell(reset), 0, wxALIGN_CENTER_VERTICAL);

    qmPreferencesAddHeading(this, sections, _("Tools"));
    auto* toolsRow = new wxBoxSizer(wxHORIZONTAL);
    sections->Add(toolsRow, 1, wxEXPAND);
    toolsRow->Add(border, border);
    auto* block = new wxBoxSizer(wxVERTICAL);
    toolsRow->Add(block, 1, wxEXPAND);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    block->Add(listRow, 1, wxEXPAND);
    m_toolList = new wxListBox(this, ID_TOOL_LIST, wxDefaultPosition, wxSize(200, 80), 0, nullptr, wxLB_SINGLE);
    qmPreferencesSetHelp(m_toolList, _("The list of available tools."));
    KeepListBoxSelectionInSight(m_toolList);
    listRow->Add(m_toolList, 1, wxEXPAND | wxALL, border);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttons, 0, wxALL, border);
    // The rows give the buttons their order from top to bottom; a new button also needs its
    // entries in the event table.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } buttonRows[] = {
        {ID_ADD_TOOL, _("&Add..."), _("Click to add a new tool.")},
        {ID_DELETE_TOOL, _("&Delete"), _("Click to delete the selected tool.")},
        {ID_EDIT_TOOL, _("&Edit..."), _("Click to edit the selected tool.")},
    };
    for (const auto& row : buttonRows)
    {
        auto* button = new wxButton(this, row.id, row.label);
        qmPreferencesSetHelp(button, row.help);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, border);
    }
    m_preview = new wxHtmlWindow(this, ID_DESCRIPTION, wxDefaultPosition, wxSize(200, 40),
                                 GetThemedBorderStyle() | wxHW_SCROLLBAR_AUTO);
    qmPreferencesSetHelp(m_preview, _("A preview of the selected tool's description."));
    block->Add(m_preview, 1, wxEXPAND | wxALL, border);

    // The validators keep the addresses of these variables and write to them on each transfer, so
    // the variables must outlive the controls and must not move. That is why m_look is refilled in
    // place and not replaced by another object.
    useLogo->SetValidator(wxGenericValidator(&m_useLogo));
    showClock->SetValidator(wxGenericValidator(&m_showClock));
    // The two minimum sizes are tied to the settings themselves, without a copy in between. A
    // transfer overwrites them at once, which is why TransferDataFromWindow notes the old size
    // first.
    if (qmSettings* settings = qmPreferencesSettings())
    {
        m_minWidth->SetValidator(wxGenericValidator(&settings->m_minDesktopWidth));
        m_minHeight->SetValidator(wxGenericValidator(&settings->m_minDesktopHeight));
    }
    // Tooltips and the close button live in the configuration, not in the board's look, so a
    // change to them alone does not mark the board as modified.
    if (wxConfigBase* config = qmPreferencesConfig())
    {
        showToolTips->SetValidator(
            wxConfigValidator(wxT("General/ShowDesktopTooltips"), wxCONFIG_VALIDATOR_YES_NO, config));
        showCloseButton->SetValidator(
            wxConfigValidator(wxT("General/ShowDesktopCloseButton"), wxCONFIG_VALIDATOR_YES_NO, config));
    }
    // The style validator also takes the background swatch, so the swatch has to be made before
    // this line.
    m_styleChoice->SetValidator(wxColourSwatchTypeValidator(&m_look.m_backgroundStyle, m_backgroundSwatch));
    m_backgroundSwatch->SetValidator(
        wxColourSwatchValidator(&m_look.m_backgroundColour, &m_look.m_backgroundBitmap, &m_look.m_backgroundFilename));
    m_logoSwatch->SetValidator(wxColourSwatchValidator(nullptr, &m_look.m_logoBitmap, &m_look.m_logoFilename));
    m_captionFont->SetValidator(wxFontSelectorValidator(&m_look.m_captionFont, nullptr));
    // The note font control carries the text colour as well, while the caption font above passes
    // null because it has no colour to store.
    m_noteFont->SetValidator(wxFontSelectorValidator(&m_look.m_shapeFont, &m_look.m_textColour));
    m_noteColour->SetValidator(wxColourSwatchValidator(&m_look.m_shapeBackgroundColour));
    m_noteWidth->SetValidator(wxGenericValidator(&m_look.m_shapeSize.x));
    m_noteHeight->SetValidator(wxGenericValidator(&m_look.m_shapeSize.y));

    TakeDesktopLook();
    qmDesktopCtrl* ctrl = DesktopCtrl();
    // The box starts from the clock actually found on the board; without a desktop for this
    // database it starts unticked.
    m_showClock = ctrl && ctrl->FindClockShape();
    // A rate of 0 turns horizontal scrolling off; vertically the page moves in steps of 10 pixels.
    SetScrollRate(0, 10);
}

// Loads the working copy from the board. The reset comes first, so nothing of an earlier look
// remains, and without a database the page shows the defaults. The logo has no flag of its own in
// the look: the box counts as ticked exactly when a logo bitmap is present.
void qmToolSettings::TakeDesktopLook()
{
    m_look.ResetToDefaults();
    if (qmToolsDB* db = ToolsDB())
        m_look.Copy(db->GetBoard().GetVisualProperties());
    m_look.EnsureFonts();
    m_useLogo = m_look.m_logoBitmap.IsOk();
}

// The tool list has no validator, so it is filled by hand before the base class sends the other
// values to the controls. The -1 keeps the selected row where possible.
bool qmToolSettings::TransferDataToWindow()
{
    RefreshToolList(-1);
    return wxScrolledWindow::TransferDataToWindow();
}

// Takes the controls' values and applies what changed. It notes the old values, lets the
// validators write the new ones, and then compares the two. Settings and configuration values are
// stored even when the function returns early; the board is touched only after the comparison
// below.
bool qmToolSettings::TransferDataFromWindow()
{
    qmSettings* settings = qmPreferencesSettings();
    // These old values must be read before the base class call, because the validators overwrite
    // the same variables. Read afterwards, old and new would be equal and no change would be
    // noticed.
    const bool oldShowClock = m_showClock;
    const bool oldUseLogo = m_useLogo;
    const wxSize oldMinimum = settings ? wxSize(settings->m_minDesktopWidth, settings->m_minDesktopHeight) : wxSize();
    const bool oldCloseButton = DesktopPageReadBool(wxT("General/ShowDesktopCloseButton"));

    wxScrolledWindow::TransferDataFromWindow();
    // The board holds the clock only while the program runs; the next start asks the settings.
    if (settings)
        settings->m_showDesktopClock = m_showClock;

    qmDesktopCtrl* ctrl = DesktopCtrl();
    if (ctrl)
    {
        // Tooltips are simply set on each transfer, while the close buttons are applied only when
        // the stored value differs from the one read at the start.
        ctrl->EnableToolTips(DesktopPageReadBool(wxT("General/ShowDesktopTooltips")));
        if (DesktopPageReadBool(wxT("General/ShowDesktopCloseButton")) != oldCloseButton)
            ctrl->ApplyCloseButtonSetting();
    }

    qmToolsDB* db = ToolsDB();
    if (!db)
        return true;
    wxPinboardData& board = db->GetBoard();
    wxPinboardVisualProperties& look = board.GetVisualProperties();
    // Without settings the old and the new minimum are both the default wxSize, so they compare
    // equal and no resize follows.
    const wxSize minimum = settings ? wxSize(settings->m_minDesktopWidth, settings->m_minDesktopHeight) : wxSize();
    // With nothing changed the board stays unmarked and needs no save. If only the close button
    // was switched, for example, the work above is enough and the function ends here.
    if (m_showClock == oldShowClock && m_useLogo == oldUseLogo && minimum == oldMinimum && m_look.IsSameAs(look))
        return true;

    // The variable look refers to the board's own object, which the next two lines overwrite. This
    // copy is what the later tests compare with to decide what to load and lay out again.
    const wxPinboardVisualProperties old(look);
    look.ResetToDefaults();
    look.Copy(m_look);
    // Pictures are read again only when their files changed: the same file keeps the bitmap it has.
    if (look.m_backgroundStyle == wxT("Bitmap") && look.m_backgroundFilename != old.m_backgroundFilename)
        look.LoadBackgroundBitmap(false);
    // Either the box or the file can change the logo. Unticking clears bitmap, file name and image
    // data together, so that TakeDesktopLook, which goes by the bitmap, later finds the logo off.
    if (m_useLogo != oldUseLogo || look.m_logoFilename != old.m_logoFilename)
    {
        if (m_useLogo)
            look.LoadLogoBitmap();
        else
        {
            look.m_logoBitmap = wxNullBitmap;
            look.m_logoFilename.clear();
            look.m_logoImageBlock.Clear();
        }
    }

    if (ctrl)
    {
        // The virtual size has to change first, since the aligned shapes are then placed again to
        // fit it.
        if (minimum != oldMinimum)
        {
            ctrl->SetVirtualSizeFromSettings();
            ctrl->LayoutAlignedShapes();
        }
        // A new font or text colour also reaches the notes already on the board. The second
        // argument is false, so a new note background colour is not applied to them here.
        if (look.m_shapeFont != old.m_shapeFont || look.m_textColour != old.m_textColour)
            db->ApplyLookToNotes(true, false);
        // Both fonts affect how much room the shapes' text needs, so a change to either calls for
        // a new layout.
        if (look.m_captionFont != old.m_captionFont || look.m_shapeFont != old.m_shapeFont)
            ctrl->UpdateShapesLayout();
        if (m_showClock != oldShowClock)
        {
            ctrl->ShowClock(m_showClock);
            ctrl->LayoutAlignedShapes();
        }
        ctrl->Refresh(false);
    }
    // Marked also without a desktop on screen: the changed look is kept by the next save.
    board.SetModified(true);
    return true;
}

// Fills the list again and selects the given row; -1 stands for the row selected now. List rows
// are used as tool indexes by the other methods, so the list must keep the order of GetTool.
void qmToolSettings::RefreshToolList(int index)
{
    // The selection has to be read before Clear, which discards it.
    if (index == -1)
        index = m_toolList->GetSelection();
    m_toolList->Clear();
    qmToolsDB* db = ToolsDB();
    const int count = db ? db->GetToolCount() : 0;
    for (int i = 0; i < count; ++i)
        if (const qmTool* tool = db->GetTool(i))
            m_toolList->Append(tool->m_title);
    // A row past the end falls back to the first. If the last of three tools was deleted, index is
    // 2 and the count is now 2, so row 0 is selected.
    if (index != -1 && index < int(m_toolList->GetCount()))
        m_toolList->SetSelection(index);
    else if (!m_toolList->IsEmpty())
        m_toolList->SetSelection(0);
    // SetSelection sends no list event, so OnSelectTool does not run and the description must be
    // updated from here.
    ShowToolDescription(-1);
}

// With -1 it takes the selected row, and clears the preview if there is none. An index outside the
// database's range leaves the preview as it is. The description is passed on as HTML, so tags in
// it act as markup.
void qmToolSettings::ShowToolDescription(int index)
{
    if (index == -1)
        index = m_toolList->GetSelection();
    if (index == -1)
    {
        ClearToolDescription();
        return;
    }
    qmToolsDB* db = ToolsDB();
    if (!db || index < 0 || index >= db->GetToolCount())
        return;
    if (const qmTool* tool = db->GetTool(index))
        m_preview->SetPage(wxT("<font size=-1>") + tool->m_description + wxT("</font>"));
}

void qmToolSettings::ClearToolDescription()
{
    m_preview->SetPage(wxEmptyString);
}

// Called after the set of tools or a tool's properties changed. The general layout runs before the
// aligned shapes are placed, and the menu is rebuilt even when no desktop is on screen.
void qmToolSettings::UpdateDesktop()
{
    if (qmDesktopCtrl* ctrl = DesktopCtrl())
    {
        ctrl->UpdateShapesLayout();
        ctrl->LayoutAlignedShapes();
    }
    if (qmToolsDB* db = ToolsDB())
        db->RebuildToolsMenu();
}

// Asks first, then resets the desktop, loads the new look and refreshes all controls. Values typed
// on the page but not yet transferred are lost, because the last call writes the stored ones over
// them. The board is marked as modified but not saved here, unlike in the tool buttons' handlers.
void qmToolSettings::OnResetDesktop(wxCommandEvent& WXUNUSED(event))
{
    if (wxMessageBox(_("This operation will delete any custom shortcuts and notes you may have made.\n\nReset the "
                       "desktop?"),
                     _("Reset Desktop"), wxYES_NO | wxICON_QUESTION, GetDialogParent(this)) != wxYES)
        return;
    // The desktop on screen stands for the main window's desktop window.
    qmDesktopCtrl* ctrl = DesktopCtrl();
    // Past this test the database pointer below needs no check, since DesktopCtrl() returns a
    // desktop only if it has one.
    if (!ctrl)
        return;
    ctrl->GetToolsDB()->GetBoard().SetModified(true);
    // The original desktop has its clock, whatever the writer chose before.
    qmPreferencesChangeForGood([](qmSettings& settings) { settings.m_showDesktopClock = true; });
    ctrl->ResetDesktop();
    UpdateDesktop();
    TakeDesktopLook();
    // The reset desktop has its clock again; the box follows it like the other controls.
    m_showClock = ctrl->FindClockShape() != nullptr;
    TransferDataToWindow();
}

void qmToolSettings::OnSelectTool(wxCommandEvent& WXUNUSED(event))
{
    ShowToolDescription(-1);
}

void qmToolSettings::OnAddTool(wxCommandEvent& WXUNUSED(event))
{
    qmToolsDB* db = ToolsDB();
    if (!db)
        return;
    // The pointer owns the new tool until release hands it to AddTool, so each early return below,
    // after a cancel or a title already in use, deletes it.
    auto tool = std::make_unique<qmTool>();
    {
        qmToolPropertiesDialog dialog(tool.get(), this, wxID_ANY, _("Tool Properties"));
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    if (db->FindToolByTitle(tool->m_title))
    {
        wxMessageBox(_("Sorry, that title is already taken."), _("New Tool"), wxOK | wxICON_INFORMATION,
                     GetTopLevelParentWindow(this));
        return;
    }
    // The id is assigned only once the tool is accepted, after the dialog and the title check.
    tool->AssignNewId();
    db->AddTool(tool.release());
    // Selects the last row: with five tools after the addition, that is index 4.
    RefreshToolList(db->GetToolCount() - 1);
    UpdateDesktop();
    // The mark must come before SaveIfModified, which depends on it. Saving here keeps the new
    // tool without waiting for the rest of the page to be transferred.
    db->GetBoard().SetModified(true);
    db->SaveIfModified();
}

void qmToolSettings::OnDeleteTool(wxCommandEvent& WXUNUSED(event))
{
    qmToolsDB* db = ToolsDB();
    const int index = m_toolList->GetSelection();
    // The selection is -1 when no row is chosen, and the range test keeps that value and any row
    // beyond the database's tools away from GetTool.
    qmTool* tool = db && index >= 0 && index < db->GetToolCount() ? db->GetTool(index) : nullptr;
    if (!tool)
        return;
    if (wxMessageBox(wxString::Format(_("Really remove link to %s?"), tool->m_title), _("Delete a tool entry"),
                     wxYES_NO | wxICON_NONE, GetTopLevelParentWindow(this)) != wxYES)
        return;
    // The pointer must not be used after this call; the title was read for the question before it.
    db->DeleteTool(tool);
    // The row number stays and the following tool moves into it: after deleting row 1 of four, the
    // tool formerly in row 2 is selected. Deleting the last row selects the first one.
    RefreshToolList(-1);
    UpdateDesktop();
    db->GetBoard().SetModified(true);
    db->SaveIfModified();
}

// Editing needs the desktop as well as the database, because the shape's own dialog takes the
// desktop control. Nothing happens without either one.
void qmToolSettings::OnEditTool(wxCommandEvent& WXUNUSED(event))
{
    qmToolsDB* db = ToolsDB();
    qmDesktopCtrl* ctrl = DesktopCtrl();
    const int index = m_toolList->GetSelection();
    qmTool* tool = db && ctrl && index >= 0 && index < db->GetToolCount() ? db->GetTool(index) : nullptr;
    wxIconPinboardShape* shape = tool ? db->FindShapeForTool(tool) : nullptr;
    // A shape was found only if database and desktop both exist, so the lines below use the
    // database without another test. When EditProperties returns false, nothing is laid out or
    // saved.
    if (!shape || !shape->EditProperties(ctrl, this))
        return;
    UpdateDesktop();
    db->GetBoard().SetModified(true);
    db->SaveIfModified();
    // The title may have been edited, so the list is filled again; the selection stays on the same
    // row.
    RefreshToolList(-1);
}

void qmToolSettings::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// The null test covers a page whose list has not been created yet.
void qmToolSettings::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_toolList && m_toolList->GetSelection() != wxNOT_FOUND);
}

// As usual for a wxWidgets child window, the parent deletes the page, so the caller must not do so
// while the parent lives.
wxWindow* qmMakeToolSettingsPage(wxWindow* parent, wxWindowID id)
{
    return new qmToolSettings(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}
