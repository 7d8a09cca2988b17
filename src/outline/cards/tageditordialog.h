// The dialog in which one card tag is made or changed: its name, a card background colour, an icon and,
// for a virtual tag, a search term with its options. It also looks after the custom icon folder that
// every project shares: it imports picture files into it as new icons and deletes icon files from it.
//
// The caller owns the tag and the tag list. For a new tag it passes a fresh tag and index -1 and keeps
// the tag only after OK; for an existing tag it passes a copy and the tag's index and copies the values
// back after OK. OK is refused (with a message, the dialog staying open) for an empty name, a virtual
// tag without a search term and a name that another tag of the list has (letter case counts); even then
// the tag already holds what was entered. Icon imports and removals act on the disk and the
// application's icon manager at once: Cancel does not undo them.
#pragma once

#include "dialogs/scrollingdialog.h"

#include <wx/arrstr.h>
#include <wx/colour.h>

class qmCardTag;
class qmCardTagList;
class qmIconHtmlListBox;
class wxColourSwatch;

class qmTagEditorDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_TAG_EDITOR_DIALOG = 8750,
        ID_TAG_EDITOR_NAME = 8751,
        ID_TAG_EDITOR_USE_COLOUR = 8752,
        ID_TAG_EDITOR_COLOUR = 8753,
        ID_TAG_EDITOR_USE_ICON = 8754,
        ID_TAG_EDITOR_ICONS = 8755,
        ID_TAG_EDITOR_IMPORT_ICON = 8756,
        ID_TAG_EDITOR_REMOVE_ICON = 8757,
        ID_TAG_EDITOR_ICON_PATH = 8758,
        ID_TAG_EDITOR_SEARCH_TEXT = 8759,
        ID_TAG_EDITOR_VIRTUAL = 8760,
        ID_TAG_EDITOR_SEARCH_OPTIONS = 8761
    };
    static constexpr int HELP_TOPIC = 1101;

    qmTagEditorDialog() { Init(); }
    qmTagEditorDialog(qmCardTagList* tagList, int index, qmCardTag* tag, wxWindow* parent,
                      wxWindowID id = ID_TAG_EDITOR_DIALOG, const wxString& title = _("Tag Editor"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
    {
        Init();
        Create(tagList, index, tag, parent, id, title, pos, size, style);
    }

    void Init();
    bool Create(qmCardTagList* tagList, int index, qmCardTag* tag, wxWindow* parent,
                wxWindowID id = ID_TAG_EDITOR_DIALOG, const wxString& title = _("Tag Editor"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    qmCardTag* GetTag() const { return m_tag; }
    qmIconHtmlListBox* GetIconListCtrl() const { return m_iconList; }

    // Copies the picture files into the custom icon folder as new icons of the application's icon
    // manager, telling the user about each file refused (an icon of that name exists) or not copied,
    // and skipping files that are not pictures. The last icon imported is selected. The number imported.
    int ImportIconFiles(const wxArrayString& files);

    void OnOK(wxCommandEvent& event);
    void OnImportIcon(wxCommandEvent& event);
    void OnRemoveIcon(wxCommandEvent& event);
    void OnSearchOptions(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateRemoveIcon(wxUpdateUIEvent& event);

private:
    // The message of the first check OK fails, or empty when the tag may be kept.
    wxString FindOkRefusal() const;
    // Whether a tag other than the one at the dialog's index has the name.
    bool IsNameTakenByAnotherTag(const wxString& name) const;

    qmCardTagList* m_tagList;
    qmCardTag* m_tag;
    int m_index;
    bool m_useColour;
    bool m_useIcon;
    bool m_virtual;
    // What the validators move between the controls and the tag.
    wxString m_name;
    wxColour m_colour;
    wxString m_searchText;
    wxColourSwatch* m_colourSwatch;
    qmIconHtmlListBox* m_iconList;

    wxDECLARE_DYNAMIC_CLASS(qmTagEditorDialog);
    wxDECLARE_NO_COPY_CLASS(qmTagEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
