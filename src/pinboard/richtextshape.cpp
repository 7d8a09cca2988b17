/*
 * Draws, stores and edits a note made of rich text. m_text is the live buffer that Draw paints,
 * and m_content is its XML form for the board's stream. For an edit BeginEdit copies m_text into a
 * text control in the board control's editor window, and TakeEditorText copies it back as a
 * command. The buffer borrows the editor's style sheet meanwhile and must let go of it afterwards.
 * Changes to text, style or size just mark the layout as stale, and the next Draw renews it.
 */
#include "pinboard/richtextshape.h"

#include "foundation/files/datastreams.h"
#include "foundation/kindcast.h"
#include "outline/model/outlinemodel.h"
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/scalingeditor.h"
#include "richtext/xmltext.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/dc.h>
#include <wx/log.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/sstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextPinboardShape, wxPinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxPinboardTextCtrl, wxRichTextCtrlEx);

namespace
{
// The result is assigned after a successful save, so on failure xml keeps what it had. Log
// messages are silenced for the duration; the caller learns of a failure from the return value.
bool PinboardTextToXml(wxRichTextBuffer& buffer, wxString& xml)
{
    wxLogNull quiet;
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    wxString text;
    wxStringOutputStream stream(&text, wxConvUTF8);
    if (!handler.SaveFile(&buffer, stream))
        return false;
    xml = text;
    return true;
}

bool PinboardTextFromXml(wxRichTextBuffer& buffer, const wxString& xml)
{
    wxLogNull quiet;
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    wxStringInputStream stream(xml);
    return wxLoadRichTextXmlChecked(handler, buffer, stream);
}

// The font with every font property marked as set.
void PinboardSetWholeFont(wxRichTextAttr& attr, const wxFont& font)
{
    // An invalid font sets nothing, and the attributes stay as the caller gave them.
    if (!font.IsOk())
        return;
    attr.SetFontFaceName(font.GetFaceName());
    attr.SetFontPointSize(font.GetPointSize());
    attr.SetFontStyle(font.GetStyle());
    attr.SetFontWeight(font.GetWeight());
    attr.SetFontUnderlined(font.GetUnderlined());
    attr.SetFontFamily(font.GetFamily());
    attr.SetFontStrikethrough(font.GetStrikethrough());
}

wxRichTextStyleSheet* PinboardEditorSheet(wxPinboardTextCtrl* text)
{
    return text ? text->GetBuffer().GetStyleSheet() : nullptr;
}
} // namespace

// ---- The note ----

