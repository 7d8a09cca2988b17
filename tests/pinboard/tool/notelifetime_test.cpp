// What a text note and a pinboard document leave behind when they go (readers make and drop thousands of
// them, one for every note of every board they open or refuse), and a stored note whose colours the
// toolkit's loader cannot convert.
#include "pinboard/boarddata.h"
#include "pinboard/richtextshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <malloc.h>

#include <functional>
#include <string>

namespace
{
// The heap in use after doing something a thousand times, beyond what doing it a few times first left
// (caches of fonts and class tables fill on first use).
size_t NoteLifetimeHeapGrowth(const std::function<void()>& once)
{
    for (int i = 0; i < 5; ++i)
        once();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 1000; ++i)
        once();
    const size_t after = mallinfo2().uordblks;
    return after > before ? after - before : 0;
}

std::string NoteLifetimeBoardBytes(wxPinboardData& board)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(board.Write(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool NoteLifetimeReadBoard(wxPinboardData& board, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return board.Read(in, data);
}

std::string NoteLifetimeRecord(const wxString& name, const wxString& value)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    WriteVariantRecord(value, name, out, data);
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
} // namespace

// A note's buffer once got a second command processor on top of the one its constructor made, and a
// document made without OnCreate (helpers, readers) let go of its board's own processor undeleted: each
// lost a few hundred bytes, a thousand notes or documents lost hundreds of kilobytes.
TEST(NoteLifetime, NotesAndDocumentsGiveBackWhatTheyMade)
{
    const struct
    {
        const char* what;
        std::function<void()> once;
    } cases[] = {
        {"a text note", [] { wxRichTextPinboardShape note; }},
        {"a document without OnCreate", [] { qmPinboardDocument document; }},
        {"a document through OnCreate", [] {
             qmPinboardDocument document;
             document.OnCreate(wxEmptyString, 0);
         }},
        {"a document holding a note", [] {
             qmPinboardDocument document;
             document.GetBoard().AddShape(new wxRichTextPinboardShape);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_LT(NoteLifetimeHeapGrowth(c.once), 32u * 1024u);
    }
    // The board's own processor still works while the document lives.
    qmPinboardDocument document;
    ASSERT_NE(document.GetBoard().GetCommandProcessor(), nullptr);
}

// The note's text is rich-text XML; a colour value that is no colour (letters beyond ASCII, where the
// loader expects hexadecimal digits) makes the board damaged rather than reaching the loader.
TEST(NoteLifetime, ANoteWithAColourThatIsNoColourIsDamage)
{
    wxPinboardData board;
    auto* note = new wxRichTextPinboardShape;
    note->SetPlainText(wxT("coloured words"));
    board.AddShape(note);
    const std::string bytes = NoteLifetimeBoardBytes(board);
    wxPinboardData whole;
    ASSERT_TRUE(NoteLifetimeReadBoard(whole, bytes));

    note->StoreContent();
    const wxString xml = note->GetContent();
    const size_t colourAt = xml.find(wxS("textcolor=\"#"));
    ASSERT_NE(colourAt, wxString::npos) << xml;
    wxString damagedXml = xml;
    damagedXml.replace(colourAt + 12, 6, wxString::FromUTF8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
    std::string damaged = bytes;
    const std::string stored = NoteLifetimeRecord(wxT("shape-content"), xml);
    const size_t storedAt = damaged.find(stored);
    ASSERT_NE(storedAt, std::string::npos);
    damaged.replace(storedAt, stored.size(), NoteLifetimeRecord(wxT("shape-content"), damagedXml));
    wxPinboardData refused;
    EXPECT_FALSE(NoteLifetimeReadBoard(refused, damaged));
}
