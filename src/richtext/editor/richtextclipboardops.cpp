// Copy, paste and file drops of the enhanced control. Inside a container the text is shown zoomed by the
// container's font-size offset: copies take the offset out, so rich text travels at its stored sizes.

#include "foundation/ui/clipboard.h"
#include "images/bitmaphelpers.h"
#include "platform/clipboardstate.h"
#include "images/imageblock.h"
#include "richtext/autostyles.h"
#include "richtext/bookmarks.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/specialobject.h"
#include "richtext/pastestyles.h"
#include "richtext/richtextclipboard.h"
#include "images/thumbnails/cachedimagebrowser.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// Plain text without carriage returns, whatever line ends the clipboard's owner used.
wxString ClipboardOpsWithoutCarriageReturns(wxString text)
{
    text.Replace(wxS("\r"), wxEmptyString);
    return text;
}

bool ClipboardOpsHasText()
{
    return qmClipboardHasText();
}

bool ClipboardOpsHasXmlRichText()
{
    return wxTheClipboard->IsSupported(wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));
}

// Reads the clipboard's XML rich text; null when there is none or it cannot be read. The caller owns it.
wxRichTextBuffer* ClipboardOpsReadXmlRichText()
{
    wxRichTextBufferDataObject data;
    if (!wxTheClipboard->GetData(data))
        return nullptr;
    return data.GetRichTextBuffer();
}

// Reads the clipboard's binary rich text; null when there is none or it is damaged. The caller owns the buffer
// and its sheet.
wxRichTextBuffer* ClipboardOpsReadBinaryRichText()
{
    wxRichTextBufferBinaryDataObject data;
    if (!wxTheClipboard->GetData(data))
        return nullptr;
    return data.ReleaseBuffer();
}

bool ClipboardOpsHasBinaryRichText()
{
    return wxTheClipboard->IsSupported(wxDataFormat(wxRichTextBufferBinaryDataObject::GetRichTextBufferFormatId()));
}

void ClipboardOpsDeleteBufferAndSheet(wxRichTextBuffer* buffer)
{
    if (!buffer)
        return;
    wxRichTextStyleSheet* sheet = buffer->GetStyleSheet();
    buffer->SetStyleSheet(nullptr);
    delete sheet;
    delete buffer;
}

wxString ClipboardOpsReadText()
{
    wxString text;
    return qmReadClipboardText(text) ? ClipboardOpsWithoutCarriageReturns(text) : wxString();
}

void ClipboardOpsShiftDefinitionSize(wxRichTextAttr& style, int pointDelta)
{
    if (style.HasFontSize())
        style.SetFontPointSize(style.GetFontSize() + pointDelta);
}

void ClipboardOpsScaleIndents(wxRichTextAttr& style, double factor)
{
    if (style.HasLeftIndent())
        style.SetLeftIndent(int(style.GetLeftIndent() * factor), int(style.GetLeftSubIndent() * factor));
    if (style.HasRightIndent())
        style.SetRightIndent(int(style.GetRightIndent() * factor));
}

void ClipboardOpsScaleParagraphAttributes(wxRichTextAttr& style, double factor, int pointDelta)
{
    ClipboardOpsShiftDefinitionSize(style, pointDelta);
    ClipboardOpsScaleIndents(style, factor);
}

void ClipboardOpsShiftObjectFontSize(wxRichTextObject* object, int pointDelta)
{
    wxRichTextAttr& attr = object->GetAttributes();
    if (attr.GetFont().IsOk() && (attr.GetFlags() & wxTEXT_ATTR_FONT) != 0 && attr.HasFontSize())
        attr.SetFontPointSize(attr.GetFontSize() + pointDelta);
}

// The first picture lying wholly inside the range whose bitmap could be added; depth first, one at most.
bool ClipboardOpsAddFirstPicture(wxRichTextObject* object, const wxRichTextRange& range,
                                 wxDataObjectComposite* composite)
{
    if (auto* picture = dynamic_cast<wxRichTextImage*>(object))
    {
        const wxRichTextRange pictureRange = picture->GetRange();
        if (pictureRange.GetStart() >= range.GetStart() && pictureRange.GetEnd() <= range.GetEnd() &&
            AddPictureToDataObject(composite, picture))
            return true;
    }
    if (auto* composite_object = dynamic_cast<wxRichTextCompositeObject*>(object))
    {
        for (wxRichTextObjectList::compatibility_iterator node = composite_object->GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            if (ClipboardOpsAddFirstPicture(node->GetData(), range, composite))
                return true;
        }
    }
    return false;
}