wxRichTextPinboardShape::wxRichTextPinboardShape()
{
    // The buffer's own constructor has initialised it: a second Init() would make a second command
    // processor and drop the first.
    m_text.ResetAndClearCommands();
    SetBasicStyleFrom(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                      wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

wxRichTextPinboardShape::wxRichTextPinboardShape(const wxRichTextPinboardShape& other) : wxPinboardShape()
{
    CopyBaseFrom(other);
    CopyTextFrom(other);
}

wxRichTextPinboardShape::~wxRichTextPinboardShape()
{
    // The sheet belongs to the editor while an edit is open.
    m_text.SetStyleSheet(nullptr);
}

// Replaces font and colour, and carries over alignment, spacing and text effects from the old
// basic style. What the old style lacks gets a plain value: left aligned, no space before a
// paragraph and 10 after it, which is one millimetre in wxWidgets' tenths.
void wxRichTextPinboardShape::SetBasicStyleFrom(const wxFont& font, const wxColour& colour)
{
    const wxRichTextAttr old = m_text.GetBasicStyle();
    wxRichTextAttr attr;
    PinboardSetWholeFont(attr, font);
    attr.SetTextColour(colour);
    attr.SetAlignment(old.HasAlignment() ? old.GetAlignment() : wxTEXT_ALIGNMENT_LEFT);
    attr.SetParagraphSpacingAfter(old.HasParagraphSpacingAfter() ? old.GetParagraphSpacingAfter() : 10);
    attr.SetParagraphSpacingBefore(old.HasParagraphSpacingBefore() ? old.GetParagraphSpacingBefore() : 0);
    attr.SetLineSpacing(old.HasLineSpacing() ? old.GetLineSpacing() : wxTEXT_ATTR_LINE_SPACING_NORMAL);
    if (old.HasTextEffects())
    {
        attr.SetTextEffects(old.GetTextEffects());
        attr.SetTextEffectFlags(old.GetTextEffectFlags());
    }
    else
    {
        attr.SetTextEffects(wxTEXT_ATTR_EFFECT_NONE);
        // The flags say which effects are specified. With the effects at none, this states that
        // capitals and strikethrough are off, instead of leaving them open.
        attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    }
    m_text.SetBasicStyle(attr);
    InvalidateLayout();
}

// Takes over text and XML but keeps its own sheet pointer. The other note's sheet may belong to an
// open editor, and a copy that pointed to it could outlive it.
void wxRichTextPinboardShape::CopyTextFrom(const wxRichTextPinboardShape& other)
{
    wxRichTextStyleSheet* ownSheet = m_text.GetStyleSheet();
    m_text.Copy(other.m_text);
    m_text.SetStyleSheet(ownSheet);
    m_content = other.m_content;
    InvalidateLayout();
}

// A layout needs a dc, which is not at hand here, so the flag leaves the work to Draw.
void wxRichTextPinboardShape::InvalidateLayout()
{
    m_text.Invalidate(wxRICHTEXT_ALL);
    m_layoutNeeded = true;
}

wxPinboardShape* wxRichTextPinboardShape::Clone() const
{
    return new wxRichTextPinboardShape(*this);
}

// The base part is copied from any kind of note, the text from another rich text note alone.
void wxRichTextPinboardShape::CopyFrom(const wxPinboardShape& other)
{
    CopyBaseFrom(other);
    if (const auto* note = qmDynamicCast<wxRichTextPinboardShape>(&other))
        CopyTextFrom(*note);
}

// A given pos takes the place of the note's own position. Background and caption come first, then
// the text clipped to the content area, then the size handle on top.
bool wxRichTextPinboardShape::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!IsShown())
        return true;
    DrawBackground(dc, board, drawFlags, pos);
    DrawCaption(dc, board, drawFlags, pos);
    const wxPoint origin = pos ? *pos : GetPosition();
    const wxRect content = GetContentRect(board);
    // Leaves two pixels free on each side: a content area of 104 by 54 gives the text 100 by 50. A
    // note too small for that draws no text.
    const wxRect area(0, 0, content.width - 4, content.height - 4);
    if (area.width > 0 && area.height > 0)
    {
        wxRichTextDrawingContext context(&m_text);
        if (m_layoutNeeded)
        {
            // The width is fixed and the height is free, so long text may run past the area; the
            // clipping below cuts it off.
            m_text.Layout(dc, context, area, area, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
            m_layoutNeeded = false;
        }
        const wxPoint oldOrigin = dc.GetDeviceOrigin();
        // The text is laid out from (0, 0), so the origin is moved to the note's content instead.
        // It is put back below, before the size handle is drawn.
        dc.SetDeviceOrigin(oldOrigin.x + origin.x + 2, oldOrigin.y + origin.y + m_captionHeight + 2);
        dc.SetClippingRegion(area);
        m_text.Draw(dc, context, m_text.GetOwnRange(), wxRichTextSelection(), area, 0, 0);
        dc.DestroyClippingRegion();
        dc.SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
    }
    if (IsSelected() && !(drawFlags & wxPINBOARD_DRAW_NO_GRIP))
        DrawSizeHandle(dc, board, drawFlags, pos);
    return true;
}

// The lines wrap at the note's width, so a new size needs a new layout, during the drag as well as
// at its end.
void wxRichTextPinboardShape::OnSizeChanged(const wxSize& WXUNUSED(size), bool WXUNUSED(interim))
{
    InvalidateLayout();
}

bool wxRichTextPinboardShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    // Whatever changed the text (a paste, a clone, an undo, plain text), what is written is what it shows.
    StoreContent();
    // The base class's records go first, and if they fail the content is not written.
    return wxPinboardShape::Write(stream, dataStream) &&
           WriteVariantRecord(m_content, wxT("shape-content"), stream, dataStream);
}

// Handles the records of this class by name and leaves the others to the base class. A content
// record loads the buffer as well as m_content, so the note can be drawn straight away.
bool wxRichTextPinboardShape::ReadRecord(const wxVariant& record, wxInputStream& stream,
                                         wxDataInputStream& dataStream, bool utf8)
{
    const wxString& name = record.GetName();
    if (name == wxT("shape-content"))
    {
        m_content = wxStoredRecordValue(record, dataStream).String();
        if (!m_content.empty())
        {
            // Loading may change the buffer's sheet pointer, so it is saved and put back.
            wxRichTextStyleSheet* sheet = m_text.GetStyleSheet();
            if (!PinboardTextFromXml(m_text, m_content))
            {
                // A text that does not parse is damage, not an empty note that would be saved over it.
                wxMarkDataStreamDamaged(dataStream);
                return false;
            }
            m_text.SetStyleSheet(sheet);
            InvalidateLayout();
        }
        return true;
    }
    if (name == wxT("shape-card"))
    {
        // The card's data follows its record and has to be read for the stream to reach the next
        // one. A failure is reported through the damage mark, not through the return value.
        if (!ReadCard(stream, dataStream, utf8))
            wxMarkDataStreamDamaged(dataStream);
        return true;
    }
    return wxPinboardShape::ReadRecord(record, stream, dataStream, utf8);
}

