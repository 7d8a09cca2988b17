/*
 * Checks and repairs bookmark names, and walks rich text containers to collect, find or strip the
 * links in them. The walks read an object's link through GetEffectiveURL or GetObjectBookmark and
 * pass over objects without one. The two collecting functions start a recursive helper at depth 0,
 * which loads embedded texts into temporary buffers and goes into them up to a fixed depth, with
 * the output arrays shared by the levels. The paste step takes the typing style of a control and
 * writes its link onto the pasted runs.
 */
#include "richtext/bookmarks.h"

#include "foundation/encodings/accents.h"
#include "richtext/contenthelpers.h"
#include "richtext/faststylesheet.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/bufferobjectinfo.h"
#include "richtext/objects/specialobject.h"

#include <wx/intl.h>
#include <wx/list.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

// Letters and digits by their Unicode classes: the "C" locale the program may run in knows only ASCII ones.
locale_t BookmarkNameClasses()
{
    // Created once and kept for the life of the program. The result is null where the system has
    // no "C.UTF-8" locale, and the callers then fall back to the classes of the current locale.
    static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return classes;
}

bool BookmarkNameIsLetter(wxUniChar ch)
{
    const auto code = static_cast<wint_t>(ch.GetValue());
    const locale_t classes = BookmarkNameClasses();
    return (classes ? iswalpha_l(code, classes) : iswalpha(code)) != 0;
}

// The check and the repair both use this test, so a name rewritten by MakeValidBookmarkName passes
// IsValidBookmarkName.
bool BookmarkNameIsAllowed(wxUniChar ch)
{
    const auto code = static_cast<wint_t>(ch.GetValue());
    const locale_t classes = BookmarkNameClasses();
    return ch == wxS('-') || ch == wxS('_') || (classes ? iswalnum_l(code, classes) : iswalnum(code)) != 0;
}

// Reads the text an embedded object carries into the buffer; false when the object has none.
bool BookmarksLoadEmbeddedText(wxRichTextObject* obj, wxRichTextBuffer& text)
{
    wxRichTextSpecialObject description;
    if (!description.ReadFromObject(obj))
        return false;
    wxRichTextBufferObjectInfo info;
    info.ReadContentProperty(description);
    return info.CopyContentTo(&text) && text.GetChildCount() > 0;
}

// The text listed beside a link found at obj.
wxString BookmarksTextAt(wxRichTextObject* obj, bool preferRunText)
{
    wxRichTextObject* parent = obj->GetParent();
    if (!dynamic_cast<wxRichTextParagraph*>(parent))
        return wxString();
    // With runs "see ", "here" and " now" and the link on "here", preferring the run text gives
    // "here"; otherwise the text goes on to the paragraph's end, "here now".
    if (preferRunText)
        if (auto* run = dynamic_cast<wxRichTextPlainText*>(obj))
            if (!run->GetText().empty())
                return run->GetText();
    return GetTrimmedTextFrom(parent, obj);
}

// Carries the caller's arrays by reference through the recursion, so a name found in an embedded
// text is matched against those already listed outside it.
struct BookmarkCollection
{
    wxArrayString& names;
    wxArrayString& texts;
    bool withText;
    int* duplicateCount;
    bool includeDuplicates;
};

void CollectBookmarkReferencesAt(wxRichTextObject* container, BookmarkCollection& into, wxList* objects, int depth)
{
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE | wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        wxRichTextObject* obj = it.GetObject();
        const wxString bookmark = GetObjectBookmark(obj);
        if (!bookmark.empty())
        {
            // Starting from an empty list, links to "a", "b", "a" give a count of 1 either way;
            // the list is "a", "b", or all three with includeDuplicates. Names the caller's array
            // held beforehand count as listed too.
            const bool listed = into.names.Index(bookmark) != wxNOT_FOUND;
            if (listed && into.duplicateCount)
                ++*into.duplicateCount;
            if (!listed || into.includeDuplicates)
            {
                into.names.Add(bookmark);
                if (into.withText)
                    into.texts.Add(BookmarksTextAt(obj, false));
                if (objects)
                    objects->Append(obj);
            }
        }
        // Declared inside the loop so that each object starts with an empty buffer. The depth test
        // below keeps texts nested in texts from recursing without end.
        wxRichTextBuffer embedded;
        if (depth < wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH && HasEmbeddedText(obj) &&
            BookmarksLoadEmbeddedText(obj, embedded))
        {
            // Receives one entry for each name added below, deeper levels included, so its count
            // tells how many empty places the outer list needs.
            wxList found;
            CollectBookmarkReferencesAt(&embedded, into, &found, depth + 1);
            // The objects inside the embedded text die with it: their places stay, empty.
            if (objects)
                for (size_t i = 0; i < found.GetCount(); ++i)
                    objects->Append(nullptr);
        }
    }
}

