/*
 * Steps through a tree of rich-text objects in depth-first order without recursion, and builds
 * picture, style-name and neighbour lookups on those steps. A walk keeps a current and a next
 * object; SetCurrent fills both with the step function of that walk, so First goes with Next,
 * FirstParagraph with NextParagraph and FirstComposite with NextComposite. The step functions
 * differ in which objects they accept, but share one way of moving: down to the first child, else
 * up to the nearest later sibling, ending at the container. Init or the constructor has to supply
 * the container before a walk can find anything.
 */
#include "richtext/objectiterator.h"

#include "richtext/objects/specialobject.h"

#include <wx/image.h>

#include <algorithm>

namespace {

// Null for a null object, for one without a parent and for a parent that is not a composite, so
// the sibling and index lookups need only one test.
wxRichTextCompositeObject* IteratorCompositeParent(wxRichTextObject* obj)
{
    return obj ? dynamic_cast<wxRichTextCompositeObject*>(obj->GetParent()) : nullptr;
}

bool IteratorIsParagraph(wxRichTextObject* obj)
{
    return obj && dynamic_cast<wxRichTextParagraph*>(obj);
}

bool IteratorIsComposite(wxRichTextObject* obj)
{
    return obj && dynamic_cast<wxRichTextCompositeObject*>(obj);
}

// The picture's block decoded; an invalid image when it has none or it does not decode.
wxImage IteratorDecodeImage(wxRichTextImage* image)
{
    wxImage decoded;
    if (image->GetImageBlock().IsOk())
        image->GetImageBlock().Load(decoded);
    return decoded;
}

// wxWidgets 3.2 draws a picture from its block at the size its attributes give, so another picture is
// shown through the cache and the size attributes while the stored block keeps the original.
void IteratorShowImageAs(wxRichTextImage* image, const wxImage& shown)
{
    image->SetImageCache(wxBitmap(shown));
    // A copy of the attributes is changed and set back whole, so everything but width and height
    // is kept.
    wxRichTextAttr attr(image->GetAttributes());
    attr.GetTextBoxAttr().GetWidth().SetValue(shown.GetWidth(), wxTEXT_ATTR_UNITS_PIXELS);
    attr.GetTextBoxAttr().GetHeight().SetValue(shown.GetHeight(), wxTEXT_ATTR_UNITS_PIXELS);
    image->SetAttributes(attr);
}

// The climb starts above obj, so an object does not count as inside itself; a null obj gives
// false.
bool IteratorIsInside(wxRichTextObject* obj, wxRichTextObject* ancestor)
{
    for (wxRichTextObject* o = obj ? obj->GetParent() : nullptr; o; o = o->GetParent())
        if (o == ancestor)
            return true;
    return false;
}

// A failed cast, null included, gives false, so pictures and boxes do not pass for empty runs.
bool IteratorIsEmptyTextRun(wxRichTextObject* obj)
{
    auto* text = dynamic_cast<wxRichTextPlainText*>(obj);
    return text && text->GetText().empty();
}

// The step function sets the direction; obj itself is not tested. With the siblings run "a", empty
// run, bookmark, run "b", stepping forward from "a" passes two objects and gives "b". Null comes
// back when nothing but skipped objects remains.
template <typename Step>
wxRichTextObject* IteratorContentSibling(wxRichTextObject* obj, Step step)
{
    wxRichTextObject* sibling = step(obj);
    while (sibling && (IteratorIsEmptyTextRun(sibling) || IsSpecialObjectOfType(sibling, wxS("bookmark"))))
        sibling = step(sibling);
    return sibling;
}

// An index at or past the child count gives null, as does a parent that is not a composite, so
// callers can ask for child 0 without counting first.
wxRichTextObject* IteratorChildAt(wxRichTextObject* parent, size_t index)
{
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(parent);
    return composite && index < composite->GetChildCount() ? composite->GetChild(index) : nullptr;
}

} // namespace

bool wxRichTextObjectIterator::Init(wxRichTextObject* container, int options)
{
    m_container = container;
    m_options = options;
    m_current = nullptr;
    m_next = nullptr;
    return container != nullptr;
}

// The next object is looked up while current is still in the tree, since its parent and siblings
// cannot be asked for once it is destroyed. A null current gives a null next, so a finished walk
// stays finished however often it is advanced.
void wxRichTextObjectIterator::SetCurrent(wxRichTextObject* current,
                                          wxRichTextObject* (wxRichTextObjectIterator::*step)(wxRichTextObject*) const)
{
    m_current = current;
    m_next = current ? (this->*step)(current) : nullptr;
}

