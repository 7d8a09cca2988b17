/*
 * Builds a scrolled page whose controls are tied by validators straight to the fields of the live
 * settings, so a transfer from the window writes there without a step in between. Fonts take
 * another path: selectors fill members of the page, and these are stored as text through the
 * project manager. Since the live settings are overwritten in place, a snapshot and two previous
 * fonts hold the older values. TransferDataFromWindow compares against them, calls the main
 * windows only for the groups that differ, then moves the snapshot forward.
 */
#include "preferences/appearancepage.h"

#include "preferences/preferencespage.h"
#include "toolhost/accessors.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "controls/fontselector.h"
#include "foundation/text/fontcolour.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace
{
// The notebook key is only written here: the journal font goes out under both keys, and the page
// reads back the journal one.
const wxChar* const AppearanceJournalFontKey = wxT("Aesthetics/JournalFont");
const wxChar* const AppearanceNotebookFontKey = wxT("Aesthetics/NotebookFont");
const wxChar* const AppearanceScrapsFontKey = wxT("Aesthetics/ScrapsFont");

// The stored font of the key; the font unchanged when the key is absent.
void AppearanceReadFont(const wxString& key, wxFont& font)
{
    // With no project manager, or when the read fails, the caller's font stays as it was, so
    // callers must pass in a usable fallback.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxString text;
    if (!manager || !manager->ReadString(key, &text))
        return;
    // Text that does not give a valid font is dropped as well, so a damaged entry cannot replace
    // the fallback with an invalid font.
    const wxFont stored = StringToFont(text);
    if (stored.IsOk())
        font = stored;
}

// Stores the font in the text form that AppearanceReadFont parses back; without a project manager
// it does nothing.
void AppearanceWriteFont(const wxString& key, const wxFont& font)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteString(key, FontToString(font));
}

// Makes a spin control from 0 to maximum. The validator keeps the field's address, so the field
// must live as long as the control; a null field leaves the control without a validator, and
// transfers pass it by.
wxSpinCtrl* AppearanceSpin(wxWindow* parent, wxWindowID id, int maximum, const wxString& help, int* field)
{
    wxSpinCtrl* spin = qmPreferencesMakeSpin(parent, id, 0, maximum, qmPREFERENCES_SPIN_WIDTH);
    qmPreferencesSetHelp(spin, help);
    if (field)
        spin->SetValidator(wxGenericValidator(field));
    return spin;
}

// Calls apply at once, with a reference, for each main frame that offers the interface; frames
// without it are skipped.
template <class Apply>
void AppearanceForEachMainWindow(Apply apply)
{
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmMainFrameInterface* window = qmMainFrameAccess(frame))
            apply(*window);
}
} // namespace

// Creation by class name goes through the default constructor, which makes no window; Create must
// follow it.
wxIMPLEMENT_DYNAMIC_CLASS(qmGlobalAppearanceSettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmGlobalAppearanceSettingsPage, wxScrolledWindow)
    EVT_BUTTON(qmGlobalAppearanceSettingsPage::ID_RESTORE_ORIGINAL_SETTINGS,
               qmGlobalAppearanceSettingsPage::OnRestoreOriginalSettings)
wxEND_EVENT_TABLE()

qmGlobalAppearanceSettingsPage::qmGlobalAppearanceSettingsPage()
{
    Init();
}

qmGlobalAppearanceSettingsPage::qmGlobalAppearanceSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                               const wxSize& size, long style)
{
    Init();
    // Copied by value before any control can write to the live settings; afterwards this copy is
    // the only record here of what they held.
    if (const qmSettings* live = qmPreferencesSettings())
        *m_snapshot = *live;
    // These are the fallbacks for fonts that are not stored: AppearanceReadFont leaves them in
    // place, and the selectors then show the system's GUI font.
    m_journalFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_scrapsFont = m_journalFont;
    Create(parent, id, pos, size, style);
}

// Defined here because the header only declares qmSettings, and the unique_ptr needs the complete
// type to delete it.
qmGlobalAppearanceSettingsPage::~qmGlobalAppearanceSettingsPage() = default;

void qmGlobalAppearanceSettingsPage::Init()
{
    m_fillChoice = nullptr;
    m_fillSwatch = nullptr;
    m_foregroundSwatch = nullptr;
    m_backgroundSwatch = nullptr;
    // Allocated in Init, which both constructors call, so the snapshot can be dereferenced
    // elsewhere without a null test.
    m_snapshot = std::make_unique<qmSettings>();
}

