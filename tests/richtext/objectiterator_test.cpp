/*
 * Exercises depth-first walks over a rich-text object tree. Small trees of paragraphs, runs and
 * pictures are built by hand, and the objects an iterator visits are compared as short names or
 * pointers. A walk gets its container and options from Init or the constructor, starts with a
 * First call or at a given node, and moves on with Next while the current object is included.
 * Further tests remove objects during a walk, take single tree steps, and check functions that
 * find or change pictures and neighbouring content.
 */
#include "treehelpers.h"

#include "richtext/objectiterator.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

namespace {

// Paragraph 1 holds run A, a picture and run B; paragraph 2 holds run C.
struct WalkBuffer
{
    wxRichTextBuffer buffer;
    wxRichTextParagraph* p1;
    wxRichTextParagraph* p2;
    wxRichTextImage* picture;

    WalkBuffer()
    {
        // Starts from a buffer without children, so the tree holds just what is added below and
        // the expected sequences are exact.
        buffer.Clear();
        p1 = qmAddParagraph(buffer);
        qmAddRun(p1, "A");
        // The parent pointer alone does not put the picture in the tree; AppendChild does, and
        // from then on the paragraph owns it.
        picture = new wxRichTextImage(p1);
        p1->AppendChild(picture);
        qmAddRun(p1, "B");
        p2 = qmAddParagraph(buffer);
        qmAddRun(p2, "C");
    }
};

wxString NameOf(wxRichTextObject* obj)
{
    if (dynamic_cast<wxRichTextParagraph*>(obj))
        return "P";
    if (dynamic_cast<wxRichTextImage*>(obj))
        return "pic";
    return qmRunText(obj);
}

wxString WalkObjects(wxRichTextObject* container, int options)
{
    wxRichTextObjectIterator it;
    it.Init(container, options);
    wxArrayString seen;
    // The loop tests the iterator's state instead of the results of First and Next, so an empty
    // container ends it before the first name is added.
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
        seen.Add(NameOf(it.GetObject()));
    return wxJoin(seen, ' ');
}

TEST(ObjectIterator, WalkTable)
{
    WalkBuffer b;
    struct WalkCase
    {
        int options;
        const char* expected;
    };
    // Options 3 also reports the paragraphs, each ahead of its own contents. The buffer is the
    // container and does not appear in the list.
    for (const WalkCase& c : {WalkCase{0, "A pic B C"}, WalkCase{1, "A pic B C"}, WalkCase{3, "P A pic B P C"}})
    {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(WalkObjects(&b.buffer, c.options), c.expected);
    }
    // A paragraph as the container: its runs, never the paragraph itself nor anything outside it.
    EXPECT_EQ(WalkObjects(b.p1, 0), "A pic B");
    EXPECT_EQ(WalkObjects(b.p1, 3), "A pic B");

    wxRichTextObjectIterator it(&b.buffer);
    wxArrayString paragraphs;
    for (it.FirstParagraph(); it.IsParagraph(); it.NextParagraph())
        paragraphs.Add(qmRunText(it.GetParagraph()->GetChild(0)));
    EXPECT_EQ(wxJoin(paragraphs, ' '), "A C");

    it.Init(&b.buffer);
    // The three are the buffer itself and its two paragraphs, so this walk counts the container,
    // unlike the object walk.
    int composites = 0;
    for (bool more = it.FirstComposite(); more; more = it.NextComposite())
        ++composites;
    EXPECT_EQ(composites, 3);
}

TEST(ObjectIterator, EmptyContainerAndEmptyMiddleParagraph)
{
    wxRichTextBuffer empty;
    empty.Clear();
    wxRichTextObjectIterator it(&empty);
    EXPECT_FALSE(it.First());
    EXPECT_FALSE(it.IsCurrentObjectIncluded());
    EXPECT_FALSE(it.FirstParagraph());
    EXPECT_FALSE(it.IsParagraph());
    EXPECT_FALSE(it.Init(nullptr));

    wxRichTextBuffer buffer;
    buffer.Clear();
    qmAddRun(qmAddParagraph(buffer), "A");
    // An empty paragraph adds nothing to a walk over runs, but it must not end that walk early,
    // and it still counts as a paragraph.
    qmAddParagraph(buffer);
    qmAddRun(qmAddParagraph(buffer), "C");
    EXPECT_EQ(WalkObjects(&buffer, 0), "A C");
    EXPECT_EQ(WalkObjects(&buffer, 3), "P A P P C");
    int paragraphs = 0;
    it.Init(&buffer);
    for (it.FirstParagraph(); it.IsParagraph(); it.NextParagraph())
        ++paragraphs;
    EXPECT_EQ(paragraphs, 3);
}

TEST(ObjectIterator, RemovingTheCurrentObjectDuringAWalk)
{
    WalkBuffer b;
    wxRichTextObjectIterator it(&b.buffer, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    ASSERT_TRUE(it.First());
    EXPECT_EQ(NameOf(it.GetObject()), "A");
    EXPECT_EQ(it.GetCurrentChildIndex(), 0);
    EXPECT_TRUE(it.IsCurrentFirstChild());
    EXPECT_FALSE(it.IsCurrentLastChild());
    // After a removal there is no current object until Next, so a second removal fails. Next then
    // lands on the picture, which has moved from index 1 to 0.
    ASSERT_TRUE(it.RemoveCurrentObject());
    EXPECT_EQ(it.GetObject(), nullptr);
    EXPECT_FALSE(it.RemoveCurrentObject());
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(NameOf(it.GetObject()), "pic");
    EXPECT_EQ(it.GetCurrentChildIndex(), 0);
    EXPECT_EQ(b.p1->GetChildCount(), 2u);

    // Removing every run of a walk leaves empty paragraphs and visits each object once.
    WalkBuffer all;
    it.Init(&all.buffer, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    int removed = 0;
    // The removal comes before Next and the loop test after it, so the missing current object does
    // not end the walk. The four are A, the picture, B and C.
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
        removed += it.RemoveCurrentObject() ? 1 : 0;
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(all.p1->GetChildCount(), 0u);
    EXPECT_EQ(all.p2->GetChildCount(), 0u);

    // Removing a whole paragraph skips its contents.
    WalkBuffer paras;
    it.Init(&paras.buffer, wxRICHTEXT_ITERATOR_REMOVAL_SAFE | wxRICHTEXT_ITERATOR_INCLUDE_COMPOSITES);
    ASSERT_TRUE(it.First());
    ASSERT_EQ(it.GetObject(), paras.p1);
    // Without the skip the walk would be due to visit run A inside the removed paragraph; instead
    // Next goes straight to the second one.
    ASSERT_TRUE(it.RemoveCurrentObjectSkippingContents());
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.GetObject(), paras.p2);
    EXPECT_EQ(paras.buffer.GetChildCount(), 1u);
}

TEST(ObjectIterator, TreeStepsAndWalkStarts)
{
    WalkBuffer b;
    wxRichTextObjectIterator it(&b.buffer);
    EXPECT_EQ(wxRichTextObjectIterator::GetFirstChild(b.p1), b.p1->GetChild(0));
    EXPECT_EQ(wxRichTextObjectIterator::GetFirstChild(b.picture), nullptr);
    EXPECT_EQ(wxRichTextObjectIterator::GetNextSibling(b.picture), b.p1->GetChild(2));
    EXPECT_EQ(wxGetPreviousSibling(b.picture), b.p1->GetChild(0));
    EXPECT_EQ(wxRichTextObjectIterator::GetNextSibling(b.p1->GetChild(2)), nullptr);
    // The plain tree step stops at the paragraph, while NextObject passes over it to run C because
    // this iterator does not include composites.
    EXPECT_EQ(it.FindNextDepthFirst(b.p1->GetChild(2)), b.p2);
    EXPECT_EQ(it.NextObject(b.p1->GetChild(2)), b.p2->GetChild(0));
    EXPECT_EQ(it.NextParagraphObject(b.p1), b.p2);
    EXPECT_EQ(it.NextCompositeObject(&b.buffer), b.p1);

    // A walk can start at a child list node. Item 1 is the picture, so the next object is run B.
    ASSERT_TRUE(it.StartObjectWalkAt(b.p1->GetChildren().Item(1)));
    EXPECT_EQ(it.GetObject(), b.picture);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(qmRunText(it.GetObject()), "B");
    ASSERT_TRUE(it.StartParagraphWalkAt(b.buffer.GetChildren().Item(1)));
    EXPECT_EQ(it.GetParagraph(), b.p2);
    EXPECT_FALSE(it.NextParagraph());

    // A walk inside one paragraph of a larger buffer never leaves it.
    wxRichTextObjectIterator inner(b.p1);
    EXPECT_EQ(inner.FindNextDepthFirst(b.p1->GetChild(2)), nullptr);
}

wxRichTextImage* AddPicture(wxRichTextParagraph* para, int width, int height)
{
    wxImage image(width, height);
    auto* picture = new wxRichTextImage(image, para);
    para->AppendChild(picture);
    return picture;
}

TEST(ObjectIterator, PictureWalks)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextParagraph* para = qmAddParagraph(buffer);
    qmAddRun(para, "x");
    EXPECT_EQ(FindFirstImage(&buffer), nullptr);
    wxRichTextImage* wide = AddPicture(para, 400, 301);
    wxRichTextImage* narrow = AddPicture(para, 100, 50);
    EXPECT_EQ(FindFirstImage(&buffer), wide);

    const size_t blockSize = wide->GetImageBlock().GetDataSize();
    // Width 400 is brought down to 200, and height 301 becomes 150.5, of which the fraction is
    // dropped. Only the cached image and the width attribute change; the stored data keeps its
    // size and still loads at 400.
    ScaleDownWideImages(&buffer, 200);
    EXPECT_EQ(wide->GetImageCache().GetWidth(), 200);
    EXPECT_EQ(wide->GetImageCache().GetHeight(), 150);
    EXPECT_EQ(wide->GetAttributes().GetTextBoxAttr().GetWidth().GetValue(), 200);
    EXPECT_EQ(wide->GetImageBlock().GetDataSize(), blockSize);
    wxImage stored;
    ASSERT_TRUE(wide->GetImageBlock().Load(stored));
    EXPECT_EQ(stored.GetWidth(), 400);
    // At 100 wide this picture is within the limit, so its cache was not even filled.
    EXPECT_FALSE(narrow->GetImageCache().IsOk());

    // With a limit of 50 both pictures are too wide. Their cached images shrink to one pixel,
    // again without touching the stored data.
    EXPECT_TRUE(ReplaceWideImages(&buffer, 50));
    EXPECT_EQ(narrow->GetImageCache().GetWidth(), 1);
    EXPECT_EQ(wide->GetImageCache().GetWidth(), 1);
    EXPECT_EQ(wide->GetImageBlock().GetDataSize(), blockSize);
}

TEST(ObjectIterator, StyleNamesAndNeighbours)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextParagraph* named = qmAddParagraph(buffer);
    wxRichTextAttr attr;
    attr.SetParagraphStyleName("Normal");
    named->SetAttributes(attr);
    EXPECT_TRUE(AllParagraphsHaveStyleNames(&buffer));
    wxRichTextParagraph* para = qmAddParagraph(buffer);
    EXPECT_FALSE(AllParagraphsHaveStyleNames(&buffer));

