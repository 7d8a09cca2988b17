/*
 * Reads, tests, searches and builds the content of rich-text objects, mostly through a few
 * file-local helpers. The readers and tests hand a visitor to ContentForEachChild, which goes
 * through direct children in order and treats a null or non-composite object as having none.
 * Paragraphs are built by ContentAppendParagraph, which puts their text in with ContentAppendRun.
 * Nothing is remembered between calls: results sit in locals that the visitors capture by
 * reference. Functions that work with positions use the ranges already stored in the objects and
 * do not recompute them.
 */
#include "richtext/contenthelpers.h"

#include "richtext/objects/specialobject.h"

#include "foundation/text/stringlists.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

// A null argument gives null, as dynamic_cast does, so callers can pass an unchecked object and
// test just the result.
wxRichTextCompositeObject* ContentComposite(wxRichTextObject* obj)
{
    return dynamic_cast<wxRichTextCompositeObject*>(obj);
}

wxRichTextPlainText* ContentTextRun(wxRichTextObject* obj)
{
    return dynamic_cast<wxRichTextPlainText*>(obj);
}

// Calls visit for each child of a composite object in order; stops early when visit answers false.
template <typename Visit>
void ContentForEachChild(wxRichTextObject* composite, Visit visit)
{
    wxRichTextCompositeObject* c = ContentComposite(composite);
    if (!c)
        return;
    // The next node is read after visit returns, so a visitor must not remove the current child
    // from the list. Changing the child itself is fine.
    for (wxRichTextObjectList::compatibility_iterator node = c->GetChildren().GetFirst(); node; node = node->GetNext())
        if (!visit(node->GetData()))
            return;
}

// True when every child passes test.
template <typename Test>
bool ContentAllChildren(wxRichTextObject* composite, Test test)
{
    // With no children, or with a null or non-composite object, this start value is the answer.
    // The tests built on this therefore answer true for an empty paragraph and for null.
    bool all = true;
    ContentForEachChild(composite, [&](wxRichTextObject* child) {
        // The test result doubles as the visitor's answer, so the walk ends at the first failure
        // and a later child cannot overwrite the false.
        all = test(child);
        return all;
    });
    return all;
}

// Compares the class info itself, so an object of a derived class with its own class info does not
// match, unlike with dynamic_cast.
bool ContentIsExactly(wxRichTextObject* obj, wxClassInfo* classInfo)
{
    return obj && obj->GetClassInfo() == classInfo;
}

bool ContentIsPlainPicture(wxRichTextObject* obj)
{
    return dynamic_cast<wxRichTextImage*>(obj) && !IsSpecialObjectOfType(obj, wxString());
}

// The target must be a composite, because the cast below is used unchecked. It takes ownership of
// the new run; the returned pointer is for further changes only.
wxRichTextPlainText* ContentAppendRun(wxRichTextObject* target, const wxString& text, const wxRichTextAttr& attr)
{
    auto* run = new wxRichTextPlainText(text, target);
    run->SetAttributes(attr);
    ContentComposite(target)->AppendChild(run);
    return run;
}

// The paragraph attributes for a named style: the style merged with its bases when the buffer's sheet has it.
bool ContentStyledAttributes(wxRichTextParagraphLayoutBox* buffer, const wxString& styleName, wxRichTextAttr& attr)
{
    wxRichTextStyleSheet* sheet = buffer->GetStyleSheet();
    wxRichTextParagraphStyleDefinition* def = sheet ? sheet->FindParagraphStyle(styleName, true) : nullptr;
    // Clears whatever the caller left in attr. If the style is not found, attr goes back holding
    // just the style name, which callers may still use.
    attr = wxRichTextAttr();
    attr.SetParagraphStyleName(styleName);
    if (!def)
        return false;
    attr = def->GetStyleMergedWithBase(sheet);
    return true;
}

wxRichTextParagraph* ContentAppendParagraph(wxRichTextParagraphLayoutBox* buffer, const wxString& text,
                                            const wxRichTextAttr& attr)
{
    // The paragraph constructor takes a non-const pointer, hence this local copy of the caller's
    // attributes.
    wxRichTextAttr paraAttr(attr);
    auto* para = new wxRichTextParagraph(buffer, &paraAttr);
    buffer->AppendChild(para);
    // The run gets default attributes, so it sets no formatting of its own and shows that of the
    // paragraph. Even an empty text adds a run, so the new paragraph has a first child.
    ContentAppendRun(para, text, wxRichTextAttr());
    return para;
}

} // namespace

