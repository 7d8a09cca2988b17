// The image properties of a picture note: the dialog shows the picture and lets the user choose another
// image type and size, optionally keeping the width-to-height ratio the picture had when the dialog
// opened. It changes no picture: the caller reads GetData() after wxID_OK and converts the picture itself.
//
// OK is refused (with a message, the dialog staying open) while no image type is chosen or the width or
// height is below 1, so after wxID_OK the data always names a type with a handler and a size of at least
// 1 x 1. Cancel leaves the caller's data untouched: the dialog edits its own copy.
#pragma once

#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/object.h>

class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxSpinCtrl;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxSpinEvent;
class wxImageBlock;
class qmPlotweaveImageWindow;

// The record the dialog edits: an image type code of the image library (wxBITMAP_TYPE_JPEG 17, PNG 15,
// BMP 1, TIFF 11, GIF 13, PCX 21; -1 when none was chosen), the size in pixels and the aspect flag.
class qmImagePropertiesData : public wxObject
{
public:
    qmImagePropertiesData() = default;
    qmImagePropertiesData(const qmImagePropertiesData& other) : wxObject() { Copy(other); }
    qmImagePropertiesData& operator=(const qmImagePropertiesData& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const qmImagePropertiesData& other);
    bool operator==(const qmImagePropertiesData& other) const;
    bool operator!=(const qmImagePropertiesData& other) const { return !(*this == other); }

    int GetImageType() const { return m_imageType; }
    void SetImageType(int imageType) { m_imageType = imageType; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    bool GetKeepAspectRatio() const { return m_keepAspectRatio; }
    void SetKeepAspectRatio(bool keep) { m_keepAspectRatio = keep; }

    // The validators of the dialog's controls bind to these.
    int m_imageType = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_keepAspectRatio = true;
};

class qmPlotweaveImagePropertiesDialog : public wxDialog
{
public:
    enum
    {
        ID_IMAGE_PREVIEW = 12001,
        ID_IMAGE_TYPE = 12002,
        ID_IMAGE_WIDTH = 12003,
        ID_IMAGE_HEIGHT = 12004,
        ID_PRESERVE_ASPECT = 12005,
        HELP_TOPIC = 1068
    };

    qmPlotweaveImagePropertiesDialog();
    // picture: shown in the preview, not owned, never changed; null shows nothing.
    qmPlotweaveImagePropertiesDialog(wxImageBlock* picture, const qmImagePropertiesData& data, wxWindow* parent,
                                     wxWindowID id = wxID_ANY, const wxString& caption = _("Image properties"),
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Image properties"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    // Offers the type name with its code when the image library has a handler for that type.
    void AddImageType(const wxString& name, int type);
    // The name at the code's position in the type lists; empty when the code is not offered.
    wxString GetTypeName(int type) const;
    // The code of the name (exact match); -1 when the name is not offered.
    int GetTypeForName(const wxString& name) const;
    const wxArrayString& GetTypeNames() const { return m_typeNames; }

    qmImagePropertiesData& GetData() { return m_data; }
    const qmImagePropertiesData& GetData() const { return m_data; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    static bool ShowToolTips();

    // Keep the ratio the picture had on opening: the other spin box follows when the aspect box is ticked.
    void UpdateHeightFromWidth();
    void UpdateWidthFromHeight();

    void OnTypeSelected(wxCommandEvent& event);
    void OnWidthChanged(wxCommandEvent& event);
    void OnHeightChanged(wxCommandEvent& event);
    void OnWidthSpin(wxSpinEvent& event);
    void OnHeightSpin(wxSpinEvent& event);
    void OnAspectClicked(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // The message that refuses the controls' current values, or empty when OK may go on.
    wxString GetRefusal() const;

    qmImagePropertiesData m_data;
    wxArrayString m_typeNames;
    wxArrayInt m_typeCodes;
    wxImageBlock* m_picture = nullptr;
    qmPlotweaveImageWindow* m_preview = nullptr;
    wxChoice* m_typeChoice = nullptr;
    wxSpinCtrl* m_widthBox = nullptr;
    wxSpinCtrl* m_heightBox = nullptr;
    wxCheckBox* m_aspectBox = nullptr;

    wxDECLARE_CLASS(qmPlotweaveImagePropertiesDialog);
    wxDECLARE_EVENT_TABLE();
};
