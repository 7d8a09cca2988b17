// The one depth-first walk over a rich-text container (a buffer, a box, a paragraph or any composite
// object), made on the stack by code that visits every run, picture or paragraph without recursing itself.
//
// An object walk:    it.Init(container, options); for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
//                        use it.GetObject();
// A paragraph walk:  it.Init(container, options); for (it.FirstParagraph(); it.IsParagraph(); it.NextParagraph())
//                        use it.GetParagraph();
//
// The next object is found as soon as the current one is set, so the caller may remove the current object
// (RemoveCurrentObject) and go on with Next. Objects inserted around the current one are not seen, since the
// next object is not looked up again. A walk never yields the container (except the composite walk, which
// starts with it) and never leaves it.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// Option bits.
enum
{
    // Removing the current object with RemoveCurrentObjectSkippingContents first moves the next object past
    // everything inside it.
    wxRICHTEXT_ITERATOR_REMOVAL_SAFE = 1,
    // An object walk yields every descendant, paragraphs included; without it only objects whose parent is
    // a paragraph.
    wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES = 2
};

// Walks that go on into the texts embedded objects carry (a footnote's text) go no deeper than this, so that
// content nested by damage or malice cannot exhaust the stack.
constexpr int wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH = 4;

class wxRichTextObjectIterator
{
public:
    wxRichTextObjectIterator() = default;
    wxRichTextObjectIterator(wxRichTextObject* container, int options = 0) { Init(container, options); }

    // Stores the container and options and clears the current and next objects; false without a container.
    bool Init(wxRichTextObject* container, int options = 0);

    // Object walk.
    bool First(wxRichTextObject* start = nullptr);
    bool Next();
    bool IsCurrentObjectIncluded() const;
    // Paragraph walk.
    bool FirstParagraph();
    bool NextParagraph();
    // Walk over composite objects, starting with the container itself.
    bool FirstComposite();
    bool NextComposite();
    // Start a walk at an entry of a child list.
    bool StartObjectWalkAt(wxRichTextObjectList::compatibility_iterator node);
    bool StartParagraphWalkAt(wxRichTextObjectList::compatibility_iterator node);

    wxRichTextObject* GetObject() const { return m_current; }
    bool IsParagraph() const;
    wxRichTextParagraph* GetParagraph() const;
    wxRichTextObject* GetNextObjectInWalk() const { return m_next; }
    wxRichTextObject* GetContainer() const { return m_container; }
    int GetOptions() const { return m_options; }

    // Position of the current object in its parent's child list; -1 when there is none to tell.
    int GetCurrentChildIndex() const;
    bool IsCurrentFirstChild() const;
    bool IsCurrentLastChild() const;

    // Detaches the current object from its composite parent and destroys it; the current object becomes
    // none and the walk goes on with Next. False when there is no current object.
    bool RemoveCurrentObject();
    // The same, first moving the next object past the current object's contents when the walk is
    // removal-safe.
    bool RemoveCurrentObjectSkippingContents();

    // Tree steps, which depend only on the container and the options.
    static wxRichTextObject* GetFirstChild(wxRichTextObject* obj);
    static wxRichTextObject* GetNextSibling(wxRichTextObject* obj);
    static wxRichTextObject* GetPreviousSibling(wxRichTextObject* obj);
    wxRichTextObject* FindNextDepthFirst(wxRichTextObject* obj) const;
    wxRichTextObject* NextObject(wxRichTextObject* obj) const;
    wxRichTextObject* NextParagraphObject(wxRichTextObject* obj) const;
    wxRichTextObject* NextCompositeObject(wxRichTextObject* obj) const;

private:
    // Part of the depth-first successor: the next sibling of obj or of its nearest ancestor that has one,
    // stopping at the container.
    wxRichTextObject* ClimbToNextSibling(wxRichTextObject* obj) const;
    void SetCurrent(wxRichTextObject* current, wxRichTextObject* (wxRichTextObjectIterator::*step)(
                                                   wxRichTextObject*) const);

    wxRichTextObject* m_container = nullptr;
    wxRichTextObject* m_current = nullptr;
    wxRichTextObject* m_next = nullptr;
    int m_options = 0;
};

// Calls visit(paragraph) for each child of the container that is a paragraph, in order; nothing deeper.
template <typename Visit>
void wxForEachChildParagraph(wxRichTextObject* container, Visit visit)
{
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(container);
    if (!composite)
        return;
    for (wxRichTextObjectList::compatibility_iterator node = composite->GetChildren().GetFirst(); node;
         node = node->GetNext())
        if (auto* para = dynamic_cast<wxRichTextParagraph*>(node->GetData()))
            visit(para);
}

inline wxRichTextObject* wxGetPreviousSibling(wxRichTextObject* obj)
{
    return wxRichTextObjectIterator::GetPreviousSibling(obj);
}

// Walks over a container.
wxRichTextObject* FindFirstImage(wxRichTextObject* container);
// Pictures wider than maxWidth pixels are shown scaled to that width (high quality); their stored blocks
// are not rewritten.
void ScaleDownWideImages(wxRichTextObject* container, int maxWidth);
// Pictures wider than maxWidth pixels are shown as a blank 1 x 1 image.
bool ReplaceWideImages(wxRichTextObject* container, int maxWidth);
bool AllParagraphsHaveStyleNames(wxRichTextObject* container);

// Neighbour lookups.
wxRichTextObject* GetNextSiblingObject(wxRichTextObject* obj);
wxRichTextObject* GetPreviousSiblingObject(wxRichTextObject* obj);
// Pass over empty text runs and bookmark objects.
wxRichTextObject* GetNextContentSibling(wxRichTextObject* obj);
wxRichTextObject* GetPreviousContentSibling(wxRichTextObject* obj);
// The first (last) child of the box's first (last) paragraph, passing over an empty text run there when a
// second child follows (precedes) it.
wxRichTextObject* GetFirstContentObject(wxRichTextObject* box);
wxRichTextObject* GetLastContentObject(wxRichTextObject* box);