// Children that are not composites add nothing, not even a line break. Paragraphs "ab" and "" give
// "ab\n\n", so the number of line breaks equals the number of composite children.
wxString GetContainerTextWithPlaceholders(wxRichTextObject* container)
{
    wxString text;
    ContentForEachChild(container, [&](wxRichTextObject* child) {
        if (ContentComposite(child))
            text << GetParagraphTextWithPlaceholders(child, wxRICHTEXT_PLACEHOLDER_CHAR) << wxS("\n");
        return true;
    });
    return text;
}

// Runs "ab" and "cd" around an image whose range is 1 long give five characters, with "c" at index
// 3, which is also its offset in the paragraph. Objects with an empty range add nothing.
wxString GetParagraphTextWithPlaceholders(wxRichTextObject* para, wxChar placeholder)
{
    wxString text;
    ContentForEachChild(para, [&](wxRichTextObject* child) {
        if (wxRichTextPlainText* run = ContentTextRun(child))
            text << run->GetText();
        else if (child->GetRange().GetLength() > 0)
            text.append(static_cast<size_t>(child->GetRange().GetLength()), placeholder);
        return true;
    });
    return text;
}

wxString GetRunText(wxRichTextObject* composite)
{
    wxString text;
    ContentForEachChild(composite, [&](wxRichTextObject* child) {
        text << GetTextOfRun(child);
        return true;
    });
    return text;
}

// Anything but a text run, null included, gives an empty string, so the collectors can append the
// result for each child and pictures simply drop out.
wxString GetTextOfRun(wxRichTextObject* obj)
{
    wxRichTextPlainText* run = ContentTextRun(obj);
    return run ? run->GetText() : wxString();
}

// With runs "a", "b", "c" and the second as child, the result is "a", or "ab" with includeChild.
// If child is not found, the walk reaches the end and the text of all runs comes back.
wxString GetRunTextBefore(wxRichTextObject* composite, wxRichTextObject* child, bool includeChild)
{
    wxString text;
    ContentForEachChild(composite, [&](wxRichTextObject* c) {
        if (c == child)
        {
            if (includeChild)
                text << GetTextOfRun(c);
            return false;
        }
        text << GetTextOfRun(c);
        return true;
    });
    return text;
}

// Counterpart of GetRunTextBefore: with runs "a", "b", "c" and the second as child, the result is
// "c", or "bc" with includeChild.
wxString GetRunTextFrom(wxRichTextObject* composite, wxRichTextObject* child, bool includeChild)
{
    wxString text;
    bool found = false;
    ContentForEachChild(composite, [&](wxRichTextObject* c) {
        if (c == child)
        {
            found = true;
            if (includeChild)
                text << GetTextOfRun(c);
        }
        else if (found)
            text << GetTextOfRun(c);
        return true;
    });
    return found ? text : wxString();
}

wxString GetRunTextBetween(wxRichTextObject* first, wxRichTextObject* last)
{
    if (!first || !last || !first->GetParent() || !last->GetParent())
        return wxString();
    // The parent of first is its paragraph and the parent of that is the container, so first must
    // sit exactly two levels below the container whose paragraphs are walked.
    wxRichTextObject* container = first->GetParent()->GetParent();
    wxString text;
    bool collecting = false;
    bool done = false;
    ContentForEachChild(container, [&](wxRichTextObject* para) {
        ContentForEachChild(para, [&](wxRichTextObject* child) {
            // The order of the three tests keeps both ends out: last is checked before its text
            // could be added, and collecting is switched on after first has been passed. Reaching
            // last before first does not end the walk.
            if (child == last && collecting)
            {
                done = true;
                return false;
            }
            if (collecting)
                text << GetTextOfRun(child);
            if (child == first)
                collecting = true;
            return true;
        });
        // Returning false in the inner visitor ends the current paragraph only; done carries the
        // stop to the walk over the paragraphs.
        return !done;
    });
    return text;
}

// White space counts as blank here, so a run of two spaces passes. A child that is not a text run,
// such as a picture, makes the paragraph non-blank.
bool IsParagraphBlank(wxRichTextObject* para)
{
    return ContentAllChildren(para, [](wxRichTextObject* child) {
        wxRichTextPlainText* run = ContentTextRun(child);
        return run && run->GetText().Strip(wxString::both).empty();
    });
}

