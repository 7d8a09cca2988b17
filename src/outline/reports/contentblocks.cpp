// The content blocks of a report: converted card content, notes with their pictures, column and card
// headings, table properties and the players and locations tables.
#include "outline/reports/cardscript.h"
#include "richtext/htmlwriter.h"
#include "outline/reports/dialogue.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "outline/reports/textformatter.h"

#include "controls/durationctrl.h"
#include "foundation/encodings/accents.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/ui/listsearch.h"
#include "images/imageblock.h"
#include "outline/model/document.h"
#include "richtext/autostyles.h"
#include "richtext/odt/odtwriter.h"
#include "richtext/xmltext.h"
#include "values/objectset.h"
#include "values/picturevariant.h"

#include <wx/filename.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>

namespace
{
// Pictures wider than this are scaled down to it in HTML.
constexpr int ContentBlocksMaxPictureWidth = 500;
// The program-wide OpenDocument frame counter: frames are "Graphic1", "Graphic2" ...
int g_contentBlocksFrameCounter = 0;

// Gives the size attributes for an img tag, or nothing when the picture is narrow enough to show
// at its own size. The height follows the width in proportion and is cut to a whole number: 800 by
// 600 becomes width 500 and height 375. A zero width also gives nothing, so the division is not
// reached with it.
wxString ContentBlocksScaledSize(const wxSize& size)
{
    if (size.x <= ContentBlocksMaxPictureWidth)
        return wxString();
    return wxString::Format(wxS(" width=%d height=%d"), ContentBlocksMaxPictureWidth,
                            static_cast<int>(double(ContentBlocksMaxPictureWidth) / size.x * size.y));
}

// The placeholder is tested both in English and translated, because a stored value may hold either
// form; both count as not set, like an empty value.
bool ContentBlocksIsSet(const wxString& value)
{
    return !value.empty() && value != wxS("Unknown") && value != _("Unknown");
}

// Adds one blank unless the text is empty or already ends with one.
void ContentBlocksAddBlank(wxString& text)
{
    if (!text.empty() && text.Last() != wxS(' '))
        text += wxS(' ');
}

// Falls back from the paragraph's own style name to the buffer's basic style and then to its
// default style. The result can still be empty, and AdjustScriptContent skips such paragraphs.
wxString ContentBlocksParagraphStyle(const wxRichTextParagraph* paragraph, const wxRichTextBuffer& buffer)
{
    const wxString& own = paragraph->GetAttributes().GetParagraphStyleName();
    if (!own.empty())
        return own;
    const wxString& basic = buffer.GetBasicStyle().GetParagraphStyleName();
    return basic.empty() ? buffer.GetDefaultStyle().GetParagraphStyleName() : basic;
}

// The text is read through the paragraph's range, so text inserted since the ranges were last
// updated may be cut off.
wxString ContentBlocksParagraphText(wxRichTextParagraph* paragraph)
{
    return paragraph->GetTextForRange(paragraph->GetRange());
}
} // namespace

// The counter is raised before it is returned, so the first frame is number 1. It is shared by the
// whole program and is not reset here, which keeps frame names distinct across the pieces of a
// document.
int qmReportNextFrameNumber()
{
    return ++g_contentBlocksFrameCounter;
}

// Builds an img tag that carries the picture itself as base64 data, so the HTML needs no separate
// file. An invalid block or a failed encoding gives an empty string, and callers can append the
// result unchecked.
wxString qmReportEmbeddedPicture(const wxImageBlock& block, const wxSize& size)
{
    if (!block.IsOk())
        return wxString();
    // The encoder returns an array the caller must free; the smart pointer does so with delete[]
    // on each way out.
    std::unique_ptr<wxChar[]> data(EncodeBytesAsBase64(block.GetData(), block.GetDataSize()));
    if (!data)
        return wxString();
    return wxS("<img src=\"data:") + GetImageMimeType(block.GetImageType()) + wxS(";base64,") + data.get() +
           wxS("\"") + ContentBlocksScaledSize(size) + wxS("/>\n");
}

// Adds a run of text at either end of the paragraph, with the attributes of the run it lands next
// to so that it looks the same. Empty text does nothing, so callers need not test for it. Ranges
// are not updated here; whoever calls this must call UpdateRanges on the buffer before reading
// text by range again.
void AppendPlainTextToParagraph(wxRichTextParagraph* paragraph, const wxString& text, bool atEnd)
{
    if (!paragraph || text.empty())
        return;
    wxRichTextObjectList& children = paragraph->GetChildren();
    // The neighbour is looked up before the new object is added, otherwise the new object could be
    // found as its own neighbour. An empty paragraph has none, and the text then keeps its default
    // attributes.
    wxRichTextObject* neighbour = nullptr;
    if (!children.empty())
        neighbour = atEnd ? children.GetLast()->GetData() : children.GetFirst()->GetData();
    // The paragraph takes ownership of the new object when it is added below.
    auto* object = new wxRichTextPlainText(text, paragraph);
    if (neighbour)
        object->SetAttributes(neighbour->GetAttributes());
    if (atEnd)
        paragraph->AppendChild(object);
    else
        paragraph->InsertChild(object, children.empty() ? nullptr : children.GetFirst()->GetData());
}

// ---------------------------------------------------------------------------------------------------------
// Scene numbering and card content

void qmPlotweaveReport::StartSceneNumbering(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level)
{
    // Without the element style the count starts at 1.
    const auto* content = dynamic_cast<const qmDisplayContentElementStyle*>(FindElementStyle(wxS("Show Card Content")));
    m_sceneCounter = content ? static_cast<int>(content->GetSceneNumberingStart()) : 1;
    if (sheet && level)
    {
        // A level whose first column already has a nonzero section number overrides the start from
        // the style. With section number 4 for column 0 the counter becomes 5, so the numbers
        // carry on from there. AdjustScriptContent then takes one number from the counter for each
        // heading it numbers uniquely, so this has to run before the cards are converted.
        const int section = sheet->GetSectionNumber(level, 0);
        if (section != 0)
            m_sceneCounter = section + 1;
    }
}

