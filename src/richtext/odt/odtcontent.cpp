// content.xml: its head and tail, and the body written for one buffer.
#include "richtext/odt/odtwriter.h"
#include "foundation/kindcast.h"

#include "richtext/autostyles.h"
#include "richtext/bookmarks.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/imageinfo.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/objecttemplates.h"
#include "richtext/objects/specialobject.h"
#include "richtext/odt/odtparts.h"
#include "richtext/sheetlists.h"
#include "richtext/faststylesheet.h"

#include <wx/html/htmlpars.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextODTContainerContext, wxObject);

namespace {
// The pieces join into one literal. Each ends in a blank to keep the attributes apart, the last
// one too, because the head writes office:version directly after it.
const wxChar* const kOdtContentNamespaces =
    wxS("xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" ")
    wxS("xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" ")
    wxS("xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" ")
    wxS("xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" ")
    wxS("xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" ")
    wxS("xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" ")
    wxS("xmlns:xlink=\"http://www.w3.org/1999/xlink\" ")
    wxS("xmlns:dc=\"http://purl.org/dc/elements/1.1/\" ")
    wxS("xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" ")
    wxS("xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" ")
    wxS("xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" ")
    wxS("xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\" ")
    wxS("xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\" ")
    wxS("xmlns:math=\"http://www.w3.org/1998/Math/MathML\" ")
    wxS("xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\" ")
    wxS("xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\" ")
    wxS("xmlns:ooo=\"http://openoffice.org/2004/office\" ")
    wxS("xmlns:ooow=\"http://openoffice.org/2004/writer\" ")
    wxS("xmlns:oooc=\"http://openoffice.org/2004/calc\" ")
    wxS("xmlns:dom=\"http://www.w3.org/2001/xml-events\" ")
    wxS("xmlns:xforms=\"http://www.w3.org/2002/xforms\" ")
    wxS("xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" ")
    wxS("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ");

// The paragraph's list level and whether it belongs to a list at all.
bool OdtContentIsListParagraph(const wxRichTextAttr& attr)
{
    return attr.HasListStyleName() || !attr.GetListStyleName().empty();
}

// The outline level doubles as the list depth, counted from 0; a paragraph without one stands at
// the outermost level.
int OdtContentListLevel(const wxRichTextAttr& attr)
{
    return attr.HasOutlineLevel() ? attr.GetOutlineLevel() : 0;
}

// A number of 1 or less writes nothing, so the item simply follows on in its list; a bullet number
// of 5 gives text:start-value="5".
wxString OdtContentStartValue(const wxRichTextAttr& attr)
{
    return attr.HasBulletNumber() && attr.GetBulletNumber() > 1
               ? wxString::Format(wxS(" text:start-value=\"%d\""), attr.GetBulletNumber())
               : wxString();
}

// Whether the object opens a link (its link target has an address part), and the address written.
bool OdtContentLinkAddress(wxRichTextObject* obj, wxString& link)
{
    const wxString url = GetEffectiveURL(obj);
    if (url.empty())
        return false;
    const wxRichTextLinkInfo info(url);
    const wxString& address = info.GetAddress();
    if (address.empty())
        return false;
    const wxString marker = wxS("href=\"");
    const int at = address.Find(marker);
    if (at != wxNOT_FOUND)
    {
        // An HTML anchor: its target, decoded from HTML, then escaped again for XML.
        const wxString target = address.Mid(at + marker.length()).BeforeFirst('"');
        // The anchor's target is HTML text, so its entities are decoded before the XML escaping.
        // Otherwise a&amp;b would be escaped a second time and come out as a&amp;amp;b.
        link = wxEscapeODTText(wxHtmlEntitiesParser().Parse(target));
    }
    else
        link = wxEscapeODTText(address);
    link.Trim(true).Trim(false);
    return true;
}
} // namespace

bool wxRichTextODTContainerContext::CloseLists(wxRichTextODTHandler* WXUNUSED(handler), wxTextOutputStream& stream,
                                               int from, int to)
{
    // m_level is the index of the deepest open list, or -1 when none is open. Going from 2 to 0
    // writes two closings and leaves the outermost list with its item open; going to -1 closes
    // that one as well.
    for (int level = from; level > to; --level)
        stream << wxS("</text:list-item>\n</text:list>\n");
    m_level = to;
    return true;
}

bool wxRichTextODTContainerContext::OpenLists(wxRichTextODTHandler* WXUNUSED(handler), wxTextOutputStream& stream,
                                              const wxRichTextAttr& attr, const wxString& listStyleName, int from,
                                              int to)
{
    const int number = attr.HasBulletNumber() && attr.GetBulletNumber() > 1 ? attr.GetBulletNumber() : 1;
    // Opens one list with one item for each level above from: -1 to 1 writes two nested lists. The
    // style name goes on the outermost list alone, and each item opened takes the paragraph's
    // number. The last item stays open for the paragraph that follows.
    for (int level = from; level < to; ++level)
    {
        stream << wxS("<text:list");
        if (level == -1 && !listStyleName.empty())
            stream << wxS(" text:style-name=\"") << wxMakeODTStyleName(listStyleName) << wxS("\"");
        stream << wxS(">\n") << wxString::Format(wxS("<text:list-item text:start-value=\"%d\">\n"), number);
    }
    m_level = to;
    return true;
}

// Writes everything up to the open office:text element, which WriteContentXmlFooter closes after
// the body. The automatic styles are those on the sheet and registered at the time of this call.
// WriteBody can add more while it runs, so a style made after this call is not declared in this
// head.
bool wxRichTextODTHandler::WriteContentXmlHeader(wxTextOutputStream& stream, wxRichTextStyleSheet* sheet,
                                                 const wxString& encoding)
{
    stream << wxS("<?xml version=\"1.0\" encoding=\"") << encoding << wxS("\"?>\n");
    stream << wxS("<office:document-content ") << kOdtContentNamespaces << wxS("office:version=\"1.0\">\n");
    stream << wxS(" <office:scripts/>\n");
    WriteFontFaceDecls(stream, sheet);
    stream << wxS(" <office:automatic-styles>\n");
    wxForEachStyleDefinition<wxRichTextParagraphStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, [&](wxRichTextParagraphStyleDefinition* def) {
            // Paragraph and character styles that are not registered as automatic are left out
            // here, while the list styles below are written without such a test.
            if (wxIsODTAutomaticStyle(def->GetName()))
                WriteParagraphStyle(stream, def, sheet, false);
            return true;
        });
    wxForEachStyleDefinition<wxRichTextCharacterStyleDefinition>(
        sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, [&](wxRichTextCharacterStyleDefinition* def) {
            if (wxIsODTAutomaticStyle(def->GetName()))
                WriteCharacterStyle(stream, def, sheet);
            return true;
        });
    wxForEachStyleDefinition<wxRichTextListStyleDefinition>(sheet, wxRICHTEXT_STYLE_KIND_LIST,
                                                            [&](wxRichTextListStyleDefinition* def) {
                                                                WriteListStyle(stream, def, sheet);
                                                                return true;
                                                            });
    stream << wxS("<style:style style:name=\"fr1\" style:family=\"graphic\" style:parent-style-name=\"Graphics\">\n");
    stream << wxS("<style:graphic-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" style:vertical-pos=\"middle\" "
                  "style:vertical-rel=\"text\" style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph\" "
                  "style:mirror=\"none\" fo:clip=\"rect(0cm 0cm 0cm 0cm)\" draw:luminance=\"0%\" draw:contrast=\"0%\" "
                  "draw:red=\"0%\" draw:green=\"0%\" draw:blue=\"0%\" draw:gamma=\"1\" draw:color-inversion=\"false\" "
                  "draw:transparency=\"0%\" draw:color-mode=\"standard\"/>\n");
    stream << wxS("</style:style>\n");
    stream << wxS(" </office:automatic-styles>\n");
    stream << wxS(" <office:body>\n");
    stream << wxS(" <office:text>\n");
    stream << wxS("  <text:sequence-decls>\n");
    for (const wxChar* name : {wxS("Illustration"), wxS("Table"), wxS("Text"), wxS("Drawing")})
        stream << wxS("   <text:sequence-decl text:display-outline-level=\"0\" text:name=\"") << name << wxS("\"/>\n");
    stream << wxS("  </text:sequence-decls>\n");
    return true;
}

bool wxRichTextODTHandler::WriteContentXmlFooter(wxTextOutputStream& stream)
{
    stream << wxS("</office:text>\n</office:body>\n</office:document-content>\n");
    return true;
}

// Writes the paragraphs of container with the style sheet of box. The two are the same for a whole
// document; for the text of an embedded object, WriteSpecialObject calls back with a temporary
// buffer as container. With nested set, no paragraph or list elements are written, just the
// contents. Children that are not paragraphs are skipped, and so are paragraphs in the style
// "HTML".
bool wxRichTextODTHandler::WriteBody(wxRichTextParagraphLayoutBox* box, wxRichTextObject* container,
                                     wxTextOutputStream& stream, wxRichTextODTContainerContext& context, bool nested)
{
    // Direct formatting has to become automatic styles before anything is written, since the
    // output refers to styles by name. Text from another container is converted against the sheet
    // of box, so both share one set of styles.
    wxAutomaticStylesHelper helper(box);
    if (container == box)
        helper.ConvertContentToAutomaticStyles();
    else if (box->GetStyleSheet())
    {
        bool changed = false, added = false;
        helper.ConvertToAutomaticStyles(box->GetStyleSheet(), container, changed, added);
    }
    wxRichTextCompositeObject* composite = qmDynamicCast<wxRichTextCompositeObject>(container);
    if (!composite)
        return true;
    // Style lookups go through a hashed index: a long document's sheet holds many automatic styles.
    wxRichTextFastStyleSheet lookup(box->GetStyleSheet());
    // lookup lives on this call's stack, and an embedded object can start another WriteBody inside
    // this one. The outer pointer is therefore kept and put back at the end; any return added in
    // between must restore it too, or m_styleLookup would point at a dead object.
    wxRichTextFastStyleSheet* outerLookup = m_styleLookup;
    m_styleLookup = &lookup;

    for (wxRichTextObjectList::compatibility_iterator node = composite->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextParagraph* para = qmDynamicCast<wxRichTextParagraph>(node->GetData());
        if (!para || para->GetAttributes().GetParagraphStyleName() == wxS("HTML"))
            continue;
        // A paragraph holding nothing but a block object gets no paragraph element, and the list
        // state in context stays as it was, because OpenParagraph is not called.
        const bool skipElements = IsBlockObjectParagraph(para) || nested;
        const wxRichTextAttr attr = para->GetCombinedAttributes();
        if (!skipElements)
            OpenParagraph(para, attr, stream, context);

        for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            wxRichTextObject* obj = child->GetData();
            const wxString url = GetEffectiveURL(obj);
            const wxRichTextLinkInfo link(url);
            // Neighbouring runs with the same bookmark share one start and end, since
            // BeginBookmark does nothing for the name already pending. The first object without a
            // bookmark ends it.
            if (!url.empty() && link.HasBookmark())
                BeginBookmark(link.GetBookmark(), stream);
            else
                EndBookmark(stream);

            bool handled = false;
            WriteSpecialObject(obj, box, container, stream, context, handled);
            // Kinds that do not claim the object let it fall through, to be written as ordinary
            // text or as a picture.
            if (handled)
                continue;

            if (wxRichTextPlainText* text = qmDynamicCast<wxRichTextPlainText>(obj))
            {
                // An empty run is still written when it carries a URL, so that its link is kept.
                if (!text->GetText().empty() || text->GetAttributes().HasURL())
                {
                    // The run's own attributes are laid over the paragraph's, so WriteText sees
                    // the character style that is in force.
                    wxRichTextAttr combined(attr);
                    combined.Apply(obj->GetAttributes());
                    WriteText(text, text->GetText(), combined, stream);
                }
            }
            else if (wxRichTextImage* image = qmDynamicCast<wxRichTextImage>(obj))
            {
                // A picture without usable data is passed over before BeginLink, so no empty link
                // element is left in the output.
                if (!image->GetImageBlock().IsOk())
                    continue;
                BeginLink(obj, stream);
                bool reused = false;
                // A picture whose description has the same source name as one already stored gets
                // a frame that points at the stored archive path, with the stored sizes. A picture
                // without a name never matches and is written by WritePicture.
                if (m_reuseNamedPictures && IsSpecialObjectURL(obj->GetAttributes().GetURL()))
                {
                    const wxRichTextImageInfo properties(obj);
                    const wxString sourceName = properties.GetName();
                    for (const wxRichTextODTImageInfo& stored : GetStoredPictures())
                    {
                        if (sourceName.empty() || stored.m_sourceName != wxODTPictureSourceName(sourceName))
                            continue;
                        WriteFrame(stream, properties, stored.m_styleName, stored.m_frameName, stored.m_archivePath,
                                   stored.m_alternativePicture, wxEmptyString, stored.m_width, stored.m_height,
                                   stored.m_relativeWidth, stored.m_relativeHeight, 0, -1);
                        reused = true;
                        break;
                    }
                }
                if (!reused)
                    WritePicture(stream, image, box->GetStyleSheet());
                EndLink(obj, stream);
            }
        }
        // Ends the bookmark while the paragraph is still open, so its start and end stand in the
        // same paragraph. A bookmark that runs on into the next paragraph is not started again
        // there.
        EndBookmark(stream);
        if (!skipElements)
            CloseParagraph(para, attr, stream, context);
        stream << wxS("\n");
    }
    // A list is otherwise closed by the next paragraph outside it, so one that lasts to the end of
    // the container has to be closed here.
    if (!context.m_listStyleName.empty() && context.m_level >= 0)
        context.CloseLists(this, stream, context.m_level, -1);
    m_styleLookup = outerLookup;
    return true;
}

wxRichTextParagraphStyleDefinition* wxRichTextODTHandler::FindParagraphStyleForBody(wxRichTextStyleSheet* sheet,
                                                                                    const wxString& name)
{
    if (!sheet)
        return nullptr;
    // The index counts only when it was built over this very sheet. A name it does not hold is
    // still looked for through the chain of sheets, so a miss in the index is not yet a missing
    // style.
    if (m_styleLookup && m_styleLookup->GetStyleSheet() == sheet)
        if (wxRichTextParagraphStyleDefinition* def = m_styleLookup->FindParagraphStyle(name))
            return def;
    return static_cast<wxRichTextParagraphStyleDefinition*>(
        FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name));
}

// True when a single object with content, or a single picture, makes up the paragraph and an
// object in it has a kind with the 0x10 output bit. With a text run such as "a" beside that object
// the count is 2 and the paragraph is written normally. Objects of zero length are ignored, and
// without registered kinds the answer is false.
bool wxRichTextODTHandler::IsBlockObjectParagraph(wxRichTextParagraph* para)
{
    int count = 0;
    bool standsAlone = false;
    for (wxRichTextObjectList::compatibility_iterator node = para->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextObject* obj = node->GetData();
        if (obj->GetRange().GetLength() <= 0)
            continue;
        if (!obj->IsEmpty() || qmDynamicCast<wxRichTextImage>(obj))
            ++count;
        if (!m_specialObjectKinds || !IsSpecialObjectURL(obj->GetAttributes().GetURL()))
            continue;
        wxRichTextSpecialObject description(obj, wxEmptyString);
        if (wxRichTextSpecialObjectTemplate* kind = m_specialObjectKinds->FindTemplate(description.GetType()))
            if (kind->GetOutputFlags(description, obj, 4) & 0x10)
                standsAlone = true;
    }
    return standsAlone && count == 1;
}

bool wxRichTextODTHandler::IsHeadingParagraph(const wxRichTextAttr& attr) const
{
    // List paragraphs are ruled out because they use the outline level as their list depth, not as
    // a heading level.
    return (GetFlags() & wxRICHTEXT_HANDLER_ODT_HEADINGS) && attr.HasOutlineLevel() && !attr.HasListStyleName() &&
           attr.GetListStyleName().empty();
}

wxRichTextStyleSheet* wxRichTextODTHandler::GetParagraphStyleSheet(wxRichTextParagraph* para) const
{
    // The paragraph's own buffer comes first because the text of an embedded object sits in a
    // temporary buffer, not in m_buffer.
    wxRichTextBuffer* buffer = para->GetBuffer();
    if (buffer && buffer->GetStyleSheet())
        return buffer->GetStyleSheet();
    return m_buffer ? m_buffer->GetStyleSheet() : nullptr;
}

// Answers the name of an automatic style that is styleName plus the additions, and creates it when
// needed. It falls back to styleName when the style, the buffer or its sheet is missing. created
// is true only when a new style was made, so a cached answer leaves it false.
wxString wxRichTextODTHandler::DeriveAutomaticParagraphStyle(wxRichTextParagraph* para, wxRichTextStyleSheet* sheet,
                                                             const wxString& styleName,
                                                             const wxRichTextAttr& additions, bool& created)
{
    created = false;
    wxRichTextBuffer* buffer = para->GetBuffer();
    // The \x01 keeps the parts of the key apart. Style "Body" with list "Dots" and a page break
    // has a different key from the same pair without the break, so the two variants do not share a
    // style.
    const wxString key = styleName + wxS('\x01') + additions.GetListStyleName() +
                         (additions.HasPageBreak() ? wxS("\x01page") : wxS(""));
    const auto known = m_derivedStyles.find(key);
    if (known != m_derivedStyles.end() && buffer && buffer->GetStyleSheet() == sheet)
        return known->second;
    wxRichTextParagraphStyleDefinition* named = FindParagraphStyleForBody(sheet, styleName);
    if (!named || !buffer || !buffer->GetStyleSheet())
        return styleName;
    wxRichTextAttr attr;
    wxString base = styleName;
    // An automatic style is not used as a base. Its attributes are copied and its own base is
    // taken over, so the new style hangs directly on the style below it. A named style contributes
    // just its name as the base, and the additions are all the new style holds.
    if (wxIsODTAutomaticStyle(styleName))
    {
        attr = named->GetStyle();
        base = named->GetBaseStyle();
        attr.SetParagraphStyleName(wxEmptyString);
    }
    attr.Apply(additions);
    wxRichTextParagraphStyleDefinition* def = AutomaticParagraphStyle(buffer, attr, base, created);
    if (!def)
        return styleName;
    // Names are remembered only for the buffer's own sheet, matching the test made before the
    // cache is used.
    if (buffer->GetStyleSheet() == sheet)
        m_derivedStyles[key] = def->GetName();
    return def->GetName();
}

wxRichTextParagraphStyleDefinition* wxRichTextODTHandler::AutomaticParagraphStyle(wxRichTextBuffer* buffer,
                                                                                const wxRichTextAttr& attr,
                                                                                const wxString& base, bool& created)
{
    created = false;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(buffer));
    wxRichTextParagraphStyleDefinition* def =
        helper.FindOrAddAutomaticParagraphStyle(attr, base, created, wxEmptyString, false, 0);
    // A style made here is declared with the document's automatic styles.
    if (def && created)
    {
        // Registering the name makes WriteContentXmlHeader pick the style up, and the refresh lets
        // later lookups in this body find it.
        wxRegisterODTAutomaticStyle(def->GetName());
        if (m_styleLookup)
            m_styleLookup->Refresh();
    }
    return def;
}

wxString wxRichTextODTHandler::DeclaredParagraphStyleName(wxRichTextParagraph* para, wxRichTextStyleSheet* sheet,
                                                          const wxString& styleName)
{
    wxRichTextBuffer* buffer = para->GetBuffer();
    // Nothing is replaced unless the sheet belongs to the paragraph's buffer, because the new
    // style is added through that buffer.
    if (!sheet || !buffer || buffer->GetStyleSheet() != sheet || FindParagraphStyleForBody(sheet, styleName))
        return styleName;
    // Text whose style went missing (an older file, a sheet that never received it) keeps its look as an
    // automatic style on the sheet's "Normal", declared with the others.
    wxRichTextAttr attr(para->GetAttributes());
    attr.SetParagraphStyleName(wxEmptyString);
    // The name of the missing style and the URL are not part of the look, and must not end up in
    // the automatic style.
    attr.RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_CHARACTER_STYLE_NAME | wxTEXT_ATTR_URL);
    const wxString base = FindParagraphStyleForBody(sheet, wxS("Normal")) ? wxString(wxS("Normal")) : wxString();
    bool created = false;
    wxRichTextParagraphStyleDefinition* def = AutomaticParagraphStyle(buffer, attr, base, created);
    if (!def)
        return styleName;
    return def->GetName();
}

// Does for characters what DeclaredParagraphStyleName does for paragraphs: a name found on no
// sheet in the chain is replaced by an automatic style made from the object's formatting.
wxString wxRichTextODTHandler::DeclaredCharacterStyleName(wxRichTextObject* obj, const wxRichTextAttr& attr)
{
    const wxString& name = attr.GetCharacterStyleName();
    wxRichTextBuffer* buffer = obj ? obj->GetBuffer() : nullptr;
    wxRichTextStyleSheet* sheet = buffer ? buffer->GetStyleSheet() : nullptr;
    if (name.empty() || !sheet || FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, name))
        return name;
    // Taken from the object itself, not from the combined attr, so the paragraph's formatting is
    // not copied into the character style.
    wxRichTextAttr own(obj->GetAttributes());
    own.SetCharacterStyleName(wxEmptyString);
    own.RemoveFlag(wxTEXT_ATTR_CHARACTER_STYLE_NAME | wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_URL);
    bool created = false;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(buffer));
    wxRichTextCharacterStyleDefinition* def =
        helper.FindOrAddAutomaticCharacterStyle(own, wxEmptyString, created, wxEmptyString, false);
    if (!def)
        return name;
    if (created)
    {
        wxRegisterODTAutomaticStyle(def->GetName());
        if (m_styleLookup)
            m_styleLookup->Refresh();
    }
    return def->GetName();
}

// Brings the open lists in line with this paragraph, settles its style name and then writes the
// opening tag. List membership is read from the paragraph's own attributes, while page break and
// heading come from the combined ones. context carries the list style and level from one paragraph
// to the next, so paragraphs must be passed in document order.
void wxRichTextODTHandler::OpenParagraph(wxRichTextParagraph* para, const wxRichTextAttr& attr,
                                         wxTextOutputStream& stream, wxRichTextODTContainerContext& context)
{
    const wxRichTextAttr& own = para->GetAttributes();
    wxRichTextStyleSheet* sheet = GetParagraphStyleSheet(para);
    wxString styleName = DeclaredParagraphStyleName(
        para, sheet, own.GetParagraphStyleName().empty() ? wxString(wxS("Normal")) : own.GetParagraphStyleName());

    if (attr.HasPageBreak() && m_emptyParagraphBeforePageBreak)
    {
        wxRichTextObject* previous = wxRichTextObjectIterator::GetPreviousSibling(para);
        // A length of 1 is a paragraph with nothing but its end, so an empty paragraph already
        // stands before the break and no second one is added.
        if (!previous || previous->GetRange().GetLength() > 1)
            stream << wxS("<text:p text:style-name=\"Standard\"></text:p>\n");
    }

    bool skipPageBreakStyle = false;
    if (OdtContentIsListParagraph(own))
    {
        const wxString& listStyle = own.GetListStyleName();
        const int level = OdtContentListLevel(own);
        // There are four cases. With no list open, all levels are opened from -1. Another list
        // style closes everything and starts anew. A deeper level nests further lists inside the
        // open item. The same or a shallower level closes the surplus lists and goes on in the one
        // that remains.
        if (context.m_listStyleName.empty())
            context.OpenLists(this, stream, own, listStyle, -1, level);
        else if (context.m_listStyleName != listStyle)
        {
            if (context.m_level >= 0)
                context.CloseLists(this, stream, context.m_level, -1);
            context.OpenLists(this, stream, own, listStyle, context.m_level, level);
        }
        else if (level > context.m_level)
            context.OpenLists(this, stream, own, wxEmptyString, context.m_level, level);
        else
        {
            // Worked out before CloseLists changes m_level; otherwise a paragraph returning from a
            // deeper level could pass for a continuation. A continuation adds its text to the open
            // item, so it gets no bullet or number of its own.
            const bool continuation =
                level == context.m_level && own.HasBulletStyle() &&
                (own.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
            if (level < context.m_level)
                context.CloseLists(this, stream, context.m_level, level);
            if (!continuation)
                stream << wxS("</text:list-item>\n<text:list-item") << OdtContentStartValue(own) << wxS(">\n");
        }
        context.m_level = level;
        context.m_listStyleName = listStyle;

        wxRichTextParagraphStyleDefinition* named = FindParagraphStyleForBody(sheet, styleName);
        // The paragraph style should name the same list style as the list around it, so a variant
        // carrying that name is derived when they differ.
        if (named && named->GetStyle().GetListStyleName() != listStyle)
        {
            wxRichTextAttr additions;
            additions.SetListStyleName(listStyle);
            styleName = DeriveAutomaticParagraphStyle(para, sheet, styleName, additions, skipPageBreakStyle);
        }
    }
    else if (!context.m_listStyleName.empty())
    {
        // The first paragraph outside a list closes all open levels. The name is cleared as well,
        // because an empty name is what tells the next list paragraph to open from the start.
        context.CloseLists(this, stream, context.m_level, -1);
        context.m_listStyleName.clear();
    }

    if (!skipPageBreakStyle && attr.HasPageBreak() && FindParagraphStyleForBody(sheet, styleName))
    {
        wxRichTextAttr additions;
        additions.SetPageBreak(true);
        // A style derived from a named one holds nothing but the additions, so the list style has
        // to be given again or the page break variant would lose it.
        if (OdtContentIsListParagraph(own))
            additions.SetListStyleName(own.GetListStyleName());
        bool created = false;
        styleName = DeriveAutomaticParagraphStyle(para, sheet, styleName, additions, created);
    }

    stream << wxS("<text:") << (IsHeadingParagraph(attr) ? wxS("h") : wxS("p")) << wxS(" text:style-name=\"")
           << wxMakeODTStyleName(styleName) << wxS("\"");
    if (IsHeadingParagraph(attr))
        stream << wxString::Format(wxS(" text:outline-level=\"%d\""), attr.GetOutlineLevel() + 1);
    stream << wxS(">");
}

void wxRichTextODTHandler::CloseParagraph(wxRichTextParagraph* WXUNUSED(para), const wxRichTextAttr& attr,
                                          wxTextOutputStream& stream, wxRichTextODTContainerContext& WXUNUSED(context))
{
    // The same attr as in OpenParagraph must be passed, or the closing tag could differ from the
    // opening one. Lists stay open here, as the next paragraph decides whether they go on.
    stream << wxS("</text:") << (IsHeadingParagraph(attr) ? wxS("h") : wxS("p")) << wxS(">\n");
}

// Lets the object's kind write its own ODT. handled stays false for plain objects, unknown kinds
// and objects whose range starts below 0, and the caller then writes them in the usual way.
bool wxRichTextODTHandler::WriteSpecialObject(wxRichTextObject* obj, wxRichTextParagraphLayoutBox* box,
                                              wxRichTextObject* WXUNUSED(container), wxTextOutputStream& stream,
                                              wxRichTextODTContainerContext& WXUNUSED(context), bool& handled)
{
    handled = false;
    if (!m_specialObjectKinds || !IsSpecialObjectURL(obj->GetAttributes().GetURL()) ||
        obj->GetRange().GetStart() < 0)
        return true;
    wxRichTextSpecialObject description(obj, wxEmptyString);
    wxRichTextSpecialObjectTemplate* kind = m_specialObjectKinds->FindTemplate(description.GetType());
    if (!kind)
        return true;
    const int flags = kind->GetOutputFlags(description, obj, 4);
    if (kind->CanWriteODT(description, obj))
    {
        const wxString charStyle = obj->GetAttributes().GetCharacterStyleName();
        const bool span = !charStyle.empty() && kind->UsesCharacterStyle(obj);
        if (span)
            stream << wxS("<text:span text:style-name=\"") << wxMakeODTStyleName(charStyle) << wxS("\">");
        if (flags & 0x40)
        {
            // With the 0x40 bit the kind can fill this temporary buffer while it writes its start,
            // and the text goes out between start and end. A fresh context keeps lists inside the
            // object apart from those around it. The sheet is borrowed from box and is taken off
            // before the buffer is destroyed.
            wxRichTextBuffer content;
            content.SetStyleSheet(box->GetStyleSheet());
            stream << kind->GetODTStart(description, obj, 0, &content, this);
            if (content.GetOwnRange().GetLength() > 0 && !content.GetChildren().IsEmpty())
            {
                wxRichTextODTContainerContext fresh;
                WriteBody(box, &content, stream, fresh, (flags & 0x400) != 0);
            }
            content.SetStyleSheet(nullptr);
        }
        else
            stream << kind->GetODTStart(description, obj, 0, box, this);
        stream << kind->GetODTEnd(description, obj, 0);
        if (span)
            stream << wxS("</text:span>");
    }
    // Set whether or not the kind wrote anything: an object with the 0x8 bit whose kind cannot
    // write ODT is left out of the body.
    handled = (flags & 0x8) != 0;
    return true;
}

void wxRichTextODTHandler::WriteText(wxRichTextPlainText* obj, const wxString& text, const wxRichTextAttr& attr,
                                     wxTextOutputStream& stream)
{
    BeginSpan(obj, attr, stream);
    // Escaping comes first, because the elements put in afterwards would have their angle brackets
    // escaped too.
    wxString escaped = wxEscapeODTText(text, true);
    escaped.Replace(wxString(wxUniChar(0x1D)), wxS("<text:line-break/>"));
    escaped.Replace(wxS("\t"), wxS("<text:tab/>"));
    stream << escaped;
    EndSpan(obj, attr, stream);
}

void wxRichTextODTHandler::BeginSpan(wxRichTextObject* obj, const wxRichTextAttr& attr, wxTextOutputStream& stream)
{
    // The link goes around the span, and EndSpan closes the two in the reverse order to keep the
    // XML nested.
    BeginLink(obj, stream);
    if (!attr.GetCharacterStyleName().empty())
        stream << wxS("<text:span text:style-name=\"") << wxMakeODTStyleName(DeclaredCharacterStyleName(obj, attr))
               << wxS("\">");
}

void wxRichTextODTHandler::EndSpan(wxRichTextObject* obj, const wxRichTextAttr& attr, wxTextOutputStream& stream)
{
    // Tests the same name as BeginSpan, not the declared one, so both sides agree even when an
    // automatic style took the place of a missing one.
    if (!attr.GetCharacterStyleName().empty())
        stream << wxS("</text:span>");
    EndLink(obj, stream);
}

void wxRichTextODTHandler::BeginLink(wxRichTextObject* obj, wxTextOutputStream& stream)
{
    wxString link;
    if (OdtContentLinkAddress(obj, link))
        stream << wxS("<text:a xlink:type=\"simple\" xlink:href=\"") << link << wxS("\">");
}

void wxRichTextODTHandler::EndLink(wxRichTextObject* obj, wxTextOutputStream& stream)
{
    wxString link;
    // Works the address out again instead of remembering that a link was opened, so the object's
    // URL must not change between BeginLink and EndLink.
    if (OdtContentLinkAddress(obj, link))
        stream << wxS("</text:a>");
}

// Writes each name at most once. For runs marked A, A, B it starts A, does nothing, then ends A
// and starts B. If A turns up again later it is not started a second time, as m_writtenBookmarks
// already holds it.
void wxRichTextODTHandler::BeginBookmark(const wxString& name, wxTextOutputStream& stream)
{
    if (name.empty())
        return;
    wxString valid(name);
    // Comparisons use the adjusted name, so two spellings that become the same valid name count as
    // one bookmark.
    MakeValidBookmarkName(valid);
    if (!m_pendingBookmark.empty() && m_pendingBookmark != valid)
        EndBookmark(stream);
    if (valid == m_pendingBookmark || m_writtenBookmarks.Index(valid) != wxNOT_FOUND)
        return;
    m_writtenBookmarks.Add(valid);
    m_pendingBookmark = valid;
    stream << wxS("<text:bookmark-start text:name=\"") << wxEscapeODTText(valid) << wxS("\"/>");
}

void wxRichTextODTHandler::EndBookmark(wxTextOutputStream& stream)
{
    // Does nothing when no bookmark is pending, so callers can end one without checking first.
    if (m_pendingBookmark.empty())
        return;
    stream << wxS("<text:bookmark-end text:name=\"") << wxEscapeODTText(m_pendingBookmark) << wxS("\"/>");
    m_pendingBookmark.clear();
}
