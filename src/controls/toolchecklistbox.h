// The tool list of the toolbar customisation dialog: an HTML list box with one row per item of a
// toolbar description, each tool or control showing a check box, its picture and its translated
// name, each separator a rule.
//
// A left click in the check-box zone of a tool row flips the item's enabled flag in the
// description itself and sends wxEVT_CHECKLISTBOX with the list's id; anywhere else a click only
// selects. The pictures live in the memory file system while the list exists ("checked.png",
// "unchecked.png" and one "<name with '_' for spaces>.png" per tool); their names are global,
// so only one tool list may exist at a time.
#pragma once

#include <wx/arrstr.h>
#include <wx/htmllbox.h>

class wxToolBarCustomisationInfo;
class WXDLLIMPEXP_FWD_CORE wxBitmap;

// The 16 x 16 check-box pictures of check lists drawn as HTML: the art provider's, else a sunken box
// drawn in code (GTK's providers have none).
void wxMakeCheckBoxPictures(wxWindow* window, wxBitmap& checked, wxBitmap& unchecked);

class wxToolCheckListBox : public wxHtmlListBox
{
public:
    wxToolCheckListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    ~wxToolCheckListBox() override;

    // Shows the description's items (none for null); the description is not owned.
    void SetInfo(wxToolBarCustomisationInfo* info);
    wxToolBarCustomisationInfo* GetInfo() const { return m_info; }
    // Re-reads the item count and redraws every row.
    void UpdateList();

    // The smallest is 32 x 32; widened to the largest tool picture.
    wxSize GetPictureCellSize() const { return wxSize(m_cellWidth, m_cellHeight); }

    // The memory file name of an item's picture: its untranslated name, '_' for spaces, ".png".
    static wxString MakePictureFileName(const wxString& itemName);

    void OnLeftDown(wxMouseEvent& event);

protected:
    wxString OnGetItem(size_t n) const override;

private:
    void RegisterCheckPictures();
    void RegisterToolPictures();
    void UnregisterToolPictures();
    wxString MakeItemRow(size_t n) const;

    wxToolBarCustomisationInfo* m_info = nullptr;
    wxArrayString m_pictureNames;
    int m_cellWidth = 32;
    int m_cellHeight = 32;

    wxDECLARE_CLASS(wxToolCheckListBox);
    wxDECLARE_NO_COPY_CLASS(wxToolCheckListBox);
    wxDECLARE_EVENT_TABLE();
};