// Stricter than IsParagraphBlank: a run must be truly empty, so a single space fails. The excepted
// child passes whatever it is; with null there is no exception.
bool IsBlankExcept(wxRichTextObject* box, wxRichTextObject* except)
{
    return ContentAllChildren(box, [except](wxRichTextObject* child) {
        wxRichTextPlainText* run = ContentTextRun(child);
        return child == except || (run && run->GetText().empty());
    });
}

// Children that are not paragraphs are passed over as if blank. Paragraphs are held to the strict
// test of IsBlankExcept, so one containing a space is not blank.
bool AllParagraphsBlank(wxRichTextObject* container)
{
    return ContentAllChildren(container, [](wxRichTextObject* child) {
        return !dynamic_cast<wxRichTextParagraph*>(child) || IsBlankExcept(child, nullptr);
    });
}

bool HasOnlyTextRuns(wxRichTextObject* composite)
{
    return ContentAllChildren(composite, [](wxRichTextObject* child) { return ContentTextRun(child) != nullptr; });
}

bool HasNonEmptyTextRun(wxRichTextObject* composite)
{
    return GetFirstTextRun(composite, true) != nullptr;
}

bool StartsWithTab(wxRichTextObject* para)
{
    // Asking for a non-empty run skips leading empty ones and guarantees that index 0 exists.
    wxRichTextPlainText* run = GetFirstTextRun(para, true);
    return run && run->GetText()[0] == '\t';
}

// Compares class and attributes first, then child counts, then the children pairwise by recursion.
// Two nulls are equal; null and an object are not.
bool ObjectTreesEqual(wxRichTextObject* a, wxRichTextObject* b)
{
    if (!a || !b)
        return a == b;
    if (a->GetClassInfo() != b->GetClassInfo() || !(a->GetAttributes() == b->GetAttributes()))
        return false;
    // The classes are already known to be equal here, so both casts succeed or both fail. Objects
    // without children end their branch of the recursion at this point.
    wxRichTextCompositeObject* ca = ContentComposite(a);
    wxRichTextCompositeObject* cb = ContentComposite(b);
    if (!ca || !cb)
        return !ca && !cb;
    if (ca->GetChildCount() != cb->GetChildCount())
        return false;
    for (size_t i = 0; i < ca->GetChildCount(); ++i)
        if (!ObjectTreesEqual(ca->GetChild(i), cb->GetChild(i)))
            return false;
    return true;
}

// Returning false as soon as a run is found keeps the first one; GetLastTextRun walks on and lets
// each later run replace the earlier.
wxRichTextPlainText* GetFirstTextRun(wxRichTextObject* composite, bool nonEmptyOnly)
{
    wxRichTextPlainText* found = nullptr;
    ContentForEachChild(composite, [&](wxRichTextObject* child) {
        wxRichTextPlainText* run = ContentTextRun(child);
        if (run && (!nonEmptyOnly || !run->GetText().empty()))
            found = run;
        return found == nullptr;
    });
    return found;
}

wxRichTextPlainText* GetLastTextRun(wxRichTextObject* composite)
{
    wxRichTextPlainText* found = nullptr;
    ContentForEachChild(composite, [&](wxRichTextObject* child) {
        if (wxRichTextPlainText* run = ContentTextRun(child))
            found = run;
        return true;
    });
    return found;
}

// A position that belongs to no paragraph falls back to the buffer's last child. The result is
// null without a control, for an empty buffer, or when that child is not a paragraph.
wxRichTextParagraph* GetParagraphAtPositionOrLast(wxRichTextCtrl* ctrl, long position, bool caretPosition)
{
    if (!ctrl)
        return nullptr;
    wxRichTextBuffer& buffer = ctrl->GetBuffer();
    if (wxRichTextParagraph* para = buffer.GetParagraphAtPosition(position, caretPosition))
        return para;
    if (buffer.GetChildCount() == 0)
        return nullptr;
    return dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(buffer.GetChildCount() - 1));
}

int CountPictureObjects(wxRichTextObject* para)
{
    int count = 0;
    ContentForEachChild(para, [&](wxRichTextObject* child) {
        // The tests are alternatives in one condition, so a child that meets more than one is
        // still counted once.
        if (ContentIsPlainPicture(child) || IsSpecialObjectOfType(child, wxS("media-object")) ||
            IsSpecialObjectOfType(child, wxS("drawing-object")))
            ++count;
        return true;
    });
    return count;
}