// Appends one piece of stored content to the report in the wanted kind. Plain text becomes a
// single "PW Normal" paragraph. XML is loaded into a buffer, given its basic style and style
// sheet, adjusted if asked, and then written by the branch for HTML, plain text or OpenDocument.
// Content that is empty or cannot be loaded adds nothing.
void qmPlotweaveReport::ConvertCardContent(wxString& out, const wxString& content, int kind, int flags,
                                           qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveTrack* track,
                                           qmPlotweaveCard* card, bool adjustScript, const wxColour& backgroundColour)
{
    if (!IsXmlString(content))
    {
        if (content.empty())
            return;
        BeginStyle(out, kind, flags, wxS("PW Normal"), true);
        BeginParagraph(out, kind, flags);
        WriteText(out, kind, flags, TrimWhiteSpace(content, 3, true));
        EndParagraph(out, kind, flags);
        EndStyle(out, kind, flags, wxS("PW Normal"), true);
        return;
    }
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, content))
        return;

    // The basic style underlies the whole buffer. It comes from the report's "PW Normal", or from
    // the standard font in black when that style is missing.
    wxRichTextAttr basic;
    if (const wxRichTextParagraphStyleDefinition* normal = FindParagraphStyle(wxS("PW Normal")))
        basic = normal->GetStyle();
    else
    {
        basic.SetFont(*wxNORMAL_FONT);
        basic.SetTextColour(*wxBLACK);
    }
    if (backgroundColour.IsOk())
        basic.SetBackgroundColour(backgroundColour);
    // Indents and spacing of "PW Normal" are cleared and the line spacing is set to single (10
    // means 1.0), so that just its character formatting and colours are passed on to paragraphs
    // which do not set a layout of their own.
    basic.SetLeftIndent(0, 0);
    basic.SetRightIndent(0);
    basic.SetParagraphSpacingBefore(0);
    basic.SetParagraphSpacingAfter(0);
    basic.SetLineSpacing(10);
    buffer.SetBasicStyle(basic);

    // The report's own style sheet is used when pictures go to files or there is no document,
    // otherwise the document's. It may be null: the styles are then not applied, and the plain
    // text branch lays paragraphs out with default attributes.
    wxRichTextStyleSheet* sheetOfStyles =
        (flags & qmREPORT_FLAG_PICTURE_FILES) || !m_document ? m_styleSheet : m_document->GetStyleSheet();
    if (sheetOfStyles)
    {
        wxAutomaticStylesHelper helper(&buffer);
        helper.ApplyStyleSheet(sheetOfStyles);
    }
    // The adjustment changes the buffer itself, and it comes before the branches so that all kinds
    // of output get the same numbers, suffixes and players.
    if (adjustScript)
        AdjustScriptContent(buffer, kind, flags, sheet, level, track, card);

    if (kind == qmREPORT_KIND_HTML)
    {
        // A background colour is produced by wrapping the content in a one-cell table. The closing
        // tags below depend on the same condition and are written even if saving fails, so the
        // table is closed in either case.
        if (backgroundColour.IsOk())
            out += wxS("<table><tr><td bgcolor=\"") + backgroundColour.GetAsString(wxC2S_HTML_SYNTAX) + wxS("\">\n");
        qmRichTextHtmlHandler handler;
        handler.SetFlags((flags & qmREPORT_FLAG_PICTURE_FILES) ? 0xA0 : 0x10C0);
        handler.SetTempDir(GetImagesFolder(flags));
        wxStringOutputStream stream;
        if (handler.SaveFile(&buffer, stream))
        {
            wxString html = stream.GetString();
            html.Replace(wxS("\r\n"), wxS("\n"));
            out += html;
            // When pictures go to files, the handler has written them to the images folder while
            // saving; their locations are therefore known just now and are handed on to
            // AddImageFiles.
            if (flags & qmREPORT_FLAG_PICTURE_FILES)
                AddImageFiles(handler.GetTemporaryImageLocations());
        }
        if (backgroundColour.IsOk())
            out += wxS("\n</td></tr></table>\n");
        return;
    }
    if (kind == qmREPORT_KIND_TEXT)
    {
        const PlainTextLayout layout = GetPlainTextLayout();
        const bool showComments = IsElementEnabled(wxS("Show Card Content"), wxS("Show comments"));
        wxRichTextStyleSheet* lookup = sheetOfStyles;
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            auto* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData());
            if (!paragraph)
                continue;
            const wxString style = ContentBlocksParagraphStyle(paragraph, buffer);
            // Comments are tested here as well, because AdjustScriptContent, which also removes
            // them, runs only with adjustScript set. Notes, for example, are converted without it.
            if (style == wxS("PW Comment") && !showComments)
                continue;
            // The layout attributes come from the style definition merged with the styles it is
            // based on. A style the sheet does not know leaves them at their defaults.
            wxRichTextAttr attr;
            if (lookup)
                if (wxRichTextParagraphStyleDefinition* def = lookup->FindParagraphStyle(style))
                    attr = def->GetStyleMergedWithBase(lookup);
            wxString text = ContentBlocksParagraphText(paragraph);
            if (layout.finalDraft)
            {
                // The text is trimmed first and the blank added afterwards, since the trim would
                // remove it again. The blank goes to an Action paragraph directly followed by
                // another one; the last of such a run gets none.
                text.Trim(true).Trim(false);
                wxRichTextObjectList::compatibility_iterator next = node->GetNext();
                auto* following = next ? qmDynamicCast<wxRichTextParagraph>(next->GetData()) : nullptr;
                if (style == wxS("PW Action") && following &&
                    ContentBlocksParagraphStyle(following, buffer) == wxS("PW Action"))
                    text += wxS(" ");
            }
            LayoutPlainTextParagraph(out, text, attr, layout.wrap, layout.charactersPerLine, layout.characterWidth,
                                     layout.leftMargin, layout.rightMargin, layout.forceBlankLines,
                                     layout.omitFormatting);
        }
        return;
    }
    if (kind == qmREPORT_KIND_ODT)
    {
        wxRichTextODTPieceHandler handler;
        const wxString folder = GetOdtPicturesFolder();
        // The folder has to exist before saving, because the handler writes the pictures there
        // while it produces the text.
        if (!wxDirExists(folder))
            CreateFolderPath(folder);
        handler.SetPicturesFolder(folder);
        wxStringOutputStream stream;
        if (handler.SaveFile(&buffer, stream))
        {
            out += stream.GetString();
            AddImageFiles(handler.GetPictureFiles());
        }
    }
}

