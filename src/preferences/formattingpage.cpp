/*
 * Edits two kinds of data on one page: screenplay options that belong to the open outline
 * document, and highlighting styles that belong to the shared settings. The options pass through
 * member copies, loaded by TransferDataToWindow and stored by ApplyToProject. The styles have no
 * copy: one set of controls is bound to the style of the chosen element and bound again at each
 * switch, after the old element's values have been written. TransferDataFromWindow confirms the
 * page, and refreshes the open outlines if the styles differ from those at the time the dialog was
 * shown.
 */
#include "preferences/formattingpage.h"

#include "preferences/preferencesdialog.h"
#include "preferences/preferencespage.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/paragraphstyle.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/appfunctions.h"
#include "outline/model/document.h"
#include "outline/structure/scriptkeywordsdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace
{
// The screenplay elements in choice order, untranslated (the names of their highlighting styles).
const char* const FormattingPageElements[] = {wxTRANSLATE("Cue"),           wxTRANSLATE("Dialogue"),
                                              wxTRANSLATE("Action"),        wxTRANSLATE("Scene Heading"),
                                              wxTRANSLATE("Parenthetical"), wxTRANSLATE("Transition In"),
                                              wxTRANSLATE("Transition Out"), wxTRANSLATE("Comment"),
                                              wxTRANSLATE("Annotation link")};

// The edited attributes of every highlighting style, in list order.
wxString FormattingHighlightingText(const qmSettings& settings)
{
    // Each style becomes one line of name, colour and three flag digits: a bold red "Cue" gives
    // "Cue|255|100". A colour that is not set has no RGB value to ask for and is written as 0.
    // Objects in the list that are not paragraph styles are left out.
    wxString text;
    for (const wxObject* object : const_cast<qmSettings&>(settings).GetParagraphStyles())
        if (const auto* style = dynamic_cast<const qmParagraphStyle*>(object))
            text << style->m_name << '|' << (style->m_textColour.IsOk() ? style->m_textColour.GetRGB() : 0u)
                 << '|' << style->m_bold << style->m_italic << style->m_underline << '\n';
    return text;
}
} // namespace

// Comparing the text forms covers names, colours, flags, added or removed styles and list order in
// one step. An attribute that FormattingHighlightingText leaves out does not count as a
// difference.
bool qmScriptHighlightingDiffers(const qmSettings& one, const qmSettings& other)
{
    return FormattingHighlightingText(one) != FormattingHighlightingText(other);
}

// Walks the documents the document manager holds and hands the first view of each outline to the
// hook. Documents of other types fail the cast and are passed over, and without a manager there is
// nothing to refresh.
void qmApplyScriptHighlightingToOutlines()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return;
    for (wxList::compatibility_iterator node = manager->GetDocuments().GetFirst(); node; node = node->GetNext())
        if (auto* document = dynamic_cast<qmPlotweaveDocument*>(node->GetData()))
            qmGetToolWindowHooks().ApplyOutlineStyleSheet(document->GetFirstView());
}

wxIMPLEMENT_DYNAMIC_CLASS(qmFormattingSettingsPage, wxScrolledWindow);

// The update events arrive in idle time, so the screenplay options follow the editor choice and
// the reduce box without the click handlers having to enable or disable anything.
wxBEGIN_EVENT_TABLE(qmFormattingSettingsPage, wxScrolledWindow)
    EVT_RADIOBUTTON(qmFormattingSettingsPage::ID_ADVANCED_EDITOR, qmFormattingSettingsPage::OnAdvancedEditor)
    EVT_RADIOBUTTON(qmFormattingSettingsPage::ID_BASIC_EDITOR, qmFormattingSettingsPage::OnBasicEditor)
    EVT_CHOICE(qmFormattingSettingsPage::ID_ELEMENT, qmFormattingSettingsPage::OnElementSelected)
    EVT_BUTTON(qmFormattingSettingsPage::ID_EDIT_KEYWORDS, qmFormattingSettingsPage::OnEditKeywords)
    EVT_UPDATE_UI(qmFormattingSettingsPage::ID_AUTO_FORMAT_SCRIPT, qmFormattingSettingsPage::OnUpdateScreenplayOption)
    EVT_UPDATE_UI(qmFormattingSettingsPage::ID_USE_HIGHLIGHTING, qmFormattingSettingsPage::OnUpdateScreenplayOption)
    EVT_UPDATE_UI(qmFormattingSettingsPage::ID_REDUCE_DIMENSIONS, qmFormattingSettingsPage::OnUpdateScreenplayOption)
    EVT_UPDATE_UI(qmFormattingSettingsPage::ID_SCALE_LABEL, qmFormattingSettingsPage::OnUpdateScale)
    EVT_UPDATE_UI(qmFormattingSettingsPage::ID_SCALE, qmFormattingSettingsPage::OnUpdateScale)