wxRichTextImage* GetSelectedOrSoleImage(wxRichTextObject* para)
{
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(para);
    if (!paragraph)
        return nullptr;
    wxRichTextBuffer* buffer = paragraph->GetBuffer();
    if (wxRichTextCtrl* ctrl = buffer ? buffer->GetRichTextCtrl() : nullptr)
    {
        const wxRichTextRange selection = ctrl->GetInternalSelectionRange();
        // Internal ranges include their end, so equal ends mean exactly one position. The check
        // for a negative start keeps out the range that stands for no selection, whose ends are
        // equal too.
        if (selection.GetStart() >= 0 && selection.GetStart() == selection.GetEnd())
            if (auto* image = dynamic_cast<wxRichTextImage*>(paragraph->FindObjectAtPosition(selection.GetStart())))
                return image;
    }
    // The fallback counts each child that is not a text run. Since the flag is reset for each of
    // them, a count of 1 with the flag set means that the single object is an image.
    int counted = 0;
    wxRichTextImage* picture = nullptr;
    bool lastPictureCounted = false;
    size_t textLength = 0;
    ContentForEachChild(para, [&](wxRichTextObject* child) {
        if (wxRichTextPlainText* run = ContentTextRun(child))
        {
            textLength = run->GetText().length();
            return true;
        }
        ++counted;
        lastPictureCounted = false;
        if (auto* image = dynamic_cast<wxRichTextImage*>(child))
        {
            picture = image;
            lastPictureCounted = true;
        }
        return true;
    });
    return counted == 1 && lastPictureCounted && textLength == 0 ? picture : nullptr;
}

// Matches exact classes, so an object of a derived image or text class beside the picture rules it
// out, as do a second picture and a run with text. With no picture the result is null.
wxRichTextImage* GetSoleImage(wxRichTextObject* composite)
{
    wxRichTextImage* picture = nullptr;
    const bool onlyEmptyRunsBeside = ContentAllChildren(composite, [&](wxRichTextObject* child) {
        if (ContentIsExactly(child, wxCLASSINFO(wxRichTextImage)))
        {
            if (picture)
                return false;
            picture = static_cast<wxRichTextImage*>(child);
            return true;
        }
        return ContentIsExactly(child, wxCLASSINFO(wxRichTextPlainText)) &&
               static_cast<wxRichTextPlainText*>(child)->GetText().empty();
    });
    // The walk may have stored a picture before a later child failed the test, so picture counts
    // only when all children passed.
    return onlyEmptyRunsBeside ? picture : nullptr;
}

wxRichTextObject* FindChildOfClass(wxRichTextObject* composite, wxClassInfo* classInfo)
{
    wxRichTextObject* found = nullptr;
    ContentForEachChild(composite, [&](wxRichTextObject* child) {
        if (ContentIsExactly(child, classInfo))
            found = child;
        return found == nullptr;
    });
    return found;
}

// Climbs from obj to the ancestor directly below composite. For a run inside the third paragraph
// of a buffer, asking with the buffer gives 2. The result is -1 when obj lies outside composite or
// is composite itself.
int GetChildIndexContaining(wxRichTextObject* composite, wxRichTextObject* obj)
{
    wxRichTextCompositeObject* c = ContentComposite(composite);
    if (!c)
        return -1;
    for (wxRichTextObject* o = obj; o; o = o->GetParent())
        if (o->GetParent() == composite)
            return c->GetChildren().IndexOf(o);
    return -1;
}

// The search starts with obj itself, so the nearest listed object wins when several of its
// ancestors are in the list.
int GetIndexOfSelfOrAncestor(const wxRichTextObjectList& list, wxRichTextObject* obj)
{
    for (wxRichTextObject* o = obj; o; o = o->GetParent())
    {
        const int index = list.IndexOf(o);
        if (index != wxNOT_FOUND)
            return index;
    }
    return -1;
}

int FindMappedValueOfAncestor(const wxRichTextObjectIntMap* map, wxRichTextObject* obj)
{
    if (!map)
        return 0;
    for (wxRichTextObject* o = obj; o; o = o->GetParent())
    {
        wxRichTextObjectIntMap::const_iterator it = map->find(o);
        if (it != map->end())
            return it->second;
    }
    return -1;
}

