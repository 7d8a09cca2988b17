// The image note's properties: the title (editable), the payload file name, the picture type and the
// size (with the aspect ratio kept on request). The view's ShowProperties applies a confirmed dialog: rename,
// resize (never an icon), convert, retitle, in that order.
//
// Contract: no payload is deleted or written over at once. A replaced payload goes to the project's
// deletion schedule, a new one is registered as added, converted pictures are written through a
// temporary file, and a name another document of the project uses is refused.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/object.h>

class wxChoice;
class wxTextCtrl;

// Window ids of the properties dialog.
enum
{
    pmID_IMAGE_PROPS_TITLE = 850,
    pmID_IMAGE_PROPS_FILENAME = 851,
    pmID_IMAGE_PROPS_TYPE = 853,
    pmID_IMAGE_PROPS_WIDTH = 855,
    pmID_IMAGE_PROPS_HEIGHT = 856,
    pmID_IMAGE_PROPS_KEEP_RATIO = 857,
    pmID_IMAGE_PROPS_OK = 5100,
    pmID_IMAGE_PROPS_CANCEL = 5101,
    pmID_IMAGE_PROPS_HELP = 5009
};

class pmImageData : public wxObject
{
public:
    pmImageData() = default;
    pmImageData(const pmImageData& data) : wxObject() { Copy(data); }
    pmImageData& operator=(const pmImageData& data)
    {
        Copy(data);
        return *this;
    }
    void Copy(const pmImageData& data);
    // Every field but "title follows file name".
    bool operator==(const pmImageData& data) const;
    bool operator!=(const pmImageData& data) const { return !(*this == data); }

    wxString m_title;
    wxString m_filename;
    int m_imageType = 0;
    int m_colourDepth = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_keepAspectRatio = true;
    bool m_titleFollowsFilename = false;

private:
    wxDECLARE_DYNAMIC_CLASS(pmImageData);
};

class pmImagePropertiesDialog : public wxDialog
{
public:
    pmImagePropertiesDialog() = default;
    pmImagePropertiesDialog(const pmImageData& data, wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxString& caption = _("Image properties"), const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls();
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    const pmImageData& GetData() const { return m_data; }
    const wxArrayString& GetTypeNames() const { return m_typeNames; }
    const wxArrayInt& GetTypes() const { return m_types; }

    void OnWidthChanged(wxCommandEvent& event);
    void OnHeightChanged(wxCommandEvent& event);
    void OnFilenameChanged(wxCommandEvent& event);
    void OnTypeChosen(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    // Writes the other side from this one, scaled by the size the dialog opened with.
    void KeepProportion(int fromId, int toId, int fromOriginal, int toOriginal);
    wxTextCtrl* FindText(int id) const;

    pmImageData m_data;
    // Set while the fields are filled from the data: the title then shows the note's own title, not the
    // file name it would follow when the writer edits the file name.
    bool m_filling = false;
    // The size the dialog opened with: the base of the aspect ratio.
    int m_originalWidth = 0;
    int m_originalHeight = 0;
    wxArrayString m_typeNames;
    wxArrayInt m_types;

    wxDECLARE_DYNAMIC_CLASS(pmImagePropertiesDialog);
    wxDECLARE_EVENT_TABLE();
};