// The pasted buffer's plain text, its ranges brought up to date first.
wxString ClipboardOpsBufferText(wxRichTextBuffer& buffer)
{
    buffer.UpdateRanges();
    return buffer.GetText();
}
// What plain or rich text the clipboard offers, from the state last heard: for update handlers, which
// must not ask the clipboard itself (platform/clipboardstate.h says why).
bool ClipboardOpsOffersTextKinds()
{
    return qmClipboardOffersText() ||
           qmClipboardOffers(wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId())) ||
           qmClipboardOffers(wxDataFormat(wxRichTextBufferBinaryDataObject::GetRichTextBufferFormatId()));
}
} // namespace

bool wxRichTextCtrlEx::ClipboardMayPaste() const
{
    return IsEditable() && (ClipboardOpsOffersTextKinds() || qmClipboardOffersBitmap());
}

void wxRichTextCtrlEx::OnUpdatePaste(wxUpdateUIEvent& event)
{
    event.Enable(ClipboardMayPaste());
}

void wxRichTextCtrlEx::OnUpdatePasteUnformatted(wxUpdateUIEvent& event)
{
    event.Enable(IsEditable() && ClipboardOpsOffersTextKinds());
}

void AdjustBufferFontSizes(wxRichTextParagraphLayoutBox& buffer, int pointDelta)
{
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!paragraph)
            continue;
        ClipboardOpsShiftObjectFontSize(paragraph, pointDelta);
        for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
             child = child->GetNext())
            ClipboardOpsShiftObjectFontSize(child->GetData(), pointDelta);
    }
}

void AdjustControlFontSizes(wxRichTextCtrl& ctrl, int pointDelta)
{
    if (pointDelta == 0)
        return;
    AdjustBufferFontSizes(ctrl.GetBuffer(), pointDelta);
    wxCommandProcessor* processor = ctrl.GetCommandProcessor();
    if (!processor)
        return;
    for (wxList::compatibility_iterator node = processor->GetCommands().GetFirst(); node; node = node->GetNext())
    {
        auto* command = dynamic_cast<wxRichTextCommand*>(static_cast<wxCommand*>(node->GetData()));
        if (!command)
            continue;
        for (wxList::compatibility_iterator step = command->GetActions().GetFirst(); step; step = step->GetNext())
            if (auto* action = dynamic_cast<wxRichTextAction*>(step->GetData()))
            {
                AdjustBufferFontSizes(action->GetOldParagraphs(), pointDelta);
                AdjustBufferFontSizes(action->GetNewParagraphs(), pointDelta);
            }
    }
}

void ScaleStyleSheet(wxRichTextStyleSheet* sheet, double factor, int pointDelta)
{
    if (!sheet || (pointDelta == 0 && factor == 1.0))
        return;
    for (size_t i = 0; i < sheet->GetParagraphStyleCount(); ++i)
        ClipboardOpsScaleParagraphAttributes(sheet->GetParagraphStyle(i)->GetStyle(), factor, pointDelta);
    for (size_t i = 0; i < sheet->GetCharacterStyleCount(); ++i)
        ClipboardOpsShiftDefinitionSize(sheet->GetCharacterStyle(i)->GetStyle(), pointDelta);
    for (size_t i = 0; i < sheet->GetListStyleCount(); ++i)
    {
        wxRichTextListStyleDefinition* list = sheet->GetListStyle(i);
        ClipboardOpsScaleParagraphAttributes(list->GetStyle(), factor, pointDelta);
        for (int level = 0; level < 10; ++level)
            ClipboardOpsScaleParagraphAttributes(*list->GetLevelAttributes(level), factor, pointDelta);
    }
}

bool AddPictureToDataObject(wxDataObjectComposite* composite, wxRichTextImage* picture)
{
    if (!composite || !picture)
        return false;
    wxImage image;
    if (!picture->GetImageBlock().IsOk() || !picture->GetImageBlock().Load(image) || !image.IsOk())
        return false;
    wxBitmap bitmap(image);
    if (bitmap.IsOk() && (bitmap.GetMask() || bitmap.HasAlpha()))
        FlattenBitmapOnColour(bitmap, *wxWHITE);
    if (!bitmap.IsOk())
        return false;
    composite->Add(new wxBitmapDataObject(bitmap), false);
    return true;
}