// A given start becomes the current object as it is, without passing the filter in NextObject;
// only the objects after it are filtered.
bool wxRichTextObjectIterator::First(wxRichTextObject* start)
{
    if (!m_container)
        return false;
    SetCurrent(start ? start : NextObject(m_container), &wxRichTextObjectIterator::NextObject);
    return m_current != nullptr;
}

bool wxRichTextObjectIterator::Next()
{
    SetCurrent(m_next, &wxRichTextObjectIterator::NextObject);
    return m_current != nullptr;
}

// This is the loop condition of an object walk, so false ends the loop rather than skipping one
// object. Without the composites option, a walk that StartObjectWalkAt places on a paragraph ends
// before its first pass.
bool wxRichTextObjectIterator::IsCurrentObjectIncluded() const
{
    return m_current && ((m_options & wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES) || !IteratorIsParagraph(m_current));
}

bool wxRichTextObjectIterator::FirstParagraph()
{
    if (!m_container)
        return false;
    SetCurrent(NextParagraphObject(m_container), &wxRichTextObjectIterator::NextParagraphObject);
    return m_current != nullptr;
}

bool wxRichTextObjectIterator::NextParagraph()
{
    SetCurrent(m_next, &wxRichTextObjectIterator::NextParagraphObject);
    return m_current != nullptr;
}

// The container is taken without a test of its type; the composite filter applies from the second
// object on.
bool wxRichTextObjectIterator::FirstComposite()
{
    if (!m_container)
        return false;
    SetCurrent(m_container, &wxRichTextObjectIterator::NextCompositeObject);
    return true;
}

bool wxRichTextObjectIterator::NextComposite()
{
    SetCurrent(m_next, &wxRichTextObjectIterator::NextCompositeObject);
    return m_current != nullptr;
}

// True even for an empty node, which leaves no current object, so it is the loop condition that
// tells whether there is anything to visit.
bool wxRichTextObjectIterator::StartObjectWalkAt(wxRichTextObjectList::compatibility_iterator node)
{
    SetCurrent(node ? node->GetData() : nullptr, &wxRichTextObjectIterator::NextObject);
    return true;
}

bool wxRichTextObjectIterator::StartParagraphWalkAt(wxRichTextObjectList::compatibility_iterator node)
{
    SetCurrent(node ? node->GetData() : nullptr, &wxRichTextObjectIterator::NextParagraphObject);
    return true;
}

bool wxRichTextObjectIterator::IsParagraph() const
{
    return IteratorIsParagraph(m_current);
}

wxRichTextParagraph* wxRichTextObjectIterator::GetParagraph() const
{
    return dynamic_cast<wxRichTextParagraph*>(m_current);
}

int wxRichTextObjectIterator::GetCurrentChildIndex() const
{
    wxRichTextCompositeObject* parent = IteratorCompositeParent(m_current);
    if (!parent)
        return -1;
    return parent->GetChildren().IndexOf(m_current);
}

// An object without a composite parent has no siblings here and so counts as both first and last
// child.
bool wxRichTextObjectIterator::IsCurrentFirstChild() const
{
    return m_current && !GetPreviousSibling(m_current);
}

bool wxRichTextObjectIterator::IsCurrentLastChild() const
{
    return m_current && !GetNextSibling(m_current);
}

bool wxRichTextObjectIterator::RemoveCurrentObject()
{
    if (!m_current)
        return false;
    // With false, RemoveChild only unlinks the object, which leaves the delete below as its single
    // destruction.
    if (wxRichTextCompositeObject* parent = IteratorCompositeParent(m_current))
        parent->RemoveChild(m_current, false);
    delete m_current;
    // Cleared so that GetObject does not hand out a destroyed object; m_next stays, because Next
    // goes on from it.
    m_current = nullptr;
    return true;
}

