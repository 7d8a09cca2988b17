/*
 * Loads, copies, searches and exports a note whose text is either plain or rich-text XML. The text
 * itself tells the two apart: IsRichText, FindText and WriteHtmlBody ask IsXmlText afresh, so
 * there is no separate flag to keep in step. Load handles one special payload and leaves the
 * others to the base note. FindText and WriteHtmlBody take a reference to the text buffer and work
 * inside a pmWithNoteLoaded callback, so they see whatever the buffer holds by then. Rich text is
 * exported by qmRichTextXmlToHtml, which reads it into a buffer of its own, styles it and writes
 * HTML.
 */
#include "scrapbook/textscrap.h"

#include "richtext/htmlwriter.h"
#include "projects/frameworkutils.h"
#include "projects/notepayload.h"
#include "projects/projectmanager.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/xmltext.h"
#include "scrapbook/scrapbookmodule.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmRichTextScrap, pmTextNoteDocument);
wxIMPLEMENT_DYNAMIC_CLASS(qmRichTextScrapTemplate, pmTextNoteTemplate);

namespace
{
// Whether the payload file's first byte is zero: such a payload reads as an empty text.
bool TextScrapPayloadStartsWithZero(const wxString& path)
{
    // A file that cannot be opened raises no log message here; the answer is false and the base
    // Load then deals with it. An empty file gives false too, since Read returns 0 and not 1.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char first = 1;
    return file.Read(&first, 1) == 1 && first == 0;
}

// The handler flag that keeps the stored face names as the program maps them.
const int kTextScrapXmlFlags = wxRICHTEXT_HANDLER_CONVERT_FACENAMES;
} // namespace

qmRichTextScrap::qmRichTextScrap(const wxString& title) : pmTextNoteDocument(title)
{
    SetTypeName(wxT("text-document"));
    SetIconName(wxT("text"));
}

bool qmRichTextScrap::IsRichText() const
{
    return IsXmlText(GetText());
}

bool qmRichTextScrap::Load()
{
    const wxString path = GetFullPath();
    if (!path.empty() && wxFileExists(path) && TextScrapPayloadStartsWithZero(path))
    {
        // The base Load is not run for such a payload, so the state of a loaded, unmodified scrap
        // is set up here.
        SetText(wxEmptyString);
        if (IsModified())
            Modify(false);
        SetLoaded(true);
        return true;
    }
    return pmTextNoteDocument::Load();
}

