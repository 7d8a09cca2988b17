// The text-editing control of every tool that edits formatted text. It adds to wxRichTextCtrl: a fixed
// accelerator table, formatting that becomes named automatic styles, a default paragraph style kept across
// buffer resets, typing that never extends a special object's link, copy/cut/delete of the picture under the
// mouse while the context menu is up, clipboard formats of the program's own that undo the container's zoom,
// a context menu with the document's styles, auto-replace while typing, page-break marks and clear formatting.
//
// Contract: the control works on its own, but copy and paste understand the program's formats only inside a
// wxRichTextEditorContainerWindow (without one they fall back to the plain wxRichTextCtrl behaviour).
// Callers doing bulk changes set m_programmaticUpdate around them and must clear it again.
#pragma once

#include <wx/arrstr.h>
#include <wx/dnd.h>
#include <wx/richtext/richtextctrl.h>

class wxRichTextEditorContainerWindow;
class wxDataObjectComposite;
class wxMenu;

// Command ids the control and its menu use besides the standard ones.
enum
{
    wxID_RICHTEXT_PASTE_UNFORMATTED = 7048,
    wxID_RICHTEXT_FONT_DIALOG = 7008,
    wxID_RICHTEXT_PARAGRAPH_DIALOG = 7010,
    wxID_RICHTEXT_EDIT_STYLES = 7034,
    wxID_RICHTEXT_INSERT_SYMBOL = 7017,
    wxID_RICHTEXT_INSERT_PICTURE = 7018,
    wxID_RICHTEXT_INSERT_URL = 7019,
    wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST = 30000,
    wxID_RICHTEXT_PARAGRAPH_STYLE_LAST = 30100,
    wxID_RICHTEXT_CHARACTER_STYLE_FIRST = 30101,
    wxID_RICHTEXT_CHARACTER_STYLE_LAST = 30200
};

class wxRichTextCtrlEx : public wxRichTextCtrl
{
    wxDECLARE_CLASS(wxRichTextCtrlEx);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextCtrlEx();
    wxRichTextCtrlEx(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxRE_MULTILINE, const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxASCII_STR(wxTextCtrlNameStr));
    ~wxRichTextCtrlEx() override;

