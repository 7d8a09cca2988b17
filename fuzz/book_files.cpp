// Feeds bytes to the journal and notebook readers (the book header and the entry file), and checks that
// what they accepted writes out and reads back to the same bytes.
#include "fuzzsupport.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "richtext/defaultstylesheet.h"

#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Both formats get the same round trip: read the input, write it, read the written bytes into a
// fresh object, write again and compare the two outputs. Each input is offered to the header
// reader and then to the entry reader, independently, so a refusal by one does not stop the other.
// A refused input is a normal result, but a write that fails aborts, also while seeds are being
// made.
std::string BookFuzzWriteHeader(qmBookDocument& book)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    if (!book.WriteHeader(out, data))
        abort();
    return qmFuzzCollect(out);
}

bool BookFuzzReadHeader(qmBookDocument& book, const char* bytes, size_t size)
{
    wxMemoryInputStream in(bytes, size);
    // The data stream wraps the same memory stream, so both arguments below share one read
    // position. Its converter must match the one used for writing, or strings would not survive
    // the round trip.
    wxDataInputStream data(in, wxConvUTF8);
    return book.ReadHeader(in, data);
}

std::string BookFuzzWriteEntry(qmBookEntry& entry)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    if (!entry.WritePages(out, data))
        abort();
    return qmFuzzCollect(out);
}

bool BookFuzzReadEntry(qmBookEntry& entry, const char* bytes, size_t size)
{
    wxMemoryInputStream in(bytes, size);
    wxDataInputStream data(in, wxConvUTF8);
    return entry.ReadPages(in, data);
}

void BookFuzzCheckHeader(const uint8_t* data, size_t size)
{
    qmBookDocument book;
    if (!BookFuzzReadHeader(book, reinterpret_cast<const char*>(data), size))
        return;
    // The first output is the reference, not the input, since a reader may accept a form that the
    // writer does not produce.
    const std::string written = BookFuzzWriteHeader(book);
    qmBookDocument again;
    // The second write runs only if the reread succeeded; a failure of either the reread or the
    // comparison leads to the abort.
    if (!BookFuzzReadHeader(again, written.data(), written.size()) || BookFuzzWriteHeader(again) != written)
    {
        fprintf(stderr, "a written book header does not read back the same\n");
        abort();
    }
}

void BookFuzzCheckEntry(const uint8_t* data, size_t size)
{
    qmBookEntry entry;
    if (!BookFuzzReadEntry(entry, reinterpret_cast<const char*>(data), size))
        return;
    const std::string written = BookFuzzWriteEntry(entry);
    // A fresh entry, so that data lost in writing cannot be hidden by what the first one still
    // holds.
    qmBookEntry again;
    if (!BookFuzzReadEntry(again, written.data(), written.size()) || BookFuzzWriteEntry(again) != written)
    {
        fprintf(stderr, "a written entry file does not read back the same\n");
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Silences wxWidgets log messages until the function returns. It needs a name: an unnamed
    // temporary would end before the checks start.
    wxLogNull quiet;
    BookFuzzCheckHeader(data, size);
    BookFuzzCheckEntry(data, size);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmBookDocument plain;
    plain.SetBookName("Journal");
    plain.SetAuthor("Ann");
    seeds.emplace_back("header-plain", BookFuzzWriteHeader(plain));

    // Sets what the plain seed leaves alone: a colour, highlighting, a property and a style sheet,
    // with a non-ASCII name.
    qmBookDocument full;
    full.SetBookName(wxString::FromUTF8("Caf\xc3\xa9 notes"));
    full.SetBackgroundColour(wxColour(0x12, 0xAB, 0xEF));
    full.SetUseHighlighting(true);
    full.GetProperties().SetPropertyString("last-page", "042");
    auto* sheet = new wxRichTextStyleSheet;
    CreateDefaultStyleSheet(sheet, 12);
    full.SetStyleSheet(sheet);
    seeds.emplace_back("header-sheet-properties", BookFuzzWriteHeader(full));

    // The older tag with Latin-1 values.
    std::string legacy = qmFuzzU32(9) + "qmjournal" + std::string("\x40\x00\x9b\x85\x1e\xb8\x51\xeb\x88\x00", 10);
    // Each string follows its length in bytes: 4 for name, and 4 for the value, whose last letter
    // is the single Latin-1 byte E9. In UTF-8 that value would take 5 bytes.
    legacy += qmFuzzU32(4) + "name" + qmFuzzU32(3) + qmFuzzU32(4) + "Caf\xe9";
    legacy += qmFuzzU32(3) + "END" + qmFuzzU32(3) + qmFuzzU32(3) + "END";
    seeds.emplace_back("header-legacy", legacy);

    qmBookEntry entry("2009-03-14");
    // Has to come first, as the next two lines reach this page through GetPage(0). The page
    // appended after them stays as constructed, so the entry holds one page with properties set
    // here and one without.
    entry.AddDefaultPage();
    entry.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", "Rain all day");
    entry.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-exists", "yes");
    entry.GetPages().Append(new qmBookPage);
    seeds.emplace_back("entry-two-pages", BookFuzzWriteEntry(entry));
}