bool CopyRichTextRangeToClipboard(wxRichTextCtrl* ctrl, wxRichTextBuffer& buffer, const wxRichTextRange& range,
                                  wxRichTextEditorContainerWindow* container)
{
    wxRichTextStyleSheet* sheet = ctrl ? ctrl->GetBuffer().GetStyleSheet() : buffer.GetStyleSheet();
    wxTheClipboard->Clear();
    auto* composite = new wxDataObjectComposite;

    ClipboardOpsAddFirstPicture(&buffer, range, composite);

    if (!ctrl || ctrl->HasSelection())
    {
        // GTK programs expect LF line ends; the buffer's text already has them.
        composite->Add(new wxTextDataObject(buffer.GetTextForRange(range)), false);
    }

    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) && container)
    {
        auto* copy = new wxRichTextBuffer;
        buffer.CopyFragment(range, *copy);
        AdjustBufferFontSizes(*copy, -container->GetFontSizeOffset());
        // The clipboard object owns the sheet copy; the clipboard was cleared above, so no data object still
        // refers to the sheet it replaces.
        if (wxRichTextClipboard* richClipboard = wxRichTextClipboard::Get())
        {
            if (sheet)
            {
                auto* sheetCopy = new wxRichTextStyleSheet(*sheet);
                ScaleStyleSheet(sheetCopy, 1.0, -container->GetFontSizeOffset());
                richClipboard->SetStyleSheet(sheetCopy);
                copy->SetStyleSheet(sheetCopy);
            }
            else
                richClipboard->ClearStyleSheet();
        }
        composite->Add(new wxRichTextBufferDataObject(copy), true);
    }
    return wxClipboardSetData(wxTheClipboard, composite);
}

bool wxRichTextCtrlEx::CopyToClipboard()
{
    if (!CanCopy())
        return false;
    if (HasSelection())
        return CopyRange(GetInternalSelectionRange());
    wxRichTextImage* picture = GetContextPicture();
    if (!picture)
        return false;
    if (IsSpecialObjectOfType(picture, wxEmptyString))
        return CopyRange(picture->GetRange());

    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    wxTheClipboard->Clear();
    auto* composite = new wxDataObjectComposite;
    bool copied = AddPictureToDataObject(composite, picture);
    if (copied)
        copied = wxClipboardAddData(wxTheClipboard, composite);
    else
        delete composite;
    wxTheClipboard->Close();
    // The paste update handlers hear of the copy at once, not only when the desktop's notice comes.
    qmRefreshClipboardState();
    return copied;
}

bool wxRichTextCtrlEx::CopyRange(const wxRichTextRange& range)
{
    wxRichTextEditorContainerWindow* container = GetContainerWindow();
    bool copied = false;
    if (!container)
        copied = GetBuffer().CopyToClipboard(range);
    else if (wxTheClipboard->Open() && wxTheClipboard->IsOpened())
    {
        copied = CopyRichTextRangeToClipboard(this, GetBuffer(), range, container);
        if (wxTheClipboard->IsOpened())
            wxTheClipboard->Close();
    }
    // The paste update handlers hear of the copy at once, not only when the desktop's notice comes.
    qmRefreshClipboardState();
    return copied;
}

bool wxRichTextCtrlEx::CanPasteFromClipboard()
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    const bool can = ClipboardOpsHasText() || ClipboardOpsHasXmlRichText() ||
                     wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)) ||
                     ClipboardOpsHasBinaryRichText();
    wxTheClipboard->Close();
    return can;
}

bool wxRichTextCtrlEx::CanPasteUnformatted()
{
    return IsEditable() && CanPasteUnformattedFormats();
}

bool wxRichTextCtrlEx::CanPasteUnformattedFormats()
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    const bool can = ClipboardOpsHasText() || ClipboardOpsHasXmlRichText() ||
                     ClipboardOpsHasBinaryRichText();
    wxTheClipboard->Close();
    return can;
}

void wxRichTextCtrlEx::ImportPastedStyles(wxRichTextBuffer& pasted)
{
    wxRichTextEditorContainerWindow* container = GetContainerWindow();
    wxRichTextStyleSheet* documentSheet = container ? container->GetDocumentStyleSheet() : nullptr;
    if (!documentSheet)
        return;
    // Loose formatting becomes named styles in a sheet of its own; the styles the text then uses go into the
    // document's sheet, and the owner hears of it so they are saved with the document.
    wxRichTextStyleSheet pastedSheet;
    CreateStyleSheetFromContent(&pasted, &pastedSheet, documentSheet);
    if (ImportContentStyles(&pastedSheet, &pasted, documentSheet, documentSheet))
        container->OnStyleSheetEdited(documentSheet);
}