    // Overrides of the base, in the base's slot order.
    void Copy() override;
    void Cut() override;
    void Paste() override;
    bool CanCopy() const override;
    bool CanCut() const override;
    bool CanPaste() const override;
    bool SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& style,
                    int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO) override;
    bool SetDefaultStyle(const wxTextAttr& style) override;
    bool SetDefaultStyle(const wxRichTextAttr& style) override;
    bool SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* def,
                      int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startFrom = 1, int specifiedLevel = -1) override;
    bool SetListStyle(const wxRichTextRange& range, const wxString& defName, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO,
                      int startFrom = 1, int specifiedLevel = -1) override;
    bool PromoteList(int promoteBy, const wxRichTextRange& range, wxRichTextListStyleDefinition* def = nullptr,
                     int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int specifiedLevel = -1) override;
    bool PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& defName,
                     int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int specifiedLevel = -1) override;
    void PaintBackground(wxDC& dc) override;
    // Lays out with the page margin of SetPageMargin in force (see there).
    bool LayoutContent(bool onlyVisibleRect = false) override;
    // A paragraph break at the caret made as a typed Return makes it: the paragraph it ends keeps its style,
    // the new one takes the style meant to follow (a style sheet's next style), and undo takes both back.
    // (The base's break gives the following style to the paragraph it ends, and its undo keeps it there.)
    bool Newline() override;

    // New virtual operations, in slot order.
    virtual bool CopyToClipboard();
    virtual void DeleteSelectionOrPicture();
    virtual bool CanDeleteSelectionOrPicture() const;
    virtual void ClearContent();
    virtual bool CopyRange(const wxRichTextRange& range);
    virtual bool PasteFromClipboard(long position);
    virtual bool CanPasteUnformatted();
    virtual bool CanPasteFromClipboard();
    virtual bool PasteUnformatted();
    // The nearest ancestor below the top-level window that is an editor container; null without one.
    virtual wxRichTextEditorContainerWindow* GetContainerWindow() const;
    virtual void ClearFormatting(bool charactersOnly);
    // Writes the block at the insertion point and answers the picture object it made (null if none).
    virtual wxRichTextImage* WriteImageAndGetObject(const wxRichTextImageBlock& imageBlock);
    virtual void CreateContextMenu();
    // Subclasses append their own items to the context menu here.
    virtual void AddCustomContextMenuItems(wxMenu* menu);
    virtual void AddFormattingMenuItems(wxMenu* menu);
    virtual bool SetRichValue(const wxString& text);
    virtual bool IsSelectionSuperscript();
    virtual bool IsSelectionSubscript();
    virtual bool IsSelectionCapitals();
    virtual bool IsSelectionSmallCapitals();
    virtual bool IsSelectionStrikethrough();

    // The page margin this editor keeps, in pixels (the writer's editor margin); -1, the start, leaves the
    // margin that the text brings. Stored text carries a margin of its own, so the control holds this one
    // over whatever is loaded later, and gives less where its window is too small for it: the words always
    // keep room for a line of text in sight.
    void SetPageMargin(int margin);
    int GetPageMargin() const { return m_pageMargin; }

    // Stores the name; a non-empty one becomes the default style's paragraph style at once.
    void SetDefaultParagraphStyleName(const wxString& name);
    const wxString& GetDefaultParagraphStyleName() const { return m_defaultParagraphStyleName; }
    // Loads "<?xml" text as rich text, anything else (or XML that fails to load) as plain text, with the
    // loading flag set meanwhile so that auto-replace and the tools' change handlers keep still.
    void SetXmlOrPlainValue(const wxString& text);
    // True when the selection (or the typing style at the caret) has any of the text-effect bits.
    bool IsSelectionTextEffect(int effects);
    // The caret position at a client point, or -2 when the point hits nothing.
    long HitTestCaretPosition(const wxPoint& clientPoint);

    // The bitmap type pasted pictures are stored in; wxBITMAP_TYPE_ANY stands for PNG.
    static int GetPastedPictureType() { return sm_pastedPictureType; }
    static void SetPastedPictureType(int type) { sm_pastedPictureType = type; }
    // The paste update handlers ask the clipboard when this is true.
    static bool IsClipboardQueryEnabled() { return true; }
    // For update handlers: whether Paste has something to take, judged from the clipboard state last
    // heard (platform/clipboardstate.h); CanPaste asks the clipboard itself, for the commands.
    bool ClipboardMayPaste() const;

    // Auto-replace while typing: a handler set here wins; without one the program's auto-replace database
    // (wxRichTextAutoReplaceDatabase::GetGlobalDatabase) handles typed characters, and without a database
    // they pass through untouched.
    using TypedCharacterProcessor = void (*)(wxRichTextCtrl* ctrl, long position, wxChar character);
    static void SetTypedCharacterProcessor(TypedCharacterProcessor processor) { sm_typedCharacterProcessor = processor; }
    static TypedCharacterProcessor GetTypedCharacterProcessor() { return sm_typedCharacterProcessor; }
    // The handler typing goes to now (the one set, else the database's), or null.
    static TypedCharacterProcessor FindTypedCharacterProcessor();

    // The loading flag: true while the program itself rewrites the content.
    bool m_programmaticUpdate = false;

