// The "Formatting" tab of the outliner's preferences page: how card content is formatted while it is
// typed (screenplay styles as you type, extra highlighting, reduced style dimensions and their scale,
// values of the project the dialog was opened for), the highlighting style of each screenplay element
// (held in the live settings) and the editor of the predefined script keywords.
//
// Contract: without a project the screenplay options are disabled and OK writes no document; the
// highlighting styles stay editable. Switching the element commits the shown element's style and the
// project values at once, and a project whose values change is marked modified then, so that the change
// is saved with it. Cancel of the preferences dialog restores the styles (they live in the settings) but
// not project values already written. The transfers always report success.
#pragma once

#include <wx/arrstr.h>
#include <wx/scrolwin.h>

class wxCheckBox;
class wxChoice;
class wxColourSwatch;
class wxSpinCtrl;

class qmFormattingSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmFormattingSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2129,
        ID_ADVANCED_EDITOR = 2130,
        ID_AUTO_FORMAT_SCRIPT = 2131,
        ID_USE_HIGHLIGHTING = 2132,
        ID_REDUCE_DIMENSIONS = 2133,
        ID_SCALE_LABEL = 2134,
        ID_SCALE = 2135,
        ID_BASIC_EDITOR = 2136,
        ID_ELEMENT = 2139,
        ID_TEXT_COLOUR = 2140,
        ID_BOLD = 2141,
        ID_ITALICS = 2142,
        ID_UNDERLINED = 2143,
        ID_EDIT_KEYWORDS = 2144,
        ID_KEYWORDS_DIALOG = 20200
    };

    qmFormattingSettingsPage();
    qmFormattingSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The style controls edit the live settings' highlighting style of the element; an element without
    // a style leaves them bound as they are.
    void BindElementStyle(const wxString& name);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Writes the controls into the settings and, with a project, the project values (marking the project
    // modified when one changed); always true.
    virtual bool ApplyToProject();

    void OnAdvancedEditor(wxCommandEvent& event);
    void OnBasicEditor(wxCommandEvent& event);
    void OnElementSelected(wxCommandEvent& event);
    void OnEditKeywords(wxCommandEvent& event);
    void OnUpdateScreenplayOption(wxUpdateUIEvent& event);
    void OnUpdateScale(wxUpdateUIEvent& event);

    static bool ShowToolTips();

    const wxArrayString& GetElementNames() const { return m_elementNames; }

private:
    void Init();
    bool ScreenplayOptionsEnabled() const;

    wxCheckBox* m_reduceCheckBox;
    wxSpinCtrl* m_scaleSpin;
    wxChoice* m_elementChoice;
    wxColourSwatch* m_textColourSwatch;
    wxCheckBox* m_boldCheckBox;
    wxCheckBox* m_italicsCheckBox;
    wxCheckBox* m_underlinedCheckBox;
    bool m_useHighlighting;
    bool m_autoFormatScript;
    bool m_useHtmlInContent;
    bool m_savedHighlighting;
    bool m_reduceStyleDimensions;
    int m_styleDimensionScale;
    bool m_advancedEditor;
    bool m_basicEditor;
    wxArrayString m_elementNames;
};

class qmSettings;
// Whether the two settings differ in the colour, bold, italics or underline of a screenplay highlighting
// style.
bool qmScriptHighlightingDiffers(const qmSettings& one, const qmSettings& other);
// Every open outline's card editors take the highlighting styles anew (their views rebuild the style sheet).
void qmApplyScriptHighlightingToOutlines();