bool qmGlobalAppearanceSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                            long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    m_fillChoice = nullptr;
    m_fillSwatch = nullptr;
    m_foregroundSwatch = nullptr;
    m_backgroundSwatch = nullptr;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmGlobalAppearanceSettingsPage::CreateControls()
{
    // May be null. The controls are still built then, but those meant for settings fields get no
    // validator and so keep nothing.
    qmSettings* settings = qmPreferencesSettings();
    wxSizer* sections = qmPreferencesBeginPage(this);
    const int border = qmPREFERENCES_BORDER;
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    qmPreferencesAddHeading(this, sections, _("Restrict window size for comfortable viewing"));
    auto* widthColumn = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(widthColumn, 1, wxEXPAND);
    // Three columns, so the six items added below fall into two rows: check box, width and unit
    // for the report window, then the same for the other windows. Adding or removing one item
    // shifts all that follow.
    auto* widths = new wxFlexGridSizer(3, 0, 0);
    widthColumn->Add(widths, 0, wxEXPAND);
    widths->Add(qmPreferencesMakeCheckBox(this, ID_RESTRICT_REPORT_WIDTH, _("Restrict &report window to at most"),
                                   _("Check to restrict the report window width."),
                                   settings ? &settings->m_restrictReportWidth : nullptr), 0, centred, border);
    // The width is stored apart from its check box and can be edited while the box is clear, so a
    // limit can be kept without being in use.
    widths->Add(AppearanceSpin(this, ID_MAX_REPORT_WIDTH, 10000, _("The maximum width in pixels."),
                               settings ? &settings->m_maxReportWidth : nullptr), 0, centred, border);
    widths->Add(new wxStaticText(this, wxID_STATIC, _("pixels wide")), 0, centred, border);
    widths->Add(qmPreferencesMakeCheckBox(this, ID_RESTRICT_EDITOR_WIDTH, _("Restrict &other windows to at most"),
                                   _("Check to restrict the width of other windows."),
                                   settings ? &settings->m_restrictEditorWidth : nullptr), 0, centred, border);
    widths->Add(AppearanceSpin(this, ID_MAX_EDITOR_WIDTH, 10000, _("The maximum width in pixels."),
                               settings ? &settings->m_maxEditorWidth : nullptr), 0, centred, border);
    widths->Add(new wxStaticText(this, wxID_STATIC, _("pixels wide")), 0, centred, border);

    auto* fill = new wxFlexGridSizer(2, 0, 0);
    // Columns count from 0, so this is the second one: it takes the spare width while the labels
    // keep theirs.
    fill->AddGrowableCol(1);
    widthColumn->Add(fill, 0, wxEXPAND);
    fill->Add(new wxStaticText(this, wxID_STATIC, _("Fill remaining &space with:")), 0, centred, border);
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    fill->Add(fillRow, 1, wxEXPAND);
    qmPreferencesAddFillControls(this, fillRow, ID_FILL_STYLE, ID_FILL_SWATCH, m_fillChoice, m_fillSwatch);
    auto* restore = new wxButton(this, ID_RESTORE_ORIGINAL_SETTINGS, _("&Restore Original Settings"));
    qmPreferencesSetHelp(restore, _("Click to restore the original colour and size settings."));
    widthColumn->Add(restore, 0, wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Fonts"));
    auto* fonts = new wxFlexGridSizer(2, 0, 0);
    fonts->AddGrowableCol(1);
    qmPreferencesIndentedRow(sections)->Add(fonts, 1, wxEXPAND);
    const wxSize selectorSize(-1, 25);
    // The label is created just before its selector because a mnemonic in a label moves the focus
    // to the next control in creation order.
    fonts->Add(new wxStaticText(this, wxID_STATIC, _("&Journal and notebook font:")), 0, centred, border);
    auto* journal = new wxFontSelectorCtrl(this, ID_JOURNAL_FONT, wxDefaultPosition, selectorSize);
    qmPreferencesSetHelp(journal, _("Click to change the font used for the journal and notebook."));
    // Bound to a member of the page, not to the settings: a base class transfer only moves the
    // font between selector and member, and storing it is left to TransferDataFromWindow.
    journal->SetValidator(wxFontSelectorValidator(&m_journalFont, nullptr));
    fonts->Add(journal, 1, wxEXPAND | wxALL, border);
    fonts->Add(new wxStaticText(this, wxID_STATIC, _("Scraps font:")), 0, centred, border);
    auto* scraps = new wxFontSelectorCtrl(this, ID_SCRAPS_FONT, wxDefaultPosition, selectorSize);
    qmPreferencesSetHelp(scraps, _("Click to change the font for scrapbook text controls."));
    scraps->SetValidator(wxFontSelectorValidator(&m_scrapsFont, nullptr));
    fonts->Add(scraps, 1, wxEXPAND | wxALL, border);

    // The swatches stay usable while their check box is clear: a colour can be chosen before it is used.
    qmPreferencesAddHeading(this, sections, _("Colour"));
    auto* colours = new wxFlexGridSizer(2, 0, 0);
    colours->AddGrowableCol(1);
    qmPreferencesIndentedRow(sections)->Add(colours, 1, wxEXPAND);
    colours->Add(qmPreferencesMakeCheckBox(this, ID_USE_CUSTOM_FOREGROUND, _("Custom text editor &foreground colour:"),
                                    wxEmptyString, settings ? &settings->m_useCustomEditorForegroundColour : nullptr),
                 0, centred, border);
    // Black here and white below are only starting colours; with live settings the validators
    // replace them at the first transfer to the window.
    m_foregroundSwatch = new qmColourSwatch(this, ID_CUSTOM_FOREGROUND, *wxBLACK);
    qmPreferencesSetHelp(m_foregroundSwatch, _("Click on this to choose a new text foreground colour"));
    colours->Add(m_foregroundSwatch, 1, wxEXPAND | wxALL, border);
    colours->Add(qmPreferencesMakeCheckBox(this, ID_USE_CUSTOM_BACKGROUND, _("Custom text editor &background colour:"),
                                    wxEmptyString, settings ? &settings->m_useCustomEditorBackgroundColour : nullptr),
                 0, centred, border);
    m_backgroundSwatch = new qmColourSwatch(this, ID_CUSTOM_BACKGROUND, *wxWHITE);
    qmPreferencesSetHelp(m_backgroundSwatch, _("Click on this to choose a new text background colour"));
    colours->Add(m_backgroundSwatch, 1, wxEXPAND | wxALL, border);
    if (settings)
    {
        m_foregroundSwatch->SetValidator(wxColourSwatchValidator(&settings->m_customEditorForegroundColour));
        m_backgroundSwatch->SetValidator(wxColourSwatchValidator(&settings->m_customEditorBackgroundColour));
    }

    qmPreferencesAddHeading(this, sections, _("Other"));
    auto* otherColumn = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(otherColumn, 1, wxEXPAND);
    auto* margin = new wxBoxSizer(wxHORIZONTAL);
    otherColumn->Add(margin, 0, wxEXPAND);
    margin->Add(new wxStaticText(this, wxID_STATIC, _("Editor &margin:")), 0, centred, border);
    margin->Add(AppearanceSpin(this, ID_EDITOR_MARGIN, 100, _("The editor margin in pixels."),
                               settings ? &settings->m_editorMargin : nullptr), 0, centred, border);
    margin->Add(new wxStaticText(this, wxID_STATIC, _("pixels")), 0, centred, border);
    otherColumn->Add(qmPreferencesMakeCheckBox(this, ID_CENTRE_CARET, _("&Keep edit line centred"),
                                        _("Check to edit in the centre of the page if possible."),
                                        settings ? &settings->m_editorCentreCaret : nullptr), 0, wxALL, border);
}

bool qmGlobalAppearanceSettingsPage::TransferDataToWindow()
{
    // The members must be loaded before the base class call below, since that call runs the
    // validators that copy them into the selectors.
    AppearanceReadFont(AppearanceJournalFontKey, m_journalFont);
    AppearanceReadFont(AppearanceScrapsFontKey, m_scrapsFont);
    // Taken after the read, so a fallback font counts as the previous one too and is not seen as a
    // change at OK.
    m_previousJournalFont = m_journalFont;
    m_previousScrapsFont = m_scrapsFont;
    return wxScrolledWindow::TransferDataToWindow();
}

bool qmGlobalAppearanceSettingsPage::TransferDataFromWindow()
{
    // Runs the validators, which overwrite the live settings and the font members. If one refuses,
    // nothing is stored and no window is called.
    if (!wxScrolledWindow::TransferDataFromWindow())
        return false;
    // Written whether changed or not, and before the test for live settings, because the fonts do
    // not depend on them.
    AppearanceWriteFont(AppearanceJournalFontKey, m_journalFont);
    AppearanceWriteFont(AppearanceNotebookFontKey, m_journalFont);
    AppearanceWriteFont(AppearanceScrapsFontKey, m_scrapsFont);

    qmSettings* live = qmPreferencesSettings();
    if (!live)
        return true;
    // A reference, not a copy: every comparison has to be made before the snapshot is overwritten
    // further down.
    const qmSettings& old = *m_snapshot;
    const bool fontChanged = m_journalFont != m_previousJournalFont;
    const bool coloursChanged = live->m_customEditorForegroundColour != old.m_customEditorForegroundColour ||
                                live->m_customEditorBackgroundColour != old.m_customEditorBackgroundColour ||
                                live->m_useCustomEditorForegroundColour != old.m_useCustomEditorForegroundColour ||
                                live->m_useCustomEditorBackgroundColour != old.m_useCustomEditorBackgroundColour;
    const bool marginChanged =
        live->m_editorMargin != old.m_editorMargin || live->m_editorCentreCaret != old.m_editorCentreCaret;
    // The scraps font belongs to this group, so changing it alone leads to ApplyEditorSettings and
    // not to the journal and notebook calls.
    const bool windowsChanged = live->m_restrictEditorWidth != old.m_restrictEditorWidth ||
                                live->m_maxEditorWidth != old.m_maxEditorWidth ||
                                live->m_restrictReportWidth != old.m_restrictReportWidth ||
                                live->m_maxReportWidth != old.m_maxReportWidth ||
                                live->m_editorBackgroundColour != old.m_editorBackgroundColour ||
                                live->m_editorBackgroundBitmapFile != old.m_editorBackgroundBitmapFile ||
                                live->m_editorBackgroundStyle != old.m_editorBackgroundStyle ||
                                m_scrapsFont != m_previousScrapsFont;

    // The book editors take the editor look with their fonts, so colours and margin re-apply them too.
    if (fontChanged || coloursChanged || marginChanged)
    {
        // The calls carry no values, so settings and fonts are already in place when they run. A
        // new journal font alone triggers just this pair.
        AppearanceForEachMainWindow([](qmMainFrameInterface& frame) { frame.ApplyJournalFont(); });
        AppearanceForEachMainWindow([](qmMainFrameInterface& frame) { frame.ApplyNotebookFont(); });
    }
    if (windowsChanged || coloursChanged || marginChanged)
    {
        // Raising only the report width from 800 to 900 sets windowsChanged, and this is the
        // single call made. Changing the margin from 10 to 20 sets marginChanged, which runs both
        // calls above, this one and ApplyPlotweaveFonts.
        AppearanceForEachMainWindow([](qmMainFrameInterface& frame) { frame.ApplyEditorSettings(); });
        if (coloursChanged || marginChanged)
            AppearanceForEachMainWindow([](qmMainFrameInterface& frame) { frame.ApplyPlotweaveFonts(); });
    }

    *m_snapshot = *live;
    // Together with the snapshot this makes the new state the base for the next comparison: a
    // second transfer without edits finds no difference and calls no window.
    m_previousJournalFont = m_journalFont;
    m_previousScrapsFont = m_scrapsFont;
    return true;
}

void qmGlobalAppearanceSettingsPage::OnRestoreOriginalSettings(wxCommandEvent&)
{
    // Only the controls change: what the page shows is kept in the live settings (which Cancel puts back),
    // and nothing reaches the windows or the stored fonts before OK. The fonts shown stay as the writer
    // left them, not as they were stored.
    if (!wxScrolledWindow::TransferDataFromWindow())
        return;
    // The snapshot is left alone, so the next OK still sees the reset values as differences and
    // passes them to the windows.
    if (qmSettings* live = qmPreferencesSettings())
        live->ResetAppearanceDefaults();
    // The qualified call skips this class's own override, which would load the stored fonts over
    // the edited ones.
    wxScrolledWindow::TransferDataToWindow();
}

bool qmGlobalAppearanceSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