void wxRichTextCtrlEx::InsertPastedBuffer(long position, wxRichTextBuffer& pasted)
{
    // Words pasted inside a link become part of it, whichever rich format brought them (the program's own
    // copy offers its binary form first).
    if (pasted.GetChildCount() == 1)
        AdoptCaretLinkStyle(this, &pasted);
    // Rich text on the clipboard carries stored sizes (a copy takes the editor's zoom out); shown here it takes
    // this editor's zoom again, or a copy pasted back into a zoomed page would change its size.
    if (wxRichTextEditorContainerWindow* container = GetContainerWindow())
        if (container->GetFontSizeOffset() != 0)
            AdjustBufferFontSizes(pasted, container->GetFontSizeOffset());
    GetFocusObject()->InsertParagraphsWithUndo(&GetBuffer(), position + 1, pasted, this, 0);
    ShowPosition(position + pasted.GetOwnRange().GetEnd());
}

bool wxRichTextCtrlEx::PasteBinaryRichText(long position)
{
    wxRichTextBuffer* pasted = ClipboardOpsReadBinaryRichText();
    if (!pasted)
        return false;
    pasted->UpdateRanges();
    if (!pasted->GetStyleSheet())
        ImportPastedStyles(*pasted);
    InsertPastedBuffer(position, *pasted);
    ClipboardOpsDeleteBufferAndSheet(pasted);
    return true;
}

bool wxRichTextCtrlEx::PasteXmlRichText(long position)
{
    wxRichTextBuffer* pasted = ClipboardOpsReadXmlRichText();
    if (!pasted)
        return false;
    if (wxRichTextStyleSheet* sheet = pasted->GetStyleSheet())
    {
        pasted->SetStyleSheet(nullptr);
        delete sheet;
    }
    else
    {
        pasted->SetBasicStyle(GetBasicStyle());
        ImportPastedStyles(*pasted);
    }
    pasted->UpdateRanges();
    InsertPastedBuffer(position, *pasted);
    delete pasted;
    return true;
}

bool wxRichTextCtrlEx::PasteText(long position)
{
    const wxString text = ClipboardOpsReadText();
    if (!text.empty())
    {
        GetFocusObject()->InsertTextWithUndo(&GetBuffer(), position + 1, text, this,
                                             wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
        ShowPosition(position + long(text.length()));
    }
    return true;
}

bool wxRichTextCtrlEx::PasteBitmap()
{
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
        return true;
    wxImage image = data.GetBitmap().ConvertToImage();
    wxRichTextEditorContainerWindow* container = GetContainerWindow();
    const wxSize display = container ? container->GetPictureDisplaySize(image) : image.GetSize();
    if (display.x < image.GetWidth() && display.x > 0)
    {
        const double ratio = double(display.x) / double(image.GetWidth());
        image.Rescale(display.x, std::max(1, int(image.GetHeight() * ratio)), wxIMAGE_QUALITY_HIGH);
    }
    int type = GetPastedPictureType();
    if (type == wxBITMAP_TYPE_ANY)
        type = wxBITMAP_TYPE_PNG;
    wxRichTextImageBlock block;
    if (!block.MakeImageBlock(image, wxBitmapType(type), 80))
        return true;
    BeginBatchUndo(_("Paste"));
    long caret = GetCaretPosition();
    DeleteSelectedContent(&caret);
    WriteImage(block);
    EndBatchUndo();
    return true;
}

bool wxRichTextCtrlEx::PasteFromClipboard(long position)
{
    if (!GetContainerWindow())
        return GetBuffer().PasteFromClipboard(position);
    if (!CanPasteFromClipboard())
        return true;
    if (!wxTheClipboard->Open())
        return true;
    // A rich form that cannot be read (damaged by the program that offered it) gives way to the next form on
    // offer, so the words still come in.
    if (ClipboardOpsHasBinaryRichText() && PasteBinaryRichText(position))
        ;
    else if (ClipboardOpsHasXmlRichText() && PasteXmlRichText(position))
        ;
    else if (ClipboardOpsHasText())
        PasteText(position);
    else if (wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)))
        PasteBitmap();
    wxTheClipboard->Close();
    return true;
}