bool wxRichTextPinboardShape::ReadCard(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8)
{
    // Read into a local and dropped at the end: the note keeps nothing of it.
    qmPlotweaveCard card;
    return card.ReadFromStream(nullptr, stream, dataStream, !utf8);
}

bool wxRichTextPinboardShape::StoreContent()
{
    m_content.clear();
    PinboardTextToXml(m_text, m_content);
    return true;
}

// Loading plain text replaces the buffer's content and may reset its style, so basic style and
// sheet are saved and restored. StoreContent comes after that, so the XML holds the restored
// style.
void wxRichTextPinboardShape::SetPlainText(const wxString& text)
{
    wxRichTextStyleSheet* sheet = m_text.GetStyleSheet();
    const wxRichTextAttr basic = m_text.GetBasicStyle();
    {
        wxLogNull quiet;
        wxRichTextPlainTextHandler handler(wxT("Text"), wxT("txt"), wxRICHTEXT_TYPE_TEXT);
        wxStringInputStream stream(text);
        handler.LoadFile(&m_text, stream);
    }
    m_text.SetBasicStyle(basic);
    m_text.SetStyleSheet(sheet);
    StoreContent();
    InvalidateLayout();
}

wxString wxRichTextPinboardShape::GetPlainText() const
{
    return m_text.GetText();
}

bool wxRichTextPinboardShape::Activate(wxPinboardCtrl* ctrl)
{
    return ctrl && ctrl->ActivateShape(this);
}

void wxRichTextPinboardShape::OnCaptionChanged(wxPinboardCtrl* ctrl)
{
    wxPinboardShape::OnCaptionChanged(ctrl);
    // A new caption can change the content area, so an editor open on this note has to move with
    // it.
    if (ctrl && ctrl->GetEditedShape() == this)
        PositionEditor(ctrl);
}

void wxRichTextPinboardShape::SetFont(const wxFont& font)
{
    wxPinboardShape::SetFont(font);
    const wxRichTextAttr& basic = m_text.GetBasicStyle();
    // The new font goes in with the colour the text already has; the note's own colour serves when
    // the basic style has none.
    SetBasicStyleFrom(font, basic.HasTextColour() ? basic.GetTextColour() : GetTextColour());
}

void wxRichTextPinboardShape::SetTextColour(const wxColour& colour)
{
    wxPinboardShape::SetTextColour(colour);
    // The note's own font if it has a valid one, otherwise the font the text is shown in now, so a
    // colour change leaves the font alone.
    const wxFont font = m_font.IsOk() ? m_font : m_text.GetBasicStyle().GetFont();
    SetBasicStyleFrom(font, colour);
}

// Hands back the window it is given and makes none. When the control has no scaling editor that is
// null, and BeginEdit returns false.
qmScalingPinboardRichTextContainerWindow* wxRichTextPinboardShape::CreateEditorWindow(
    wxPinboardCtrl* WXUNUSED(ctrl), qmScalingPinboardRichTextContainerWindow* window)
{
    return window;
}

bool wxRichTextPinboardShape::PositionEditor(wxPinboardCtrl* ctrl)
{
    auto* window = ctrl ? qmDynamicCast<qmScalingPinboardRichTextContainerWindow>(ctrl->GetTextEditor()) : nullptr;
    if (!window || !qmDynamicCast<wxPinboardTextCtrl>(window->GetRichTextCtrl()))
        return false;
    const wxRect content = GetContentRect(ctrl->GetBoard());
    // The same two pixel margin as in Draw, so the text keeps its place when the editor opens.
    // Content at (100, 80) sized 200 by 120, with the view at (50, 0), puts the editor at (52, 82)
    // sized 196 by 116.
    wxRect place(content.x + 2, content.y + 2, content.width - 4, content.height - 4);
    place.Offset(-ctrl->GetViewStartInPixels());
    window->SetSize(place);
    return true;
}

