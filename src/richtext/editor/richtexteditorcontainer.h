// The pane that hosts one rich-text control with its formatting bar and carries out its editing commands.
// The owner creates the control as a child of the pane and hands it over with SetRichTextCtrl, then asks
// for the toolbar (SetupToolBar) and the drop target (SetupDropTarget). The font-size offset is the zoom in
// points: the control shows every stored size plus the offset, the size boxes show stored sizes, and copies
// take the offset out again.
//
// Every tool's editor pane derives from this class and overrides the virtual operations below by these
// names (mark each override `override`). Commands use the ids 7001-7060; Ctrl+B, Ctrl+I and Ctrl+U reach
// 7012-7014 without a toolbar. While the pane is not editable every editing command does nothing and its
// update disables it.
//
// Links clicked in the control never start a program: web addresses and other schemes go to the desktop's
// browser call, local files to the program associated with their type, and program files are refused.
#pragma once

#include "controls/editorcontainer.h"

#include <wx/gdicmn.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/toolbar.h>

class wxImage;
class wxRichTextCtrl;
class wxRichTextCtrlEx;
class wxRichTextEvent;
class wxRichTextStyleSheet;
class wxToolBar;
class wxComboBox;
class wxDialog;
class wxRichTextStyleComboCtrl;
class wxImageCache;
class wxToolBarCustomisationInfo;
class wxToolBarCustomisationInfoItem;
class wxUpdateUIEvent;

// Command ids of the container (the toolbar, the menus routed to it and the control's context menu).
enum
{
    wxID_RICHTEXT_ALIGN_LEFT = 7001,
    wxID_RICHTEXT_ALIGN_CENTRE = 7002,
    wxID_RICHTEXT_ALIGN_RIGHT = 7003,
    wxID_RICHTEXT_JUSTIFY = 7004,
    wxID_RICHTEXT_FONT_BOX = 7005,
    wxID_RICHTEXT_SIZE_BOX = 7006,
    wxID_RICHTEXT_TEXT_COLOUR = 7007,
    wxID_RICHTEXT_STYLE_BOX = 7009,
    wxID_RICHTEXT_BULLETS_AND_NUMBERING = 7011,
    wxID_RICHTEXT_BOLD = 7012,
    wxID_RICHTEXT_ITALIC = 7013,
    wxID_RICHTEXT_UNDERLINE = 7014,
    wxID_RICHTEXT_NUMBERED_LIST = 7015,
    wxID_RICHTEXT_BULLETED_LIST = 7016,
    wxID_RICHTEXT_PAGE_BREAK = 7022,
    wxID_RICHTEXT_STYLE_BROWSER = 7033,
    wxID_RICHTEXT_INDENT_MORE = 7036,
    wxID_RICHTEXT_INDENT_LESS = 7037,
    wxID_RICHTEXT_LINE_SPACING_SINGLE = 7038,
    wxID_RICHTEXT_LINE_SPACING_HALF = 7039,
    wxID_RICHTEXT_LINE_SPACING_DOUBLE = 7040,
    wxID_RICHTEXT_PROMOTE_LIST = 7041,
    wxID_RICHTEXT_DEMOTE_LIST = 7042,
    wxID_RICHTEXT_RENUMBER_LIST = 7043,
    wxID_RICHTEXT_SUPERSCRIPT = 7044,
    wxID_RICHTEXT_SUBSCRIPT = 7045,
    wxID_RICHTEXT_STRIKETHROUGH = 7046,
    wxID_RICHTEXT_CLEAR_FORMATTING = 7047,
    wxID_RICHTEXT_RESERVED_7050 = 7050,
    wxID_RICHTEXT_SMALLER_TEXT = 7051,
    wxID_RICHTEXT_LARGER_TEXT = 7052,
    wxID_RICHTEXT_TEXT_SIZE_MENU = 7053,
    wxID_RICHTEXT_MORE_TEXT_SIZES = 7054,
    wxID_RICHTEXT_RESERVED_7055 = 7055,
    wxID_RICHTEXT_RESERVED_7058 = 7058,
    wxID_RICHTEXT_CAPITALS = 7059,
    wxID_RICHTEXT_SMALL_CAPITALS = 7060
};

class wxRichTextEditorContainerWindow : public wxEditorContainerWindow
{
    wxDECLARE_CLASS(wxRichTextEditorContainerWindow);
    wxDECLARE_EVENT_TABLE();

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
    // Gives the style box the sheet (DoSetStyleSheet).
    void SetStyleSheet(wxRichTextStyleSheet* sheet) { DoSetStyleSheet(sheet); }

    // Virtual operations, in their fixed order.