    wxRichTextPlainText* first = qmAddRun(para, "");
    wxRichTextPlainText* word = qmAddRun(para, "word");
    wxRichTextPlainText* gap = qmAddRun(para, "");
    wxRichTextPlainText* bookmark = qmAddRun(para, "");
    auto* image = new wxRichTextImage(para);
    wxRichTextAttr bookmarkAttr;
    // This description makes the image a bookmark, which the content searches pass over just like
    // the empty runs. From "word" they reach "end", while the plain sibling functions stop at the
    // empty run beside it.
    bookmarkAttr.SetURL("object:name='here';type='bookmark'");
    image->SetAttributes(bookmarkAttr);
    para->AppendChild(image);
    wxRichTextPlainText* last = qmAddRun(para, "end");
    EXPECT_EQ(GetNextContentSibling(word), last);
    EXPECT_EQ(GetPreviousContentSibling(last), word);
    EXPECT_EQ(GetPreviousContentSibling(word), nullptr);
    EXPECT_EQ(GetNextSiblingObject(word), gap);
    EXPECT_EQ(GetPreviousSiblingObject(word), first);
    (void)bookmark;

    wxRichTextBuffer box;
    box.Clear();
    wxRichTextParagraph* only = qmAddParagraph(box);
    EXPECT_EQ(GetFirstContentObject(&box), nullptr);
    wxRichTextPlainText* emptyRun = qmAddRun(only, "");
    // An empty run is answered only for want of anything better; once a picture follows, the
    // picture wins from both ends.
    EXPECT_EQ(GetFirstContentObject(&box), emptyRun);
    auto* picture = new wxRichTextImage(only);
    only->AppendChild(picture);
    EXPECT_EQ(GetFirstContentObject(&box), picture);
    EXPECT_EQ(GetLastContentObject(&box), picture);
    qmAddRun(only, "");
    EXPECT_EQ(GetLastContentObject(&box), picture);
}

} // namespace