// Opens the editor over the note: gets window and text control ready, applies the style sheet,
// copies the text in and then shows it. Window and control are reused from one edit to the next
// where they have the right type.
bool wxRichTextPinboardShape::BeginEdit(wxPinboardCtrl* ctrl, wxPinboardData* WXUNUSED(board))
{
    if (!ctrl)
        return false;
    wxWindow* existing = ctrl->GetTextEditor();
    auto* scaling = qmDynamicCast<qmScalingPinboardRichTextContainerWindow>(existing);
    if (existing && !scaling)
    {
        // The control must let go of an editor of another kind before that window is destroyed.
        ctrl->SetEditedShape(nullptr, nullptr);
        existing->Destroy();
    }
    qmScalingPinboardRichTextContainerWindow* window = CreateEditorWindow(ctrl, scaling);
    if (!window)
        return false;

    auto* text = qmDynamicCast<wxPinboardTextCtrl>(window->GetRichTextCtrl());
    if (!text)
    {
        text = new wxPinboardTextCtrl(window, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxRE_MULTILINE | wxBORDER_NONE);
        window->SetRichTextCtrl(text);
        // Stays hidden until the text is in, so no empty editor is seen.
        text->Hide();
    }
    // Holds until the text is in place. Without it, the update events from clearing and filling
    // would mark the board changed through OnTextUpdated although nobody typed.
    text->m_programmaticUpdate = true;
    text->SetBackgroundColour(GetBackgroundColour());
    text->SetForegroundColour(GetTextColour());
    text->Clear();

    // Has to come before the sheet is read from the control's buffer on the next line.
    window->DoApplyStyleSheet(window->GetDocumentStyleSheet(), wxEmptyString, 1.0);
    wxRichTextStyleSheet* sheet = PinboardEditorSheet(text);
    m_text.SetStyleSheet(sheet);
    wxRichTextParagraphStyleDefinition* normal = sheet ? sheet->FindParagraphStyle(wxT("Normal")) : nullptr;
    // An empty note has its paragraphs set to Normal, so typing begins in that style. A note with
    // text keeps its own paragraph styles.
    if (normal && m_text.GetText().empty())
        for (wxRichTextObjectList::compatibility_iterator node = m_text.GetChildren().GetFirst(); node;
             node = node->GetNext())
            if (auto* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData()))
            {
                wxRichTextAttr attr = paragraph->GetAttributes();
                wxRichTextApplyStyle(attr, normal->GetStyleMergedWithBase(sheet));
                attr.SetParagraphStyleName(wxT("Normal"));
                paragraph->SetAttributes(attr);
            }

    // Registered first, because PositionEditor asks the control for its editor window.
    ctrl->SetEditedShape(this, window);
    PositionEditor(ctrl);

    if (!m_text.IsEmpty())
    {
        text->GetBuffer().Copy(m_text);
        text->GetBuffer().SetStyleSheet(sheet);
    }
    text->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    text->LayoutContent();
    // EndEdit and KeepEditorText go by IsModified, so the copying above must not count as an edit.
    text->DiscardEdits();

    window->Show();
    window->SetRichTextCtrl(text);
    window->SetEditable(true);
    window->LayoutWindows();

    text->Show();
    text->SetFocus();
    text->SetInsertionPoint(0);
    text->m_programmaticUpdate = false;

    if (normal)
        text->SetDefaultStyle(normal->GetStyleMergedWithBase(sheet));
    window->SetRichTextCtrl(text);
    window->SetEditable(true);
    window->SetStyleSheet(sheet);
    return true;
}

void wxRichTextPinboardShape::TakeEditorText(wxPinboardTextCtrl& text, wxPinboardData* board)
{
    // One undoable change of the note's content; a board without undo history is marked changed instead.
    wxPinboardShape* old = Clone();
    // The clone was taken first and so holds the text from before the edit.
    m_text.Copy(text.GetBuffer());
    // The copy can bring the editor's sheet pointer along; the note must not keep it once the edit
    // is over. KeepEditorText sets it again, since there the edit goes on.
    m_text.SetStyleSheet(nullptr);
    InvalidateLayout();
    StoreContent();
    // Marks the text as taken, so that a later EndEdit without further typing does not record it a
    // second time.
    text.DiscardEdits();
    if (board && board->GetCommandProcessor())
        board->GetCommandProcessor()->Submit(new wxPinboardCommand(
            _("Edit Note"), board, new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE_CONTENT, old, this), true));
    else
    {
        // Without a command nothing takes over the clone, so it is deleted here.
        delete old;
        if (board)
            board->SetModified(true);
    }
}