bool wxRichTextCtrlEx::PasteUnformatted()
{
    if (!CanPaste())
        return false;
    BeginBatchUndo(_("Paste Unformatted"));
    long position = GetCaretPosition();
    DeleteSelectedContent(&position);
    if (!GetContainerWindow())
    {
        EndBatchUndo();
        return false;
    }
    if (GetBuffer().CanPasteFromClipboard() && wxTheClipboard->Open())
    {
        wxString text;
        if (ClipboardOpsHasText())
            text = ClipboardOpsReadText();
        else if (ClipboardOpsHasXmlRichText())
        {
            if (wxRichTextBuffer* pasted = ClipboardOpsReadXmlRichText())
            {
                text = ClipboardOpsBufferText(*pasted);
                delete pasted;
            }
        }
        else if (ClipboardOpsHasBinaryRichText())
        {
            if (wxRichTextBuffer* pasted = ClipboardOpsReadBinaryRichText())
            {
                text = ClipboardOpsBufferText(*pasted);
                ClipboardOpsDeleteBufferAndSheet(pasted);
            }
        }
        if (!text.empty())
        {
            GetFocusObject()->InsertTextWithUndo(&GetBuffer(), position + 1, text, this,
                                                 wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
            ShowPosition(position + long(text.length()));
        }
        wxTheClipboard->Close();
    }
    EndBatchUndo();
    return true;
}

wxRichTextFileDropTarget::wxRichTextFileDropTarget(wxRichTextEditorContainerWindow* container)
    : m_container(container), m_fileData(new wxFileDataObject),
      m_richTextData(new wxRichTextBufferDataObject(new wxRichTextBuffer))
{
    auto* composite = new wxDataObjectComposite;
    composite->Add(m_richTextData, true);
    composite->Add(m_fileData);
    SetDataObject(composite);
}

wxDragResult wxRichTextFileDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    auto* composite = static_cast<wxDataObjectComposite*>(GetDataObject());
    if (composite->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME))
        return OnDropFiles(x, y, m_fileData->GetFilenames()) ? def : wxDragNone;
    wxRichTextCtrlEx* ctrl = m_container ? m_container->GetRichTextCtrl() : nullptr;
    if (!ctrl)
        return wxDragNone;
    ctrl->OnDrop(x, y, def, m_richTextData);
    return def;
}

bool wxRichTextFileDropTarget::OnDropFiles(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), const wxArrayString& filenames)
{
    if (filenames.empty())
        return false;
    // Dropped pictures that cannot be read are named, as Insert Picture names them, once for the drop.
    wxArrayString unreadable;
    for (const wxString& filename : filenames)
    {
        if (m_container && wxImageBlock::DetermineImageType(filename) != wxIMAGEBLOCK_TYPE_NONE &&
            !m_container->InsertPictureFile(filename))
            unreadable.Add(filename);
    }
    // Told after the drop has ended: a modal box inside the drop would hold the drag source waiting.
    if (!unreadable.empty())
        wxTheApp->CallAfter([unreadable] { ReportUnreadablePictures(unreadable, _("Insert Picture"), nullptr); });
    return true;
}

namespace
{
// One kind of style: every automatic definition of the pane's kind goes into the document's sheet,
// found there through the lookup, else added as a copy.
template <typename Definition, typename Get, typename Find, typename Add>
bool ClipboardOpsMergeStyleKind(size_t count, Get get, Find find, Add add)
{
    bool changed = false;
    for (size_t i = 0; i < count; ++i)
    {
        const Definition* definition = get(i);
        if (!IsAutomaticStyleName(definition->GetName()))
            continue;
        if (Definition* existing = find(definition->GetName()))
        {
            if (existing->Eq(*definition))
                continue;
            *existing = *definition;
        }
        else
            add(new Definition(*definition));
        changed = true;
    }
    return changed;
}
} // namespace

bool MergeAutomaticStyleSheet(const wxRichTextStyleSheet& paneSheet, wxRichTextStyleSheet& documentSheet,
                              int zoomPointDelta)
{
    wxRichTextStyleSheet unzoomed(paneSheet);
    ScaleStyleSheet(&unzoomed, 1.0, -zoomPointDelta);
    bool changed = ClipboardOpsMergeStyleKind<wxRichTextParagraphStyleDefinition>(
        unzoomed.GetParagraphStyleCount(), [&](size_t i) { return unzoomed.GetParagraphStyle(i); },
        [&](const wxString& name) { return documentSheet.FindParagraphStyle(name, false); },
        [&](wxRichTextParagraphStyleDefinition* copy) { documentSheet.AddParagraphStyle(copy); });
    changed |= ClipboardOpsMergeStyleKind<wxRichTextListStyleDefinition>(
        unzoomed.GetListStyleCount(), [&](size_t i) { return unzoomed.GetListStyle(i); },
        [&](const wxString& name) { return documentSheet.FindListStyle(name, false); },
        [&](wxRichTextListStyleDefinition* copy) { documentSheet.AddListStyle(copy); });
    changed |= ClipboardOpsMergeStyleKind<wxRichTextCharacterStyleDefinition>(
        unzoomed.GetCharacterStyleCount(), [&](size_t i) { return unzoomed.GetCharacterStyle(i); },
        [&](const wxString& name) { return documentSheet.FindCharacterStyle(name, false); },
        [&](wxRichTextCharacterStyleDefinition* copy) { documentSheet.AddCharacterStyle(copy); });
    return changed;
}