pmDocument* qmRichTextScrap::Clone()
{
    // The clone's text is taken from memory, so an unloaded scrap is loaded first; it is not
    // released again here.
    if (!IsLoaded())
        Load();
    auto* clone = new qmRichTextScrap(wxEmptyString);
    clone->CopyFrom(*this);
    clone->SetText(GetText());
    clone->SetFaceName(GetFaceName());
    clone->SetPointSize(GetPointSize());
    clone->SetFamily(GetFamily());
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

bool qmRichTextScrap::ReadAttributes(wxVariant& value)
{
    pmTextNoteDocument::ReadAttributes(value);
    return true;
}

long qmRichTextScrap::FindText(const wxString& text, int flags)
{
    long found = -1;
    wxString& content = GetTextBuffer();
    pmWithNoteLoaded(*this, content, [&] {
        wxString searched = content;
        if (IsXmlText(content))
        {
            // Unreadable XML is searched as it is stored.
            const wxString plain = GetPlainTextFromXML(content);
            if (!plain.empty())
                searched = plain;
        }
        found = pmFindInNoteText(searched, text, flags);
    });
    return found;
}

bool qmRichTextXmlToHtml(const wxString& xml, wxRichTextStyleSheet* sheet, bool embedPictures, wxString& html,
                         wxArrayString& pictureFiles)
{
    // The string stream used below appends, so anything the caller left in html would stand before
    // the fragment. Clearing it this early also covers the return for unreadable XML.
    html.clear();
    wxRichTextBuffer buffer;
    wxRichTextAttr basic;
    basic.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    basic.SetTextColour(*wxBLACK);
    basic.SetLeftIndent(0, 0);
    basic.SetRightIndent(0);
    basic.SetParagraphSpacingBefore(0);
    basic.SetParagraphSpacingAfter(0);
    buffer.SetBasicStyle(basic);
    if (sheet)
        buffer.SetStyleSheet(sheet);

    // The memory stream reads these bytes in place without copying them, so utf8 has to outlive
    // the load.
    const wxScopedCharBuffer utf8 = xml.utf8_str();
    wxMemoryInputStream in(utf8.data(), utf8.length());
    wxRichTextXMLHandler reader;
    reader.SetFlags(kTextScrapXmlFlags);
    if (!wxLoadRichTextXmlChecked(reader, buffer, in))
    {
        buffer.SetStyleSheet(nullptr);
        return false;
    }
    if (sheet)
        buffer.ApplyStyleSheet(sheet);
    // Text with no size or face of its own takes those of "Normal", the editor's paragraph style for new
    // text, not those of the interface font the text was first stored with: the first words typed into a
    // new scrap (before the style reached their paragraph) printed smaller than the words after them.
    if (wxRichTextParagraphStyleDefinition* normal = sheet ? sheet->FindParagraphStyle(wxT("Normal")) : nullptr)
    {
        // Just the basic style changes, so a run with its own size keeps it: with "Normal" at 12
        // points, a run stored at 14 stays at 14, while one with no size comes out at 12.
        const wxRichTextAttr style = normal->GetStyleMergedWithBase(sheet);
        wxRichTextAttr unstyled = buffer.GetBasicStyle();
        if (style.HasFontPointSize())
            unstyled.SetFontPointSize(style.GetFontSize());
        if (style.HasFontFaceName())
            unstyled.SetFontFaceName(style.GetFontFaceName());
        buffer.SetBasicStyle(unstyled);
    }

    qmRichTextHtmlHandler writer;
    writer.SetFlags(embedPictures ? 0x10C0 : 0x00A0);
    wxStringOutputStream out(&html, wxConvUTF8);
    const bool written = writer.SaveFile(&buffer, out);
    // Collected before the result is tested, so the caller learns of the temporary files even when
    // writing failed.
    for (const wxString& file : writer.GetTemporaryImageLocations())
        pictureFiles.Add(file);
    // The sheet is the caller's, so it is taken off the local buffer on both ways out once it has
    // been set.
    buffer.SetStyleSheet(nullptr);
    if (!written)
        html.clear();
    return written;
}

bool qmRichTextScrap::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    WriteHtmlHeading(stream);
    wxString& content = GetTextBuffer();
    pmWithNoteLoaded(*this, content, [&] {
        if (!IsXmlText(content))
        {
            pmWriteTextAsHtml(stream, content);
            return;
        }
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        qmModule* module = qmModule::Get();
        // Without a module or project data the sheet is null, and the text is exported with the
        // styles it carries itself.
        qmModuleClientData* data = module ? module->GetProjectClientData(GetProject()) : nullptr;
        const bool embed = manager && manager->GetHtmlRenderingFlags() == 2;
        wxString html;
        wxArrayString pictures;
        if (qmRichTextXmlToHtml(content, data ? data->GetStyleSheet() : nullptr, embed, html, pictures))
            stream.WriteString(html);
        if (manager)
            for (const wxString& picture : pictures)
                manager->AddExportedFile(picture);
    });
    return true;
}

wxString qmRichTextScrap::GetSaveProblemKind() const
{
    return _("Text Scrap");
}

qmRichTextScrapTemplate::qmRichTextScrapTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                                 const wxString& description, const wxString& typeName,
                                                 const wxString& defaultExtension)
    : pmTextNoteTemplate(documentClass, viewClass, description, typeName, defaultExtension)
{
}
