// The scrapbook's own values in the project header, and its module data.
#include "scrapbook/scrapbookmodule.h"
#include "foundation/files/autosave.h"
#include "foundation/files/fileops.h"

#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"
#include "foundation/ui/writermessage.h"

#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmModuleClientData, wxObject);

namespace
{
// The value of one hexadecimal digit, or -1.
int ScrapbookHexDigitValue(wxUniChar digit)
{
    const wxUniChar::value_type code = digit.GetValue();
    if (code >= '0' && code <= '9')
        return int(code - '0');
    // Letters continue after 9, so 'A' gives 10 and 'F' gives 15; lower case is accepted too,
    // though the encoder here writes upper case only.
    if (code >= 'A' && code <= 'F')
        return int(code - 'A' + 10);
    if (code >= 'a' && code <= 'f')
        return int(code - 'a' + 10);
    return -1;
}
} // namespace

qmModuleClientData::qmModuleClientData() : m_styleSheet(new wxRichTextStyleSheet)
{
    CreateDefaultStyleSheet(m_styleSheet.get(), 12);
}

qmModuleClientData::~qmModuleClientData() = default;

// Takes ownership of the sheet and frees the one held before, so pointers to the old sheet must
// not be used afterwards.
void qmModuleClientData::SetStyleSheet(wxRichTextStyleSheet* sheet)
{
    // Resetting to the sheet already held would delete it and keep a dangling pointer.
    if (sheet != m_styleSheet.get())
        m_styleSheet.reset(sheet);
}

// On failure the function returns false before touching hex.
bool qmEncodeStyleSheetHex(wxRichTextStyleSheet& sheet, wxString& hex)
{
    wxMemoryOutputStream memory;
    wxDataOutputStream data(memory, wxConvUTF8);
    if (!WriteStyleSheet(&sheet, memory, data) || !memory.IsOk())
        return false;
    const size_t length = size_t(memory.GetLength());
    std::string bytes(length, '\0');
    if (length > 0)
        memory.CopyTo(&bytes[0], length);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(length * 2);
    // Unsigned, because a byte above 0x7F as a negative char would index before the digit table.
    // Byte 0x4F becomes "4" then "F".
    for (unsigned char byte : bytes)
    {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    hex = wxString::FromAscii(text.c_str());
    return true;
}

// A character that is no hex digit fails before the sheet is touched, but a failure in reading the
// styles may come later, so callers should pass a sheet they can discard.
bool qmDecodeStyleSheetHex(const wxString& hex, wxRichTextStyleSheet& sheet)
{
    // A single character left over at the end is not part of any byte.
    const size_t pairs = hex.length() / 2;
    std::string bytes;
    bytes.reserve(pairs);
    wxString::const_iterator at = hex.begin();
    for (size_t pair = 0; pair < pairs; ++pair)
    {
        const int high = ScrapbookHexDigitValue(*at++);
        const int low = ScrapbookHexDigitValue(*at++);
        if (high < 0 || low < 0)
            return false;
        // "4F" gives 4 and 15, joined as 64 + 15 = 79.
        bytes += char((high << 4) | low);
    }
    // The stream reads straight from bytes without copying, so bytes must outlive it.
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    wxDataInputStream data(memory, wxConvUTF8);
    return ReadStyleSheet(&sheet, memory, data, true);
}

wxString qmRewriteArchiveReferences(const wxString& page, const wxString& archiveUrl)
{
    wxString rewritten = page;
    // The opening quote is part of the match and is put back; text after the name, up to the
    // closing quote, stays.
    rewritten.Replace(wxT("\"quillmere.bin"), wxT("\"") + archiveUrl);
    return rewritten;
}

wxString qmAutoSaveFileName(const wxString& projectPath)
{
    // Named from the whole name, always a scrapbook: "Notes" and "Notes.qms", or "Harbour.v1" and "Harbour.v2",
    // would otherwise share one copy and its data folder.
    return wxFileName(MakeKindAutosaveFileName(projectPath, wxT("qms"))).GetFullPath(wxPATH_UNIX);
}

bool qmModule::WriteProjectAttributes(pmProject* project, wxList& attributes)
{
    qmModuleClientData* data = GetProjectClientData(project);
    if (!data)
        return false;
    attributes.Append(new wxVariant(data->GetUserName(), wxT("user_name")));
    attributes.Append(new wxVariant(data->GetCopyright(), wxT("copyright_string")));
    if (wxRichTextStyleSheet* sheet = data->GetStyleSheet())
    {
        wxString hex;
        if (qmEncodeStyleSheetHex(*sheet, hex))
            attributes.Append(new wxVariant(hex, wxT("style_sheet")));
        else
            wxLogError(_("Could not write the style sheet of the scrapbook."));
    }
    return true;
}

// True means the name was recognised, even if its value was unusable.
bool qmModule::ReadProjectAttribute(pmProject* project, wxVariant& value)
{
    qmModuleClientData* data = GetProjectClientData(project);
    if (!data)
        return false;
    const wxString name = value.GetName();
    // A value of another type counts as empty text, which for the style sheet leaves the current
    // one in place.
    const wxString text = value.GetType() == wxT("string") ? value.GetString() : wxString();
    if (name == wxT("user_name"))
    {
        data->SetUserName(text);
        return true;
    }
    if (name == wxT("copyright_string"))
    {
        data->SetCopyright(text);
        return true;
    }
    if (name != wxT("style_sheet"))
        return false;
    if (text.empty())
        return true;
    // Read into a sheet of its own: a damaged value must not empty the scrapbook's sheet.
    std::unique_ptr<wxRichTextStyleSheet> sheet(new wxRichTextStyleSheet);
    if (!qmDecodeStyleSheetHex(text, *sheet))
    {
        qmTellWriterWarning(
            _("The style sheet stored in the scrapbook is damaged; the scrapbook keeps its default styles."));
        return true;
    }
    data->SetStyleSheet(sheet.release());
    return true;
}