// Closes the editor and takes its text if it was changed and the edit is not cancelled. With no
// editor open there is nothing to do, and that counts as success.
bool wxRichTextPinboardShape::EndEdit(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel)
{
    auto* window = ctrl ? qmDynamicCast<qmScalingPinboardRichTextContainerWindow>(ctrl->GetTextEditor()) : nullptr;
    if (!window)
        return true;
    auto* text = qmDynamicCast<wxPinboardTextCtrl>(window->GetRichTextCtrl());
    m_text.SetStyleSheet(nullptr);
    window->SetStyleSheet(nullptr);
    window->SetEditable(false);
    if (!text)
        return true;
    if (!cancel && text->IsModified())
        TakeEditorText(*text, board);
    window->Hide();
    ctrl->SetFocus();
    // Clears the edited note but leaves the hidden window with the control, ready for the next
    // BeginEdit.
    ctrl->SetEditedShape(nullptr, window);
    Refresh(board);
    return true;
}

// Stores the text typed so far while the edit goes on. True means that text was taken; false, that
// this note is not being edited or nothing was typed since the last time.
bool wxRichTextPinboardShape::KeepEditorText(wxPinboardCtrl* ctrl, wxPinboardData* board)
{
    auto* window = ctrl ? qmDynamicCast<qmScalingPinboardRichTextContainerWindow>(ctrl->GetTextEditor()) : nullptr;
    auto* text = window ? qmDynamicCast<wxPinboardTextCtrl>(window->GetRichTextCtrl()) : nullptr;
    if (!text || ctrl->GetEditedShape() != this || !text->IsModified())
        return false;
    // As EndEdit takes the text, except that the editor stays as it is, style sheet included.
    wxRichTextStyleSheet* sheet = m_text.GetStyleSheet();
    TakeEditorText(*text, board);
    m_text.SetStyleSheet(sheet);
    return true;
}

// ---- The editor's text control ----

wxPinboardTextCtrl::wxPinboardTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxRichTextCtrlEx(parent, id, value, pos, size, style, wxDefaultValidator, wxT("text"))
{
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
    {
        // An invalid font in the settings leaves the control's default font in use.
        const wxFont& font = settings->GetPinboardVisualProperties().m_shapeFont;
        if (font.IsOk())
            SetFont(font);
    }
    GetBuffer().SetStyleSheet(new wxRichTextStyleSheet);
    SetDefaultParagraphStyleName(wxT("Normal"));
    Bind(wxEVT_KEY_DOWN, &wxPinboardTextCtrl::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &wxPinboardTextCtrl::OnLeftDown, this);
    Bind(wxEVT_TEXT, &wxPinboardTextCtrl::OnTextUpdated, this, GetId());
    Bind(wxEVT_UPDATE_UI, &wxPinboardTextCtrl::OnUpdatePasteCommand, this, wxID_PASTE);
}

wxPinboardTextCtrl::~wxPinboardTextCtrl()
{
    // Deletes the sheet that the buffer holds at this point and clears the pointer, so the base
    // class's destruction cannot reach it.
    delete GetBuffer().GetStyleSheet();
    GetBuffer().SetStyleSheet(nullptr);
}

// The direct parent is the editor's container window and the board control is the parent of that.
// Anywhere else the result is null, and the handlers below check for it.
wxPinboardCtrl* wxPinboardTextCtrl::GetPinboardCtrl() const
{
    wxWindow* parent = GetParent() ? GetParent()->GetParent() : nullptr;
    return qmDynamicCast<wxPinboardCtrl>(parent);
}

void wxPinboardTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    wxPinboardCtrl* ctrl = GetPinboardCtrl();
    // Escape without modifiers ends the edit and is not skipped, so the rich text control does not
    // handle it too. Other keys go on to it.
    if (ctrl && IsShown() && event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        if (ctrl->GetEditedShape())
            ctrl->EndTextEdit(ctrl->GetEditedShape(), false);
        ctrl->SetFocus();
        return;
    }
    event.Skip();
}

void wxPinboardTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void wxPinboardTextCtrl::OnTextUpdated(wxCommandEvent& event)
{
    wxPinboardCtrl* ctrl = GetPinboardCtrl();
    // Typing marks the board changed at once, long before the text reaches the note in
    // TakeEditorText. Updates made by BeginEdit are kept out by the flag.
    if (ctrl && ctrl->GetBoard() && !m_programmaticUpdate)
    {
        ctrl->GetBoard()->SetModified(true);
        ctrl->GetBoard()->OnBoardModified();
    }
    event.Skip();
}

void wxPinboardTextCtrl::OnUpdatePasteCommand(wxUpdateUIEvent& event)
{
    event.Enable(ClipboardMayPaste());
}