bool AppendClonesOfChildren(wxRichTextObject* source, wxRichTextObject* target)
{
    return InsertClonesOfChildren(source, target, nullptr);
}

// Source children stay where they are and the target owns the clones. Source and target must be
// different objects, as appending would otherwise lengthen the list being walked.
bool InsertClonesOfChildren(wxRichTextObject* source, wxRichTextObject* targetBox, wxRichTextObject* position)
{
    wxRichTextCompositeObject* target = ContentComposite(targetBox);
    if (!target)
        return false;
    ContentForEachChild(source, [&](wxRichTextObject* child) {
        wxRichTextObject* clone = child->Clone();
        // Inserting each clone in front of the same position keeps the order: children a and b put
        // before X give a, b, X.
        if (position)
            target->InsertChild(clone, position);
        else
            target->AppendChild(clone);
        return true;
    });
    return true;
}

bool PrependText(wxRichTextObject* box, const wxString& text)
{
    return PrependObject(box, new wxRichTextPlainText(text, box));
}

// On success the box owns obj; on false it has not been taken over and remains the caller's.
bool PrependObject(wxRichTextObject* box, wxRichTextObject* obj)
{
    wxRichTextCompositeObject* c = ContentComposite(box);
    if (!c || !obj)
        return false;
    // An empty box has no first child to insert in front of, so the object is appended instead.
    if (c->GetChildCount() == 0)
        c->AppendChild(obj);
    else
        c->InsertChild(obj, c->GetChild(0));
    return true;
}

bool AppendLinesAsParagraphs(wxRichTextParagraphLayoutBox* buffer, const wxString& text,
                             const wxString& paragraphStyleName)
{
    if (!buffer)
        return false;
    wxString lines(text);
    // Turns "\r\n" into "\n" before the split. The text "a\r\n\r\nb" thus gives lines "a", "" and
    // "b", of which the empty one is skipped below.
    lines.Replace(wxS("\r"), wxEmptyString);
    for (const wxString& line : wxStringToArrayTrimmed(lines, wxS("\n")))
    {
        if (line.empty())
            continue;
        wxRichTextAttr attr;
        if (!paragraphStyleName.empty())
            attr.SetParagraphStyleName(paragraphStyleName);
        ContentAppendParagraph(buffer, line, attr);
    }
    return true;
}

bool AppendStyledParagraph(const wxString& text, const wxString& paragraphStyleName, const wxString& linkTarget,
                           wxRichTextParagraphLayoutBox* buffer)
{
    if (!buffer)
        return false;
    wxRichTextAttr attr;
    // The result is ignored on purpose: without a matching style the paragraph is still added,
    // carrying just the style name.
    ContentStyledAttributes(buffer, paragraphStyleName, attr);
    wxRichTextParagraph* para = ContentAppendParagraph(buffer, text, attr);
    // Child 0 is the run that ContentAppendParagraph has just added, so the link covers the whole
    // text.
    if (!linkTarget.empty())
        para->GetChild(0)->GetAttributes().SetURL(linkTarget);
    return true;
}

wxRichTextParagraph* AppendParagraphWithStyle(wxRichTextParagraphLayoutBox* buffer, const wxString& text,
                                              const wxString& paragraphStyleName)
{
    if (!buffer)
        return nullptr;
    wxRichTextAttr attr;
    // The second call overwrites the attributes left by the first. If "Normal" is missing as well,
    // the paragraph carries just that name.
    if (!ContentStyledAttributes(buffer, paragraphStyleName, attr))
        ContentStyledAttributes(buffer, wxS("Normal"), attr);
    return ContentAppendParagraph(buffer, text, attr);
}

