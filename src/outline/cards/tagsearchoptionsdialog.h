// Where and how a text is sought in cards: the card areas searched, whether letter case must match and
// whether only whole words count, as one option word. The tag search pane uses it for the document's
// search and the tag editor for a virtual tag's term.
//
// Callers show it modally (id ID_TAG_SEARCH_OPTIONS_DIALOG, title "Tag Search Options") and, after OK,
// take GetFlags(): exactly the bits of the ticked boxes, whatever other bits the word came in with.
// Cancel leaves the caller's word as it was.
#pragma once

#include <wx/dialog.h>

// Option bits of the search word.
enum
{
    qmTAG_SEARCH_DESCRIPTION = 1,
    qmTAG_SEARCH_CONTENT = 2,
    qmTAG_SEARCH_SETTING = 4,
    qmTAG_SEARCH_ANNOTATION = 8,
    qmTAG_SEARCH_PLAYERS = 16,
    qmTAG_SEARCH_TAGS = 32,
    qmTAG_SEARCH_MATCH_CASE = 64,
    qmTAG_SEARCH_WHOLE_WORD = 128,
    // Every area with matching case: the word of a new search and of a new tag.
    qmTAG_SEARCH_DEFAULT = 127
};

class qmTagSearchOptionsDialog : public wxDialog
{
public:
    enum
    {
        ID_TAG_SEARCH_OPTIONS_DIALOG = 8800,
        ID_TAG_SEARCH_DESCRIPTION = 8801,
        ID_TAG_SEARCH_CONTENT = 8802,
        ID_TAG_SEARCH_SETTING = 8803,
        ID_TAG_SEARCH_ANNOTATION = 8804,
        ID_TAG_SEARCH_TAGS = 8805,
        ID_TAG_SEARCH_PLAYERS = 8806,
        ID_TAG_SEARCH_MATCH_CASE = 8807,
        ID_TAG_SEARCH_WHOLE_WORD = 8809
    };
    static constexpr int HELP_TOPIC = 1100;

    qmTagSearchOptionsDialog() = default;
    qmTagSearchOptionsDialog(int flags, wxWindow* parent, wxWindowID id = ID_TAG_SEARCH_OPTIONS_DIALOG,
                             const wxString& title = _("Tag Search Options"), const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxSize(400, 300),
                             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    {
        Create(flags, parent, id, title, pos, size, style);
    }

    bool Create(int flags, wxWindow* parent, wxWindowID id = ID_TAG_SEARCH_OPTIONS_DIALOG,
                const wxString& title = _("Tag Search Options"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls();

    int GetFlags() const { return m_flags; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void OnHelp(wxCommandEvent& event);

    static constexpr int sm_optionCount = 8;
    int m_flags = 0;
    bool m_options[sm_optionCount] = {};

    wxDECLARE_DYNAMIC_CLASS(qmTagSearchOptionsDialog);
    wxDECLARE_NO_COPY_CLASS(qmTagSearchOptionsDialog);
    wxDECLARE_EVENT_TABLE();
};