// The search moves by paragraphs, so the walk resumes at a paragraph and not at the next run. If
// the current paragraph holds a box with two paragraphs, both are passed over and the paragraph
// after the current one becomes next. Without the option, m_next stays as SetCurrent found it.
bool wxRichTextObjectIterator::RemoveCurrentObjectSkippingContents()
{
    if ((m_options & wxRICHTEXT_ITERATOR_REMOVAL_SAFE) && m_current)
    {
        // The next object must not be inside the object about to be destroyed.
        m_next = m_current;
        // One step must come before the test, because m_next starts out as m_current, which is not
        // inside itself and would end the loop at once.
        do
            m_next = NextParagraphObject(m_next);
        while (m_next && IteratorIsInside(m_next, m_current));
    }
    return RemoveCurrentObject();
}

wxRichTextObject* wxRichTextObjectIterator::GetFirstChild(wxRichTextObject* obj)
{
    return IteratorChildAt(obj, 0);
}

// Find searches the child list for obj, so a step costs more the further along obj stands among
// its siblings.
wxRichTextObject* wxRichTextObjectIterator::GetNextSibling(wxRichTextObject* obj)
{
    wxRichTextCompositeObject* parent = IteratorCompositeParent(obj);
    if (!parent)
        return nullptr;
    wxRichTextObjectList::compatibility_iterator node = parent->GetChildren().Find(obj);
    return node && node->GetNext() ? node->GetNext()->GetData() : nullptr;
}

wxRichTextObject* wxRichTextObjectIterator::GetPreviousSibling(wxRichTextObject* obj)
{
    wxRichTextCompositeObject* parent = IteratorCompositeParent(obj);
    if (!parent)
        return nullptr;
    wxRichTextObjectList::compatibility_iterator node = parent->GetChildren().Find(obj);
    return node && node->GetPrevious() ? node->GetPrevious()->GetData() : nullptr;
}

wxRichTextObject* wxRichTextObjectIterator::ClimbToNextSibling(wxRichTextObject* obj) const
{
    for (wxRichTextObject* o = obj; o; o = o->GetParent())
    {
        // Tested before looking for siblings; otherwise a container that is itself a child of
        // something larger would let the walk out to its neighbours.
        if (o == m_container)
            return nullptr;
        if (wxRichTextObject* sibling = GetNextSibling(o))
            return sibling;
    }
    return nullptr;
}

wxRichTextObject* wxRichTextObjectIterator::FindNextDepthFirst(wxRichTextObject* obj) const
{
    if (!obj)
        return nullptr;
    if (wxRichTextObject* child = GetFirstChild(obj))
        return child;
    return ClimbToNextSibling(obj);
}

// Without the composites option only children of paragraphs are accepted. Take a paragraph with
// run a, a box and run c, where the box holds a paragraph with run b: the walk gives a, the box,
// b, c. After the box, its inner paragraph is entered but not returned, and after b the climb
// passes the box to reach c.
wxRichTextObject* wxRichTextObjectIterator::NextObject(wxRichTextObject* obj) const
{
    wxRichTextObject* s = FindNextDepthFirst(obj);
    if (m_options & wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES)
        return s && s->GetParent() ? s : nullptr;
    for (;;)
    {
        if (!s || !s->GetParent())
            return nullptr;
        if (IteratorIsParagraph(s->GetParent()))
            return s;
        // A rejected object is entered when it has children and passed over when it has none,
        // which is how empty paragraphs drop out.
        if (wxRichTextObject* child = GetFirstChild(s))
            s = child;
        else
            s = ClimbToNextSibling(s);
    }
}

// Stepping before testing keeps obj itself from being returned. Paragraphs in nested boxes are
// found too, after the paragraph holding the box.
wxRichTextObject* wxRichTextObjectIterator::NextParagraphObject(wxRichTextObject* obj) const
{
    wxRichTextObject* s = obj;
    do
        s = FindNextDepthFirst(s);
    while (s && !IteratorIsParagraph(s));
    return s;
}

// Paragraphs are composites in wxWidgets, so this yields them along with boxes.
wxRichTextObject* wxRichTextObjectIterator::NextCompositeObject(wxRichTextObject* obj) const
{
    wxRichTextObject* s = obj;
    do
        s = FindNextDepthFirst(s);
    while (s && !IteratorIsComposite(s));
    return s;
}

// Walks over a container

wxRichTextObject* FindFirstImage(wxRichTextObject* container)
{
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
        if (dynamic_cast<wxRichTextImage*>(it.GetObject()))
            return it.GetObject();
    return nullptr;
}