// Copies from after the start marker up to the end marker, over the siblings from node onward.
// Each marker must lie within a single run to be found. The source stays unchanged, and true is
// returned even when a marker never turns up.
bool CopyContentBetweenMarkers(wxRichTextObject* targetBox, wxRichTextObjectList::compatibility_iterator node,
                               const wxString& startMarker, const wxString& endMarker)
{
    if (!ContentComposite(targetBox) || startMarker.empty() || endMarker.empty())
        return false;
    bool started = false;
    // Appends the text up to the end marker; true when the end marker was found.
    auto copyUntilEnd = [&](const wxString& text, const wxRichTextAttr& attr) {
        const int end = text.Find(endMarker);
        const wxString part = end == wxNOT_FOUND ? text : text.Left(static_cast<size_t>(end));
        // An empty run met during the copy is kept, but no empty run is added when the end marker
        // stands at the very start of the text.
        if (!part.empty() || end == wxNOT_FOUND)
            ContentAppendRun(targetBox, part, attr);
        return end != wxNOT_FOUND;
    };
    for (; node; node = node->GetNext())
    {
        wxRichTextObject* obj = node->GetData();
        wxRichTextPlainText* run = ContentTextRun(obj);
        if (!started)
        {
            const int start = run ? run->GetText().Find(startMarker) : wxNOT_FOUND;
            if (start == wxNOT_FOUND)
                continue;
            // Runs before the start marker are dropped. With markers "[" and "]", a run "x[ab]y"
            // yields "ab" at once, while "x[ab" yields "ab" and the copy goes on with the next
            // sibling.
            started = true;
            // A run holding both markers gives the text between them and ends the copy.
            const wxString rest = run->GetText().Mid(static_cast<size_t>(start) + startMarker.length());
            if (rest.Find(endMarker) != wxNOT_FOUND)
            {
                copyUntilEnd(rest, run->GetAttributes());
                return true;
            }
            if (!rest.empty())
                ContentAppendRun(targetBox, rest, run->GetAttributes());
            continue;
        }
        if (run)
        {
            if (copyUntilEnd(run->GetText(), run->GetAttributes()))
                return true;
        }
        else
            ContentComposite(targetBox)->AppendChild(obj->Clone());
    }
    return true;
}

bool RemoveTabs(wxRichTextObject* para)
{
    bool removed = false;
    ContentForEachChild(para, [&](wxRichTextObject* child) {
        if (wxRichTextPlainText* run = ContentTextRun(child))
        {
            wxString text = run->GetText();
            // Replace returns the number of replacements, so runs without tabs are not written to
            // and the result tells whether anything changed.
            if (text.Replace(wxS("\t"), wxEmptyString) > 0)
            {
                run->SetText(text);
                removed = true;
            }
        }
        return true;
    });
    return removed;
}

bool SetCharacterAt(wxRichTextObject* para, long offset, wxChar ch)
{
    if (!para || offset < 0)
        return false;
    // Offsets count like the indexes of the placeholder text. With a paragraph starting at 10 and
    // offset 3 the position is 13; a run covering 12 to 15 then has index 1 replaced. The stored
    // ranges must be up to date for this.
    const long position = para->GetRange().GetStart() + offset;
    bool set = false;
    ContentForEachChild(para, [&](wxRichTextObject* child) {
        wxRichTextPlainText* run = ContentTextRun(child);
        const wxRichTextRange& range = child->GetRange();
        if (!run || position < range.GetStart() || position > range.GetEnd())
            return true;
        wxString text = run->GetText();
        const size_t index = static_cast<size_t>(position - range.GetStart());
        if (index < text.length())
        {
            // One character replaces one, so the text keeps its length and the ranges still fit.
            text[index] = ch;
            run->SetText(text);
            set = true;
        }
        return false;
    });
    return set;
}

// Acts only on a box that no control shows; with a control, the box is left as it is.
void DefragmentIfDetached(wxRichTextParagraphLayoutBox* box)
{
    if (!box || box->GetRichTextCtrl())
        return;
    wxRichTextDrawingContext context(box->GetBuffer());
    box->Defragment(context);
}

// The list receives the pointers themselves, not clones. The composite still owns the children, so
// entries must not be used after it deletes them.
void AppendChildrenToList(wxRichTextObjectList& list, wxRichTextObject* composite)
{
    ContentForEachChild(composite, [&](wxRichTextObject* child) {
        list.Append(child);
        return true;
    });
}

// Anything but an image is silently left alone, and GetImageAttributes answers default attributes
// for it, so both accept null.
void SetImageAttributes(wxRichTextObject* obj, const wxRichTextAttr& attr)
{
    if (dynamic_cast<wxRichTextImage*>(obj))
        obj->SetAttributes(attr);
}

wxRichTextAttr GetImageAttributes(wxRichTextObject* obj)
{
    return dynamic_cast<wxRichTextImage*>(obj) ? obj->GetAttributes() : wxRichTextAttr();
}