    // +1 larger, -1 smaller, 0 ask for a size; the base does nothing.
    virtual void ChangeTextSize(int step);
    // Gives the style box the control and the sheet and refreshes its list.
    virtual void DoSetStyleSheet(wxRichTextStyleSheet* sheet);
    virtual wxRichTextCtrlEx* GetRichTextCtrl() const { return m_richTextCtrl; }
    // Opens a local file with the program associated with its type; a path with a scheme ("mailto:") goes
    // to the browser call. Program files (by name or by execute permission) are refused with a message.
    virtual bool LaunchFile(const wxString& path);
    // Opens a web address in the browser; "www..." gets "http://" in front.
    virtual bool OpenURL(const wxString& address);
    // SetupToolBar with a new toolbar, then lays the pane out.
    virtual void RecreateToolBar(wxToolBarCustomisationInfo* info, long style);
    // The base does nothing; application panes look their description up by toolbar name.
    virtual void UpdateToolBarShown();
    // Shows or hides the toolbar as the description says and lays the pane out.
    virtual void UpdateToolBarShownFromInfo(wxToolBarCustomisationInfo* info);
    // The base does nothing; application panes recreate the toolbar from their description.
    virtual void ApplyToolBarCustomisation(long style);
    // Selects the first link whose bookmark part is the name ("bookmark:" and what precedes it dropped).
    virtual bool GoToBookmark(const wxString& name);
    // Adopts the toolbar (or makes one when null), clears it and fills it from the description.
    virtual bool SetupToolBar(wxToolBarCustomisationInfo* info, wxToolBar* toolBar = nullptr,
                              long style = wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    virtual bool FillToolBar(wxToolBar* toolBar, wxToolBarCustomisationInfo* info);
    // Makes the style (7009), size (7006) or font (7005) box; false for any other id.
    virtual bool AddToolBarControl(wxToolBar* toolBar, wxToolBarCustomisationInfo* info,
                                   wxToolBarCustomisationInfoItem* item);
    virtual wxSize GetToolBarControlSize(int id);
    // Called after the styles of the document's sheet were edited or added to (the style manager, a paste),
    // so the owner can take them into its document.
    virtual void OnStyleSheetEdited(wxRichTextStyleSheet* sheet);
    // The style sheet of the control's buffer; tool windows answer their document's sheet.
    virtual wxRichTextStyleSheet* GetDocumentStyleSheet();
    // The sheet to give content opened from this pane; the base has none.
    virtual wxRichTextStyleSheet* GetContentStyleSheet();
    // Makes the control's basic style from its window font, single spacing and 1 mm after paragraphs.
    virtual void SetDefaultBasicStyle(wxRichTextCtrl* ctrl, const wxString& paragraphStyleName);
    // DoApplyStyleSheet with the control's default paragraph style as base and scale 1; false without a
    // sheet, a control or a sheet on the control's buffer.
    virtual bool ApplyStyleSheet(wxRichTextStyleSheet* sheet);
    // Copies the sheet into the control's sheet, scales the copy to the control's font (the offset) and the
    // scale, re-applies it to the text and stores the offset. The given sheet itself is never changed.
    virtual bool DoApplyStyleSheet(wxRichTextStyleSheet* sheet, const wxString& baseStyleName, double scale);
    // Called after DoApplyStyleSheet copied a sheet into the control; the base does nothing.
    virtual void OnStyleSheetCopied(wxRichTextStyleSheet* sheet);
    // Picture-browser settings shared by all panes while the program runs; an empty folder reads as the
    // user's documents folder.
    virtual void SetImageBrowserFolder(const wxString& folder);
    virtual wxString GetImageBrowserFolder();
    virtual void SetImageBrowserGeometry(const wxRect& rect);
    virtual wxRect GetImageBrowserGeometry();
    virtual void SetImageBrowserSashSize(int sash);
    virtual int GetImageBrowserSashSize();
    // Formatting that goes through automatic styles unless they are switched off (see the source for the
    // rules that choose paragraph or character mode, reset and remove).
    virtual bool ApplyStyleToRange(const wxRichTextRange& range, const wxRichTextAttr& attr, bool remove = false,
                                   bool paragraphs = false);
    virtual bool ApplyStyleToSelection(const wxRichTextAttr& attr, bool remove = false, bool paragraphs = false);
    // The selection, else the paragraph at the insertion point; 0 to 0 without either.
    virtual wxRichTextRange GetSelectionOrParagraphRange();
    // True when every paragraph of GetSelectionOrParagraphRange (at least one) is a list paragraph.
    virtual bool IsSelectionInList();
    // Gives the control a drop target for picture files and dragged rich text, unless the owner gave it one.
    virtual void SetupDropTarget();
    virtual void ShowStyleManager();
    // Spare operations; both answer false.
    virtual bool SpareOperation1(void* argument);
    virtual bool SpareOperation2(void* argument);
    // The container to place in a rich-text editor dialog opened from this pane; none in the base.
    virtual wxRichTextEditorContainerWindow* CreateDialogContainer(wxDialog* dialog);
    // The pane that handles footnote editing for this pane's text: the pane itself.
    virtual wxRichTextEditorContainerWindow* GetFootnoteContainer();
    // Loads the buffer into the control and applies the sheet; the caret goes to the end.
    virtual bool SetContent(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet);
    // Copies the control's whole buffer into the given one.
    virtual bool GetContent(wxRichTextBuffer& buffer);
    // Inserts the picture file at the caret, scaled to the pane; false when nothing was inserted.
    virtual bool InsertPictureFile(const wxString& path);
    // The image's size, scaled down (truncated) to the client width when it is wider.
    virtual wxSize GetPictureDisplaySize(const wxImage& image);
    // Called after automatic styles made in the control were carried into the document's sheet, so the
    // owner can mark its document changed; the base does nothing.
    virtual void OnAutomaticStylesMerged(wxRichTextStyleSheet* documentSheet);

    // Carries the automatic styles of the control's sheet into the document's sheet (GetDocumentStyleSheet)
    // with the offset taken off, when the two sheets are not one; then OnAutomaticStylesMerged when anything
    // changed. Without this the document would keep text naming styles its sheet does not hold: they would
    // be lost when its sheet is next applied, saved or exported. Answers whether the document's sheet
    // changed.
    bool MergeAutomaticStylesIntoDocument();

    // Other names callers use for the operations above.
    void ChangeOverallFont(int step) { ChangeTextSize(step); }
    void CustomiseStyleSheet(wxRichTextStyleSheet* sheet) { OnStyleSheetCopied(sheet); }
    void OnStyleSheetChanged(wxRichTextStyleSheet* sheet) { OnStyleSheetEdited(sheet); }

    // Applies the attributes to the typing style at the caret.
    bool SetAndShowDefaultStyle(const wxRichTextAttr& attr);
    bool IsSelectionBulletList();
    bool IsSelectionNumberedList();
    // The common character (paragraph) attributes of the runs (paragraphs) overlapping the range; true.
    static bool CollectCharacterStyle(wxRichTextParagraphLayoutBox& buffer, const wxRichTextRange& range,
                                      wxRichTextAttr& attr);
    static bool CollectParagraphStyle(wxRichTextParagraphLayoutBox& buffer, const wxRichTextRange& range,
                                      wxRichTextAttr& attr);
    // The nearest top-level window at or above the pane, else the pane.
    wxWindow* GetTopLevelDialogParent();
    // Fills the shared sorted list of installed font faces when empty or forced; true.
    static bool FillFontFaceNames(bool force = false);
    static const wxArrayString& GetFontFaceNames();
    // Appends the standard rich-text tools to the description.
    static bool AppendStandardRichTextTools(wxToolBarCustomisationInfo& info);

    int GetFontSizeOffset() const { return m_fontSizeOffset; }
    void SetFontSizeOffset(int offset) { m_fontSizeOffset = offset; }
    int GetFontSizeDifference() const { return GetFontSizeOffset(); }
    void SetFontSizeDifference(int offset) { SetFontSizeOffset(offset); }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool GetUseAutomaticStyles() const { return m_useAutomaticStyles; }
    void SetUseAutomaticStyles(bool use) { m_useAutomaticStyles = use; }
    const wxString& GetToolBarName() const { return m_toolBarName; }
    wxImageCache* GetImageCache() const { return m_imageCache; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    wxRichTextStyleComboCtrl* GetStyleBox() const { return m_styleBox; }
    wxComboBox* GetSizeBox() const { return m_sizeBox; }
    wxComboBox* GetFontBox() const { return m_fontBox; }
    // Makes another window's formatting toolbar and its style, font and size boxes this pane's (an in-place
    // editor that drives the toolbar of the window it lies in). The pane does not own them.
    void SetToolBarAndControls(wxToolBar* toolBar, wxRichTextStyleComboCtrl* styleBox, wxComboBox* fontBox,
                               wxComboBox* sizeBox)
    {
        m_toolBar = toolBar;
        m_styleBox = styleBox;
        m_fontBox = fontBox;
        m_sizeBox = sizeBox;
    }
    wxRichTextEditorContainerWindow* GetSourceContainer() const { return m_sourceContainer; }
    void SetSourceContainer(wxRichTextEditorContainerWindow* container) { m_sourceContainer = container; }
    int GetFootnoteWindowOpen() const { return m_footnoteWindowOpen; }
    void SetFootnoteWindowOpen(int open) { m_footnoteWindowOpen = open; }

    // The attributes the update handlers read: the selection's common attributes, or the style at the caret
    // with the typing style over it. Worked out once per selection and change of the text, not once per
    // handler. False without a control.
    bool GetSelectionAttributes(wxRichTextAttr& attr);

protected:
    // Enabled when editable with a control.
    bool CanEdit() const;
    void UpdateEditable(wxUpdateUIEvent& event);
    void UpdateEditableWithSelection(wxUpdateUIEvent& event);

    void ForwardCommandToControl(wxCommandEvent& event);
    void ForwardUpdateToControl(wxUpdateUIEvent& event);
    void OnUpdateEditable(wxUpdateUIEvent& event);
    void OnUpdateEditableWithSelection(wxUpdateUIEvent& event);
    void OnUpdateAlignment(wxUpdateUIEvent& event);
    void OnUpdateLineSpacing(wxUpdateUIEvent& event);
    void OnUpdateCharacterToggle(wxUpdateUIEvent& event);
    void OnUpdateList(wxUpdateUIEvent& event);
    void OnUpdateFontBox(wxUpdateUIEvent& event);
    void OnUpdateSizeBox(wxUpdateUIEvent& event);
    void OnUpdateTextSize(wxUpdateUIEvent& event);
    void OnConsume(wxCommandEvent& event);
    void OnConsumeUpdate(wxUpdateUIEvent& event);
    void OnSkipUpdate(wxUpdateUIEvent& event);
    void OnClearFormatting(wxCommandEvent& event);
    void OnSmallerText(wxCommandEvent& event);
    void OnLargerText(wxCommandEvent& event);
    void OnMoreTextSizes(wxCommandEvent& event);
    void OnTextSizeMenu(wxCommandEvent& event);
    void OnStyleManager(wxCommandEvent& event);
    void OnStyleBrowser(wxCommandEvent& event);
    void OnSizeBoxEnter(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnTextLink(wxTextUrlEvent& event);
    void OnStyleSheetChangedEvent(wxRichTextEvent& event);
    void OnContentChanged(wxRichTextEvent& event);

    // Formatting and list commands.
    void OnBold(wxCommandEvent& event);
    void OnItalic(wxCommandEvent& event);
    void OnUnderline(wxCommandEvent& event);
    void OnTextEffect(wxCommandEvent& event);
    void OnAlignment(wxCommandEvent& event);
    void OnLineSpacing(wxCommandEvent& event);
    void OnIndentMore(wxCommandEvent& event);
    void OnIndentLess(wxCommandEvent& event);
    void OnPromoteList(wxCommandEvent& event);
    void OnDemoteList(wxCommandEvent& event);
    void OnRenumberList(wxCommandEvent& event);
    void OnNumberedList(wxCommandEvent& event);
    void OnBulletedList(wxCommandEvent& event);
    void OnBulletsAndNumbering(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnFormatting(wxCommandEvent& event);
    void OnTextColour(wxCommandEvent& event);
    void OnPageBreak(wxCommandEvent& event);
    void OnFontBoxChoice(wxCommandEvent& event);
    void OnSizeBoxChoice(wxCommandEvent& event);
    // Insert commands.
    void OnInsertSymbol(wxCommandEvent& event);
    void OnInsertLink(wxCommandEvent& event);
    void OnInsertPicture(wxCommandEvent& event);

    // Toggles a weight, style or underline given as the attribute for "on" and "off".
    void ToggleCharacterAttribute(bool isOn, const wxRichTextAttr& on, const wxRichTextAttr& off);
    // Promotes (1) or demotes (-1) the list paragraphs of the selection, then renumbers their list.
    void PromoteSelectionList(int promoteBy);
    // Clears the list style of the range when its test holds, else applies the named list style.
    void ToggleList(bool isList, const wxString& listStyleName);
    // Makes the next GetSelectionAttributes work the attributes out again.
    void ForgetSelectionAttributes() { m_selectionAttributesValid = false; }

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

private:
    // The selection-attribute cache of GetSelectionAttributes.
    bool m_selectionAttributesValid = false;
    wxRichTextRange m_selectionAttributesRange;
    long m_selectionAttributesCaret = -2;
    wxRichTextAttr m_selectionAttributesTyping;
    wxRichTextAttr m_selectionAttributes;
    const void* m_selectionAttributesCommand = nullptr;
    size_t m_selectionAttributesCommandCount = 0;
    // True while a command goes to the control, so that one it does not handle stops here.
    bool m_forwardingToControl = false;
};
