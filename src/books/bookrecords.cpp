/*
 * Stores name and value pairs as blocks of tagged records, bounds a count before a reader trusts
 * it, and runs a save in a retry loop. The loop leaves the writing itself to the function passed
 * in, which must be fit to run more than once.
 */
#include "books/bookrecords.h"

#include "dialogs/filesaveproblemdialog.h"
#include "toolhost/accessors.h"
#include "values/binarystream.h"

#include <wx/utils.h>

#include <wx/stream.h>
#include <wx/variant.h>

#include <vector>

namespace
{
// The smallest block on disk: an "END" record alone (its name's count and bytes, its type code).
const long BookRecordsSmallestBlock = 11;
} // namespace

bool qmBookCountFits(wxInputStream& stream, long count, long cap)
{
    if (count < 0 || count > cap)
        return false;
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset position = stream.TellI();
    // A stream that cannot tell its length or position is held to the cap alone.
    if (length == wxInvalidOffset || position == wxInvalidOffset)
        return true;
    // With 50 bytes left, 50 / 11 allows 4 blocks, so a count of 5 is refused.
    return count <= (length - position) / BookRecordsSmallestBlock;
}

bool qmReadBookPropertyBlock(wxDataInputStream& dataStream, bool utf8, wxString& name, wxString& value)
{
    std::vector<wxVariant> records;
    if (wxReadVariantBinaryBlock(dataStream, utf8, records) != wxNAMEDVALUE_END)
        return false;
    name.clear();
    value.clear();
    // Records are matched by name, not by order; others are skipped, and a missing one leaves its
    // string empty.
    for (const wxVariant& record : records)
    {
        if (record.GetName() == wxT("property-name"))
            name = record.MakeString();
        else if (record.GetName() == wxT("property-value-string"))
            value = record.MakeString();
    }
    return true;
}

bool qmWriteBookPropertyBlock(wxDataOutputStream& dataStream, const wxString& name, const wxString& value)
{
    // Writing stops at the first failure, so false can leave part of a block in the stream.
    return wxWriteStringBinary(name, wxT("property-name"), dataStream) &&
           wxWriteStringBinary(value, wxT("property-value-string"), dataStream) && wxWriteVariantBinaryEnd(dataStream);
}

qmBookSaveResult qmSaveBookFileWithRetry(const wxString& kind, const wxString& path, const std::function<bool()>& write)
{
    for (;;)
    {
        bool written = false;
        {
            // The inner scope ends the busy cursor before the dialog opens.
            wxBusyCursor busy;
            written = write();
        }
        if (written)
            return qmBOOK_SAVE_WRITTEN;
        wxFileSaveProblemDialog dialog(kind, wxEmptyString, path, qmMainFrameWindow(GetMainFrame()));
        dialog.DisableSaveElsewhere();
        dialog.ShowModal();
        switch (dialog.GetChoice())
        {
        case wxFileSaveProblemDialog::ID_TRY_AGAIN:
            continue;
        case wxFileSaveProblemDialog::ID_CONTINUE:
            return qmBOOK_SAVE_CONTINUED;
        // Leaving the dialog in some other way counts as cancelling.
        default:
            return qmBOOK_SAVE_CANCELLED;
        }
    }
}
