// Feeds bytes to the binary rich-text stream reader (the pasted "wxRichTextBinary" format), style sheet
// included; a stream it accepts must save, and saving what was read must be stable across a second load.
#include "fuzzsupport.h"
#include "richtext/binaryio.h"
#include "richtext/defaultstylesheet.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <cstdlib>
#include <memory>

namespace {

// Loads bytes into a fresh buffer that takes over a stored sheet; the sheet is deleted with the buffer.
struct RichTextFuzzBuffer
{
    wxRichTextBuffer buffer;
    // wxRichTextBuffer does not own its style sheet, so a sheet made by the load is deleted here;
    // with none, deleting null does nothing. The pointer is then cleared because the buffer member
    // is destroyed after this body and must not be left holding a deleted sheet.
    ~RichTextFuzzBuffer()
    {
        delete buffer.GetStyleSheet();
        buffer.SetStyleSheet(nullptr);
    }
    bool Load(const void* data, size_t size)
    {
        wxMemoryInputStream in(data, size);
        wxDataInputStream dataIn(in);
        wxRichTextBinaryIO io(&buffer, true);
        return io.LoadFile(in, dataIn);
    }
    // A buffer that loaded must also save, so a refusal aborts rather than returning an empty
    // string.
    std::string Save()
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream dataOut(out);
        wxRichTextBinaryIO io(&buffer, true);
        if (!io.SaveFile(out, dataOut))
            abort();
        return qmFuzzCollect(out);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RichTextFuzzBuffer first;
    // A refused stream may have left part of its content or a sheet in the buffer; the destructor
    // still releases both.
    if (!first.Load(data, size))
        return 0;
    const std::string saved = first.Save();
    RichTextFuzzBuffer second;
    // The second load starts from an empty buffer, so it can match only through what the saved
    // bytes carry.
    if (!second.Load(saved.data(), saved.size()) || second.Save() != saved)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextBuffer buffer;
    // Removes any content, so that the first seed is an empty buffer and the later ones hold only
    // what is appended below.
    buffer.Clear();
    // Captures the buffer by reference, so each call saves its content at that moment; the seeds
    // depend on the order of the steps between the calls.
    auto save = [&buffer](bool withSheet) {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream dataOut(out);
        wxRichTextBinaryIO io(&buffer, withSheet);
        io.SaveFile(out, dataOut);
        return qmFuzzCollect(out);
    };
    seeds.emplace_back("empty-buffer", save(false));

    auto* para = new wxRichTextParagraph(&buffer);
    wxRichTextAttr paraAttr;
    paraAttr.SetParagraphStyleName("Quote");
    wxArrayInt tabs;
    tabs.Add(120);
    tabs.Add(480);
    paraAttr.SetTabs(tabs);
    para->SetAttributes(paraAttr);
    // From here the buffer owns the paragraph, as the paragraph owns the text and image added to
    // it, so none of them is deleted here.
    buffer.AppendChild(para);
    auto* text = new wxRichTextPlainText(wxString::FromUTF8("Caf\xC3\xA9 text"), para);
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    bold.SetTextColour(*wxBLUE);
    text->SetAttributes(bold);
    para->AppendChild(text);
    auto* image = new wxRichTextImage(para);
    auto* bytes = new unsigned char[4]{1, 2, 3, 4};
    // The image block takes over the array and frees it with delete[], so it must come from new[].
    // The size set next has to match its 4 bytes, which are not a real PNG despite the type.
    image->GetImageBlock().SetData(bytes);
    image->GetImageBlock().SetDataSize(4);
    image->GetImageBlock().SetImageType(wxBITMAP_TYPE_PNG);
    para->AppendChild(image);
    seeds.emplace_back("paragraph-text-image", save(false));

    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    buffer.SetStyleSheet(&sheet);
    seeds.emplace_back("with-style-sheet", save(true));
    // The sheet is a local declared after the buffer, so it is destroyed first; detaching it keeps
    // the buffer from pointing at a dead sheet.
    buffer.SetStyleSheet(nullptr);
}
