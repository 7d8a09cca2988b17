// Feeds bytes to the address-book reader; a book it accepts must write and read back the same.
#include "fuzzsupport.h"
#include "app/addressbook.h"

#include <cstdio>
#include <cstdlib>

// Loads the input, turns the book into text, loads that text and compares the second text with the
// first. Input that the first load refuses ends the run normally, and the original bytes are never
// compared, so they may differ from the written form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qmAddressBook book;
    if (!book.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const wxString text = book.ToText();
    qmAddressBook reread;
    if (!reread.LoadFromBytes(text.utf8_string()) || reread.ToText() != text)
    {
        fprintf(stderr, "an address book read from bytes does not read back equal\n");
        abort();
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmAddressBook book;
    book.AddEntry("Ann", "ann@example.org");
    book.AddEntry(wxString::FromUTF8("Zo\xC3\xAB"), "zoe@example.org");
    seeds.emplace_back("two-entries", std::string(book.ToText().utf8_string()));
    // The literal is split after \xBF because the B and e of Ben are hex digits and would
    // otherwise join that escape.
    seeds.emplace_back("with-mark", "\xEF\xBB\xBF" "Ben|ben@example.org|extra\r\n|skipped\r\n\r\nCy\n");
}
