/*
 * Builds the pinboard preferences page, a notebook with general, appearance and word list tabs,
 * and carries its values to and from storage. Validators attached to the controls do the copying:
 * they fill the controls on TransferDataToWindow and write back on TransferDataFromWindow, after
 * which the tabs pass changes on to an open pinboard. The general tab is bound straight to the
 * settings object and the configuration. The appearance tab edits a private look instead, and
 * copies it into the settings or the open board only when it differs from what is there.
 */
#include "pinboard/tool/pinboardpreferences.h"

#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardview.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordlistpage.h"
#include "preferences/preferencesdialog.h"
#include "preferences/preferencespage.h"
#include "toolhost/accessors.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/windowhelpers.h"
#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "foundation/kindcast.h"
#include "images/styledpicture.h"
#include "projects/configvalidator.h"
#include "projects/projectmanager.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace
{
// Null when the frame gives no access or when its pinboard window is not of the expected class.
qmPinboardWindow* PinboardPreferencesWindowOf(qmMainFrame* frame)
{
    qmMainFrameInterface* access = qmMainFrameAccess(frame);
    return access ? qmDynamicCast<qmPinboardWindow>(access->GetPinboardWindow()) : nullptr;
}

// A label, then the control cell, in the appearance grid.
void PinboardAppearanceAddRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxSizer* cell)
{
    // These two additions fill exactly one row of the two-column grid; a third item would push the
    // later labels and controls out of step.
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
}

// The sizer is returned so that a caller can append more to the same grid cell, as the background
// style and note size rows do.
wxSizer* PinboardAppearanceCell(wxWindow* control)
{
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    return cell;
}

// The picture is read again only when it shows and did not show before from the same file: that file
// keeps its bitmap. A picture that cannot be read is named to the writer.
void PinboardAppearanceReloadPicture(wxPinboardVisualProperties& look, const wxPinboardVisualProperties& old)
{
    // Here look must already hold the new values and old must be a copy made before they were
    // written. If both described the same state, a newly chosen file would not be noticed.
    qmLoadChosenBackgroundPicture(look.m_backgroundFilename, look.m_backgroundStyle, look.m_backgroundImageBlock,
                                  look.m_backgroundBitmap, old.m_backgroundFilename, old.m_backgroundStyle);
}

// The two-step creation every page of this file shares: the extra style before the window exists, the
// window named "panel", its controls, and the page fitted to them.
template <class Page>
bool PinboardPreferencesCreatePage(Page* page, long extraStyle, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // Zero leaves the extra style alone, which is what the outer page asks for.
    if (extraStyle)
        page->SetExtraStyle(extraStyle);
    // The base class is named because each page declares its own Create, which hides this one and
    // itself calls this function. The window has to exist before CreateControls can use it as the
    // parent of the controls.
    page->wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    page->CreateControls();
    if (page->GetSizer())
        page->GetSizer()->Fit(page);
    return true;
}

// Does nothing when no pinboard window is found, so the apply methods can call it without
// checking.
void PinboardAppearanceRedraw()
{
    if (qmPinboardWindow* window = qmFindPinboardPreferencesWindow())
        window->Refresh(true);
}
} // namespace

// GetMainFrame's window is preferred and the other frames are only a fallback. The loop may look
// at that first frame again, which costs a repeated check and changes nothing.
qmPinboardWindow* qmFindPinboardPreferencesWindow()
{
    if (qmPinboardWindow* window = PinboardPreferencesWindowOf(GetMainFrame()))
        return window;
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmPinboardWindow* window = PinboardPreferencesWindowOf(frame))
            return window;
    return nullptr;
}

// ---- The page and its notebook ----

wxIMPLEMENT_DYNAMIC_CLASS(qmPinboardSettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmPinboardSettingsPage, wxScrolledWindow)
wxEND_EVENT_TABLE()

qmPinboardSettingsPage::qmPinboardSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    // This constructor gives a finished page, while a page made with the default constructor still
    // needs a call to Create.
    Create(parent, id, pos, size, style);
}

bool qmPinboardSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style)
{
    return PinboardPreferencesCreatePage(this, 0, parent, id, pos, size, style);
}

bool qmPinboardSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

