// The body of one card in a report: track name, tags, summary, players, locations, content and notes.
#include "outline/reports/cardscript.h"
#include "foundation/files/fileurl.h"
#include "outline/reports/dialogue.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "outline/reports/textformatter.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/text/fontcolour.h"
#include "images/imageblock.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "richtext/odt/odtwriter.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// Notes that are coloured stand out on a pale yellow.
const wxColour CardBodyNoteBackground(255, 255, 128);

// Ties a kind of script element to the paragraph style it is written in.
struct CardBodyScriptStyle
{
    int kind;
    const wxChar* style;
    // True sends the text through WriteMarkupText, which still follows the document's HTML
    // setting; false writes it with WriteText whatever that setting is.
    bool markup;
};
// A kind without an entry here is written as PW Dialogue with markup, so a new kind needs a row to
// look different.
const CardBodyScriptStyle CardBodyScriptStyles[] = {
    { qmSCRIPT_ACTION, wxS("PW Action"), true },
    { qmSCRIPT_TRANSITION_IN, wxS("PW Transition In"), false },
    { qmSCRIPT_TRANSITION_OUT, wxS("PW Transition Out"), false },
    { qmSCRIPT_SCENE_HEADING, wxS("PW Scene Heading"), false },
    { qmSCRIPT_PARENTHETICAL, wxS("PW Parenthetical"), true },
    { qmSCRIPT_CUE, wxS("PW Cue"), false },
    { qmSCRIPT_COMMENT, wxS("PW Comment"), true },
};
} // namespace