// Rewrites the paragraphs of a loaded card as the "Show Card Content" options ask: it removes
// comments, puts parentheses around parentheticals, numbers headings and cues, extends scene
// headings and adds the players. It walks the buffer once and tells elements apart by paragraph
// style name. Without the element style each of these options counts as off. Sheet, level, track
// and card may be null; what depends on them is then left out.
void qmPlotweaveReport::AdjustScriptContent(wxRichTextBuffer& buffer, int kind, int flags, qmPlotweaveSheet* sheet,
                                            qmPlotweaveLevel* level, qmPlotweaveTrack* track, qmPlotweaveCard* card)
{
    const auto* content = dynamic_cast<const qmDisplayContentElementStyle*>(FindElementStyle(wxS("Show Card Content")));
    const auto* format = dynamic_cast<const qmFormatSpecificElementStyle*>(FindElementStyle(wxS("Formatting Options")));
    const bool lastLevel = sheet && level && level == sheet->GetLastLevel();
    const bool numberHeadings = content && content->GetNumberSceneHeadings();
    // Unique numbers are for the last level of the sheet; on other levels headings get the section
    // number of the card's column instead.
    const bool uniquely = content && content->GetNumberSceneHeadingsUniquely() && lastLevel;
    // Cues stay unnumbered in plain text optimized for Final Draft, whatever the option says.
    const bool numberCues = content && content->GetNumberCues() &&
                            !(kind == qmREPORT_KIND_TEXT && format && format->GetOptimizeForFinalDraft());
    const bool locationTime = content && content->GetShowLocationTimeInSceneHeadings();
    const bool duration = content && content->GetShowDurationInSceneHeadings();
    const wxString trackName =
        card && track && content && content->GetShowTrackInSceneHeadings() ? track->GetName() : wxString();
    const bool addPlayers = content && content->GetAddPlayersAfterSceneHeadings();
    const bool parentheses = content && content->GetAddParentheses();
    const bool showComments = IsElementEnabled(wxS("Show Card Content"), wxS("Show comments"));
    // With comments shown and no option set there is nothing to change, and the buffer is left as
    // loaded.
    if (showComments && !numberHeadings && !uniquely && !numberCues && !locationTime && !duration &&
        trackName.empty() && !addPlayers && !parentheses)
        return;
    (void)flags;

    // Counts the cues since the last scene heading, starting at 1 for content that has none.
    int cue = 1;
    wxString previousStyle;
    wxRichTextObjectList& children = buffer.GetChildren();
    for (wxRichTextObjectList::compatibility_iterator node = children.GetFirst(); node;)
    {
        // The next node is taken before anything changes. The current paragraph may be deleted
        // below, and a players paragraph may be inserted after it; since the walk goes on from the
        // saved node, the inserted paragraph is not processed itself.
        wxRichTextObjectList::compatibility_iterator next = node->GetNext();
        auto* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData());
        const wxString style = paragraph ? ContentBlocksParagraphStyle(paragraph, buffer) : wxString();
        if (style.empty())
        {
            node = next;
            continue;
        }
        auto* following = next ? qmDynamicCast<wxRichTextParagraph>(next->GetData()) : nullptr;
        const wxString nextStyle = following ? ContentBlocksParagraphStyle(following, buffer) : wxString();
        if (style.StartsWith(wxS("PW Comment")) && !showComments)
        {
            // The second argument deletes the paragraph too, so neither it nor its node may be
            // used after this.
            buffer.RemoveChild(paragraph, true);
            node = next;
            continue;
        }
        if (style == wxS("PW Parenthetical") && parentheses)
        {
            const wxString text = ContentBlocksParagraphText(paragraph);
            if (!text.empty())
            {
                // Neighbouring parentheticals share one pair: the first gets the opening and the
                // last the closing parenthesis. "softly" followed by "to Ann" becomes "(softly"
                // and "to Ann)". One that is already there is not doubled. The text was read
                // before either insertion, so both tests see the original.
                if (previousStyle != wxS("PW Parenthetical") && !text.StartsWith(wxS("(")))
                    AppendPlainTextToParagraph(paragraph, wxS("("), false);
                if (nextStyle != wxS("PW Parenthetical") && !text.EndsWith(wxS(")")))
                    AppendPlainTextToParagraph(paragraph, wxS(")"), true);
            }
        }
        else if (style == wxS("PW Scene Heading"))
        {
            // Everything to go after the heading is gathered here and appended once. Track "Main",
            // location "Interior" and time "Day" give " (Main) - Interior/Day", and a duration
            // would follow in parentheses.
            wxString suffix;
            if (!trackName.empty())
                suffix += wxS(" (") + trackName + wxS(")");
            if (locationTime && card)
            {
                wxArrayString parts;
                if (ContentBlocksIsSet(card->GetLocation()))
                    parts.Add(card->GetLocation());
                if (ContentBlocksIsSet(card->GetTime()))
                    parts.Add(card->GetTime());
                // The 0 turns off escaping, so a slash or backslash within a value is kept as it
                // is. With one part there is no separator, and with none the dash is left out too.
                const wxString joined = wxJoin(parts, wxS('/'), 0);
                if (!joined.empty())
                    suffix += wxS(" - ") + joined;
            }
            if (duration && card)
                suffix += wxS(" (") + wxDurationCtrl::FormatDuration(card->GetDuration()) + wxS(")");
            if (numberHeadings)
            {
                // Unique numbers use up the report's counter, which runs on from card to card.
                // Otherwise the number is that of the card's column, counted from 1: section
                // number 3 gives "4. ", and each heading in the same card gets that same number.
                int number = 0;
                if (uniquely)
                    number = m_sceneCounter++;
                else if (sheet && level && card)
                    number = sheet->GetSectionNumber(level, card->GetColumn()) + 1;
                AppendPlainTextToParagraph(paragraph, wxString::Format(wxS("%d. "), number), false);
            }
            AppendPlainTextToParagraph(paragraph, suffix, true);
            // Cue numbers start again at 1 with each scene heading.
            cue = 1;
            if (addPlayers && card && !card->GetPlayers().empty())
            {
                wxString names;
                for (const wxString& name : card->GetPlayers())
                    names += (names.empty() ? wxString() : wxString(wxS(", "))) + name;
                // The new paragraph belongs to the buffer once it is inserted. It goes before the
                // saved next node, which places it directly after the heading, or at the end when
                // the heading is the last paragraph.
                auto* players = new wxRichTextParagraph(names, &buffer);
                players->GetAttributes().SetParagraphStyleName(wxS("PW Action"));
                if (next)
                    buffer.InsertChild(players, next->GetData());
                else
                    buffer.AppendChild(players);
            }
        }
        else if (style == wxS("PW Cue"))
        {
            if (numberCues)
                AppendPlainTextToParagraph(paragraph, wxString::Format(wxS("%d. "), cue), false);
            cue++;
        }
        // Reached just for paragraphs that have a style and stay in the buffer, so removed
        // comments and unstyled paragraphs do not count as the previous one.
        previousStyle = style;
        node = next;
    }
    // Insertions and removals above leave the ranges out of date. The plain text branch of
    // ConvertCardContent reads paragraphs by range, so without this it would miss or misplace
    // text.
    buffer.UpdateRanges();
}

