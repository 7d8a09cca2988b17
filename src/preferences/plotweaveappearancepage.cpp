/*
 * Edits the look of the outliner for one of two targets, the defaults for new projects or the
 * project the dialog was opened for. The values shown live in the working copy m_properties:
 * LoadProperties fills it from the chosen target and binds the controls to its fields, and the
 * radio buttons reload it for the other target. On accepting, TransferDataFromWindow brings the
 * controls into the copy, compares it with the target and, if they differ, calls
 * ApplyToNewProjects or ApplyToCurrentProject, which write it back and refresh the windows
 * concerned. The focus display is the exception: it is bound to the live settings and does not
 * depend on the target.
 */
#include "preferences/plotweaveappearancepage.h"

#include "preferences/preferencesdialog.h"
#include "preferences/preferencespage.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"
#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "images/styledpicture.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// A row of the two-column grid: the label, then the control cell.
void AppearancePageAddRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
}

// Makes the control without a validator; LoadProperties ties it to a font of the working copy
// later.
wxFontSelectorCtrl* AppearancePageFont(wxWindow* parent, wxWindowID id, const wxSize& size, const wxString& help)
{
    auto* font = new wxFontSelectorCtrl(parent, id, wxDefaultPosition, size);
    qmPreferencesSetHelp(font, help);
    return font;
}

// The selection given is only the state before the first transfer, and stays if no validator is
// attached.
wxChoice* AppearancePageChoice(wxWindow* parent, wxWindowID id, const wxArrayString& items, int selection,
                               const wxString& help)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
    choice->SetSelection(selection);
    qmPreferencesSetHelp(choice, help);
    return choice;
}

// Fills both background style choices, for cards and for the window, so that they offer the same
// entries in the same order.
wxArrayString AppearancePageStyles()
{
    wxArrayString styles;
    styles.Add(_("Colour"));
    styles.Add(_("Bitmap"));
    return styles;
}