// Writes the parts in a fixed order into a local string and appends it to out at the end. Each
// part depends on its own element setting, and parts without data leave no heading or label
// behind. The track may be null when its name is not needed, but the card is used without a test.
void qmPlotweaveReport::WriteCard(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                  wxString& out, int kind, int flags, int WXUNUSED(column), qmPlotweaveCard* card,
                                  qmPlotweaveTrack* track)
{
    wxString text;
    // Counts the text of the summary, lists and content to tell an empty card at the end. The
    // track name and the tags do not add to it.
    int characters = 0;
    // Leaves out track name, tags, summary and notes; players, locations and content are still
    // written.
    const bool contentOnly = (flags & qmREPORT_FLAG_CONTENT_ONLY) != 0;
    if (!contentOnly)
    {
        if (IsElementEnabled(wxS("Show Rozudivid Name")) && track)
            WriteStyledParagraph(text, kind, flags, ElementHeadingStyle(wxS("Show Rozudivid Name")), track->GetName());

        const wxString tagsElement = wxS("Show Card Tags");
        const wxArrayString& tags = card->GetTags();
        if (IsElementEnabled(tagsElement) && !tags.empty())
        {
            const wxString body = ElementBodyStyle(tagsElement);
            const bool icons = IsElementEnabled(tagsElement, wxS("Show icons"));
            const bool names = IsElementEnabled(tagsElement, wxS("Show names"));
            BeginStyle(text, kind, flags, body);
            BeginParagraph(text, kind, flags);
            WriteText(text, kind, flags, _("Tags: "));
            // Set to false only once a name has been written, so commas stand between names and
            // icons never cause one.
            bool firstName = true;
            for (const wxString& tagName : tags)
            {
                // A card may carry a tag name the document does not define. It then has no icon,
                // but its name is still listed.
                const qmCardTag* tag = document->GetCardTags().FindTag(tagName);
                const wxString iconFile =
                    tag ? qmGetPlotweaveServices().FindIconFileName(tag->GetIconName()) : wxString();
                if (!iconFile.empty() && icons)
                {
                    // HTML with picture files links to the icon on disk, other HTML embeds the
                    // picture data, and ODT gets a frame. The remaining kinds show no icon.
                    if (kind == qmREPORT_KIND_HTML && (flags & qmREPORT_FLAG_PICTURE_FILES))
                        text += wxS("<img src=\"") + qmEscapeHtmlAttribute(wxFilenameToFileURL(iconFile)) +
                                wxS("\">\n");
                    else if (kind == qmREPORT_KIND_HTML)
                    {
                        wxImageBlock block;
                        wxImage image;
                        // An icon that cannot be loaded is left out and the tag's name still
                        // follows.
                        if (block.MakeImageBlockFromFile(iconFile, wxImageBlock::DetermineImageType(iconFile), image))
                        {
                            const wxString embedded = qmReportEmbeddedPicture(block, wxSize());
                            if (!embedded.empty())
                                text += embedded;
                        }
                    }
                    else if (kind == qmREPORT_KIND_ODT)
                    {
                        // The handler writes to a text stream, so the frame is collected in a
                        // string first. It refers to the picture by file name under Pictures/, so
                        // an icon star.png from any folder becomes Pictures/star.png.
                        wxStringOutputStream frame;
                        wxTextOutputStream stream(frame, wxEOL_UNIX);
                        wxRichTextODTPieceHandler handler;
                        handler.WriteImageFrame(
                            stream, wxS("fr1"), wxString::Format(wxS("Graphic%d"), qmReportNextFrameNumber()),
                            EscapeOdtText(wxS("Pictures/") + wxFileName(iconFile).GetFullName(), false), 0.0, 0.0);
                        // Flushed before the string is taken, so that nothing still held by the
                        // text stream is missing.
                        stream.Flush();
                        text += frame.GetString();
                    }
                }
                if (names)
                {
                    if (!firstName)
                        WriteText(text, kind, flags, wxS(", "));
                    WriteText(text, kind, flags, tagName);
                    firstName = false;
                }
            }
            EndParagraph(text, kind, flags);
            EndStyle(text, kind, flags, body);
        }

        const wxString& summary = card->GetSummary();
        if (IsElementEnabled(wxS("Show Card Summary")) && !summary.empty())
        {
            const wxString body = ElementBodyStyle(wxS("Show Card Summary"));
            wxColour colour;
            // The first tag in the card's order that has a valid colour decides. With tags A
            // without a colour, B red and C blue, the summary is red. The option belongs to the
            // tags element, although it acts on the summary.
            if (kind == qmREPORT_KIND_HTML && IsElementEnabled(tagsElement, wxS("Colour summary")))
                for (size_t i = 0; i < tags.size() && !colour.IsOk(); i++)
                    if (const qmCardTag* tag = document->GetCardTags().FindTag(tags[i]))
                        if (tag->GetColour().IsOk())
                            colour = tag->GetColour();
            BeginStyle(text, kind, flags, body);
            BeginParagraph(text, kind, flags);
            if (colour.IsOk())
                text += wxS("<font color=\"#") + ColourToHexString(colour) + wxS("\">");
            WriteText(text, kind, flags, summary);
            // Closes under the same test that opened the tag, so the two stay paired inside the
            // paragraph.
            if (colour.IsOk())
                text += wxS("</font>");
            EndParagraph(text, kind, flags);
            EndStyle(text, kind, flags, body);
            characters += static_cast<int>(summary.length());
        }
    }

    // Players and locations share the paragraph code below and differ only in where the names come
    // from. The labels are translated on each call, so the table is not static.
    const struct
    {
        const wxChar* element;
        wxString label;
        bool players;
    } lists[] = { { wxS("Show Players"), _("Players:"), true }, { wxS("Show Locations"), _("Locations:"), false } };
    for (const auto& list : lists)
    {
        if (!IsElementEnabled(list.element))
            continue;
        const CardScript& script = GetRunCardScript(card);
        wxArrayString names;
        if (list.players)
        {
            // Within this block characters means the name lists and hides the counter of the same
            // name; the addition at the end of the loop reaches the counter again.
            const CharacterNames& characters = GetRunCharacterNames(document);
            names = GetCardPlayersFromCues(card, script.cues, characters.first, characters.last, characters.full);
        }
        else
            names = GetCardLocationsFromSceneHeadings(script.sceneHeadings, document->GetUsedLocationDetails());
        if (names.empty())
            continue;
        wxString line;
        // The comma is added only when the line already has text: Anna and Ben give "Anna, Ben",
        // which counts as 9 characters.
        for (const wxString& name : names)
            line += (line.empty() ? wxString() : wxString(wxS(", "))) + name;
        const wxString body = ElementBodyStyle(list.element);
        BeginStyle(text, kind, flags, body);
        BeginParagraph(text, kind, flags);
        WriteBoldLabel(text, kind, flags, list.label);
        WriteText(text, kind, flags, wxS(" ") + line);
        EndParagraph(text, kind, flags);
        EndStyle(text, kind, flags, body);
        characters += static_cast<int>(line.length());
    }

    if (IsElementEnabled(wxS("Show Card Content")) && !(flags & qmREPORT_FLAG_NO_CARD_CONTENT) &&
        !card->GetContent().empty())
    {
        WriteCardContent(text, kind, flags, card, document, sheet, level, track);
        // Counts the stored source, markup included, so content that converts to nothing visible
        // still makes the card non-empty.
        characters += static_cast<int>(card->GetContent().length());
    }

    const wxString notesElement = wxS("Show Card Annotations");
    // With Collate on, the notes are not written with the card.
    if (!contentOnly && IsElementEnabled(notesElement) && card->GetNotes().GetCount() > 0 &&
        !IsElementEnabled(notesElement, wxS("Collate")))
    {
        // If the style is absent or of another type the pointer is null, and the tests below then
        // show text and images without a coloured background.
        const auto* element = dynamic_cast<const qmAnnotationsElementStyle*>(FindElementStyle(notesElement));
        WriteStyledParagraph(text, kind, flags, ElementHeadingStyle(notesElement), _("Notes"));
        WriteAnnotations(ElementSubheadingStyle(notesElement), card->GetNotes(), card, text, kind, flags, characters,
                         !element || element->GetShowText(), !element || element->GetShowImages(), wxEmptyString,
                         element && element->GetColourBackground() ? CardBodyNoteBackground : wxNullColour);
    }

    // A table cell with nothing in it gets a non-breaking space, so that it still has content to
    // lay out.
    if (characters == 0 && kind == qmREPORT_KIND_HTML && IsElementEnabled(wxS("Show in Tabular Format")))
        text += wxS("&nbsp;");
    out += text;
}