// ---------------------------------------------------------------------------------------------------------
// Pictures and notes

void qmPlotweaveReport::WritePicture(wxString& out, const wxString& source, const wxSize& size, int kind, int flags)
{
    // When pictures go to files the source is a file path and becomes a file URL. Otherwise it is
    // used as given, with forward slashes, as links in HTML and OpenDocument need them.
    wxString location = source;
    if (flags & qmREPORT_FLAG_PICTURE_FILES)
        location = FilenameToFileURL(source);
    else
        location.Replace(wxS("\\"), wxS("/"));
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<center><img src=\"") + qmEscapeHtmlAttribute(location) + wxS("\"") +
               ContentBlocksScaledSize(size) + wxS("></center>\n<br clear=all><p>");
    else if (kind == qmREPORT_KIND_ODT)
    {
        // Each frame takes a fresh number, so no two pictures written in one run of the program
        // share a frame name.
        const wxString frame = wxString::Format(wxS("Graphic%d"), qmReportNextFrameNumber());
        wxStringOutputStream text;
        wxTextOutputStream stream(text, wxEOL_UNIX);
        wxRichTextODTPieceHandler handler;
        handler.BeginParagraph(stream, qmReportOdtStyleName(wxS("PW Normal")));
        handler.WriteImageFrame(stream, wxS("fr1"), frame, EscapeOdtText(location, false), size.x / 36.88,
                                size.y / 36.88);
        handler.EndParagraph(stream);
        // The text stream is flushed before the string is taken, so that nothing is left behind in
        // it. Plain text output has no branch here and gets no picture.
        stream.Flush();
        out += text.GetString();
    }
}

// Writes each note's title and then its text or picture, as the two switches allow; the title is
// written even when both are off. A null card means the notes belong to the project, which affects
// just the picture file names. The lengths of titles and stored texts are added to characterCount,
// so the caller must set it before the first call.
void qmPlotweaveReport::WriteAnnotations(const wxString& titleStyle, qmNotes& notes, qmPlotweaveCard* card,
                                         wxString& out, int kind, int flags, int& characterCount, bool showText,
                                         bool showPictures, const wxString& titlePrefix,
                                         const wxColour& textBackground)
{
    // The folder goes into the picture names below: the images folder when pictures go to files,
    // the relative "Pictures" for OpenDocument, otherwise empty.
    wxString folder;
    if (flags & qmREPORT_FLAG_PICTURE_FILES)
        folder = GetImagesFolder(flags);
    else if (kind == qmREPORT_KIND_ODT)
        folder = wxS("Pictures");
    for (int i = 0; i < notes.GetCount(); i++)
    {
        qmNote* note = notes.GetNote(i);
        const wxString title = titlePrefix + note->GetTitle();
        BeginStyle(out, kind, flags, titleStyle, true);
        BeginParagraph(out, kind, flags);
        // The anchor is built from the note's id, not its position, so a link to "note12" still
        // works when the notes are reordered.
        if (kind == qmREPORT_KIND_HTML)
            out += wxString::Format(wxS("<a name=\"note%d\">"), note->GetId());
        WriteText(out, kind, flags, title);
        if (kind == qmREPORT_KIND_HTML)
            out += wxS("</a>");
        EndParagraph(out, kind, flags);
        EndStyle(out, kind, flags, titleStyle, true);
        characterCount += static_cast<int>(title.length());

        if (note->GetKind() == qmNOTE_KIND_TEXT && showText)
        {
            const wxString text = note->GetText();
            characterCount += static_cast<int>(text.length());
            // A note has no place in the structure and no script, so sheet, level and track are
            // null and the script adjustment is off.
            ConvertCardContent(out, text, kind, flags, nullptr, nullptr, nullptr, card, false, textBackground);
        }
        else if (note->GetKind() == qmNOTE_KIND_IMAGE && showPictures)
        {
            const wxSize size(note->GetWidth(), note->GetHeight());
            // HTML without picture files carries the image data in the page itself. A note without
            // data gets just its title, and the file name below is not needed.
            if (kind == qmREPORT_KIND_HTML && !(flags & qmREPORT_FLAG_PICTURE_FILES))
            {
                if (note->HasImageData())
                    out += wxS("<center>") + qmReportEmbeddedPicture(*note->GetImageBlock(), size) + wxS("</center>\n");
                continue;
            }
            // A card names its own pictures, while project notes use a fixed stem. An empty name
            // means there is nothing to show, and the picture is skipped.
            const wxString file = card ? card->MakeImageFileName(i, folder)
                                       : notes.MakeImageFileName(i, wxS("ProjectNotes"), folder);
            if (!file.empty())
                WritePicture(out, file, size, kind, flags);
        }
    }
}

