// The picture properties dialog: edits the export-only properties of one picture (wxRichTextImageInfo),
// shows its stored file type and pixel size, and exports the picture's data to a file, imports a new picture
// from a file, or undoes the imports made while it is open.
//
// Contract: SetImageInfo, then give it the picture and the control showing it (either may be absent), show
// it modally and read GetImageInfo on OK. Imports and undos change the picture at once: Cancel does not
// revert them. With a read-only control the property fields (but for SVG, identifier and class) and Import
// are disabled.
#pragma once

#include "richtext/objects/imageinfo.h"
#include "richtext/objects/ownedarray.h"

#include <wx/dialog.h>
#include <wx/richtext/richtextbuffer.h>

class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class wxRichTextObjectDialogHelp;

// The picture data blocks saved by imports, oldest first.
class wxRichTextImageBlockArray : public wxRichTextOwnedArray<wxRichTextImageBlock>
{
public:
    wxRichTextImageBlock& Item(size_t index) const { return *RecordAt(index); }
    void Add(const wxRichTextImageBlock& block) { Insert(block, GetCount()); }
};

class wxRichTextImagePropertiesDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextImagePropertiesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_RICHTEXTIMAGEPROPERTIESDIALOG = 10004,
        ID_FLOAT_MODE = 10001,
        ID_RIGHT_PADDING = 10000,
        ID_ALT_TEXT = 10002,
        ID_LEFT_PADDING = 10003,
        ID_TOP_PADDING = 10005,
        ID_BOTTOM_PADDING = 10006,
        ID_URL = 10007,
        ID_WIDTH = 10008,
        ID_HEIGHT = 10009,
        ID_MAX_WIDTH = 10010,
        ID_MAX_HEIGHT = 10011,
        ID_EXPORT = 10037,
        ID_IMPORT = 10038,
        ID_UNDO = 10039,
        ID_NAME = 10040,
        ID_ORIGINAL_FORMAT = 10041,
        ID_PRESERVE_FORMAT = 10042,
        ID_SVG = 10045,
        ID_IDENTIFIER = 10046,
        ID_CSS_CLASS = 10048
    };

    wxRichTextImagePropertiesDialog() { Init(); }
    wxRichTextImagePropertiesDialog(wxWindow* parent, wxWindowID id = ID_RICHTEXTIMAGEPROPERTIESDIALOG,
                                    const wxString& caption = wxGetTranslation("Image Properties"),
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
    {
        Init();
        Create(parent, id, caption, pos, size, style);
    }
    ~wxRichTextImagePropertiesDialog() override = default;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_RICHTEXTIMAGEPROPERTIESDIALOG,
                const wxString& caption = wxGetTranslation("Image Properties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(267, 185),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    void SetImageInfo(const wxRichTextImageInfo& info) { m_imageInfo = info; }
    const wxRichTextImageInfo& GetImageInfo() const { return m_imageInfo; }
    // Neither is owned.
    void SetImage(wxRichTextImage* image) { m_image = image; }
    wxRichTextImage* GetImage() const { return m_image; }
    void SetRichTextCtrl(wxRichTextCtrl* ctrl) { m_ctrl = ctrl; }
    wxRichTextCtrl* GetRichTextCtrl() const { return m_ctrl; }
    const wxRichTextImageBlockArray& GetUndoBlocks() const { return m_undoBlocks; }

    // The float mode "left" or "right" (exactly) selects that item, anything else "none".
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // "PNG (400 x 300)": the stored type's extension in capitals and, when the data decodes, the pixel size.
    void UpdateFormatText();

    // Writes the picture's data to the path (an extension taken from the filter index when it has none:
    // 0 and any other "jpg", 1 "png", 2 "gif", 3 "tif"): the bytes as they are when the path names the
    // stored type, else the decoded picture converted. False when nothing was written.
    bool ExportImage(const wxString& path, int filterIndex);
    // Replaces the picture's data by the file's bytes, keeping the previous data for Undo, and takes the
    // file's name. False, changing nothing, for a file that is missing or does not load as a picture.
    bool ImportImage(const wxString& path);
    // Puts back the data saved by the last import; false when there is none.
    bool UndoImport();

    static void SetHelpId(int id) { sm_helpId = id; }
    static int GetHelpId() { return sm_helpId; }
    // Not owned; none is installed in this program.
    static void SetUICustomization(wxRichTextObjectDialogHelp* help) { sm_helpInfo = help; }
    static wxRichTextObjectDialogHelp* GetUICustomization() { return sm_helpInfo; }
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString& name) { return wxNullIcon; }

protected:
    void OnEditableUpdate(wxUpdateUIEvent& event);
    void OnExportClick(wxCommandEvent& event);
    void OnExportUpdate(wxUpdateUIEvent& event);
    void OnImportClick(wxCommandEvent& event);
    void OnImportUpdate(wxUpdateUIEvent& event);
    void OnUndoClick(wxCommandEvent& event);
    void OnUndoUpdate(wxUpdateUIEvent& event);
    void OnHelpClick(wxCommandEvent& event);
    void OnHelpUpdate(wxUpdateUIEvent& event);

private:
    // Lays the picture out again and tells the control's listeners.
    void RefreshAfterDataChange();

    wxChoice* m_floatModeCtrl = nullptr;
    wxTextCtrl* m_leftPaddingCtrl = nullptr;
    wxTextCtrl* m_rightPaddingCtrl = nullptr;
    wxTextCtrl* m_topPaddingCtrl = nullptr;
    wxTextCtrl* m_bottomPaddingCtrl = nullptr;
    wxTextCtrl* m_widthCtrl = nullptr;
    wxTextCtrl* m_heightCtrl = nullptr;
    wxTextCtrl* m_maxWidthCtrl = nullptr;
    wxTextCtrl* m_maxHeightCtrl = nullptr;
    wxTextCtrl* m_altTextCtrl = nullptr;
    wxTextCtrl* m_urlCtrl = nullptr;
    wxTextCtrl* m_svgCtrl = nullptr;
    wxTextCtrl* m_nameCtrl = nullptr;
    wxTextCtrl* m_identifierCtrl = nullptr;
    wxTextCtrl* m_cssClassCtrl = nullptr;
    wxStaticText* m_originalFormatCtrl = nullptr;
    wxCheckBox* m_preserveFormatCtrl = nullptr;
    wxRichTextImage* m_image = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextImageInfo m_imageInfo;
    int m_floatModeIndex = 0;
    wxRichTextImageBlockArray m_undoBlocks;

    static int sm_helpId;
    static wxRichTextObjectDialogHelp* sm_helpInfo;
};