// Takes one of three ways: plain text goes to WriteScriptText, XML for a kind other than HTML is
// converted directly, and XML for HTML may come from the card's cache. The document must not be
// null on the HTML way, since its cache state is asked.
void qmPlotweaveReport::WriteCardContent(wxString& out, int kind, int flags, qmPlotweaveCard* card,
                                         qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                         qmPlotweaveLevel* level, qmPlotweaveTrack* track)
{
    const wxString& content = card->GetContent();
    if (content.empty())
        return;
    if (!IsXmlString(content))
    {
        WriteScriptText(out, content, kind, flags, card, document);
        return;
    }
    // The cache holds HTML, so the other kinds neither read nor change it.
    if (kind != qmREPORT_KIND_HTML)
    {
        ConvertCardContent(out, content, kind, flags, sheet, level, track, card, true, wxNullColour);
        return;
    }
    const bool preview = (flags & qmREPORT_FLAG_PICTURE_FILES) != 0;
    const wxString& cached = card->GetCachedContentHtml();
    // Pictures in the cache name files of an earlier run, which may be gone.
    if (document->IsCacheValid() && preview && !cached.empty() && !cached.Contains(wxS("<img")))
    {
        out += cached;
        return;
    }
    // Converted into its own string because out may already hold other text, which must not enter
    // this card's cache.
    wxString html;
    ConvertCardContent(html, content, kind, flags, sheet, level, track, card, true, wxNullColour);
    out += html;
    // Only HTML with picture files is kept. Any other HTML run empties the cache, so the next
    // preview converts again.
    card->SetCachedContentHtml(preview ? html : wxString());
}

void qmPlotweaveReport::WriteScriptText(wxString& out, const wxString& content, int kind, int flags,
                                        qmPlotweaveCard* WXUNUSED(card), qmPlotweaveDocument* document)
{
    const bool markup = document && document->GetUseHtmlInContent();
    // Without a document, without highlighting, or with the rich text setting on, the content is
    // not split into script elements and becomes one PW Normal paragraph.
    if (qmGetPlotweaveServices().ReadSettingBool(wxS("Misc/UseRichText"), false) || !document ||
        !document->GetUseHighlighting())
    {
        BeginStyle(out, kind, flags, wxS("PW Normal"));
        BeginParagraph(out, kind, flags);
        WriteMarkupText(out, kind, flags, content, markup);
        EndParagraph(out, kind, flags);
        EndStyle(out, kind, flags, wxS("PW Normal"));
        return;
    }
    const bool showComments = IsElementEnabled(wxS("Show Card Content"), wxS("Show comments"));
    qmDialogue dialogue(content);
    for (size_t i = 0; i < dialogue.GetCount(); i++)
    {
        const qmDialogueElement* element = dialogue.GetElement(static_cast<int>(i));
        const CardBodyScriptStyle* found = nullptr;
        // The search runs through the whole table; each kind has one row, so the last match is
        // also the first.
        for (const CardBodyScriptStyle& entry : CardBodyScriptStyles)
            if (entry.kind == element->m_kind)
                found = &entry;
        if (found && found->kind == qmSCRIPT_COMMENT && !showComments)
            continue;
        // Empty text is dropped only for kinds outside the table; a listed kind with empty text
        // still gives its paragraph.
        if (!found && element->m_text.empty())
            continue;
        // Kept in a variable so that BeginStyle and EndStyle receive the same name.
        const wxString style = found ? found->style : wxS("PW Dialogue");
        const bool useMarkup = found ? found->markup : true;
        BeginStyle(out, kind, flags, style);
        BeginParagraph(out, kind, flags);
        if (useMarkup)
            WriteMarkupText(out, kind, flags, element->m_text, markup);
        else
            WriteText(out, kind, flags, element->m_text);
        EndParagraph(out, kind, flags);
        EndStyle(out, kind, flags, style);
    }
}