void CollectLinkAddressesAt(wxRichTextObject* container, wxArrayString& addresses, wxArrayString& texts,
                            bool withText, wxList* objects, wxRichTextObject* embedding, int depth)
{
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE | wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        wxRichTextObject* obj = it.GetObject();
        const wxString link = GetEffectiveURL(obj);
        if (!link.empty())
        {
            const wxRichTextLinkInfo info(link);
            if (!info.GetAddress().empty())
            {
                addresses.Add(info.GetAddress());
                if (withText)
                    texts.Add(BookmarksTextAt(obj, true));
                // embedding is the outermost object in the caller's own container, null at the top
                // level. It outlives the temporary buffers, so for a footnote inside a footnote
                // the outer one is reported.
                if (objects)
                    objects->Append(embedding ? embedding : obj);
            }
        }
        wxRichTextBuffer embedded;
        if (depth < wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH && HasEmbeddedText(obj) &&
            BookmarksLoadEmbeddedText(obj, embedded))
            CollectLinkAddressesAt(&embedded, addresses, texts, withText, objects, embedding ? embedding : obj,
                                   depth + 1);
    }
}

bool BookmarksIsAutomatic(const wxString& bookmark, const wxString& prefix)
{
    // With the document identifier "7" the prefix is "auto_bookmark_7_", so "auto_bookmark_8_x"
    // does not match; the other two spellings match whatever the identifier.
    return bookmark.StartsWith(prefix) || bookmark.StartsWith(wxS("autobookmark")) ||
           bookmark.StartsWith(wxS("uto_bookmark_"));
}

} // namespace

bool MakeValidBookmarkName(wxString& name)
{
    if (name.empty())
        return false;
    // Tested before accents are folded: an accented first letter is already a letter and gets no
    // prefix. A leading digit does, so "2 R&amp;D" ends as "a_2_R_D".
    if (!BookmarkNameIsLetter(name[0]))
        name.Prepend(wxS("a_"));
    name = wxStripAccents(name);
    // "&amp;" has to come before "&", or it would turn into "_amp;" and end as "_amp_".
    for (const wxChar* unsafe : {wxS(" "), wxS("&amp;"), wxS("&"), wxS("\""), wxS("'")})
        name.Replace(unsafe, wxS("_"));
    for (wxString::iterator it = name.begin(); it != name.end(); ++it)
        if (!BookmarkNameIsAllowed(*it))
            *it = wxS('_');
    return true;
}

bool IsValidBookmarkName(const wxString& name, wxString& message)
{
    for (const wxUniChar ch : name)
        if (!BookmarkNameIsAllowed(ch))
        {
            message = wxString::Format(_("Sorry, '%c' is not allowed."), static_cast<wchar_t>(ch.GetValue()));
            return false;
        }
    return true;
}

int RemoveAutoBookmarkLinks(wxRichTextObject* container, const wxString& documentId)
{
    wxString prefix = wxS("auto_bookmark_");
    if (!documentId.empty())
        prefix << documentId << wxS("_");
    int count = 0;
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        wxRichTextObject* obj = it.GetObject();
        const wxString link = GetEffectiveURL(obj);
        if (link.empty())
            continue;
        wxRichTextLinkInfo info(link);
        if (info.GetBookmark().empty() || !BookmarksIsAutomatic(info.GetBookmark(), prefix))
            continue;
        info.SetBookmark(wxEmptyString);
        const wxString rebuilt = info.MakeLinkText();
        wxRichTextAttr& attr = obj->GetAttributes();
        // The link was read from one of two places and has to go back to the same one: into the
        // property inside an object URL, or into the plain URL attribute.
        if (IsSpecialObjectURL(attr.GetURL()))
            attr.SetURL(SetSpecialObjectURLProperty(attr.GetURL(), rebuilt));
        else if (rebuilt.empty())
        {
            // SetURL switches the URL flag on even for an empty string, so the flag is removed
            // after it; otherwise HasURL would still report a link.
            attr.SetURL(wxEmptyString);
            attr.RemoveFlag(wxTEXT_ATTR_URL);
        }
        else
            attr.SetURL(rebuilt);
        ++count;
    }
    return count;
}