// Width is measured on the decoded block, not on the size shown, so a second call scales from the
// original pixels and not from an already reduced picture.
void ScaleDownWideImages(wxRichTextObject* container, int maxWidth)
{
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        auto* image = dynamic_cast<wxRichTextImage*>(it.GetObject());
        if (!image)
            continue;
        wxImage decoded = IteratorDecodeImage(image);
        // A maxWidth of zero or less leaves every picture as it is.
        if (!decoded.IsOk() || decoded.GetWidth() <= maxWidth || maxWidth <= 0)
            continue;
        // The product is formed in long long because height times maxWidth can exceed an int. A
        // 1600 x 1200 picture with maxWidth 800 gets 1200 * 800 / 1600 = 600. A 4000 x 10 picture
        // with maxWidth 200 gets 0 by integer division, which the max below raises to 1.
        const int height = static_cast<int>(static_cast<long long>(decoded.GetHeight()) * maxWidth /
                                             decoded.GetWidth());
        IteratorShowImageAs(image, decoded.Scale(maxWidth, std::max(height, 1), wxIMAGE_QUALITY_HIGH));
    }
}

// A picture exactly maxWidth wide stays. Unlike in ScaleDownWideImages, a maxWidth of zero or less
// is not exempt and replaces every picture that decodes. The result is true whether or not a
// picture was replaced.
bool ReplaceWideImages(wxRichTextObject* container, int maxWidth)
{
    const wxImage blank(1, 1);
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
    {
        auto* image = dynamic_cast<wxRichTextImage*>(it.GetObject());
        if (!image)
            continue;
        const wxImage decoded = IteratorDecodeImage(image);
        if (decoded.IsOk() && decoded.GetWidth() > maxWidth)
            IteratorShowImageAs(image, blank.Copy());
    }
    return true;
}

// Stops at the first paragraph without a name. Paragraphs in nested boxes are tested as well, and
// a container with no paragraphs gives true.
bool AllParagraphsHaveStyleNames(wxRichTextObject* container)
{
    wxRichTextObjectIterator it(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (it.FirstParagraph(); it.IsParagraph(); it.NextParagraph())
        if (it.GetParagraph()->GetAttributes().GetParagraphStyleName().empty())
            return false;
    return true;
}

// Neighbour lookups

wxRichTextObject* GetNextSiblingObject(wxRichTextObject* obj)
{
    return wxRichTextObjectIterator::GetNextSibling(obj);
}

wxRichTextObject* GetPreviousSiblingObject(wxRichTextObject* obj)
{
    return wxRichTextObjectIterator::GetPreviousSibling(obj);
}

wxRichTextObject* GetNextContentSibling(wxRichTextObject* obj)
{
    return IteratorContentSibling(obj, &wxRichTextObjectIterator::GetNextSibling);
}

wxRichTextObject* GetPreviousContentSibling(wxRichTextObject* obj)
{
    return IteratorContentSibling(obj, &wxRichTextObjectIterator::GetPreviousSibling);
}

// Only the box's first child is considered, so the result is null when that is no paragraph or has
// no children, even if later paragraphs have content. One empty run at most is passed over: an
// empty run before a picture gives the picture, while a lone empty run is returned itself.
wxRichTextObject* GetFirstContentObject(wxRichTextObject* box)
{
    wxRichTextObject* para = IteratorChildAt(box, 0);
    if (!IteratorIsParagraph(para) || static_cast<wxRichTextParagraph*>(para)->GetChildCount() == 0)
        return nullptr;
    auto* p = static_cast<wxRichTextParagraph*>(para);
    if (IteratorIsEmptyTextRun(p->GetChild(0)) && p->GetChildCount() >= 2)
        return p->GetChild(1);
    return p->GetChild(0);
}

wxRichTextObject* GetLastContentObject(wxRichTextObject* box)
{
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(box);
    if (!composite || composite->GetChildCount() == 0)
        return nullptr;
    wxRichTextObject* para = composite->GetChild(composite->GetChildCount() - 1);
    if (!IteratorIsParagraph(para) || static_cast<wxRichTextParagraph*>(para)->GetChildCount() == 0)
        return nullptr;
    auto* p = static_cast<wxRichTextParagraph*>(para);
    // Cannot wrap below zero, as a paragraph without children was turned away above.
    const size_t last = p->GetChildCount() - 1;
    if (IteratorIsEmptyTextRun(p->GetChild(last)) && p->GetChildCount() >= 2)
        return p->GetChild(last - 1);
    return p->GetChild(last);
}