protected:
    void OnCut(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnParagraphStyleMenu(wxCommandEvent& event);
    void OnCharacterStyleMenu(wxCommandEvent& event);
    void OnBufferReset(wxRichTextEvent& event);
    void OnCharacter(wxRichTextEvent& event);
    void OnPasteUnformatted(wxCommandEvent& event);
    void OnUpdatePasteUnformatted(wxUpdateUIEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnUpdateClear(wxUpdateUIEvent& event);
    void OnReturn(wxRichTextEvent& event);
    // The rich-text control keeps every key it is sent, function keys and Ctrl+Alt keys too, so that a
    // menu shortcut on them (F12 spelling, Ctrl+Alt+T a new text scrap) never reached its command while
    // the writer typed here: such a key runs the enabled menu command of this window's frame instead.
    void OnShortcutKeyDown(wxKeyEvent& event);
    // Keeps the control characters that Ctrl with a letter key makes out of the text.
    void OnShortcutChar(wxKeyEvent& event);
    // Before the base's painting lays the text out: the page margin is brought back first.
    void OnPaintWithPageMargin(wxPaintEvent& event);

    // Replaces the context menu by a new one holding Undo, Redo, the clipboard items and Select All, each group
    // followed by a separator; answers it.
    wxMenu* NewContextMenuWithEditingItems();
    // The picture under the mouse while the context menu is up, else null.
    wxRichTextImage* GetContextPicture() const;
    void DeleteContextPicture();
    // Loads "<?xml" text through the XML handler; false when it does not load.
    bool LoadXmlValue(const wxString& text);
    // The clipboard test of CanPasteUnformatted, without the editable check.
    bool CanPasteUnformattedFormats();
    // Paste steps, one format each; true when the format was read and pasted, false when it could not be read.
    bool PasteBinaryRichText(long position);
    bool PasteXmlRichText(long position);
    // Gives pasted text without a sheet of its own named styles and brings them into the document's sheet.
    void ImportPastedStyles(wxRichTextBuffer& pasted);
    void InsertPastedBuffer(long position, wxRichTextBuffer& pasted);
    bool PasteText(long position);
    bool PasteBitmap();
    // Fills and shows the menu's style submenus.
    void AddStyleSubmenus(wxMenu* menu, wxRichTextStyleSheet* sheet);
    bool SelectionHasOwnCharacterFormatting() const;
    // The style a style-menu item stands for: its name and the sheet, or null when the item is not in
    // [firstId, lastId] (the event is skipped), the control is read-only or the list has changed.
    wxRichTextStyleSheet* FindChosenStyle(wxCommandEvent& event, int firstId, int lastId, const wxArrayString& names,
                                          wxString& name);
    void PaintPageBreaks(wxDC& dc);

    wxString m_defaultParagraphStyleName;
    wxMenu* m_contextMenu = nullptr;
    wxRichTextObject* m_contextObject = nullptr;
    long m_contextObjectPosition = -1;
    wxArrayString m_paragraphStyleNames;
    wxArrayString m_characterStyleNames;

private:
    void InitMembers();
    // Gives the buffer the page margin, cut to the window's room; true (and the layout dropped) when that
    // changed the buffer's margins.
    bool ApplyPageMargin();

    int m_pageMargin = -1;
    // The typing style for a style taken from a link beside the caret: the link's only while the caret
    // stands inside the link.
    wxRichTextAttr TypingStyleBesideLink(const wxRichTextAttr& style);

    static int sm_pastedPictureType;
    static TypedCharacterProcessor sm_typedCharacterProcessor;
};

// Shifts the font size of every paragraph of the buffer and every direct child of one (where a font size is
// set) by the delta. Deeper objects are left alone.
void AdjustBufferFontSizes(wxRichTextParagraphLayoutBox& buffer, int pointDelta);
// The same for the control's text and for the text its undo and redo steps keep, so that a change of the
// size the text is shown at leaves the writer's undo history in step with what is shown.
void AdjustControlFontSizes(wxRichTextCtrl& ctrl, int pointDelta);
// Shifts every set font size of the sheet's definitions by the delta and multiplies set indents by the factor
// (truncated). Does nothing for factor 1 and delta 0.
void ScaleStyleSheet(wxRichTextStyleSheet* sheet, double factor, int pointDelta);
// Carries the automatic ("+") paragraph, list and character styles of a pane's sheet into a document's
// own sheet, with the pane's font-size zoom (the point delta its display adds) taken off: a style the
// document has already is overwritten, any other is added. Named styles are never copied. Answers
// whether anything in the document's sheet changed.
bool MergeAutomaticStyleSheet(const wxRichTextStyleSheet& paneSheet, wxRichTextStyleSheet& documentSheet,
                              int zoomPointDelta);
// Puts the range on the open clipboard as text, rich text (inside a container, at stored sizes) and its first
// picture. Answers whether the clipboard took it.
bool CopyRichTextRangeToClipboard(wxRichTextCtrl* ctrl, wxRichTextBuffer& buffer, const wxRichTextRange& range,
                                  wxRichTextEditorContainerWindow* container);
// Adds the picture as a bitmap (transparent parts over white); false when no valid bitmap comes of it.
bool AddPictureToDataObject(wxDataObjectComposite* composite, wxRichTextImage* picture);

// The drop target of a container's control: picture files dropped on it are inserted through the container
// (other files are ignored), and rich text dragged inside the control moves or copies as wxRichTextCtrl's own
// target does. wxRichTextCtrl installs that target of its own, which knows no files, so the container replaces
// it with this one.
class wxRichTextFileDropTarget : public wxDropTarget
{
public:
    explicit wxRichTextFileDropTarget(wxRichTextEditorContainerWindow* container);
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    // Inserts the picture files among the names; false for an empty list.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames);

private:
    wxRichTextEditorContainerWindow* m_container;
    // Parts of the composite data object, which owns them.
    wxFileDataObject* m_fileData;
    wxRichTextBufferDataObject* m_richTextData;
};
