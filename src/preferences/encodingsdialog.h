// The "File Encodings" dialog of the outliner's report preferences: the character encodings of exported
// HTML, OpenDocument and plain text files (with the UTF-8 byte-order mark for text), and the character
// set and language declared in compiled-help contents files.
//
// Contract: the dialog edits the live settings and writes them only on OK; Cancel, Escape and the close
// box change nothing. A stored encoding name that no encoding answers to shows (and OK stores) UTF-8;
// a stored character set or language outside its table shows no selection, and OK keeps the stored value.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;

class qmEncodingsDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmEncodingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 3400,
        ID_OPENDOCUMENT_ENCODING = 3401,
        ID_HTML_ENCODING = 3402,
        ID_CHM_CHARSET = 3403,
        ID_CHM_LANGUAGE = 3404,
        ID_TEXT_ENCODING = 3405,
        ID_USE_BOM = 3406
    };
    static constexpr int HelpTopic = 1041;

    qmEncodingsDialog();
    qmEncodingsDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = _("File Encodings"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = _("File Encodings"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    static bool ShowToolTips();

    // The list position of a stored encoding name: "default" the default encoding, any name the font
    // mapper knows (letter case aside) its encoding, anything else UTF-8, the settings' own default.
    static int FindEncodingIndex(const wxString& name);

private:
    void Init();

    int m_htmlEncodingIndex;
    int m_textEncodingIndex;
    int m_openDocumentEncodingIndex;
    int m_chmCharsetIndex;
    int m_chmLanguageIndex;
};