bool CollectBookmarkReferences(wxRichTextObject* container, wxArrayString& names, wxArrayString& texts,
                               bool withText, wxList* objects, int* duplicateCount, bool includeDuplicates)
{
    // Reset here and not in the helper, which calls itself and adds to the same counter.
    if (duplicateCount)
        *duplicateCount = 0;
    BookmarkCollection into{names, texts, withText, duplicateCount, includeDuplicates};
    CollectBookmarkReferencesAt(container, into, objects, 0);
    return true;
}

bool CollectLinkAddresses(wxRichTextObject* container, wxArrayString& addresses, wxArrayString& texts,
                          bool withText, wxList* objects)
{
    CollectLinkAddressesAt(container, addresses, texts, withText, objects, nullptr, 0);
    return true;
}

wxString GetTrimmedTextFrom(wxRichTextObject* paragraph, wxRichTextObject* child)
{
    wxString text = GetRunTextFrom(paragraph, child, true);
    return text.Trim(true).Trim(false);
}

wxString GetFirstChildLinkBookmark(wxRichTextObject* composite)
{
    wxArrayString bookmarks;
    GetChildLinkBookmarks(bookmarks, composite);
    return bookmarks.empty() ? wxString() : bookmarks[0];
}

wxArrayString& GetChildLinkBookmarks(wxArrayString& bookmarks, wxRichTextObject* composite)
{
    // The cast also turns a null composite into an early return with the array unchanged. Direct
    // children are looked at, not grandchildren.
    auto* parent = dynamic_cast<wxRichTextCompositeObject*>(composite);
    if (!parent)
        return bookmarks;
    for (wxRichTextObjectList::compatibility_iterator node = parent->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        const wxString bookmark = GetObjectBookmark(node->GetData());
        if (!bookmark.empty())
            bookmarks.Add(bookmark);
    }
    return bookmarks;
}

bool HasChildLinkToBookmark(wxRichTextObject* composite, const wxString& name)
{
    wxArrayString bookmarks;
    // The comparison is case-sensitive, and an empty name is never found because empty bookmarks
    // are not collected.
    return GetChildLinkBookmarks(bookmarks, composite).Index(name) != wxNOT_FOUND;
}

bool HasLinkWithAddress(wxRichTextObject* container)
{
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        const wxString link = GetEffectiveURL(it.GetObject());
        if (!link.empty() && !wxRichTextLinkInfo(link).GetAddress().empty())
            return true;
    }
    return false;
}

bool ApplyTypingLinkToPastedText(wxRichTextCtrl* ctrl, wxRichTextParagraphLayoutBox* pasted)
{
    if (!ctrl || !pasted || pasted->GetChildCount() > 1 || !pasted->GetPartialParagraph())
        return false;
    const wxRichTextAttr typing(ctrl->GetDefaultStyleEx());
    if (!typing.HasURL() || typing.GetURL().empty())
        return false;
    const wxString styleName = typing.HasCharacterStyleName() ? typing.GetCharacterStyleName() : wxString();
    wxRichTextStyleSheet* sheet = ctrl->GetStyleSheet();
    int count = 0;
    wxRichTextObjectIterator paragraphs(pasted);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
    {
        for (wxRichTextObjectList::compatibility_iterator node = paragraphs.GetParagraph()->GetChildren().GetFirst();
             node; node = node->GetNext())
        {
            auto* run = dynamic_cast<wxRichTextPlainText*>(node->GetData());
            if (!run)
                continue;
            // With runs plain, linked, plain the first gets the link, the third stays as it is,
            // and the result is true; a linked first run gives false.
            if (run->GetAttributes().HasURL())
                return count > 0;
            const wxRichTextAttr& own = run->GetAttributes();
            if (!styleName.empty() && (!own.HasCharacterStyleName() || own.GetCharacterStyleName().empty()))
            {
                // SetAttributes replaces all of the run's attributes, so the style name and the
                // URL have to be set after it. A style that is not found still leaves its name on
                // the run.
                if (wxRichTextStyleDefinition* def =
                        FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, styleName))
                    run->SetAttributes(def->GetStyleMergedWithBase(sheet));
                run->GetAttributes().SetCharacterStyleName(styleName);
            }
            run->GetAttributes().SetURL(typing.GetURL());
            ++count;
        }
    }
    return count > 0;
}
