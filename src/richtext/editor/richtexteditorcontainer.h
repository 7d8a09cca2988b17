// The pane that hosts one rich-text control with its formatting bar and carries out its editing commands.
// The owner creates the control as a child of the pane and hands it over with SetRichTextCtrl, then asks
// for the drop target (SetupDropTarget). The font-size offset is the zoom in points: the control shows
// every stored size plus the offset, and copies take it out again.
#pragma once

#include "controls/editorcontainer.h"

#include <wx/gdicmn.h>

class wxImage;
class wxRichTextCtrlEx;
class wxRichTextStyleSheet;
class wxToolBar;
class wxComboBox;
class wxRichTextStyleComboCtrl;
class wxImageCache;

class wxRichTextEditorContainerWindow : public wxEditorContainerWindow
{
    wxDECLARE_CLASS(wxRichTextEditorContainerWindow);

public:
    wxRichTextEditorContainerWindow() { Init(); }
    wxRichTextEditorContainerWindow(wxImageCache* imageCache, wxWindow* parent, wxWindowID id = wxID_ANY,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = wxTAB_TRAVERSAL);
    wxRichTextEditorContainerWindow(const wxString& toolBarName, wxImageCache* imageCache, wxWindow* parent,
                                    wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~wxRichTextEditorContainerWindow() override;

    void Init();
    bool Create(wxImageCache* imageCache, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, int containerFlags = 0);

    // Stores the control and makes it the pane's editor window. The pane does not own it.
    void SetRichTextCtrl(wxRichTextCtrlEx* ctrl);

    virtual wxRichTextCtrlEx* GetRichTextCtrl() const { return m_richTextCtrl; }
    // Called after the styles of the document's sheet were edited or added to (for example by a paste),
    // so the owner can take them into its document.
    virtual void OnStyleSheetEdited(wxRichTextStyleSheet* sheet);
    // The style sheet of the control's buffer; tool windows answer their document's sheet.
    virtual wxRichTextStyleSheet* GetDocumentStyleSheet();
    // Gives the control a picture-file drop target serving this pane, unless it has a drop target.
    virtual void SetupDropTarget();
    // Inserts the picture file at the caret, scaled to the pane; false when nothing was inserted.
    virtual bool InsertPictureFile(const wxString& path);
    // The image's size, scaled down (truncated) to the client width when it is wider.
    virtual wxSize GetPictureDisplaySize(const wxImage& image);

    int GetFontSizeOffset() const { return m_fontSizeOffset; }
    void SetFontSizeOffset(int offset) { m_fontSizeOffset = offset; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    const wxString& GetToolBarName() const { return m_toolBarName; }
    wxImageCache* GetImageCache() const { return m_imageCache; }

protected:
    wxString m_toolBarName;
    wxToolBar* m_toolBar = nullptr;
    wxRichTextCtrlEx* m_richTextCtrl = nullptr;
    wxRichTextStyleComboCtrl* m_styleBox = nullptr;
    wxComboBox* m_sizeBox = nullptr;
    wxComboBox* m_fontBox = nullptr;
    bool m_editable = true;
    wxImageCache* m_imageCache = nullptr;
    bool m_useAutomaticStyles = true;
    int m_fontSizeOffset = 0;
    wxRichTextEditorContainerWindow* m_sourceContainer = nullptr;
    int m_footnoteWindowOpen = 0;
};
