// Edits one horizontal rule's properties. Copy the record into GetRule() before ShowModal and read it back
// after wxID_OK; after any other answer the caller drops it. Colours travel as "#RRGGBB" (upper case) or
// empty: an unticked colour box always stores an empty colour, whatever its swatch shows.
#pragma once

#include "richtext/objects/hrule.h"

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wxColourSwatch;
class wxColourSwatchEvent;
class wxRichTextObjectDialogHelp;

class wxRichTextHRuleDialog : public wxDialog
{
public:
    enum
    {
        ID_STYLE = 10001,
        ID_ALIGNMENT = 10002,
        ID_WIDTH = 10003,
        ID_HEIGHT = 10004,
        ID_COLOUR_CHECK = 10005,
        ID_COLOUR = 10006,
        ID_BOX_HEIGHT = 10007,
        ID_BACKGROUND_CHECK = 10008,
        ID_BACKGROUND = 10009,
        ID_CLASS = 10010,
        ID_CUSTOM_CSS = 10011
    };

    wxRichTextHRuleDialog() = default;
    wxRichTextHRuleDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxString& caption = _("Horizontal Rule Properties"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
    {
        Create(parent, id, caption, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Horizontal Rule Properties"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool TransferDataToWindow() override;
    // Always true.
    bool TransferDataFromWindow() override;

    wxRichTextHRuleInfo& GetRule() { return m_rule; }
    const wxRichTextHRuleInfo& GetRule() const { return m_rule; }
    void SetRule(const wxRichTextHRuleInfo& rule) { m_rule = rule; }

    static void SetHelpTopic(int topic) { sm_helpTopic = topic; }
    static int GetHelpTopic() { return sm_helpTopic; }
    static void SetHelpInfo(wxRichTextObjectDialogHelp* help) { sm_helpInfo = help; }
    static wxRichTextObjectDialogHelp* GetHelpInfo() { return sm_helpInfo; }
    static bool ShowToolTips();

private:
    void CreateControls();
    // The help text as context help, and as tool tip unless the help object turns them off.
    void SetRuleDialogHelp(wxWindow* window, const wxString& help);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);
    void OnColourChosen(wxColourSwatchEvent& event);
    void OnBackgroundChosen(wxColourSwatchEvent& event);

    wxChoice* m_styleChoice = nullptr;
    wxChoice* m_alignmentChoice = nullptr;
    wxTextCtrl* m_widthField = nullptr;
    wxTextCtrl* m_heightField = nullptr;
    wxCheckBox* m_colourCheck = nullptr;
    wxColourSwatch* m_colourSwatch = nullptr;
    wxTextCtrl* m_boxHeightField = nullptr;
    wxCheckBox* m_backgroundCheck = nullptr;
    wxColourSwatch* m_backgroundSwatch = nullptr;
    wxTextCtrl* m_customCSSField = nullptr;
    wxRichTextHRuleInfo m_rule;

    static int sm_helpTopic;
    static wxRichTextObjectDialogHelp* sm_helpInfo;

    wxDECLARE_DYNAMIC_CLASS(wxRichTextHRuleDialog);
    wxDECLARE_EVENT_TABLE();
};
