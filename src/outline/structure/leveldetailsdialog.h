// The "Level Properties" dialog: edits one level of a structure definition (section name and
// description, what column and card labels contain, separator, heading style, numbering style,
// restart mode, start number, page break, brackets and period).
//
// It works directly on the level it is given, and every OK press writes the controls into it, also
// when the empty-name check then keeps the dialog open: callers pass a working copy and take it over
// only when the dialog ends with wxID_OK. Cancel writes nothing.
#pragma once

#include "dialogs/scrollingdialog.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class qmLevelDefinition;

class qmLevelDetailsDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_LEVEL_DETAILS_DIALOG = 8670,
        ID_SECTION_NAME = 8671,
        ID_DESCRIPTION = 8672,
        ID_NUMBERING_STYLE = 8673,
        ID_RESTART_EVERY_SECTION = 8674,
        ID_COLUMN_SECTION_NAME = 8675,
        // The level radio button and the restart level box share this id, as do the column and
        // the card title and number boxes below; nothing handles these ids.
        ID_RESTART_AT_LEVEL = 8676,
        ID_LEFT_BRACKET = 8677,
        ID_RIGHT_BRACKET = 8678,
        ID_PERIOD = 8679,
        ID_NEVER_RESTART = 8681,
        ID_SEPARATOR = 8682,
        ID_COLUMN_SECTION_TITLE = 8683,
        ID_START_FROM = 8684,
        ID_START_NUMBER = 8685,
        ID_PAGE_BREAK = 8686,
        ID_CARD_SECTION_NAME = 8687,
        ID_CARD_SECTION_TITLE = 8688,
        ID_SECTION_STYLE = 8689,
        HELP_TOPIC = 1079
    };

    qmLevelDetailsDialog();
    qmLevelDetailsDialog(qmLevelDefinition* level, wxWindow* parent, wxWindowID id = ID_LEVEL_DETAILS_DIALOG,
                         const wxString& caption = _("Level Properties"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    bool Create(qmLevelDefinition* level, wxWindow* parent, wxWindowID id = ID_LEVEL_DETAILS_DIALOG,
                const wxString& caption = _("Level Properties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    static bool ShowToolTips();
    qmLevelDefinition* GetLevel() const { return m_level; }

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateStartNumber(wxUpdateUIEvent& event);

private:
    // The field values the controls are bound to, between the level and the validators.
    void ReadFieldsFromLevel();
    void WriteFieldsToLevel();

    qmLevelDefinition* m_level;
    wxComboBox* m_styleList;
    wxCheckBox* m_startFromBox;
    wxArrayInt m_styleValues;
    wxArrayString m_styleNames;
    int m_styleIndex;
    bool m_restartEverySection;
    bool m_neverRestart;
    bool m_restartAtLevel;
    int m_restartLevelShown;
    bool m_leftBracket;
    bool m_rightBracket;
    bool m_period;
    bool m_keptBit;
    bool m_columnSectionName;
    bool m_columnSectionTitle;
    bool m_columnSectionNumber;
    bool m_cardSectionName;
    bool m_cardSectionTitle;
    bool m_cardSectionNumber;
    bool m_startFrom;
    bool m_pageBreak;
    // The level's texts and start number while the controls hold them.
    wxString m_sectionName;
    wxString m_description;
    wxString m_separator;
    wxString m_sectionStyle;
    int m_startNumber;

    wxDECLARE_DYNAMIC_CLASS(qmLevelDetailsDialog);
    wxDECLARE_EVENT_TABLE();
};
