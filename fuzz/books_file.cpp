// Feeds bytes to the reader of the writer's books list; a list it accepts must write and read back equal.
#include "fuzzsupport.h"
#include "desktop/home/booksdb.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Checks that a books list survives a round trip. Accepted bytes fill one qmBooksDB, which is
// written out, read into a second one and written again, and the two outputs must match byte for
// byte. BooksFuzzWrite makes both outputs and the round-trip seed, so all of them go through the
// same writer.
std::string BooksFuzzWrite(const qmBooksDB& books)
{
    qmGrowingMemoryOutputStream out;
    {
        // The data stream has a scope of its own, so it is destroyed before the bytes beneath it
        // are collected.
        wxDataOutputStream data(out);
        books.WriteBooks(data);
    }
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmBooksDB books;
    wxMemoryInputStream in(data, size);
    if (!books.ReadBooks(in))
        return 0;
    const std::string written = BooksFuzzWrite(books);
    qmBooksDB reread;
    wxMemoryInputStream again(written.data(), written.size());
    // Bytes are compared with bytes, not book with book, so the check covers just what WriteBooks
    // stores.
    if (!reread.ReadBooks(again) || BooksFuzzWrite(reread) != written)
    {
        fprintf(stderr, "a books list read from bytes does not read back equal\n");
        abort();
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmBooksDB books;
    auto* guide = new qmBook;
    guide->SetTitle("Guide");
    guide->SetDescription(wxString::FromUTF8("The <b>caf\xC3\xA9</b> guide"));
    guide->SetLocation("/home/writer/guide.htb");
    guide->SetBookFile("/home/writer/guide.htb");
    books.AddBook(guide);
    auto* notes = new qmBook;
    notes->SetTitle("Notes");
    notes->SetLocation("/home/writer/Notes.odt");
    notes->SetBookFile("/home/writer/.local/share/quillmere/Books/Notes/Notes.hhp");
    notes->SetShowInBookshelf(false);
    books.AddBook(notes);
    seeds.emplace_back("round-trip", BooksFuzzWrite(books));

    // The older tag: 8-bit strings.
    qmGrowingMemoryOutputStream out;
    {
        wxDataOutputStream legacy(out);
        legacy.WriteString("quillbooks");
        wxWriteExtendedReal(legacy, 2.43);
        wxWriteLongBinary(1, "book-count", legacy);
        wxWriteVariantBinaryEnd(legacy);
        legacy.WriteString("book-title");
        legacy.Write32(wxBINARY_VARIANT_STRING);
        // The length counts bytes: 0x43, 0x61, 0x66 and 0xE9 make 4. 0xE9 is an accented e in
        // Latin-1 but an unfinished sequence in UTF-8, so this title is not valid UTF-8.
        legacy.Write32(4);
        legacy.Write8(0x43), legacy.Write8(0x61), legacy.Write8(0x66), legacy.Write8(0xE9);
        wxWriteVariantBinaryEnd(legacy);
    }
    seeds.emplace_back("legacy-tag", qmFuzzCollect(out));
}