// The tabs are created as children of the notebook, which AddPage requires, and their own
// constructors fill them with controls. The notebook therefore has to be made first.
void qmPinboardSettingsPage::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);

    const long pageStyle = wxNO_BORDER | wxTAB_TRAVERSAL;
    m_notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_DEFAULT);
    m_generalPage = new qmPinboardGeneralSettingsPage(m_notebook, ID_GENERAL_TAB, wxDefaultPosition, wxDefaultSize,
                                                      pageStyle);
    // Added to the extra styles already set. With this flag, validation and data transfer go down
    // through nested windows instead of stopping at the direct children.
    m_generalPage->SetExtraStyle(m_generalPage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_notebook->AddPage(m_generalPage, _("General"), false);
    m_appearancePage = new qmPinboardAppearanceSettingsPage(m_notebook, ID_APPEARANCE_TAB, wxDefaultPosition,
                                                            wxDefaultSize, pageStyle);
    m_appearancePage->SetExtraStyle(m_appearancePage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_notebook->AddPage(m_appearancePage, _("Appearance"), false);
    m_wordListsPage = new wtWordListSettingsDialog(m_notebook, ID_WORD_LISTS_TAB, wxDefaultPosition, wxDefaultSize,
                                                   pageStyle);
    m_notebook->AddPage(m_wordListsPage, _("Word Lists"), false);
    inner->Add(m_notebook, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
}

// The factory that the installer registers for the "Pinboards" preferences page. The new page
// belongs to its parent window, which destroys it with its other children, so the caller must not
// delete it.
wxWindow* qmMakePinboardSettingsPage(wxWindow* parent, wxWindowID id)
{
    return new qmPinboardSettingsPage(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}

// ---- General ----

wxIMPLEMENT_DYNAMIC_CLASS(qmPinboardGeneralSettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmPinboardGeneralSettingsPage, wxScrolledWindow)
wxEND_EVENT_TABLE()

qmPinboardGeneralSettingsPage::qmPinboardGeneralSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                             const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool qmPinboardGeneralSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    return PinboardPreferencesCreatePage(this, wxWS_EX_VALIDATE_RECURSIVELY, parent, id, pos, size, style);
}

bool qmPinboardGeneralSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

// Creates the controls first and binds them to storage at the end, in one block for the settings
// object and one for the configuration. If either store is unavailable, its controls still appear
// but have no validator, so they neither load nor save a value.
void qmPinboardGeneralSettingsPage::CreateControls()
{
    const int border = qmPREFERENCES_BORDER;
    wxSizer* sections = qmPreferencesBeginPage(this);

    qmPreferencesAddHeading(this, sections, _("Project"));
    wxSizer* project = qmPreferencesIndentedRow(sections);
    auto* projectRows = new wxBoxSizer(wxVERTICAL);
    project->Add(projectRows, 1, wxEXPAND);
    auto* autoSaveRow = new wxBoxSizer(wxHORIZONTAL);
    projectRows->Add(autoSaveRow, 0, wxEXPAND);
    wxCheckBox* autoSave = qmPreferencesMakeCheckBox(
        this, ID_AUTO_SAVE, _("&Auto-save project every"),
        _("If checked (recommended), your project will be regularly saved to a backup file."), nullptr);
    autoSaveRow->Add(autoSave, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxSpinCtrl* duration = qmPreferencesMakeSpin(this, ID_AUTO_SAVE_DURATION, 0, 1000, 50);
    qmPreferencesSetHelp(duration, _("Choose the frequency of auto-save operations."));
    autoSaveRow->Add(duration, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    autoSaveRow->Add(new wxStaticText(this, wxID_STATIC, _("minutes")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxCheckBox* saveOnExit =
        qmPreferencesMakeCheckBox(this, ID_SAVE_ON_EXIT, _("&Save automatically on exit"),
                                  _("Check to save without prompting when the application quits."), nullptr);
    projectRows->Add(saveOnExit, 0, wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Customisation"));
    wxCheckBox* dragToScroll =
        qmPreferencesMakeCheckBox(this, ID_DRAG_TO_SCROLL,
                                  _("Dragging on the background scrolls instead of showing a selection rectangle"),
                                  _("Check to reverse the meaning of Drag/Ctrl+Drag."), nullptr);
    qmPreferencesIndentedRow(sections)->Add(dragToScroll, 0, wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Performance"));
    auto* performance = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(performance, 1, wxEXPAND);
    auto* maximumRow = new wxBoxSizer(wxHORIZONTAL);
    performance->Add(maximumRow, 0, wxEXPAND);
    maximumRow->Add(new wxStaticText(this, wxID_STATIC, _("Limit the maximum resolution of new pictures to")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxSpinCtrl* maximum = qmPreferencesMakeSpin(this, ID_SCALE_PICTURE_MAX, 0, 100000, qmPREFERENCES_SPIN_WIDTH);
    qmPreferencesSetHelp(maximum, _("The maximum resolution of new pictures."));
    maximumRow->Add(maximum, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    maximumRow->Add(new wxStaticText(this, wxID_STATIC, _("pixels:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The position of an entry is the value its button stands for: 0 never, 1 always, 2 ask.
    // Reordering the entries would change the meaning of choices already stored.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } modes[] = {
        {ID_SCALE_NEVER, _("&Never (preserves the original resolution and quality)"),
         _("Never reduce a new picture's resolution.")},
        {ID_SCALE_ALWAYS, _("A&lways (improves performance and decreases file size)"),
         _("Always reduce a new picture's resolution.")},
        {ID_SCALE_ASK, _("&On confirmation"), _("Asks whether to reduce a new picture's resolution.")},
    };
    wxRadioButton* modeButtons[3] = {};
    for (int value = 0; value < 3; ++value)
    {
        // Only the first button carries wxRB_GROUP, so the three form one group in which choosing
        // one clears the others. The flag on a later button would split them.
        modeButtons[value] = new wxRadioButton(this, modes[value].id, modes[value].label, wxDefaultPosition,
                                               wxDefaultSize, value == 0 ? wxRB_GROUP : 0);
        qmPreferencesSetHelp(modeButtons[value], modes[value].help);
        performance->Add(modeButtons[value], 0, wxALL, border);
    }

    // Generic validators keep the addresses of these fields and write into them directly, so the
    // settings object has to outlive the page.
    if (qmSettings* settings = qmPreferencesSettings())
    {
        autoSave->SetValidator(wxGenericValidator(&settings->m_pinboardAutoSave));
        duration->SetValidator(wxGenericValidator(&settings->m_pinboardAutoSaveDuration));
    }
    if (wxConfigBase* config = qmPreferencesConfig())
    {
        saveOnExit->SetValidator(
            wxConfigValidator(wxT("General/SavePinboardOnExit"), wxCONFIG_VALIDATOR_YES_NO, config));
        dragToScroll->SetValidator(wxConfigValidator(wxT("Pinboard/DragToScroll"), wxCONFIG_VALIDATOR_YES_NO, config));
        maximum->SetValidator(wxConfigValidator(wxT("Pinboard/ScalePictureMax"), wxCONFIG_VALIDATOR_INTEGER, config));
        // The three buttons share one key and differ in the value given to their validator. With
        // "On confirmation" selected, for example, the button that counts is the one bound to 2.
        for (int value = 0; value < 3; ++value)
            modeButtons[value]->SetValidator(
                wxConfigValidator(wxT("Pinboard/ScalePictureMode"), wxCONFIG_VALIDATOR_RADIO_VALUE, value, config));
    }
    // A horizontal rate of zero turns sideways scrolling off; vertically the page moves in steps
    // of 10 pixels.
    SetScrollRate(0, 10);
}

// The base call runs the validators and so stores the new choices. It has to come first, because
// the drag setting is then read back by key and given to the open pinboard, which would otherwise
// get the previous value. Without a window, control or project manager, the setting is stored but
// not passed on.
bool qmPinboardGeneralSettingsPage::TransferDataFromWindow()
{
    wxScrolledWindow::TransferDataFromWindow();
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (window && window->GetPinboardCtrl() && manager)
        window->GetPinboardCtrl()->SetDragToScroll(manager->GetBoolSetting(wxT("Pinboard/DragToScroll"), false));
    return true;
}

// ---- Appearance ----

wxIMPLEMENT_DYNAMIC_CLASS(qmPinboardAppearanceSettingsPage, wxScrolledWindow);

// Choosing either radio button reloads the page from that target, and the update handler decides
// whether the current project can be chosen at all.
wxBEGIN_EVENT_TABLE(qmPinboardAppearanceSettingsPage, wxScrolledWindow)
    EVT_RADIOBUTTON(qmPinboardAppearanceSettingsPage::ID_APPLY_TO_NEW_PROJECTS,
                    qmPinboardAppearanceSettingsPage::OnApplyToNewProjects)
    EVT_RADIOBUTTON(qmPinboardAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT,
                    qmPinboardAppearanceSettingsPage::OnApplyToCurrentProject)
    EVT_UPDATE_UI(qmPinboardAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT,
                  qmPinboardAppearanceSettingsPage::OnUpdateApplyToCurrentProject)
wxEND_EVENT_TABLE()

qmPinboardAppearanceSettingsPage::qmPinboardAppearanceSettingsPage()
{
    Init();
}

qmPinboardAppearanceSettingsPage::qmPinboardAppearanceSettingsPage(wxWindow* parent, wxWindowID id,
                                                                   const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to run before Create: CreateControls fills in the control pointers and picks the
    // target, and a later Init would wipe both.
    Init();
    Create(parent, id, pos, size, style);
}

void qmPinboardAppearanceSettingsPage::Init()
{
    m_newProjectsButton = nullptr;
    m_currentProjectButton = nullptr;
    m_backgroundStyle = nullptr;
    m_backgroundSwatch = nullptr;
    m_noteBackgroundSwatch = nullptr;
    m_defaultFont = nullptr;
    m_captionFont = nullptr;
    m_noteWidth = nullptr;
    m_noteHeight = nullptr;
    // The two flags are set as opposites. There are two of them because each radio button's
    // validator needs a bool of its own to point at.
    m_applyToNewProjects = true;
    m_applyToCurrentProject = false;
    // One is the lower limit of both size spin controls, so the values are in range before a look
    // has been loaded.
    m_noteWidthValue = 1;
    m_noteHeightValue = 1;
    m_look.ResetToDefaults();
}

bool qmPinboardAppearanceSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                              const wxSize& size, long style)
{
    return PinboardPreferencesCreatePage(this, wxWS_EX_VALIDATE_RECURSIVELY, parent, id, pos, size, style);
}

bool qmPinboardAppearanceSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

void qmPinboardAppearanceSettingsPage::CreateControls()
{
    // The page starts on the open board when there is one and on new projects otherwise. This is
    // settled before LoadFromTarget runs below, since the flags tell it which look to read.
    m_applyToCurrentProject = qmSettingsDialog::GetPinboardDocument() != nullptr;
    m_applyToNewProjects = !m_applyToCurrentProject;
    const int border = qmPREFERENCES_BORDER;

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* target = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(target, 0, wxEXPAND | wxALL, border);
    target->Add(new wxStaticText(this, wxID_STATIC, _("Apply settings to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                border);
    // Starts the radio group; the next button has no group flag and so joins it.
    m_newProjectsButton = new wxRadioButton(this, ID_APPLY_TO_NEW_PROJECTS, _("&New projects"), wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP);
    qmPreferencesSetHelp(m_newProjectsButton, _("Click to apply changes to new projects."));
    target->Add(m_newProjectsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_currentProjectButton = new wxRadioButton(this, ID_APPLY_TO_CURRENT_PROJECT, _("The &current project only"));
    qmPreferencesSetHelp(m_currentProjectButton, _("Click to apply changes to the current project only."));
    target->Add(m_currentProjectButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // The second column, which holds the controls, takes up the spare width while the labels keep
    // theirs.
    grid->AddGrowableCol(1);
    outer->Add(grid, 0, wxEXPAND | wxALL, border);

    wxArrayString styles;
    styles.Add(_("Colour"));
    styles.Add(_("Bitmap"));
    m_backgroundStyle = new wxChoice(this, ID_BACKGROUND_STYLE, wxDefaultPosition, wxDefaultSize, styles);
    m_backgroundStyle->SetSelection(0);
    qmPreferencesSetHelp(m_backgroundStyle,
                         _("Choose between a plain colour and a tile bitmap for the pinboard background."));
    m_backgroundSwatch = new qmColourSwatch(this, ID_BACKGROUND_SWATCH, *wxWHITE, wxDefaultPosition, wxSize(80, 25));
    qmPreferencesSetHelp(m_backgroundSwatch, _("Click on this to choose a new background colour or tile bitmap."));
    wxSizer* fill = PinboardAppearanceCell(m_backgroundStyle);
    fill->Add(m_backgroundSwatch, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, border);
    PinboardAppearanceAddRow(this, grid, _("&Background style:"), fill);

    m_noteBackgroundSwatch = new qmColourSwatch(this, ID_NOTE_BACKGROUND, *wxWHITE, wxDefaultPosition, wxSize(80, 25));
    qmPreferencesSetHelp(m_noteBackgroundSwatch, _("Click on this to choose a new note background colour."));
    PinboardAppearanceAddRow(this, grid, _("&Note background colour:"), PinboardAppearanceCell(m_noteBackgroundSwatch));

    m_defaultFont = new wxFontSelectorCtrl(this, ID_DEFAULT_FONT, wxDefaultPosition, wxSize(80, 30));
    qmPreferencesSetHelp(m_defaultFont, _("Click to choose a font for new notes."));
    PinboardAppearanceAddRow(this, grid, _("&Default font:"), PinboardAppearanceCell(m_defaultFont));
    m_captionFont = new wxFontSelectorCtrl(this, ID_CAPTION_FONT, wxDefaultPosition, wxSize(80, 30));
    qmPreferencesSetHelp(m_captionFont, _("Click to choose a caption font."));
    PinboardAppearanceAddRow(this, grid, _("&Caption font:"), PinboardAppearanceCell(m_captionFont));

    m_noteWidth = qmPreferencesMakeSpin(this, ID_NOTE_WIDTH, 1, 1000, 55);
    m_noteWidth->SetValue(1);
    qmPreferencesSetHelp(m_noteWidth, _("Set the initial note width."));
    m_noteHeight = qmPreferencesMakeSpin(this, ID_NOTE_HEIGHT, 1, 1000, 55);
    m_noteHeight->SetValue(1);
    qmPreferencesSetHelp(m_noteHeight, _("Set the initial note height."));
    wxSizer* size = PinboardAppearanceCell(m_noteWidth);
    size->Add(new wxStaticText(this, wxID_STATIC, _("pixels wide by")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT,
              border);
    size->Add(m_noteHeight, 0, wxALIGN_CENTER_VERTICAL);
    size->Add(new wxStaticText(this, wxID_STATIC, _("pixels high")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, border);
    PinboardAppearanceAddRow(this, grid, _("Initial note &size:"), size);

    // These two validators are bound once, here, while those of the other controls are set again
    // by LoadFromTarget whenever the target changes.
    m_newProjectsButton->SetValidator(wxGenericValidator(&m_applyToNewProjects));
    m_currentProjectButton->SetValidator(wxGenericValidator(&m_applyToCurrentProject));
    // Comes last because it attaches validators to the controls, so all of them must have been
    // created by now.
    LoadFromTarget();
}

// Copies the look of the chosen target into m_look and binds the controls to that copy, so that
// editing touches neither the settings nor the board until the page is applied. When the chosen
// target is missing, m_look keeps what it held. The controls do not show the new values until
// TransferDataToWindow runs.
void qmPinboardAppearanceSettingsPage::LoadFromTarget()
{
    qmSettings* settings = qmPreferencesSettings();
    qmPinboardDocument* document = qmSettingsDialog::GetPinboardDocument();
    if (m_applyToNewProjects && settings)
    {
        m_look.ResetToDefaults();
        m_look.Copy(settings->GetPinboardVisualProperties());
    }
    else if (!m_applyToNewProjects && document)
    {
        m_look.ResetToDefaults();
        m_look.Copy(document->GetBoard().GetVisualProperties());
    }
    m_look.EnsureFonts();
    // The size is split into two integers because the spin controls' validators work on an int
    // each. A note size of 200 by 150 becomes 200 and 150, and TransferDataFromWindow joins them
    // again.
    m_noteWidthValue = m_look.m_shapeSize.x;
    m_noteHeightValue = m_look.m_shapeSize.y;

    // The validators point into m_look, whose address stays the same when its contents are
    // replaced. SetValidator stores a clone and drops the previous validator, so this can be
    // repeated on each change of target.
    m_backgroundStyle->SetValidator(wxColourSwatchTypeValidator(&m_look.m_backgroundStyle, m_backgroundSwatch));
    m_backgroundSwatch->SetValidator(
        wxColourSwatchValidator(&m_look.m_backgroundColour, &m_look.m_backgroundBitmap, &m_look.m_backgroundFilename));
    m_noteBackgroundSwatch->SetValidator(wxColourSwatchValidator(&m_look.m_shapeBackgroundColour));
    // The font control edits the note text colour along with the font; the caption font below
    // passes null because no colour goes with it.
    m_defaultFont->SetValidator(wxFontSelectorValidator(&m_look.m_shapeFont, &m_look.m_textColour));
    m_captionFont->SetValidator(wxFontSelectorValidator(&m_look.m_captionFont, nullptr));
    m_noteWidth->SetValidator(wxGenericValidator(&m_noteWidthValue));
    m_noteHeight->SetValidator(wxGenericValidator(&m_noteHeightValue));
}

// Works in three steps: the validators write into m_look and the two integers, the integers are
// joined into the note size, and the look goes to one target. Joining has to come before applying,
// because the apply methods compare m_look with the stored look and would miss a change of size
// alone.
bool qmPinboardAppearanceSettingsPage::TransferDataFromWindow()
{
    wxScrolledWindow::TransferDataFromWindow();
    m_look.m_shapeSize = wxSize(m_noteWidthValue, m_noteHeightValue);
    if (m_applyToNewProjects)
        ApplyToNewProjects();
    else if (m_applyToCurrentProject)
        ApplyToCurrentProject();
    return true;
}

void qmPinboardAppearanceSettingsPage::ApplyToNewProjects()
{
    qmSettings* settings = qmPreferencesSettings();
    // An unchanged look ends here, so the picture is not looked at again and nothing is redrawn.
    if (!settings || settings->GetPinboardVisualProperties().IsSameAs(m_look))
        return;
    wxPinboardVisualProperties& look = settings->GetPinboardVisualProperties();
    // A real copy and not a reference, since look is overwritten in place on the next lines and
    // the picture reload needs the earlier file name and style.
    const wxPinboardVisualProperties old(look);
    look.ResetToDefaults();
    look.Copy(m_look);
    PinboardAppearanceReloadPicture(look, old);
    PinboardAppearanceRedraw();
}

void qmPinboardAppearanceSettingsPage::ApplyToCurrentProject()
{
    qmPinboardDocument* document = qmSettingsDialog::GetPinboardDocument();
    // Leaving before Modify means that confirming the preferences without changing the look does
    // not mark the board as modified.
    if (!document || document->GetBoard().GetVisualProperties().IsSameAs(m_look))
        return;
    document->Modify(true);
    wxPinboardVisualProperties& look = document->GetBoard().GetVisualProperties();
    // Copied before the overwrite, for the picture reload and for the font and colour comparisons
    // further down.
    const wxPinboardVisualProperties old(look);
    look.ResetToDefaults();
    look.Copy(m_look);
    PinboardAppearanceReloadPicture(look, old);

    if (qmPinboardWindow* window = qmFindPinboardPreferencesWindow())
    {
        auto* view = qmDynamicCast<qmPinboardView>(document->GetPinboardView());
        // Existing notes are updated only when the note font or text colour differs. A new note
        // size or note background colour alone skips this step and leads just to the redraw.
        if (view && (look.m_shapeFont != old.m_shapeFont || look.m_textColour != old.m_textColour))
            view->ApplyBoardLookToNotes(true, false);
        // Caption heights are worked out again only for a changed caption font, and before the
        // redraw below, so that painting uses the new heights.
        if (wxPinboardCtrl* ctrl = window->GetPinboardCtrl(); ctrl && look.m_captionFont != old.m_captionFont)
            ctrl->UpdateCaptionHeights();
    }
    PinboardAppearanceRedraw();
}

// The order matters: the flags select the target, LoadFromTarget reads them, and
// TransferDataToWindow then shows the result. The controls are not read first, so edits not yet
// applied to the previous target are replaced by the stored look of this one.
void qmPinboardAppearanceSettingsPage::OnApplyToNewProjects(wxCommandEvent&)
{
    m_applyToNewProjects = true;
    m_applyToCurrentProject = false;
    LoadFromTarget();
    TransferDataToWindow();
}

void qmPinboardAppearanceSettingsPage::OnApplyToCurrentProject(wxCommandEvent&)
{
    m_applyToNewProjects = false;
    m_applyToCurrentProject = true;
    // Loads the board's own look, as the flags now point to it, and binds the controls to it
    // before they are refreshed.
    LoadFromTarget();
    TransferDataToWindow();
}

void qmPinboardAppearanceSettingsPage::OnUpdateApplyToCurrentProject(wxUpdateUIEvent& event)
{
    // Update events recur while the page is shown, so the button follows a board being opened or
    // closed in the meantime.
    event.Enable(qmSettingsDialog::GetPinboardDocument() != nullptr);
}
