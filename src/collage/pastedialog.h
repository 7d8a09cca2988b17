// The collage's Paste: a picture from the system clipboard becomes a picture shape, the collage
// clipboard's shapes are pasted as they were copied, and when both are on offer the paste dialog lets
// the writer choose (and empty both clipboards afterwards).
#pragma once

#include <wx/dialog.h>

class qmCollagePasteDialog : public wxDialog
{
public:
    enum
    {
        ID_IMAGE = 22501,
        ID_SHAPES = 22502,
        ID_CLEAR = 22503
    };

    qmCollagePasteDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool GetClearAfterPaste() const { return clearAfterPaste; }
    bool GetPasteImage() const { return pasteImage; }
    bool GetPasteShapes() const { return pasteShapes; }

    static bool ShowToolTips();

    // Transfer targets of the controls' validators.
    bool clearAfterPaste = false;
    bool pasteImage = true;
    bool pasteShapes = false;

private:
    void CreateControls();
    void OnHelp(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// What Paste can take: 1 when the system clipboard offers a picture, plus 2 when the collage clipboard
// holds shapes.
enum
{
    qmCOLLAGE_PASTE_IMAGE = 1,
    qmCOLLAGE_PASTE_SHAPES = 2
};