// Makes one notebook page and returns its grid through the reference, so the caller can add rows.
// The panel's sizer owns the grid, and the caller must not delete it.
wxScrolledWindow* AppearancePagePanel(wxNotebook* notebook, wxWindowID id, wxFlexGridSizer*& grid)
{
    auto* panel = new wxScrolledWindow(notebook, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    grid = new wxFlexGridSizer(2, 0, 0);
    // The column of controls takes the extra width, while the labels in column 0 keep their
    // natural size.
    grid->AddGrowableCol(1);
    sizer->Add(grid, 0, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    return panel;
}

// The picture is loaded again only when it shows and did not show before from the same file; that file
// keeps its bitmap. A picture that cannot be read is named to the writer.
void AppearancePageReloadBackgrounds(qmPlotweaveVisualProperties& properties, const qmPlotweaveVisualProperties& old)
{
    // The old file names and styles go in beside the new ones, so the caller has to take its copy
    // of the old properties before overwriting them. The window and card pictures are handled by
    // separate calls, each with its own old values.
    qmLoadChosenBackgroundPicture(properties.m_backgroundFilename, properties.m_backgroundStyle,
                                  properties.m_backgroundImage, properties.m_backgroundBitmap,
                                  old.m_backgroundFilename, old.m_backgroundStyle);
    qmLoadChosenBackgroundPicture(properties.m_cardBackgroundFilename, properties.m_cardBackgroundStyle,
                                  properties.m_cardBackgroundImage, properties.m_cardBackgroundBitmap,
                                  old.m_cardBackgroundFilename, old.m_cardBackgroundStyle);
}

// Fonts, repaint and background colours of one main window's outliner.
void AppearancePageRefreshFrame(qmMainFrame* frame, qmMainFrameInterface& access)
{
    access.ApplyPlotweaveFonts();
    qmGetToolWindowHooks().ApplyOutlineBackground(frame);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveAppearanceSettingsPage, wxPanel);

wxBEGIN_EVENT_TABLE(qmPlotweaveAppearanceSettingsPage, wxPanel)
    EVT_RADIOBUTTON(qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_NEW_PROJECTS,
                    qmPlotweaveAppearanceSettingsPage::OnApplyToNewProjects)
    EVT_RADIOBUTTON(qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT,
                    qmPlotweaveAppearanceSettingsPage::OnApplyToCurrentProject)
    EVT_UPDATE_UI(qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT,
                  qmPlotweaveAppearanceSettingsPage::OnUpdateApplyToCurrentProject)
wxEND_EVENT_TABLE()

qmPlotweaveAppearanceSettingsPage::qmPlotweaveAppearanceSettingsPage()
{
    // The page has no controls yet. Transfers and radio button handlers may be used only after
    // Create, since LoadProperties uses the control pointers without checking them.
    Init();
}

qmPlotweaveAppearanceSettingsPage::qmPlotweaveAppearanceSettingsPage(wxWindow* parent, wxWindowID id,
                                                                     const wxPoint& pos, const wxSize& size, long style)
{
    // Init must run first: CreateControls sets the pointers and the two target flags, and a later
    // Init would wipe them.
    Init();
    Create(parent, id, pos, size, style);
}

void qmPlotweaveAppearanceSettingsPage::Init()
{
    m_newProjectsButton = nullptr;
    m_currentProjectButton = nullptr;
    m_notebook = nullptr;
    m_cardPanel = nullptr;
    m_cardBackgroundStyle = nullptr;
    m_cardBackgroundSwatch = nullptr;
    m_summaryFont = nullptr;
    m_contentFont = nullptr;
    m_annotationFont = nullptr;
    m_cardLabelFont = nullptr;
    m_cardWidth = nullptr;
    m_cardHeight = nullptr;
    m_displayPolicy = nullptr;
    m_matchNames = nullptr;
    m_matchingNamesCtrl = nullptr;
    m_orderPolicy = nullptr;
    m_focusDisplay = nullptr;
    m_windowPanel = nullptr;
    m_backgroundStyle = nullptr;
    m_backgroundSwatch = nullptr;
    m_trackLabelFont = nullptr;
    m_columnLabelFont = nullptr;
    m_applyToNewProjects = false;
    m_applyToCurrentProject = false;
}

bool qmPlotweaveAppearanceSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    // The card and window controls sit in panels inside the notebook, not directly on this page,
    // and this style makes validation and transfers go down to them. It is set before any child
    // exists because children take it over from their parent when they are created.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmPlotweaveAppearanceSettingsPage::CreateControls()
{
    // Exactly one of the two flags is true from here on: with an open project the page starts on
    // that project, without one on the new projects. LoadProperties at the end of this function
    // relies on that choice.
    m_applyToCurrentProject = qmSettingsDialog::GetOutlineDocument() != nullptr;
    m_applyToNewProjects = !m_applyToCurrentProject;
    const int border = qmPREFERENCES_BORDER;

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* target = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(target, 0, wxEXPAND | wxALL, border);
    target->Add(new wxStaticText(this, wxID_STATIC, _("Apply settings to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // wxRB_GROUP starts the group and the next radio button joins it, so choosing one clears the
    // other.
    m_newProjectsButton = new wxRadioButton(this, ID_APPLY_TO_NEW_PROJECTS, _("&New projects"), wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP);
    // Only a preset. With a project open the flags say the opposite, and the first transfer moves
    // the selection to the current project through the validators set below.
    m_newProjectsButton->SetValue(true);
    qmPreferencesSetHelp(m_newProjectsButton, _("Click to apply changes to new projects."));
    target->Add(m_newProjectsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_currentProjectButton = new wxRadioButton(this, ID_APPLY_TO_CURRENT_PROJECT, _("The &current project only"));
    m_currentProjectButton->SetValue(false);
    qmPreferencesSetHelp(m_currentProjectButton, _("Click to apply changes to the current project only."));
    target->Add(m_currentProjectButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    m_notebook = new wxNotebook(this, ID_NOTEBOOK);
    outer->Add(m_notebook, 1, wxEXPAND | wxALL, border);

    wxFlexGridSizer* cards = nullptr;
    // The grid comes back through the last argument, and the rows below are added to it in the
    // order in which they appear.
    m_cardPanel = AppearancePagePanel(m_notebook, ID_CARD_PANEL, cards);
    auto* cardFill = new wxBoxSizer(wxHORIZONTAL);
    m_cardBackgroundStyle = AppearancePageChoice(m_cardPanel, ID_CARD_BACKGROUND_STYLE, AppearancePageStyles(), 0,
                                                 _("Choose between a plain colour and a tile bitmap for the card "
                                                   "background."));
    cardFill->Add(m_cardBackgroundStyle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    // White is shown only until the first transfer brings in the colour or tile of the working
    // copy.
    m_cardBackgroundSwatch = new qmColourSwatch(m_cardPanel, ID_CARD_BACKGROUND_SWATCH, *wxWHITE, wxDefaultPosition,
                                                wxSize(70, 25));
    qmPreferencesSetHelp(m_cardBackgroundSwatch, _("Click on this to choose a new card background colour or tile bitmap."));
    cardFill->Add(m_cardBackgroundSwatch, 0, wxALIGN_CENTER_VERTICAL);
    cards->Add(new wxStaticText(m_cardPanel, wxID_STATIC, _("&Background style:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               border);
    cards->Add(cardFill, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    const wxSize cardFontSize(70, 26);
    m_summaryFont = AppearancePageFont(m_cardPanel, ID_SUMMARY_FONT, cardFontSize,
                                       _("Click to choose a font for the card Summary editor."));
    AppearancePageAddRow(m_cardPanel, cards, _("Card &summary font:"), m_summaryFont);
    m_contentFont = AppearancePageFont(m_cardPanel, ID_CONTENT_FONT, cardFontSize,
                                       _("Click to choose a font for the card Content editor."));
    AppearancePageAddRow(m_cardPanel, cards, _("Card &content font:"), m_contentFont);
    m_annotationFont = AppearancePageFont(m_cardPanel, ID_ANNOTATION_FONT, cardFontSize,
                                          _("Click to choose a font for the card Annotations editor."));
    AppearancePageAddRow(m_cardPanel, cards, _("Card &annotation font:"), m_annotationFont);
    m_cardLabelFont = AppearancePageFont(m_cardPanel, ID_CARD_LABEL_FONT, cardFontSize,
                                         _("Click to choose a font for the displayed cards."));
    AppearancePageAddRow(m_cardPanel, cards, _("Card &display font:"), m_cardLabelFont);

    // Width and height share one row of the grid: this sizer holds the width, the label of the
    // height and the height, and goes into the control column as one cell beside the width label.
    auto* size = new wxBoxSizer(wxHORIZONTAL);
    m_cardWidth = qmPreferencesMakeSpin(m_cardPanel, ID_CARD_WIDTH, 1, 1000, qmPREFERENCES_SPIN_WIDTH);
    m_cardWidth->SetValue(1);
    qmPreferencesSetHelp(m_cardWidth, _("Set the card width."));
    size->Add(m_cardWidth, 0, wxALIGN_CENTER_VERTICAL);
    size->Add(new wxStaticText(m_cardPanel, wxID_STATIC, _("Card &height:")), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, border);
    m_cardHeight = qmPreferencesMakeSpin(m_cardPanel, ID_CARD_HEIGHT, 1, 1000, qmPREFERENCES_SPIN_WIDTH);
    m_cardHeight->SetValue(1);
    qmPreferencesSetHelp(m_cardHeight, _("Set the card height."));
    size->Add(m_cardHeight, 0, wxALIGN_CENTER_VERTICAL);
    cards->Add(new wxStaticText(m_cardPanel, wxID_STATIC, _("Card &width:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    cards->Add(size, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    wxArrayString policies;
    policies.Add(_("Display text only"));
    policies.Add(_("Display text and images, if present"));
    policies.Add(_("Display images only"));
    m_displayPolicy = AppearancePageChoice(m_cardPanel, ID_DISPLAY_POLICY, policies, 0,
                                           _("Choose a method of displaying text and images."));
    auto* display = new wxBoxSizer(wxVERTICAL);
    display->Add(m_displayPolicy, 0, wxBOTTOM, border);
    auto* matching = new wxBoxSizer(wxHORIZONTAL);
    display->Add(matching, 0, wxEXPAND);
    // No target is given here, because the value belongs to the working copy and not to the live
    // settings; LoadProperties attaches the validator.
    m_matchNames = qmPreferencesMakeCheckBox(m_cardPanel, ID_MATCH_NAMES, _("&Match image titles:"),
                                             _("Check to limit displayed images to the given titles."), nullptr);
    matching->Add(m_matchNames, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    m_matchingNamesCtrl = new wxTextCtrl(m_cardPanel, ID_MATCHING_NAMES, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    qmPreferencesSetHelp(m_matchingNamesCtrl, _("A comma-separated list of image titles."));
    matching->Add(m_matchingNamesCtrl, 1, wxALIGN_CENTER_VERTICAL);
    cards->Add(new wxStaticText(m_cardPanel, wxID_STATIC, _("Card display &policy:")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, border);
    cards->Add(display, 0, wxEXPAND | wxALL, border);

    wxArrayString orders;
    orders.Add(_("Custom order"));
    orders.Add(_("Rozudivid order"));
    // Index 1 is preset, so the second entry shows until a transfer replaces it.
    m_orderPolicy = AppearancePageChoice(m_cardPanel, ID_ORDER_POLICY, orders, 1,
                                         _("Choose a method of ordering cards within a column."));
    AppearancePageAddRow(m_cardPanel, cards, _("Card &order policy:"), m_orderPolicy);
    wxArrayString focus;
    // The setting bound to this choice is a whole number, so the position of an entry is what gets
    // stored: 0 for the flashing bar, 1 for the black bar. Reordering the entries would change the
    // meaning of stored settings.
    focus.Add(_("Flashing bar"));
    focus.Add(_("Black bar"));
    m_focusDisplay = AppearancePageChoice(m_cardPanel, ID_FOCUS_DISPLAY, focus, 0,
                                          _("Choose the method used for indicating the focused (current) card."));
    AppearancePageAddRow(m_cardPanel, cards, _("Card &focus display:"), m_focusDisplay);
    m_notebook->AddPage(m_cardPanel, _("Card Appearance"), true);

    wxFlexGridSizer* window = nullptr;
    m_windowPanel = AppearancePagePanel(m_notebook, ID_WINDOW_PANEL, window);
    auto* fill = new wxBoxSizer(wxHORIZONTAL);
    m_backgroundStyle = AppearancePageChoice(m_windowPanel, ID_BACKGROUND_STYLE, AppearancePageStyles(), 0,
                                             _("Choose between a plain colour and a tile bitmap for the project "
                                               "background."));
    fill->Add(m_backgroundStyle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    m_backgroundSwatch = new qmColourSwatch(m_windowPanel, ID_BACKGROUND_SWATCH, *wxWHITE, wxDefaultPosition,
                                            wxSize(80, 25));
    qmPreferencesSetHelp(m_backgroundSwatch, _("Click on this to choose a new project background colour or tile bitmap."));
    fill->Add(m_backgroundSwatch, 0, wxALIGN_CENTER_VERTICAL);
    window->Add(new wxStaticText(m_windowPanel, wxID_STATIC, _("&Background style:")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, border);
    window->Add(fill, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    const wxSize windowFontSize(80, 26);
    m_trackLabelFont = AppearancePageFont(m_windowPanel, ID_TRACK_LABEL_FONT, windowFontSize,
                                          _("Click to choose a rozudivid label font."));
    AppearancePageAddRow(m_windowPanel, window, _("&Rozudivid label font:"), m_trackLabelFont);
    m_columnLabelFont = AppearancePageFont(m_windowPanel, ID_COLUMN_LABEL_FONT, windowFontSize,
                                           _("Click to choose a column label font."));
    AppearancePageAddRow(m_windowPanel, window, _("&Column label font:"), m_columnLabelFont);
    m_notebook->AddPage(m_windowPanel, _("Window Appearance"), false);

    // Becomes the fourth entry, at index 3. Adding it at the end leaves the three entries above at
    // 0 to 2, and it must be there before the first transfer for it to be selectable.
    m_displayPolicy->Append(_("Display content"));

    // Both flags are bound, so a transfer to the window shows the target in force and a transfer
    // back leaves one of them true. The handlers of the radio buttons set them as well, without
    // waiting for OK.
    m_newProjectsButton->SetValidator(wxGenericValidator(&m_applyToNewProjects));
    m_currentProjectButton->SetValidator(wxGenericValidator(&m_applyToCurrentProject));
    // Bound to a text member and not to the properties, which take and give the titles through a
    // pair of text functions. The transfer functions convert on either side of the base call.
    m_matchingNamesCtrl->SetValidator(wxGenericValidator(&m_matchingNames));
    // Bound to the live settings because the focus display applies to the whole program. It is
    // attached once here, as a change of target does not affect it.
    if (qmSettings* settings = qmPreferencesSettings())
        m_focusDisplay->SetValidator(wxGenericValidator(&settings->m_focusDisplayMethod));

    // Vertical scrolling only, in steps of 10 pixels; a horizontal rate of 0 switches sideways
    // scrolling off.
    m_cardPanel->SetScrollRate(0, 10);
    m_windowPanel->SetScrollRate(0, 10);
    // Has to come last, since it sets validators on controls of both panels and needs the target
    // flags.
    LoadProperties();
}

// Fills the working copy from the chosen target and binds the controls to it, but does not show
// the values; a TransferDataToWindow has to follow. If the chosen target has no source, that is no
// settings or no project, the copy keeps what it held and the controls are bound all the same.
void qmPlotweaveAppearanceSettingsPage::LoadProperties()
{
    qmSettings* settings = qmPreferencesSettings();
    qmPlotweaveDocument* document = qmSettingsDialog::GetOutlineDocument();
    if (m_applyToNewProjects && settings)
    {
        // Reset first and then copied, the same two steps that the two Apply functions take when
        // they write the values back.
        m_properties.SetDefaults();
        m_properties.Copy(settings->GetPlotweaveVisualProperties());
    }
    else if (!m_applyToNewProjects && document)
    {
        m_properties.SetDefaults();
        m_properties.Copy(document->GetVisualProperties());
    }

    // The validators keep the addresses of these fields. The working copy is a member that is
    // changed in place, so the addresses hold as long as the page does. Calling this again is
    // harmless, as SetValidator deletes the previous validator of a control.
    qmPlotweaveVisualProperties& p = m_properties;
    // The style choice is given its swatch too, so the validator can work on both controls.
    m_cardBackgroundStyle->SetValidator(wxColourSwatchTypeValidator(&p.m_cardBackgroundStyle, m_cardBackgroundSwatch));
    // One swatch serves the colour as well as the tile, so its validator is given the colour, the
    // bitmap and the file name together.
    m_cardBackgroundSwatch->SetValidator(
        wxColourSwatchValidator(&p.m_cardBackgroundColour, &p.m_cardBackgroundBitmap, &p.m_cardBackgroundFilename));
    m_summaryFont->SetValidator(wxFontSelectorValidator(&p.m_summaryWindowFont, nullptr));
    m_contentFont->SetValidator(wxFontSelectorValidator(&p.m_contentWindowFont, nullptr));
    m_annotationFont->SetValidator(wxFontSelectorValidator(&p.m_annotationWindowFont, nullptr));
    m_cardLabelFont->SetValidator(wxFontSelectorValidator(&p.m_cardLabelFont, nullptr));
    m_cardWidth->SetValidator(wxGenericValidator(&p.m_cardWidth));
    m_cardHeight->SetValidator(wxGenericValidator(&p.m_cardHeight));
    m_displayPolicy->SetValidator(wxGenericValidator(&p.m_cardDisplayPolicy));
    m_matchNames->SetValidator(wxGenericValidator(&p.m_matchNames));
    m_orderPolicy->SetValidator(wxGenericValidator(&p.m_cardOrderPolicy));
    m_backgroundStyle->SetValidator(wxColourSwatchTypeValidator(&p.m_backgroundStyle, m_backgroundSwatch));
    m_backgroundSwatch->SetValidator(
        wxColourSwatchValidator(&p.m_backgroundColour, &p.m_backgroundBitmap, &p.m_backgroundFilename));
    m_trackLabelFont->SetValidator(wxFontSelectorValidator(&p.m_trackLabelFont, nullptr));
    m_columnLabelFont->SetValidator(wxFontSelectorValidator(&p.m_columnLabelFont, nullptr));
}

bool qmPlotweaveAppearanceSettingsPage::TransferDataToWindow()
{
    // The text must be made before the base transfer, whose validator reads m_matchingNames. In
    // the other order the control would show the titles of the previous target.
    m_matchingNames = m_properties.GetMatchingNamesText();
    wxPanel::TransferDataToWindow();
    return true;
}

// The order of steps matters: note the old focus display, let the validators write, complete the
// working copy with the titles, and only then compare it with the target.
bool qmPlotweaveAppearanceSettingsPage::TransferDataFromWindow()
{
    qmSettings* live = qmPreferencesSettings();
    // Read before the transfer because the validator writes directly into the live settings. The 0
    // stands in for missing settings and is never compared.
    const int focusBefore = live ? live->m_focusDisplayMethod : 0;
    wxPanel::TransferDataFromWindow();
    // The validator filled only the text member. Without this step a changed list of titles would
    // be missing from the comparisons below and would not be stored.
    m_properties.SetMatchingNamesText(m_matchingNames);

    // The focus display concerns all projects, so the outliner canvas in every main window is
    // repainted, whichever target is chosen.
    if (live && live->m_focusDisplayMethod != focusBefore)
        for (qmMainFrame* frame : qmGetMainFrames())
        {
            // A frame may have no access object, no outliner or no inner canvas. Each step passes
            // null on to the next, and such a frame is skipped.
            qmMainFrameInterface* access = qmMainFrameAccess(frame);
            wxWindow* outliner = access ? access->GetPlotweaveWindow() : nullptr;
            if (wxWindow* canvas = outliner ? qmGetToolWindowHooks().GetPlotweaveInnerWindow(outliner) : nullptr)
                canvas->Refresh(true);
        }

    // Nothing is written when the working copy equals the defaults, which also saves refreshing
    // every window after an OK without changes.
    if (m_applyToNewProjects && live && !live->GetPlotweaveVisualProperties().IsEqual(m_properties))
        ApplyToNewProjects();
    qmPlotweaveDocument* document = qmSettingsDialog::GetOutlineDocument();
    // The comparison keeps an untouched project from being marked modified. For example, if only
    // the card width went from 200 to 240, IsEqual fails and the project takes over the whole
    // working copy.
    if (m_applyToCurrentProject && document && !document->GetVisualProperties().IsEqual(m_properties))
        ApplyToCurrentProject(document);
    return true;
}

// Uses the settings without a null check, so it may be called only when they exist, as
// TransferDataFromWindow makes sure.
void qmPlotweaveAppearanceSettingsPage::ApplyToNewProjects()
{
    qmPlotweaveVisualProperties& defaults = qmPreferencesSettings()->GetPlotweaveVisualProperties();
    // A full copy taken before the overwrite. The reference above would show the new values
    // afterwards, and the reload could not tell which picture had changed.
    const qmPlotweaveVisualProperties old(defaults);
    defaults.SetDefaults();
    defaults.Copy(m_properties);
    // Comes after the copy, because it works on the new file names and styles and puts the bitmaps
    // into the defaults themselves.
    AppearancePageReloadBackgrounds(defaults, old);
    // The open projects keep their own properties here; only the defaults were written. Their card
    // styles are still dropped and each main window is refreshed, so that anything drawn from the
    // defaults is brought up to date.
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmMainFrameInterface* access = qmMainFrameAccess(frame))
        {
            if (qmPlotweaveDocument* shown = access->GetPlotweaveDocument())
                shown->InvalidateCardStyles();
            AppearancePageRefreshFrame(frame, *access);
        }
}

// Expects a project whose properties differ from the working copy, because it marks the project
// modified without comparing again.
void qmPlotweaveAppearanceSettingsPage::ApplyToCurrentProject(qmPlotweaveDocument* document)
{
    document->Modify(true);
    qmPlotweaveVisualProperties& properties = document->GetVisualProperties();
    // Needed twice below: for deciding whether a picture has to be loaded again and whether the
    // cards need a new layout.
    const qmPlotweaveVisualProperties old(properties);
    properties.SetDefaults();
    properties.Copy(m_properties);
    AppearancePageReloadBackgrounds(properties, old);

    // Only the order policy and the card size lead to a new layout. A width changed from 200 to
    // 240 enters this block, whereas a new font or colour skips it and needs just the restyling
    // and refresh further down.
    if (properties.m_cardOrderPolicy != old.m_cardOrderPolicy || properties.m_cardWidth != old.m_cardWidth ||
        properties.m_cardHeight != old.m_cardHeight)
    {
        // The cards are put in order before the columns are laid out, so that the layout works
        // with the new order. A project without a current sheet skips this step.
        if (qmPlotweaveSheet* sheet = document->GetCurrentSheet())
            document->ReorderSheetCards(sheet);
        // A project need not have a view. Canvas and level are then null and the layout is
        // skipped, but the picture bitmaps are cleared all the same.
        qmPlotweaveViewLink* view = document->GetViewLink();
        wxWindow* canvas = view ? view->GetCurrentCanvas() : nullptr;
        qmPlotweaveLevel* level = view ? view->GetCurrentLevel() : nullptr;
        if (level && canvas)
            level->LayoutColumns(document, canvas, true);
        document->ClearImageNoteBitmaps();
        // Comes after the layout, as the size of the laid-out columns may have changed.
        if (qmPlotweaveCanvasLink* link = qmGetCanvasLink(canvas))
            link->UpdateScrollbars();
    }

    // Stands outside the block above because fonts and colours alter the card styles even when the
    // layout stays as it is.
    document->InvalidateCardStyles();
    // Only the window that shows this project is refreshed, while a change of the defaults goes
    // through all main windows.
    qmMainFrame* frame = qmPreferencesFindDocumentFrame(document);
    if (qmMainFrameInterface* access = qmMainFrameAccess(frame))
        AppearancePageRefreshFrame(frame, *access);
}

// Switches the target at once. The flags are set first because LoadProperties chooses its source
// by them, and the transfer then shows the new values. Edits made for the other target and not yet
// accepted are dropped: they are never read from the controls, and the working copy is
// overwritten.
void qmPlotweaveAppearanceSettingsPage::OnApplyToNewProjects(wxCommandEvent&)
{
    m_applyToNewProjects = true;
    m_applyToCurrentProject = false;
    LoadProperties();
    TransferDataToWindow();
}

void qmPlotweaveAppearanceSettingsPage::OnApplyToCurrentProject(wxCommandEvent&)
{
    // Mirror image of the handler above. Exactly one flag must stay true, as
    // TransferDataFromWindow tests them separately and would otherwise write to both targets or to
    // none.
    m_applyToNewProjects = false;
    m_applyToCurrentProject = true;
    LoadProperties();
    TransferDataToWindow();
}

void qmPlotweaveAppearanceSettingsPage::OnUpdateApplyToCurrentProject(wxUpdateUIEvent& event)
{
    // Without a project there is nothing to load or write for this target, so only the new
    // projects can be chosen.
    event.Enable(qmSettingsDialog::GetOutlineDocument() != nullptr);
}

bool qmPlotweaveAppearanceSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
