#include "richtext/editor/richtexteditorcontainer.h"

#include "foundation/files/fileurl.h"
#include "foundation/files/paths.h"
#include "foundation/ui/shellopen.h"
#include "platform/launcher.h"
#include "controls/toolbarcustomisation.h"
#include "richtext/attributematching.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"
#include "foundation/ui/writermessage.h"

#include <wx/accel.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/toolbar.h>

#include <sys/stat.h>

wxIMPLEMENT_CLASS(wxRichTextEditorContainerWindow, wxEditorContainerWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(wxRichTextEditorContainerWindow, wxEditorContainerWindow)
    EVT_MENU(wxID_CUT, wxRichTextEditorContainerWindow::ForwardCommandToControl)
    EVT_MENU(wxID_COPY, wxRichTextEditorContainerWindow::ForwardCommandToControl)
    EVT_MENU(wxID_PASTE, wxRichTextEditorContainerWindow::ForwardCommandToControl)
    EVT_MENU(wxID_UNDO, wxRichTextEditorContainerWindow::ForwardCommandToControl)
    EVT_MENU(wxID_REDO, wxRichTextEditorContainerWindow::ForwardCommandToControl)
    EVT_UPDATE_UI(wxID_CUT, wxRichTextEditorContainerWindow::ForwardUpdateToControl)
    EVT_UPDATE_UI(wxID_COPY, wxRichTextEditorContainerWindow::ForwardUpdateToControl)
    EVT_UPDATE_UI(wxID_PASTE, wxRichTextEditorContainerWindow::ForwardUpdateToControl)
    EVT_UPDATE_UI(wxID_UNDO, wxRichTextEditorContainerWindow::ForwardUpdateToControl)
    EVT_UPDATE_UI(wxID_REDO, wxRichTextEditorContainerWindow::ForwardUpdateToControl)

    EVT_MENU(wxID_RICHTEXT_ALIGN_LEFT, wxRichTextEditorContainerWindow::OnAlignment)
    EVT_MENU(wxID_RICHTEXT_ALIGN_CENTRE, wxRichTextEditorContainerWindow::OnAlignment)
    EVT_MENU(wxID_RICHTEXT_ALIGN_RIGHT, wxRichTextEditorContainerWindow::OnAlignment)
    EVT_MENU(wxID_RICHTEXT_JUSTIFY, wxRichTextEditorContainerWindow::OnAlignment)
    EVT_UPDATE_UI(wxID_RICHTEXT_ALIGN_LEFT, wxRichTextEditorContainerWindow::OnUpdateAlignment)
    EVT_UPDATE_UI(wxID_RICHTEXT_ALIGN_CENTRE, wxRichTextEditorContainerWindow::OnUpdateAlignment)
    EVT_UPDATE_UI(wxID_RICHTEXT_ALIGN_RIGHT, wxRichTextEditorContainerWindow::OnUpdateAlignment)
    EVT_UPDATE_UI(wxID_RICHTEXT_JUSTIFY, wxRichTextEditorContainerWindow::OnUpdateAlignment)

    EVT_COMBOBOX(wxID_RICHTEXT_FONT_BOX, wxRichTextEditorContainerWindow::OnFontBoxChoice)
    EVT_UPDATE_UI(wxID_RICHTEXT_FONT_BOX, wxRichTextEditorContainerWindow::OnUpdateFontBox)
    EVT_COMBOBOX(wxID_RICHTEXT_SIZE_BOX, wxRichTextEditorContainerWindow::OnSizeBoxChoice)
    EVT_TEXT_ENTER(wxID_RICHTEXT_SIZE_BOX, wxRichTextEditorContainerWindow::OnSizeBoxEnter)
    EVT_UPDATE_UI(wxID_RICHTEXT_SIZE_BOX, wxRichTextEditorContainerWindow::OnUpdateSizeBox)

    EVT_MENU(wxID_RICHTEXT_TEXT_COLOUR, wxRichTextEditorContainerWindow::OnTextColour)
    EVT_UPDATE_UI(wxID_RICHTEXT_TEXT_COLOUR, wxRichTextEditorContainerWindow::OnUpdateEditableWithSelection)
    EVT_MENU(wxID_RICHTEXT_FONT_DIALOG, wxRichTextEditorContainerWindow::OnFont)
    EVT_UPDATE_UI(wxID_RICHTEXT_FONT_DIALOG, wxRichTextEditorContainerWindow::OnUpdateEditableWithSelection)
    EVT_UPDATE_UI(wxID_RICHTEXT_STYLE_BOX, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_PARAGRAPH_DIALOG, wxRichTextEditorContainerWindow::OnFormatting)
    EVT_UPDATE_UI(wxID_RICHTEXT_PARAGRAPH_DIALOG, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_BULLETS_AND_NUMBERING, wxRichTextEditorContainerWindow::OnBulletsAndNumbering)
    EVT_UPDATE_UI(wxID_RICHTEXT_BULLETS_AND_NUMBERING, wxRichTextEditorContainerWindow::OnUpdateEditable)

    EVT_MENU(wxID_RICHTEXT_BOLD, wxRichTextEditorContainerWindow::OnBold)
    EVT_MENU(wxID_RICHTEXT_ITALIC, wxRichTextEditorContainerWindow::OnItalic)
    EVT_MENU(wxID_RICHTEXT_UNDERLINE, wxRichTextEditorContainerWindow::OnUnderline)
    EVT_UPDATE_UI(wxID_RICHTEXT_BOLD, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_UPDATE_UI(wxID_RICHTEXT_ITALIC, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_UPDATE_UI(wxID_RICHTEXT_UNDERLINE, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_MENU(wxID_RICHTEXT_NUMBERED_LIST, wxRichTextEditorContainerWindow::OnNumberedList)
    EVT_MENU(wxID_RICHTEXT_BULLETED_LIST, wxRichTextEditorContainerWindow::OnBulletedList)
    EVT_UPDATE_UI(wxID_RICHTEXT_NUMBERED_LIST, wxRichTextEditorContainerWindow::OnUpdateList)
    EVT_UPDATE_UI(wxID_RICHTEXT_BULLETED_LIST, wxRichTextEditorContainerWindow::OnUpdateList)

    EVT_MENU(wxID_RICHTEXT_INSERT_SYMBOL, wxRichTextEditorContainerWindow::OnInsertSymbol)
    EVT_UPDATE_UI(wxID_RICHTEXT_INSERT_SYMBOL, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_INSERT_PICTURE, wxRichTextEditorContainerWindow::OnInsertPicture)
    EVT_UPDATE_UI(wxID_RICHTEXT_INSERT_PICTURE, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_INSERT_URL, wxRichTextEditorContainerWindow::OnInsertLink)
    EVT_UPDATE_UI(wxID_RICHTEXT_INSERT_URL, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_PAGE_BREAK, wxRichTextEditorContainerWindow::OnPageBreak)
    EVT_UPDATE_UI(wxID_RICHTEXT_PAGE_BREAK, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_STYLE_BROWSER, wxRichTextEditorContainerWindow::OnStyleBrowser)
    EVT_UPDATE_UI(wxID_RICHTEXT_STYLE_BROWSER, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_EDIT_STYLES, wxRichTextEditorContainerWindow::OnStyleManager)
    EVT_UPDATE_UI(wxID_RICHTEXT_EDIT_STYLES, wxRichTextEditorContainerWindow::OnUpdateEditable)

    EVT_MENU(wxID_RICHTEXT_INDENT_MORE, wxRichTextEditorContainerWindow::OnIndentMore)
    EVT_UPDATE_UI(wxID_RICHTEXT_INDENT_MORE, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_INDENT_LESS, wxRichTextEditorContainerWindow::OnIndentLess)
    EVT_UPDATE_UI(wxID_RICHTEXT_INDENT_LESS, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_LINE_SPACING_SINGLE, wxRichTextEditorContainerWindow::OnLineSpacing)
    EVT_MENU(wxID_RICHTEXT_LINE_SPACING_HALF, wxRichTextEditorContainerWindow::OnLineSpacing)
    EVT_MENU(wxID_RICHTEXT_LINE_SPACING_DOUBLE, wxRichTextEditorContainerWindow::OnLineSpacing)
    EVT_UPDATE_UI(wxID_RICHTEXT_LINE_SPACING_SINGLE, wxRichTextEditorContainerWindow::OnUpdateLineSpacing)
    EVT_UPDATE_UI(wxID_RICHTEXT_LINE_SPACING_HALF, wxRichTextEditorContainerWindow::OnUpdateLineSpacing)
    EVT_UPDATE_UI(wxID_RICHTEXT_LINE_SPACING_DOUBLE, wxRichTextEditorContainerWindow::OnUpdateLineSpacing)
    EVT_MENU(wxID_RICHTEXT_PROMOTE_LIST, wxRichTextEditorContainerWindow::OnPromoteList)
    EVT_UPDATE_UI(wxID_RICHTEXT_PROMOTE_LIST, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_DEMOTE_LIST, wxRichTextEditorContainerWindow::OnDemoteList)
    EVT_UPDATE_UI(wxID_RICHTEXT_DEMOTE_LIST, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_RENUMBER_LIST, wxRichTextEditorContainerWindow::OnRenumberList)
    EVT_UPDATE_UI(wxID_RICHTEXT_RENUMBER_LIST, wxRichTextEditorContainerWindow::OnUpdateEditable)

    EVT_MENU(wxID_RICHTEXT_SUPERSCRIPT, wxRichTextEditorContainerWindow::OnTextEffect)
    EVT_MENU(wxID_RICHTEXT_SUBSCRIPT, wxRichTextEditorContainerWindow::OnTextEffect)
    EVT_MENU(wxID_RICHTEXT_STRIKETHROUGH, wxRichTextEditorContainerWindow::OnTextEffect)
    EVT_UPDATE_UI(wxID_RICHTEXT_SUPERSCRIPT, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_UPDATE_UI(wxID_RICHTEXT_SUBSCRIPT, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_UPDATE_UI(wxID_RICHTEXT_STRIKETHROUGH, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_MENU(wxID_RICHTEXT_CLEAR_FORMATTING, wxRichTextEditorContainerWindow::OnClearFormatting)
    EVT_UPDATE_UI(wxID_RICHTEXT_CLEAR_FORMATTING, wxRichTextEditorContainerWindow::OnUpdateEditable)
    EVT_MENU(wxID_RICHTEXT_RESERVED_7050, wxRichTextEditorContainerWindow::OnConsume)
    EVT_UPDATE_UI(wxID_RICHTEXT_RESERVED_7050, wxRichTextEditorContainerWindow::OnConsumeUpdate)
    EVT_MENU(wxID_RICHTEXT_SMALLER_TEXT, wxRichTextEditorContainerWindow::OnSmallerText)
    EVT_UPDATE_UI(wxID_RICHTEXT_SMALLER_TEXT, wxRichTextEditorContainerWindow::OnUpdateTextSize)
    EVT_MENU(wxID_RICHTEXT_LARGER_TEXT, wxRichTextEditorContainerWindow::OnLargerText)
    EVT_UPDATE_UI(wxID_RICHTEXT_LARGER_TEXT, wxRichTextEditorContainerWindow::OnUpdateTextSize)
    EVT_MENU(wxID_RICHTEXT_TEXT_SIZE_MENU, wxRichTextEditorContainerWindow::OnTextSizeMenu)
    EVT_UPDATE_UI(wxID_RICHTEXT_TEXT_SIZE_MENU, wxRichTextEditorContainerWindow::OnUpdateTextSize)
    EVT_MENU(wxID_RICHTEXT_MORE_TEXT_SIZES, wxRichTextEditorContainerWindow::OnMoreTextSizes)
    EVT_UPDATE_UI(wxID_RICHTEXT_MORE_TEXT_SIZES, wxRichTextEditorContainerWindow::OnUpdateTextSize)
    EVT_UPDATE_UI(wxID_RICHTEXT_RESERVED_7055, wxRichTextEditorContainerWindow::OnSkipUpdate)
    EVT_MENU(wxID_RICHTEXT_RESERVED_7058, wxRichTextEditorContainerWindow::OnConsume)
    EVT_UPDATE_UI(wxID_RICHTEXT_RESERVED_7058, wxRichTextEditorContainerWindow::OnUpdateEditableWithSelection)
    EVT_MENU(wxID_RICHTEXT_CAPITALS, wxRichTextEditorContainerWindow::OnTextEffect)
    EVT_MENU(wxID_RICHTEXT_SMALL_CAPITALS, wxRichTextEditorContainerWindow::OnTextEffect)
    EVT_UPDATE_UI(wxID_RICHTEXT_CAPITALS, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)
    EVT_UPDATE_UI(wxID_RICHTEXT_SMALL_CAPITALS, wxRichTextEditorContainerWindow::OnUpdateCharacterToggle)

    EVT_CONTEXT_MENU(wxRichTextEditorContainerWindow::OnContextMenu)
    EVT_TEXT_URL(wxID_ANY, wxRichTextEditorContainerWindow::OnTextLink)
    EVT_RICHTEXT_STYLESHEET_REPLACED(wxID_ANY, wxRichTextEditorContainerWindow::OnStyleSheetChangedEvent)
    EVT_RICHTEXT_CONTENT_INSERTED(wxID_ANY, wxRichTextEditorContainerWindow::OnContentChanged)
    EVT_RICHTEXT_CONTENT_DELETED(wxID_ANY, wxRichTextEditorContainerWindow::OnContentChanged)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, wxRichTextEditorContainerWindow::OnContentChanged)
    EVT_RICHTEXT_PROPERTIES_CHANGED(wxID_ANY, wxRichTextEditorContainerWindow::OnContentChanged)
    EVT_RICHTEXT_BUFFER_RESET(wxID_ANY, wxRichTextEditorContainerWindow::OnContentChanged)
    EVT_RICHTEXT_STYLESHEET_CHANGED(wxID_ANY, wxRichTextEditorContainerWindow::OnContentChanged)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Lets the automatic-styles helper, which lives below this library, read the container's zoom.
int RichTextEditorContainerFontSizeOffset(wxWindow* window)
{
    auto* container = dynamic_cast<wxRichTextEditorContainerWindow*>(window);
    return container ? container->GetFontSizeOffset() : 0;
}

// The picture-browser settings every plain container shares while the program runs.
struct RichTextEditorContainerBrowserSettings
{
    wxString folder;
    wxRect geometry{-1, -1, 400, 300};
    int sash = 180;
};

RichTextEditorContainerBrowserSettings& RichTextEditorContainerSharedBrowserSettings()
{
    static RichTextEditorContainerBrowserSettings settings;
    return settings;
}

// A link names a program when its extension says so or the file may be executed; opening such a file could
// run it, whatever program the desktop associates with it.
bool RichTextEditorContainerIsProgramFile(const wxString& path)
{
    static const char* const programExtensions[] = {"exe", "com", "cmd", "bat", "desktop"};
    const wxString extension = wxFileName(path).GetExt().Lower();
    for (const char* programExtension : programExtensions)
        if (extension == programExtension)
            return true;
    struct stat info;
    const wxScopedCharBuffer name = path.fn_str();
    if (!name.data() || ::stat(name.data(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

// "scheme:" in front: two or more letters, digits, "+", "-" or "." starting with a letter (one letter is
// a drive, not a scheme).
bool RichTextEditorContainerHasScheme(const wxString& text)
{
    const int colon = text.Find(wxS(':'));
    if (colon < 2 || !(text[0] < 128 && wxIsalpha(text[0])))
        return false;
    for (int i = 1; i < colon; ++i)
    {
        const wxUniChar c = text[i];
        if (!(c < 128 && (wxIsalnum(c) || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

} // namespace

wxRichTextEditorContainerWindow::wxRichTextEditorContainerWindow(wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
{
    Init();
    Create(imageCache, parent, id, pos, size, style, 0);
}

wxRichTextEditorContainerWindow::wxRichTextEditorContainerWindow(const wxString& toolBarName,
                                                                 wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
{
    Init();
    m_toolBarName = toolBarName;
    Create(imageCache, parent, id, pos, size, style, 0);
}

wxRichTextEditorContainerWindow::~wxRichTextEditorContainerWindow()
{
    m_toolBar = nullptr;
    m_richTextCtrl = nullptr;
    m_styleBox = nullptr;
    m_sizeBox = nullptr;
    m_fontBox = nullptr;
    m_toolBarName.clear();
}

void wxRichTextEditorContainerWindow::Init()
{
    m_toolBar = nullptr;
    m_richTextCtrl = nullptr;
    m_styleBox = nullptr;
    m_sizeBox = nullptr;
    m_fontBox = nullptr;
    m_editable = true;
    m_imageCache = nullptr;
    m_useAutomaticStyles = true;
    m_fontSizeOffset = 0;
    m_sourceContainer = nullptr;
    m_footnoteWindowOpen = 0;
}

bool wxRichTextEditorContainerWindow::Create(wxImageCache* imageCache, wxWindow* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style, int containerFlags)
{
    m_imageCache = imageCache;
    wxAutomaticStylesHelper::SetFontSizeOffsetReader(RichTextEditorContainerFontSizeOffset);
    wxEditorContainerWindow::Create(parent, id, pos, size, style, containerFlags);
    wxAcceleratorEntry entries[3];
    entries[0].Set(wxACCEL_CTRL, int('B'), wxID_RICHTEXT_BOLD);
    entries[1].Set(wxACCEL_CTRL, int('U'), wxID_RICHTEXT_UNDERLINE);
    entries[2].Set(wxACCEL_CTRL, int('I'), wxID_RICHTEXT_ITALIC);
    SetAcceleratorTable(wxAcceleratorTable(3, entries));
    InitBorderStyle();
    return true;
}

void wxRichTextEditorContainerWindow::SetRichTextCtrl(wxRichTextCtrlEx* ctrl)
{
    m_richTextCtrl = ctrl;
    SetEditorWindow(ctrl);
    ForgetSelectionAttributes();
}

void wxRichTextEditorContainerWindow::ChangeTextSize(int WXUNUSED(step))
{
}

bool wxRichTextEditorContainerWindow::LaunchFile(const wxString& path)
{
    if (path.empty())
        return false;
    // Any other scheme (mail, news, ...) is the desktop's business; the browser call never runs the target.
    if (RichTextEditorContainerHasScheme(path))
        return qmGetDesktopLauncher().OpenUrl(path);
    if (RichTextEditorContainerIsProgramFile(path))
    {
        qmTellWriterWarning(
            wxString::Format(_("Did not open \"%s\": it is a program, and links never start programs."), path));
        return false;
    }
    return wxOpenFileWithAssociatedApp(path, wxEmptyString, false);
}

bool wxRichTextEditorContainerWindow::OpenURL(const wxString& address)
{
    if (address.empty())
        return false;
    if (address.StartsWith(wxS("www")))
        return qmGetDesktopLauncher().OpenUrl(wxS("http://") + address);
    return qmGetDesktopLauncher().OpenUrl(address);
}

void wxRichTextEditorContainerWindow::UpdateToolBarShown()
{
}

void wxRichTextEditorContainerWindow::UpdateToolBarShownFromInfo(wxToolBarCustomisationInfo* info)
{
    if (!m_toolBar || !info)
        return;
    m_toolBar->Show(info->IsShown());
    Refresh();
    LayoutWindows();
}

void wxRichTextEditorContainerWindow::ApplyToolBarCustomisation(long WXUNUSED(style))
{
}

bool wxRichTextEditorContainerWindow::GoToBookmark(const wxString& name)
{
    wxString bookmark = name;
    const int marker = name.Find(wxS("bookmark:"));
    if (marker != wxNOT_FOUND)
        bookmark = name.Mid(size_t(marker) + 9);
    if (!m_richTextCtrl)
        return false;
    m_richTextCtrl->SelectNone();

    wxRichTextObjectIterator it(&m_richTextCtrl->GetBuffer(), wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        wxRichTextObject* object = it.GetObject();
        const wxString url = GetEffectiveURL(object);
        if (url.empty() || wxRichTextLinkInfo(url).GetBookmark() != bookmark)
            continue;
        const long position = object->GetRange().GetStart();
        m_richTextCtrl->SetFocus();
        m_richTextCtrl->ShowPosition(position);
        m_richTextCtrl->SetInsertionPoint(position);
        if (object->GetAttributes().HasURL())
        {
            wxRichTextAttr linkStyle;
            linkStyle.SetURL(object->GetAttributes().GetURL());
            const wxRichTextRange run = GetRangeWithSameStyle(m_richTextCtrl, position, linkStyle);
            m_richTextCtrl->SetSelection(run.GetStart(), run.GetEnd() + 1);
        }
        return true;
    }
    return false;
}

void wxRichTextEditorContainerWindow::OnStyleSheetEdited(wxRichTextStyleSheet* WXUNUSED(sheet))
{
}

wxRichTextStyleSheet* wxRichTextEditorContainerWindow::GetDocumentStyleSheet()
{
    return m_richTextCtrl ? m_richTextCtrl->GetBuffer().GetStyleSheet() : nullptr;
}

wxRichTextStyleSheet* wxRichTextEditorContainerWindow::GetContentStyleSheet()
{
    return nullptr;
}

void wxRichTextEditorContainerWindow::SetImageBrowserFolder(const wxString& folder)
{
    RichTextEditorContainerSharedBrowserSettings().folder = folder;
}

wxString wxRichTextEditorContainerWindow::GetImageBrowserFolder()
{
    wxString& folder = RichTextEditorContainerSharedBrowserSettings().folder;
    if (folder.empty())
        folder = wxGetDocumentsFolderFromProfile();
    return folder;
}

void wxRichTextEditorContainerWindow::SetImageBrowserGeometry(const wxRect& rect)
{
    RichTextEditorContainerSharedBrowserSettings().geometry = rect;
}

wxRect wxRichTextEditorContainerWindow::GetImageBrowserGeometry()
{
    return RichTextEditorContainerSharedBrowserSettings().geometry;
}

void wxRichTextEditorContainerWindow::SetImageBrowserSashSize(int sash)
{
    RichTextEditorContainerSharedBrowserSettings().sash = sash;
}

int wxRichTextEditorContainerWindow::GetImageBrowserSashSize()
{
    return RichTextEditorContainerSharedBrowserSettings().sash;
}

bool wxRichTextEditorContainerWindow::SpareOperation1(void* WXUNUSED(argument))
{
    return false;
}

bool wxRichTextEditorContainerWindow::SpareOperation2(void* WXUNUSED(argument))
{
    return false;
}

wxRichTextEditorContainerWindow* wxRichTextEditorContainerWindow::CreateDialogContainer(wxDialog* WXUNUSED(dialog))
{
    return nullptr;
}

wxRichTextEditorContainerWindow* wxRichTextEditorContainerWindow::GetFootnoteContainer()
{
    return this;
}

bool wxRichTextEditorContainerWindow::SetContent(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet)
{
    if (!m_richTextCtrl)
        return false;
    wxRichTextCtrlEx* ctrl = m_richTextCtrl;
    ctrl->Freeze();
    if (!buffer.IsEmpty())
    {
        ctrl->m_programmaticUpdate = true;
        ctrl->Clear();
        const wxRichTextAttr basicStyle = ctrl->GetBuffer().GetBasicStyle();
        ctrl->GetBuffer().Copy(buffer);
        ctrl->GetBuffer().SetBasicStyle(basicStyle);
        ctrl->Refresh(false);
        ctrl->LayoutContent();
        ctrl->m_programmaticUpdate = false;
        ApplyStyleSheet(sheet);
    }
    else
    {
        ctrl->m_programmaticUpdate = true;
        ApplyStyleSheet(sheet);
        ctrl->Clear();
        ctrl->m_programmaticUpdate = false;
    }
    if (ctrl->GetLastPosition() <= 0 && !ctrl->GetDefaultParagraphStyleName().empty())
    {
        wxRichTextAttr paragraphStyle;
        paragraphStyle.SetParagraphStyleName(ctrl->GetDefaultParagraphStyleName());
        ctrl->GetBuffer().SetStyle(ctrl->GetBuffer().GetOwnRange(), paragraphStyle,
                                   wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
        ctrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    }
    ctrl->Thaw();
    ctrl->MoveEnd();
    ForgetSelectionAttributes();
    return true;
}

bool wxRichTextEditorContainerWindow::GetContent(wxRichTextBuffer& buffer)
{
    if (!m_richTextCtrl)
        return false;
    buffer.Copy(m_richTextCtrl->GetBuffer());
    return true;
}

wxWindow* wxRichTextEditorContainerWindow::GetTopLevelDialogParent()
{
    for (wxWindow* window = this; window; window = window->GetParent())
        if (window->IsTopLevel())
            return window;
    return this;
}

bool wxRichTextEditorContainerWindow::GetSelectionAttributes(wxRichTextAttr& attr)
{
    if (!m_richTextCtrl)
        return false;
    wxRichTextCtrlEx* ctrl = m_richTextCtrl;
    const wxRichTextRange range = ctrl->HasSelection() ? ctrl->GetSelectionRange() : wxRichTextRange(-2, -2);
    const long caret = ctrl->GetCaretPosition();
    const wxCommandProcessor* processor = ctrl->GetCommandProcessor();
    const void* command = processor ? processor->GetCurrentCommand() : nullptr;
    const size_t commandCount = processor ? processor->GetCommands().GetCount() : 0;
    const wxRichTextAttr& typing = ctrl->GetDefaultStyleEx();
    if (!m_selectionAttributesValid || range != m_selectionAttributesRange || caret != m_selectionAttributesCaret ||
        command != m_selectionAttributesCommand || commandCount != m_selectionAttributesCommandCount ||
        !(typing == m_selectionAttributesTyping))
    {
        m_selectionAttributes = wxRichTextAttr();
        if (ctrl->HasSelection())
        {
            // The range's common style drops paragraph attributes that its runs lack; the paragraphs' own
            // attributes say what the paragraph rows show.
            ctrl->GetStyleForRange(range, m_selectionAttributes);
            wxRichTextAttr paragraphs;
            CollectParagraphStyle(*ctrl->GetFocusObject(), wxRichTextRange(range.GetStart(), range.GetEnd() - 1),
                                  paragraphs);
            m_selectionAttributes.SetFlags(m_selectionAttributes.GetFlags() & ~wxTEXT_ATTR_PARAGRAPH);
            wxRichTextApplyStyle(m_selectionAttributes, paragraphs);
        }
        else if (ctrl->GetStyle(ctrl->GetAdjustedCaretPosition(caret), m_selectionAttributes) &&
                 ctrl->IsDefaultStyleShowing())
            wxRichTextApplyStyle(m_selectionAttributes, typing);
        m_selectionAttributesRange = range;
        m_selectionAttributesCaret = caret;
        m_selectionAttributesCommand = command;
        m_selectionAttributesCommandCount = commandCount;
        m_selectionAttributesTyping = typing;
        m_selectionAttributesValid = true;
    }
    attr = m_selectionAttributes;
    return true;
}

bool wxRichTextEditorContainerWindow::CanEdit() const
{
    // A control greyed by its pane (a card pane without a card) takes no typing: its tools say so too, which
    // under GTK they only do when disabled one by one.
    return m_editable && m_richTextCtrl && m_richTextCtrl->IsEnabled();
}

void wxRichTextEditorContainerWindow::UpdateEditable(wxUpdateUIEvent& event)
{
    event.Enable(CanEdit());
}

void wxRichTextEditorContainerWindow::UpdateEditableWithSelection(wxUpdateUIEvent& event)
{
    event.Enable(CanEdit() && m_richTextCtrl->HasSelection());
}

void wxRichTextEditorContainerWindow::ForwardCommandToControl(wxCommandEvent& event)
{
    if (IsBeingDeleted() || !m_richTextCtrl || m_forwardingToControl)
        return;
    m_forwardingToControl = true;
    m_richTextCtrl->GetEventHandler()->ProcessEventLocally(event);
    m_forwardingToControl = false;
}

void wxRichTextEditorContainerWindow::ForwardUpdateToControl(wxUpdateUIEvent& event)
{
    if (!m_richTextCtrl || !m_richTextCtrl->IsEnabled() || !m_editable)
    {
        event.Enable(false);
        return;
    }
    if (m_forwardingToControl)
        return;
    m_forwardingToControl = true;
    m_richTextCtrl->GetEventHandler()->ProcessEventLocally(event);
    m_forwardingToControl = false;
}

void wxRichTextEditorContainerWindow::OnUpdateEditable(wxUpdateUIEvent& event)
{
    UpdateEditable(event);
}

void wxRichTextEditorContainerWindow::OnUpdateEditableWithSelection(wxUpdateUIEvent& event)
{
    UpdateEditableWithSelection(event);
}

void wxRichTextEditorContainerWindow::OnUpdateAlignment(wxUpdateUIEvent& event)
{
    UpdateEditable(event);
    wxRichTextAttr attr;
    if (!GetSelectionAttributes(attr))
        return;
    const int alignment = event.GetId() - wxID_RICHTEXT_ALIGN_LEFT + 1;
    event.Check(attr.HasAlignment() && int(attr.GetAlignment()) == alignment);
}

void wxRichTextEditorContainerWindow::OnUpdateLineSpacing(wxUpdateUIEvent& event)
{
    UpdateEditable(event);
    wxRichTextAttr attr;
    if (!GetSelectionAttributes(attr))
        return;
    const int spacing = attr.HasLineSpacing() ? attr.GetLineSpacing() : 0;
    switch (event.GetId())
    {
    case wxID_RICHTEXT_LINE_SPACING_SINGLE:
        event.Check(spacing == 10 || spacing == 0);
        break;
    case wxID_RICHTEXT_LINE_SPACING_HALF:
        event.Check(spacing == 15);
        break;
    default:
        event.Check(spacing == 20);
        break;
    }
}

void wxRichTextEditorContainerWindow::OnUpdateCharacterToggle(wxUpdateUIEvent& event)
{
    UpdateEditable(event);
    wxRichTextAttr attr;
    if (!GetSelectionAttributes(attr))
        return;
    auto hasEffect = [&attr](int effect) {
        return attr.HasTextEffects() && (attr.GetTextEffectFlags() & effect) && (attr.GetTextEffects() & effect);
    };
    switch (event.GetId())
    {
    case wxID_RICHTEXT_BOLD:
        event.Check(attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD);
        break;
    case wxID_RICHTEXT_ITALIC:
        event.Check(attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC);
        break;
    case wxID_RICHTEXT_UNDERLINE:
        event.Check(attr.HasFontUnderlined() && attr.GetFontUnderlined());
        break;
    case wxID_RICHTEXT_SUPERSCRIPT:
        event.Check(hasEffect(wxTEXT_ATTR_EFFECT_SUPERSCRIPT));
        break;
    case wxID_RICHTEXT_SUBSCRIPT:
        event.Check(hasEffect(wxTEXT_ATTR_EFFECT_SUBSCRIPT));
        break;
    case wxID_RICHTEXT_STRIKETHROUGH:
        event.Check(hasEffect(wxTEXT_ATTR_EFFECT_STRIKETHROUGH));
        break;
    case wxID_RICHTEXT_CAPITALS:
        event.Check(hasEffect(wxTEXT_ATTR_EFFECT_CAPITALS));
        break;
    default:
        event.Check(hasEffect(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS));
        break;
    }
}

void wxRichTextEditorContainerWindow::OnUpdateList(wxUpdateUIEvent& event)
{
    UpdateEditable(event);
    wxRichTextAttr attr;
    if (!GetSelectionAttributes(attr))
        return;
    const int bullets = attr.HasBulletStyle() ? attr.GetBulletStyle() : 0;
    if (event.GetId() == wxID_RICHTEXT_BULLETED_LIST)
        event.Check((bullets & (wxTEXT_ATTR_BULLET_STYLE_SYMBOL | wxTEXT_ATTR_BULLET_STYLE_BITMAP |
                                wxTEXT_ATTR_BULLET_STYLE_STANDARD)) != 0);
    else
        event.Check((bullets & (wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER |
                                wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER |
                                wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER)) != 0);
}

void wxRichTextEditorContainerWindow::OnUpdateTextSize(wxUpdateUIEvent& event)
{
    event.Enable(m_richTextCtrl && m_richTextCtrl->IsEnabled());
}

void wxRichTextEditorContainerWindow::OnConsume(wxCommandEvent& WXUNUSED(event))
{
}

void wxRichTextEditorContainerWindow::OnConsumeUpdate(wxUpdateUIEvent& WXUNUSED(event))
{
}

void wxRichTextEditorContainerWindow::OnSkipUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

void wxRichTextEditorContainerWindow::OnClearFormatting(wxCommandEvent& WXUNUSED(event))
{
    if (CanEdit())
        m_richTextCtrl->ClearFormatting(true);
}

void wxRichTextEditorContainerWindow::OnSmallerText(wxCommandEvent& WXUNUSED(event))
{
    ChangeTextSize(-1);
}

void wxRichTextEditorContainerWindow::OnLargerText(wxCommandEvent& WXUNUSED(event))
{
    ChangeTextSize(1);
}

void wxRichTextEditorContainerWindow::OnMoreTextSizes(wxCommandEvent& WXUNUSED(event))
{
    ChangeTextSize(0);
}

void wxRichTextEditorContainerWindow::OnTextSizeMenu(wxCommandEvent& WXUNUSED(event))
{
    wxMenu menu;
    menu.Append(wxID_RICHTEXT_LARGER_TEXT, wxGetTranslation(wxS("&Larger")));
    menu.Append(wxID_RICHTEXT_SMALLER_TEXT, wxGetTranslation(wxS("&Smaller")));
    menu.AppendSeparator();
    menu.Append(wxID_RICHTEXT_MORE_TEXT_SIZES, wxGetTranslation(wxS("&More...")));
    wxWindow* owner = (m_toolBar && m_toolBar->IsShown()) ? static_cast<wxWindow*>(m_toolBar) : GetTopLevelDialogParent();
    owner->PopupMenu(&menu);
}

void wxRichTextEditorContainerWindow::OnSizeBoxEnter(wxCommandEvent& WXUNUSED(event))
{
}

void wxRichTextEditorContainerWindow::OnContextMenu(wxContextMenuEvent& event)
{
    event.Skip();
}

void wxRichTextEditorContainerWindow::OnTextLink(wxTextUrlEvent& event)
{
    if (!m_richTextCtrl)
        return;
    // A picture, rule or note carries its own description ("object:...") where a link carries its target;
    // that description is not an address. Only the link it carries, if any, is followed.
    const wxString target = GetEffectiveURLFromString(event.GetString());
    if (target.empty())
        return;
    // A target with a bookmark part and no address leads to a place in this text, not to a program.
    const wxRichTextLinkInfo link(target);
    if (!link.HasAddress())
    {
        if (link.HasBookmark() && !GoToBookmark(link.GetBookmark()))
            qmTellWriterNote(wxString::Format(_("There is no bookmark \"%s\" in this text."), link.GetBookmark()));
        return;
    }
    // Keyed parts (bookmark, style) that follow an address are no part of what the desktop opens.
    const bool keyed = link.HasBookmark() || !link.GetEpubType().empty() || !link.GetLinkStyle().empty() ||
                       link.HasCharStyle();
    const wxString address = keyed ? link.GetAddress() : target;
    if (address.StartsWith(wxS("http")) || address.StartsWith(wxS("www")))
    {
        OpenURL(address);
        return;
    }
    if (address.StartsWith(wxS("file")))
    {
        LaunchFile(wxFileURLToFilename(address));
        return;
    }
    LaunchFile(address);
}

void wxRichTextEditorContainerWindow::OnStyleSheetChangedEvent(wxRichTextEvent& event)
{
    ForgetSelectionAttributes();
    if (!m_richTextCtrl || event.GetId() != m_richTextCtrl->GetId())
    {
        event.Skip();
        return;
    }
    wxRichTextStyleSheet* document = GetDocumentStyleSheet();
    if (document && document != m_richTextCtrl->GetBuffer().GetStyleSheet())
    {
        // The style box keeps the sheet its owner gave it; its list gains the new styles.
        MergeAutomaticStylesIntoDocument();
        if (m_styleBox)
            m_styleBox->UpdateStyles();
    }
    else
        SetStyleSheet(GetContentStyleSheet());
}

void wxRichTextEditorContainerWindow::OnAutomaticStylesMerged(wxRichTextStyleSheet* WXUNUSED(documentSheet))
{
}

bool wxRichTextEditorContainerWindow::MergeAutomaticStylesIntoDocument()
{
    wxRichTextStyleSheet* shown = m_richTextCtrl ? m_richTextCtrl->GetBuffer().GetStyleSheet() : nullptr;
    wxRichTextStyleSheet* document = GetDocumentStyleSheet();
    if (!shown || !document || shown == document)
        return false;
    if (!MergeAutomaticStyleSheet(*shown, *document, GetFontSizeOffset()))
        return false;
    OnAutomaticStylesMerged(document);
    return true;
}

void wxRichTextEditorContainerWindow::OnContentChanged(wxRichTextEvent& event)
{
    ForgetSelectionAttributes();
    event.Skip();
}
