// The picture note's properties: a static picture (with a file to replace it, and saving it to a file) or a
// slideshow of a folder's pictures with its interval and order. OK writes the mode, folder, interval and
// slideshow flag straight into the note it was given (callers give it a copy, or a new note); the
// replacement file is only remembered here, and the caller loads it after OK (GetReplacementFile).
#pragma once

#include "dialogs/scrollingdialog.h"

class WXDLLIMPEXP_FWD_CORE wxRadioButton;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wxImagePinboardShape;

class wxPinboardImageShapePropertiesDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_STATIC_PICTURE = 25501,
        ID_WIDTH = 25502,
        ID_HEIGHT = 25503,
        ID_SAVE = 25504,
        ID_BROWSE_REPLACEMENT = 25505,
        ID_SLIDESHOW = 25506,
        ID_FOLDER = 25507,
        ID_BROWSE_FOLDER = 25508,
        ID_REPLACEMENT = 25509,
        ID_INTERVAL = 25510,
        ID_RANDOM = 25511,
        ID_ALPHABETICAL = 25512,
        ID_OK_BUTTON = 5100,
        ID_CANCEL_BUTTON = 5101
    };

    wxPinboardImageShapePropertiesDialog() = default;
    wxPinboardImageShapePropertiesDialog(wxImagePinboardShape* note, wxWindow* parent, wxWindowID id = 25500,
                                         const wxString& title = wxEmptyString,
                                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls();
    bool TransferDataToWindow() override;
    // False (the dialog stays open) for a slideshow without a folder.
    bool TransferDataFromWindow() override;

    const wxString& GetReplacementFile() const { return m_replacementFile; }
    void SetReplacementFile(const wxString& path) { m_replacementFile = path; }

private:
    void OnUpdateStaticControls(wxUpdateUIEvent& event);
    void OnUpdateSave(wxUpdateUIEvent& event);
    void OnUpdateSlideshowControls(wxUpdateUIEvent& event);
    void OnSavePicture(wxCommandEvent& event);
    void OnChooseReplacement(wxCommandEvent& event);
    void OnChooseFolder(wxCommandEvent& event);
    bool IsStaticChosen() const;
    bool IsSlideshowChosen() const;

    wxRadioButton* m_staticPictureButton = nullptr;
    wxTextCtrl* m_replacementText = nullptr;
    wxRadioButton* m_slideshowButton = nullptr;
    wxTextCtrl* m_folderText = nullptr;
    bool m_alphabetical = false;
    bool m_random = false;
    bool m_slideshow = false;
    bool m_staticPicture = false;
    wxImagePinboardShape* m_note = nullptr;
    wxString m_replacementFile;
    int m_width = 0;
    int m_height = 0;
    wxString m_folder;
    int m_interval = 0;

    wxDECLARE_DYNAMIC_CLASS(wxPinboardImageShapePropertiesDialog);
    wxDECLARE_EVENT_TABLE();
};
