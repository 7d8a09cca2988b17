/*
 * Turns a word of option bits into a column of check boxes and back. One table gives each box its
 * id, bit, label and help text, and m_options holds a boolean for each table row, so a single
 * index ties box, bit and boolean together. Create stores the word and builds the boxes. wxDialog
 * calls TransferDataToWindow when the dialog is shown and TransferDataFromWindow on OK, so m_flags
 * keeps the caller's word until then.
 */
#include "outline/cards/tagsearchoptionsdialog.h"

#include "outline/cards/carddialoglayout.h"
#include "outline/structure/structurehelp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace
{
// The boxes in the order they stand, with the bit each carries.
struct TagSearchOptionBox
{
    int id;
    int bit;
    // Label and help are only marked for translation here, since the table is a constant;
    // CreateControls translates them when the boxes are made.
    const char* label;
    const char* help;
};

// The row number is also the index into m_options and the place on screen. Rows can't be sorted by
// id: Players stands before Tags although its id is the higher one.
const TagSearchOptionBox kTagSearchOptionBoxes[] = {
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_DESCRIPTION, qmTAG_SEARCH_DESCRIPTION, wxTRANSLATE("&Description"),
     wxTRANSLATE("Search in card descriptions.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_CONTENT, qmTAG_SEARCH_CONTENT, wxTRANSLATE("C&ontent"),
     wxTRANSLATE("Search in card content.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_SETTING, qmTAG_SEARCH_SETTING, wxTRANSLATE("&Setting"),
     wxTRANSLATE("Search in card settings.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_ANNOTATION, qmTAG_SEARCH_ANNOTATION, wxTRANSLATE("&Annotation"),
     wxTRANSLATE("Search in card annotations.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_PLAYERS, qmTAG_SEARCH_PLAYERS, wxTRANSLATE("&Players"),
     wxTRANSLATE("Search in card players.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_TAGS, qmTAG_SEARCH_TAGS, wxTRANSLATE("&Tags"),
     wxTRANSLATE("Search in card tags.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_MATCH_CASE, qmTAG_SEARCH_MATCH_CASE, wxTRANSLATE("&Match case"),
     wxTRANSLATE("If checked, capitalization must match.")},
    {qmTagSearchOptionsDialog::ID_TAG_SEARCH_WHOLE_WORD, qmTAG_SEARCH_WHOLE_WORD, wxTRANSLATE("Match &whole word"),
     wxTRANSLATE("If checked, the whole word must match.")},
};
// The first boxes are the areas; the rest stand under "Search options:".
const int kTagSearchAreaBoxCount = 6;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmTagSearchOptionsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmTagSearchOptionsDialog, wxDialog)
    EVT_BUTTON(wxID_HELP, qmTagSearchOptionsDialog::OnHelp)
wxEND_EVENT_TABLE()

bool qmTagSearchOptionsDialog::Create(int flags, wxWindow* parent, wxWindowID id, const wxString& title,
                                      const wxPoint& pos, const wxSize& size, long style)
{
    // The loops run to sm_optionCount: a table with more rows would lose boxes, one with fewer
    // would be read past its end.
    static_assert(sizeof(kTagSearchOptionBoxes) / sizeof(kTagSearchOptionBoxes[0]) == sm_optionCount,
                  "one boolean per box");
    m_flags = flags;
    // Set before the window is created, because the context help button is decided at creation.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, title, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    qmFitStructureDialog(this);
    return true;
}

void qmTagSearchOptionsDialog::CreateControls()
{
    wxBoxSizer* column = qmStartCardDialogColumn(
        this, _("Tag search options"), _("Use these options to specify where and how the search is performed."), 300);

    for (int i = 0; i < sm_optionCount; ++i)
    {
        // Headings go above row 0 (Description) and row 6 (Match case).
        if (i == 0 || i == kTagSearchAreaBoxCount)
            column->Add(new wxStaticText(this, wxID_STATIC, i == 0 ? _("Search in:") : _("Search options:")), 0,
                        wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
        const TagSearchOptionBox& box = kTagSearchOptionBoxes[i];
        // The box clones the validator, and the clone keeps the address of m_options[i]; the array
        // therefore has to remain a member of the dialog.
        wxCheckBox* check = new wxCheckBox(this, box.id, wxGetTranslation(box.label), wxDefaultPosition,
                                           wxDefaultSize, 0, wxGenericValidator(&m_options[i]));
        qmSetStructureControlHelp(check, wxGetTranslation(box.help));
        column->Add(check, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    }

    qmAddCardDialogButtons(this, column);
}

bool qmTagSearchOptionsDialog::TransferDataToWindow()
{
    // The booleans must be ready before the base call, which makes the validators copy them to the
    // boxes. The word 127 ticks the first seven boxes and leaves "Match whole word" (128) empty.
    for (int i = 0; i < sm_optionCount; ++i)
        m_options[i] = (m_flags & kTagSearchOptionBoxes[i].bit) != 0;
    return wxDialog::TransferDataToWindow();
}

bool qmTagSearchOptionsDialog::TransferDataFromWindow()
{
    // The validators fill m_options here; if one fails, m_flags stays as it was.
    if (!wxDialog::TransferDataFromWindow())
        return false;
    // Starting from 0 drops bits that no box carries: 257 comes in as Description plus an unknown
    // 256 and goes out as 1.
    m_flags = 0;
    for (int i = 0; i < sm_optionCount; ++i)
        if (m_options[i])
            m_flags |= kTagSearchOptionBoxes[i].bit;
    return true;
}

void qmTagSearchOptionsDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