wxEND_EVENT_TABLE()

qmFormattingSettingsPage::qmFormattingSettingsPage()
{
    Init();
}

qmFormattingSettingsPage::qmFormattingSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Gives every member a defined value before Create runs. The option values matter beyond that:
// with no outline document open, TransferDataToWindow does not replace them and the page shows
// them as they are. The two editor flags are opposites and must stay so, as each feeds one button
// of a pair.
void qmFormattingSettingsPage::Init()
{
    m_reduceCheckBox = nullptr;
    m_scaleSpin = nullptr;
    m_elementChoice = nullptr;
    m_textColourSwatch = nullptr;
    m_boldCheckBox = nullptr;
    m_italicsCheckBox = nullptr;
    m_underlinedCheckBox = nullptr;
    m_useHighlighting = false;
    m_autoFormatScript = true;
    m_useHtmlInContent = true;
    m_savedHighlighting = false;
    m_reduceStyleDimensions = true;
    m_styleDimensionScale = 50;
    m_advancedEditor = true;
    m_basicEditor = false;
    m_elementNames.clear();
}

bool qmFormattingSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    // The controls need an existing parent window, so this follows the base Create; the sizer can
    // be fitted once they are in it.
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmFormattingSettingsPage::CreateControls()
{
    wxSizer* sections = qmPreferencesBeginPage(this);
    const int border = qmPREFERENCES_BORDER;

    qmPreferencesAddHeading(this, sections, _("Content editor"));
    auto* editor = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(editor, 1, wxEXPAND);
    auto* advanced = new wxRadioButton(this, ID_ADVANCED_EDITOR, _("Use &advanced text editor (for improved formatting)"),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    advanced->SetValue(true);
    qmPreferencesSetHelp(advanced, _("Click to use the advanced text editor for story content."));
    // The reserve flag keeps the button's space in the layout although it is hidden further down.
    editor->Add(advanced, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, border);
    auto* options = new wxBoxSizer(wxVERTICAL);
    editor->Add(options, 0, wxLEFT, 3 * border);
    options->Add(qmPreferencesMakeCheckBox(this, ID_AUTO_FORMAT_SCRIPT, _("Apply &screenplay styles as you type"),
                                           _("Check to have Plotweave guess styles as you type."), &m_autoFormatScript),
                 0, wxALL, border);
    options->Add(qmPreferencesMakeCheckBox(this, ID_USE_HIGHLIGHTING, _("Apply extra &highlighting to screenplay styles"),
                                           _("Check to highlight screenplay elements in different colours."),
                                           &m_useHighlighting),
                 0, wxALL, border);
    m_reduceCheckBox = qmPreferencesMakeCheckBox(this, ID_REDUCE_DIMENSIONS,
                                                 _("&Reduce style dimensions in editor (e.g. indentation)"),
                                                 _("Check to scale dimensions to suit the editor size."),
                                                 &m_reduceStyleDimensions);
    options->Add(m_reduceCheckBox, 0, wxALL, border);
    auto* scale = new wxBoxSizer(wxHORIZONTAL);
    options->Add(scale, 0, wxLEFT, 3 * border);
    scale->Add(new wxStaticText(this, ID_SCALE_LABEL, _("&Scale by")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The lower limit of 1 rules out a scale of zero. The 100 set next is a passing value: the
    // first transfer replaces it with m_styleDimensionScale, which is 50 from Init or the
    // project's own figure.
    m_scaleSpin = qmPreferencesMakeSpin(this, ID_SCALE, 1, 1000, qmPREFERENCES_SPIN_WIDTH);
    m_scaleSpin->SetValue(100);
    qmPreferencesSetHelp(m_scaleSpin, _("Enter a scale factor to shrink dimensions when editing."));
    m_scaleSpin->SetValidator(wxGenericValidator(&m_styleDimensionScale));
    scale->Add(m_scaleSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    scale->Add(new wxStaticText(this, wxID_STATIC, wxT("%")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* note = new wxStaticText(this, wxID_STATIC,
                                  _("Text size is determined by Card Content Font on the Appearance page."));
    note->Wrap(450);
    options->Add(note, 0, wxALL, border);
    auto* basic = new wxRadioButton(this, ID_BASIC_EDITOR, _("Use &basic text editor (for maximum accessibility)"));
    qmPreferencesSetHelp(basic, _("Click to use the basic editor for story content."));
    editor->Add(basic, 0, wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, border);
    // Both buttons are bound, each to its own flag, so a transfer sets the pair consistently and
    // reads it back the same way.
    advanced->SetValidator(wxGenericValidator(&m_advancedEditor));
    basic->SetValidator(wxGenericValidator(&m_basicEditor));
    // The editor is chosen elsewhere now; the buttons keep their places and carry the setting.
    advanced->Hide();
    basic->Hide();

    qmPreferencesAddHeading(this, sections, _("Screenplay highlighting styles"));
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    qmPreferencesIndentedRow(sections)->Add(grid, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("For &element:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_elementChoice = new wxChoice(this, ID_ELEMENT);
    qmPreferencesSetHelp(m_elementChoice, _("Choose a screenplay element."));
    grid->Add(m_elementChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Text colour:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* styling = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(styling, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Black is a placeholder until the first transfer shows the colour of the bound style.
    m_textColourSwatch = new qmColourSwatch(this, ID_TEXT_COLOUR, *wxBLACK, wxDefaultPosition, wxSize(25, 18));
    qmPreferencesSetHelp(m_textColourSwatch, _("Click to choose a text colour for the element."));
    styling->Add(m_textColourSwatch, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3 * border);
    styling->Add(new wxStaticText(this, wxID_STATIC, _("Styling:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    // The three styling boxes get no member here, because their target changes with the chosen
    // element; BindElementStyle supplies it.
    m_boldCheckBox = qmPreferencesMakeCheckBox(this, ID_BOLD, _("B&old"), _("Check to apply bold."), nullptr);
    styling->Add(m_boldCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    m_italicsCheckBox = qmPreferencesMakeCheckBox(this, ID_ITALICS, _("&Italics"), _("Check to apply italics."), nullptr);
    styling->Add(m_italicsCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    m_underlinedCheckBox = qmPreferencesMakeCheckBox(this, ID_UNDERLINED, _("&Underlined"),
                                                     _("Check to apply underlining."), nullptr);
    styling->Add(m_underlinedCheckBox, 0, wxALIGN_CENTER_VERTICAL);

    qmPreferencesAddHeading(this, sections, _("Predefined keywords"));
    auto* keywords = new wxButton(this, ID_EDIT_KEYWORDS, _("Edit &Keywords..."));
    qmPreferencesSetHelp(keywords, _("Edit lists of keywords."));
    qmPreferencesIndentedRow(sections)->Add(keywords, 0, wxALL, border);

    // The names and the list rows are filled in step, so a row number indexes both. The list shows
    // translations, while the styles are looked up by the untranslated name: row 3 is "Scene
    // Heading" in any language. Sorting the list would break the pairing.
    for (const char* element : FormattingPageElements)
    {
        m_elementNames.Add(element);
        m_elementChoice->Append(wxGetTranslation(element));
    }
    m_elementChoice->SetSelection(0);
    // Binding the first element now means the dialog's first transfer already finds validators on
    // the styling controls.
    BindElementStyle(m_elementNames[0]);

}

// Points the colour swatch and the three boxes at one style inside the live settings, so a later
// transfer writes straight into that style object, which has to exist as long as it is bound.
// Nothing is moved here: the caller stores the old values before and shows the new ones after.
// With no settings there is no style to bind.
void qmFormattingSettingsPage::BindElementStyle(const wxString& name)
{
    qmSettings* settings = qmPreferencesSettings();
    qmParagraphStyle* style = settings ? settings->FindParagraphStyle(name) : nullptr;
    if (!style)
        return;
    m_textColourSwatch->SetValidator(wxColourSwatchValidator(&style->m_textColour));
    m_boldCheckBox->SetValidator(wxGenericValidator(&style->m_bold));
    m_italicsCheckBox->SetValidator(wxGenericValidator(&style->m_italic));
    m_underlinedCheckBox->SetValidator(wxGenericValidator(&style->m_underline));
}

// Loads the member copies from the open outline and then lets the base class show them. The order
// matters, since the validators display whatever the members hold at that moment.
bool qmFormattingSettingsPage::TransferDataToWindow()
{
    if (qmPlotweaveDocument* document = qmSettingsDialog::GetOutlineDocument())
    {
        const qmSettings* settings = qmPreferencesSettings();
        // The editor choice comes from the settings, not from the project, and is taken as
        // advanced when there are none.
        m_advancedEditor = settings ? settings->m_useRichText : true;
        m_basicEditor = !m_advancedEditor;
        m_autoFormatScript = document->GetAutoFormatScript();
        m_useHighlighting = document->GetUseHighlighting();
        m_reduceStyleDimensions = document->GetReduceStyleDimensions();
        m_styleDimensionScale = document->GetStyleDimensionScale();
        m_useHtmlInContent = document->GetUseHtmlInContent();
        // Kept apart from the check box's copy so that ApplyToProject can put back the project's
        // own value while the basic editor is chosen.
        m_savedHighlighting = document->GetUseHighlighting();
    }
    wxScrolledWindow::TransferDataToWindow();
    return true;
}

// Writes the page to its targets without closing anything, which is why an element switch can use
// it as well as OK. The base transfer runs even with no outline open, because the element styles
// live in the settings. The early return then leaves the editor setting alone too.
bool qmFormattingSettingsPage::ApplyToProject()
{
    wxScrolledWindow::TransferDataFromWindow();
    qmPlotweaveDocument* document = qmSettingsDialog::GetOutlineDocument();
    if (!document)
        return true;
    // With the basic editor chosen the highlighting box is disabled, so its state is ignored: a
    // project that had highlighting on keeps it, whatever the box shows.
    const bool highlighting = m_advancedEditor ? m_useHighlighting : m_savedHighlighting;
    // Must be worked out before the setters below, after which the document and the members would
    // agree. It decides on marking the project and on the costlier refresh of fonts and styles.
    const bool changed = document->GetAutoFormatScript() != m_autoFormatScript ||
                         document->GetReduceStyleDimensions() != m_reduceStyleDimensions ||
                         document->GetStyleDimensionScale() != m_styleDimensionScale ||
                         document->GetUseHighlighting() != highlighting;
    if (qmSettings* settings = qmPreferencesSettings())
        settings->m_useRichText = m_advancedEditor;
    document->SetAutoFormatScript(m_autoFormatScript);
    document->SetReduceStyleDimensions(m_reduceStyleDimensions);
    document->SetStyleDimensionScale(m_styleDimensionScale);
    // No control on this page edits this option; the value loaded by TransferDataToWindow is
    // carried back.
    document->SetUseHtmlInContent(m_useHtmlInContent);
    document->SetUseHighlighting(highlighting);
    if (changed)
    {
        // An element switch writes here before OK, which then finds nothing changed: marking the project
        // now keeps the change from being lost when the project closes without another edit.
        document->Modify(true);
        if (qmMainFrameInterface* access = qmMainFrameAccess(qmPreferencesFindDocumentFrame(document)))
            access->ApplyPlotweaveFonts();
        qmGetToolWindowHooks().ApplyOutlineStyleSheet(document->GetFirstView());
    }
    return true;
}

// Handles OK around ApplyToProject: it remembers the project's options, stores the page, then
// works out who else has to know.
bool qmFormattingSettingsPage::TransferDataFromWindow()
{
    qmPlotweaveDocument* document = qmSettingsDialog::GetOutlineDocument();
    // These copies must be taken before ApplyToProject overwrites the document. With no document
    // they are false and 0, and the last test does not use them.
    const bool autoFormat = document && document->GetAutoFormatScript();
    const bool highlighting = document && document->GetUseHighlighting();
    const bool reduce = document && document->GetReduceStyleDimensions();
    const int scale = document ? document->GetStyleDimensionScale() : 0;
    const bool html = document && document->GetUseHtmlInContent();
    ApplyToProject();
    // The element styles belong to every screenplay project: the open ones show the confirmed styles now.
    const qmSettings* shown = qmSettingsDialog::GetSettingsWhenShown();
    // Comparing with the settings as they were when the dialog was shown also catches styles
    // written by earlier switches. If "Cue" is recoloured and the user moves to "Action" before
    // OK, the live settings already hold the new colour on entry here, and the older copy still
    // has the previous one.
    const qmSettings* live = qmPreferencesSettings();
    if (shown && live && qmScriptHighlightingDiffers(*shown, *live))
        qmApplyScriptHighlightingToOutlines();
    // By now the members hold what the controls showed, so the copies taken on entry are compared
    // with the confirmed values.
    if (document && (autoFormat != m_autoFormatScript || highlighting != m_useHighlighting ||
                     highlighting != m_savedHighlighting || reduce != m_reduceStyleDimensions ||
                     scale != m_styleDimensionScale || html != m_useHtmlInContent))
        document->Modify(true);
    return true;
}

// The flag is updated at the click, not at the next transfer, so the next update event already
// enables or disables the screenplay options.
void qmFormattingSettingsPage::OnAdvancedEditor(wxCommandEvent& event)
{
    m_advancedEditor = event.IsChecked();
}

void qmFormattingSettingsPage::OnBasicEditor(wxCommandEvent& event)
{
    // The event reports the basic button, so its state is inverted for the shared flag.
    m_advancedEditor = !event.IsChecked();
}

// The order of the three steps is essential. ApplyToProject first stores the controls into the old
// element's style, then the controls are bound to the new one, then its values are shown. Binding
// first would write the colour of "Cue" into "Action". The project options are stored by the same
// call, so the reload at the end reads them back from the document.
void qmFormattingSettingsPage::OnElementSelected(wxCommandEvent&)
{
    ApplyToProject();
    // No selection gives -1, and the range test then leaves the current binding in place.
    const int selection = m_elementChoice->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(m_elementNames.size()))
        return;
    BindElementStyle(m_elementNames[selection]);
    TransferDataToWindow();
}

void qmFormattingSettingsPage::OnEditKeywords(wxCommandEvent&)
{
    // The whole preferences dialog is made the parent, not this page, so the keyword editor is
    // modal above it. It lives on the stack and is gone when the handler returns.
    qmScriptKeywordsDialog dialog(GetTopLevelParentWindow(this), ID_KEYWORDS_DIALOG, _("Keywords Editor"),
                                  wxDefaultPosition, wxSize(400, 300),
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.ShowModal();
}

// The options belong to a project and apply to the advanced editor, so both an open outline and
// that editor are required.
bool qmFormattingSettingsPage::ScreenplayOptionsEnabled() const
{
    return m_advancedEditor && qmSettingsDialog::GetOutlineDocument() != nullptr;
}

void qmFormattingSettingsPage::OnUpdateScreenplayOption(wxUpdateUIEvent& event)
{
    event.Enable(ScreenplayOptionsEnabled());
}

void qmFormattingSettingsPage::OnUpdateScale(wxUpdateUIEvent& event)
{
    // Asks the check box itself rather than m_reduceStyleDimensions, which changes only at a
    // transfer; the label and the number thus follow a click at once. The box is created before
    // both of them, so the pointer is set by the time their events arrive.
    event.Enable(ScreenplayOptionsEnabled() && m_reduceCheckBox->GetValue());
}

bool qmFormattingSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