// Writes the notes of a whole level together, column by column and in card order, when the
// "Collate" option is on and the report is not limited to content. Each title starts with its
// column's label, so the reader can tell where a note belongs. Unlike the optional element style,
// sheet and level must not be null.
void qmPlotweaveReport::WriteCollatedAnnotations(const wxString& titleStyle, qmPlotweaveDocument* document,
                                                 qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, wxString& out,
                                                 int kind, int flags)
{
    if ((flags & qmREPORT_FLAG_CONTENT_ONLY) || !IsElementEnabled(wxS("Show Card Annotations"), wxS("Collate")))
        return;
    const auto* element = dynamic_cast<const qmAnnotationsElementStyle*>(FindElementStyle(wxS("Show Card Annotations")));
    // Without the annotations element style, both pictures and texts are shown.
    const bool showPictures = !element || element->GetShowImages();
    const bool showText = !element || element->GetShowText();
    const int levelIndex = sheet->GetLevels().IndexOf(level);
    for (int c = 0; c < level->GetColumns().GetCount(); c++)
    {
        // The lists are new for each column: the first takes the cards as the document finds them,
        // the second the same cards in reading order.
        qmPlotweaveCardList cards, ordered;
        document->GetColumnCards(level, c, cards);
        document->OrderColumnCards(cards, ordered);
        // Section numbers count from 0 and labels from 1, hence the + 1. An empty label gets no
        // colon, so the title then stands by itself.
        wxString prefix = sheet->GetStructureDefinition().GetLevelLabel(
            levelIndex, sheet->GetSectionNumber(level, c) + 1, level->GetColumns().GetColumn(c), false);
        if (!prefix.empty())
            prefix += wxS(": ");
        for (qmPlotweaveCardList::compatibility_iterator node = ordered.GetFirst(); node; node = node->GetNext())
        {
            qmPlotweaveCard* card = node->GetData();
            if (card->GetNotes().GetCount() == 0)
                continue;
            // WriteAnnotations needs a counter to add to, but the total is not used here.
            int characters = 0;
            WriteAnnotations(titleStyle, card->GetNotes(), card, out, kind, flags, characters, showText, showPictures,
                             prefix, wxNullColour);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Headings

wxString qmPlotweaveReport::ColumnAnchor(const qmPlotweaveSheet* sheet, int level, int column)
{
    // Colons separate the fields of the anchor, so those in the sheet name are replaced. A sheet
    // "Act:One" with level 1 and column 3 gives "column:Act|One:1:3". Headings and the links to
    // them must both get their anchor from here to match.
    wxString name = sheet->GetName();
    name.Replace(wxS(":"), wxS("|"));
    return wxString::Format(wxS("column:%s:%d:%d"), name, level, column);
}

// Writes a heading as one paragraph with the link inside it. Style, paragraph and link are closed
// in the reverse order of opening, so the markup nests properly. The closing tag is for HTML with
// links turned on; the other cases have none to close.
void qmPlotweaveReport::WriteLinkedHeading(wxString& out, int kind, int flags, const wxString& style,
                                           const wxString& anchor, const wxString& label, bool compareWithNormal)
{
    BeginStyle(out, kind, flags, style, compareWithNormal);
    BeginParagraph(out, kind, flags);
    BeginLink(out, kind, flags, anchor, anchor);
    WriteText(out, kind, flags, label);
    if (kind == qmREPORT_KIND_HTML && (flags & qmREPORT_FLAG_LINKS))
        out += wxS("</a>");
    EndParagraph(out, kind, flags);
    EndStyle(out, kind, flags, style, compareWithNormal);
}

// Writes the heading of one column and tells whether it did. On false neither the output nor the
// heading string has changed, so a caller must not read the string without checking the result.
bool qmPlotweaveReport::WriteColumnHeading(qmPlotweaveDocument* WXUNUSED(document), qmPlotweaveSheet* sheet,
                                           qmPlotweaveLevel* level, int column, wxString& out, int kind, int flags,
                                           wxString* heading, bool force)
{
    // The last level of the sheet holds the scenes and follows the scene heading option; the
    // levels above follow the section heading option. Force overrides both.
    const bool last = level == sheet->GetLastLevel();
    if (!force && !(IsElementEnabled(wxS("Show Section Heading")) && !last) &&
        !(IsElementEnabled(wxS("Show Scene Heading")) && last))
        return false;
    const qmStructureDefinition& structure = sheet->GetStructureDefinition();
    const int levelIndex = sheet->GetLevels().IndexOf(level);
    const wxString label = structure.GetLevelLabel(levelIndex, sheet->GetSectionNumber(level, column) + 1,
                                                   level->GetColumns().GetColumn(column), false);
    WriteLinkedHeading(out, kind, flags, structure.GetSectionStyle(levelIndex),
                       ColumnAnchor(sheet, levelIndex, column), label, true);
    if (heading)
        *heading = label;
    return true;
}

// Writes the heading of the column one level up that contains the given column. Like
// WriteColumnHeading, it returns false and leaves the heading string alone when nothing is
// written. Force overrides the option but cannot supply a missing parent.
bool qmPlotweaveReport::WriteParentColumnHeading(qmPlotweaveDocument* WXUNUSED(document), qmPlotweaveSheet* sheet,
                                                 qmPlotweaveLevel* level, int column, wxString& out, int kind,
                                                 int flags, wxString* heading, bool force)
{
    // The first level has no level above it, and a level that is not in the sheet is turned away
    // as well if its index is negative.
    const int levelIndex = sheet->GetLevels().IndexOf(level);
    if (levelIndex <= 0)
        return false;
    qmPlotweaveLevel* above = sheet->GetLevel(levelIndex - 1);
    const int parent = above->GetColumns().FindColumnForChild(column, true);
    // A template without the element writes no parent headings unless forced.
    if (parent == -1 || (!force && !IsElementEnabled(wxS("Show Section Heading"))))
        return false;
    const qmStructureDefinition& structure = sheet->GetStructureDefinition();
    const wxString label = structure.GetLevelLabel(levelIndex - 1, sheet->GetSectionNumber(above, parent) + 1,
                                                   above->GetColumns().GetColumn(parent), false);
    // The anchor is built from the parent's level and column, so it equals the one
    // WriteColumnHeading makes for that same column.
    WriteLinkedHeading(out, kind, flags, structure.GetSectionStyle(levelIndex),
                       ColumnAnchor(sheet, levelIndex - 1, parent), label, true);
    if (heading)
        *heading = label;
    return true;
}

// Puts the card's heading together from the parts the element style turns on, in a fixed order:
// number, column name, interior or exterior, location, time, duration, track. With automatic
// headings, column section number 2 and details "Kitchen" but nothing else set, number, interior,
// location and time give "3. Int. Kitchen - Day " in English. Without the element style or a card,
// nothing is written.
void qmPlotweaveReport::WriteCardHeading(qmPlotweaveDocument* WXUNUSED(document), qmPlotweaveSheet* sheet,
                                         qmPlotweaveLevel* level, wxString& out, int kind, int flags, int column,
                                         qmPlotweaveCard* card, qmPlotweaveTrack* track)
{
    const auto* element = dynamic_cast<const qmCardHeadingElementStyle*>(FindElementStyle(wxS("Show Card Heading")));
    if (!element || !card)
        return;
    const bool autoHeading = element->GetAutoHeading();
    wxString heading;
    if (element->GetShowColumnNumber() && sheet && level)
        heading += wxString::Format(wxS("%d."), sheet->GetSectionNumber(level, column) + 1);
    const wxString columnLabel = level ? level->GetColumns().GetColumnLabel(column) : wxString();
    if (element->GetShowColumnName() && !columnLabel.empty())
    {
        ContentBlocksAddBlank(heading);
        heading += columnLabel;
    }
    const wxString location = card->GetLocation();
    if (element->GetShowInteriorExterior() && (ContentBlocksIsSet(location) || autoHeading))
    {
        ContentBlocksAddBlank(heading);
        // Automatic headings fill a missing location with "Interior", which the next test then
        // shortens like a stored one.
        const wxString value = ContentBlocksIsSet(location) ? location : _("Interior");
        const wxString lower = value.Lower();
        // Stored values may be English, translated or already short, so all three forms are
        // recognised. Any other value is shown as it is.
        if (value == wxS("Interior") || value == _("Interior") || lower == wxS("int."))
            heading += _("Int.");
        else if (value == wxS("Exterior") || value == _("Exterior") || lower == wxS("ext."))
            heading += _("Ext.");
        else
            heading += value;
    }
    if (element->GetShowLocationName() && ContentBlocksIsSet(card->GetLocationDetails()))
    {
        ContentBlocksAddBlank(heading);
        heading += card->GetLocationDetails();
    }
    if (element->GetShowTime() && (ContentBlocksIsSet(card->GetTime()) || autoHeading))
    {
        // The dash separates the time from what comes before, and is left out at the start of the
        // heading. The blank added after the time means that ContentBlocksAddBlank has nothing to
        // add before the next part.
        if (!heading.empty() && heading.Last() != wxS(' '))
            heading += wxS(" - ");
        heading += ContentBlocksIsSet(card->GetTime()) ? card->GetTime() : _("Day");
        heading += wxS(" ");
    }
    if (element->GetShowDuration() && card->GetDuration() != 0)
    {
        ContentBlocksAddBlank(heading);
        heading += wxS("(") + wxDurationCtrl::FormatDuration(card->GetDuration()) + wxS(")");
    }
    if (element->GetShowTrack())
    {
        ContentBlocksAddBlank(heading);
        heading += wxS("(") + (track ? track->GetName() : wxString()) + wxS(")");
    }
    const wxString style = element->GetHeadingStyle();
    BeginStyle(out, kind, flags, style, true);
    BeginParagraph(out, kind, flags);
    // Both link strings come from the card's id and differ in the colon: card 7 gives "card:7" and
    // "card7".
    BeginLink(out, kind, flags, wxString::Format(wxS("card:%d"), card->GetCardId()),
              wxString::Format(wxS("card%d"), card->GetCardId()));
    WriteText(out, kind, flags, heading);
    if (kind == qmREPORT_KIND_HTML && (flags & qmREPORT_FLAG_LINKS))
        out += wxS("</a>");
    EndParagraph(out, kind, flags);
    EndStyle(out, kind, flags, style, true);
}

// ---------------------------------------------------------------------------------------------------------
// Table properties

void qmPlotweaveReport::WriteProperty(wxString& out, int kind, int flags, const wxString& tableName,
                                      const wxString& label, const wxVariant& value, int columnType,
                                      const wxString& valueStyle)
{
    // The label is written first, for each kind of value. Only object sets in columns of the two
    // listed types go on to the picture loop; other values are written as text, and a null value
    // becomes an empty paragraph.
    WriteStyledParagraph(out, kind, flags, wxS("PW Property Label"), label);
    if (!((columnType == 10 || columnType == 13) && wxIsObjectSetVariant(value)))
    {
        WriteStyledParagraph(out, kind, flags, valueStyle, value.IsNull() ? wxString() : value.MakeString());
        return;
    }
    wxString folder;
    if (kind == qmREPORT_KIND_HTML)
    {
        folder = GetImagesFolder(flags);
        CreateFolderPath(folder);
    }
    else if (kind == qmREPORT_KIND_ODT)
        folder = GetOdtPicturesFolder();
    // The set may turn out to be null; the loop condition checks it, and then just the label is
    // written.
    const wxVariantObjectSetData* set = wxGetObjectSetVariantData(value);
    for (size_t i = 0; set && i < set->GetCount(); i++)
    {
        const wxVariant* object = set->GetObject(i);
        const wxVariant picture = wxGetVariantListProperty(*object, wxS("image"));
        const wxPictureVariantData* data = wxGetPictureVariantData(picture);
        // Plain text has no pictures, so there, as for objects without a valid image, just the
        // name below is written.
        if (data && data->GetImageBlock().IsOk() && kind != qmREPORT_KIND_TEXT)
        {
            const wxImageBlock& block = data->GetImageBlock();
            // The image is decoded merely to learn its size; what gets written or embedded is the
            // original data. If decoding fails the size is zero.
            wxImage image;
            block.Load(image);
            const wxSize size = image.IsOk() ? image.GetSize() : wxSize();
            BeginStyle(out, kind, flags, wxS("PW Centre"));
            BeginParagraph(out, kind, flags);
            if (kind == qmREPORT_KIND_HTML && !(flags & qmREPORT_FLAG_PICTURE_FILES))
                out += qmReportEmbeddedPicture(block, size);
            else
            {
                // Names come from the project: keep only what is safe in a file name, so no picture lands
                // outside the pictures folder.
                const wxString stem = wxString::Format(wxS("%s-%s-%d"), tableName, label, static_cast<int>(i));
                // The index in the stem keeps pictures of one set apart, and the extension follows
                // from the type of the image data, not from any stored name.
                const wxString name = wxMakeSafeFileName(stem) + wxS(".") +
                                      wxImageBlock::GetExtensionForType(block.GetImageType());
                // The file is written under its full path, but OpenDocument output without the
                // picture files flag refers to it relative to the document, as "Pictures/" and the
                // name.
                const wxString path = wxJoinPath(folder, name);
                block.Write(path);
                if (flags & qmREPORT_FLAG_PICTURE_FILES)
                    WritePicture(out, path, size, kind, flags);
                else
                    WritePicture(out, kind == qmREPORT_KIND_ODT ? wxS("Pictures/") + name : name, size, kind, flags);
            }
            EndParagraph(out, kind, flags);
            EndStyle(out, kind, flags, wxS("PW Centre"));
        }
        const wxString name = wxGetVariantListPropertyString(*object, wxS("name"));
        if (!name.empty())
            WriteStyledParagraph(out, kind, flags, wxS("PW Centre"), name);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Players and locations tables

const qmPlotweaveReport::CardScript& qmPlotweaveReport::GetRunCardScript(const qmPlotweaveCard* card)
{
    // Each card's content is parsed on first use and then kept under the card's pointer. The
    // presence table asks for the same card once per name, so without this the XML would be loaded
    // again for each row. An entry is not refreshed here: content changed later would not be seen,
    // and the pointer must stay valid for as long as entries are used.
    auto found = m_runCardScripts.find(card);
    if (found != m_runCardScripts.end())
        return found->second;
    // The entry is created before the content is looked at, so a card without content is
    // remembered too, with empty lists.
    CardScript& script = m_runCardScripts[card];
    if (card->GetContent().empty())
        return script;
    GetCardCuesAndSceneHeadings(card->GetContent(), script.cues, script.sceneHeadings);
    // The lower-case copies are made once here, in the same order as the originals, because the
    // table compares them with many names.
    for (const wxString& text : script.cues)
        script.lowerCues.Add(text.Lower());
    for (const wxString& text : script.sceneHeadings)
        script.lowerSceneHeadings.Add(text.Lower());
    return script;
}

// Reads the character names on the first call and returns the same lists afterwards. Once they are
// valid the document argument is no longer looked at, so calls between two resets must all pass
// the same document.
const qmPlotweaveReport::CharacterNames& qmPlotweaveReport::GetRunCharacterNames(const qmPlotweaveDocument* document)
{
    if (!m_runCharacterNames.valid)
    {
        document->GetCharacterNames(m_runCharacterNames.first, m_runCharacterNames.last, m_runCharacterNames.full);
        m_runCharacterNames.valid = true;
    }
    return m_runCharacterNames;
}

namespace
{
// Expects both the texts and the name in lower case. The empty name is refused first, since every
// text contains the empty string and a character without a last name would seem present
// everywhere.
bool ContentBlocksAnyContains(const wxArrayString& texts, const wxString& lowerName)
{
    if (lowerName.empty())
        return false;
    for (const wxString& text : texts)
        if (text.Contains(lowerName))
            return true;
    return false;
}
} // namespace

// Writes a table with a row for each character or location and a column for each column of the
// level; a cell says "yes" when a card there contains the name. One routine serves both tables,
// with the players switch choosing the element style, the names and the test. The header row, the
// body rows and the table end must be written in this order, since the markup goes straight to the
// output.
void qmPlotweaveReport::WritePresenceTable(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                           qmPlotweaveLevel* level, wxString& out, int kind, int flags, bool players)
{
    const wxString element = players ? wxS("Show Players Table") : wxS("Show Locations Table");
    if (!IsElementEnabled(element))
        return;
    const wxString headingStyle = ElementHeadingStyle(element);
    const wxString bodyStyle = ElementBodyStyle(element);
    WriteStyledParagraph(out, kind, flags, headingStyle, players ? _("Players by scene") : _("Locations by scene"));

    const int columns = level->GetColumns().GetCount();
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<table border=1 width=\"99%\">\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxString::Format(wxS("<table:table table:name=\"Table1\" table:style-name=\"Table1\">"
                                    "<table:table-column table:style-name=\"Table1.A\" "
                                    "table:number-columns-repeated=\"%d\"/>"),
                                columns + 1);

    // One cell: a paragraph in kinds 1 and 3, the bare text (after a tab) in plain text.
    auto cell = [&](const wxString& style, const wxString& text, bool first) {
        // In plain text a tab comes before every cell but the first, so a row has no tab at its
        // end.
        if (kind == qmREPORT_KIND_TEXT)
        {
            if (!first)
                out += wxS("\t");
            out += text;
            return;
        }
        out += kind == qmREPORT_KIND_HTML
                   ? wxString(wxS("<td valign=\"top\" align=\"center\">"))
                   : wxString(wxS("<table:table-cell table:style-name=\"Table1.A2\" table:value-type=\"string\">"));
        // An empty HTML cell gets a non-breaking space, so that browsers still draw it as a cell;
        // in OpenDocument it may stay empty.
        if (text.empty())
        {
            if (kind == qmREPORT_KIND_HTML)
                out += wxS("&nbsp;");
        }
        else
            WriteStyledParagraph(out, kind, flags, style, text);
        out += kind == qmREPORT_KIND_HTML ? wxS("</td>\n") : wxS("</table:table-cell>");
    };
    auto endRow = [&](bool header) {
        if (kind == qmREPORT_KIND_HTML)
            out += header ? wxS("</tr>\n") : wxS("</tr>");
        else if (kind == qmREPORT_KIND_ODT)
            out += wxS("</table:table-row>");
        else
            out += wxS("\n");
    };

    // The corner cell above the names is empty. Plain text writes nothing for it, but the first
    // label below is passed as not first, so its tab leaves the corner blank and the labels line
    // up with the body columns.
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<tr>\n<td valign=\"top\" align=\"center\">&nbsp;</td>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("<table:table-row><table:table-cell table:style-name=\"Table1.A2\" "
                   "table:value-type=\"string\"></table:table-cell>");
    const int levelIndex = sheet->GetLevels().IndexOf(level);
    for (int c = 0; c < columns; c++)
    {
        const wxString label = sheet->GetStructureDefinition().GetLevelLabel(
            levelIndex, sheet->GetSectionNumber(level, c) + 1, level->GetColumns().GetColumn(c), false);
        cell(bodyStyle, label, false);
    }
    endRow(true);

    // Each column's cards once, for every name.
    std::vector<qmPlotweaveCardList> columnCards(static_cast<size_t>(wxMax(columns, 0)));
    // The cards are fetched once per column, before the rows, as every name is checked against the
    // same lists.
    for (int c = 0; c < columns; c++)
        document->GetColumnCards(level, c, columnCards[c]);

    // For locations the last and full names stay empty. The length checks below then give empty
    // strings, which ContentBlocksAnyContains does not match.
    wxArrayString names, lastNames, fullNames;
    if (players)
    {
        const CharacterNames& characters = GetRunCharacterNames(document);
        names = characters.first;
        lastNames = characters.last;
        fullNames = characters.full;
    }
    else
        for (wxList::compatibility_iterator node = document->GetLocationsTable().GetRecords().GetFirst(); node;
             node = node->GetNext())
            names.Add(qmPlotweaveDocument::GetLocationName(static_cast<qmObjectWithProperties*>(node->GetData())));

    for (size_t n = 0; n < names.size(); n++)
    {
        if (kind == qmREPORT_KIND_HTML)
            out += wxS("<tr>\n");
        else if (kind == qmREPORT_KIND_ODT)
            out += wxS("<table:table-row>");
        // The row title is the name as stored, which for characters is the first name; the
        // lower-case copies below serve the comparisons.
        cell(headingStyle, names[n], true);
        const wxString name = names[n].Lower();
        const wxString last = n < lastNames.size() ? lastNames[n].Lower() : wxString();
        const wxString full = n < fullNames.size() ? fullNames[n].Lower() : wxString();
        for (int c = 0; c < columns; c++)
        {
            // Starts out false for each cell, and the loop ends at the first card that has the
            // name, as one is enough for a "yes".
            bool present = false;
            for (qmPlotweaveCardList::compatibility_iterator node = columnCards[c].GetFirst(); node && !present;
                 node = node->GetNext())
            {
                const qmPlotweaveCard* card = node->GetData();
                const CardScript& script = GetRunCardScript(card);
                if (players)
                {
                    // A character is present when a cue contains the first, last or full name.
                    // Failing that, the card's own player list decides, where an entry has to
                    // equal the first name as a whole, ignoring case. A location is looked for in
                    // the scene headings and then in the card's location and its details.
                    present = ContentBlocksAnyContains(script.lowerCues, name) ||
                              ContentBlocksAnyContains(script.lowerCues, last) ||
                              ContentBlocksAnyContains(script.lowerCues, full);
                    for (size_t p = 0; !present && p < card->GetPlayers().size(); p++)
                        present = card->GetPlayers()[p].IsSameAs(names[n], false);
                }
                else
                    present = ContentBlocksAnyContains(script.lowerSceneHeadings, name) ||
                              (!name.empty() && (card->GetLocation().Lower().Contains(name) ||
                                                 card->GetLocationDetails().Lower().Contains(name)));
            }
            // Absence is an empty cell, which the cell function fills as the output kind requires.
            cell(bodyStyle, present ? _("yes") : wxString(), false);
        }
        endRow(false);
    }
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</table>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</table:table>");
}
