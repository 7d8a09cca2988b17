/*
 * Counts the notices a clipboard viewer gets while the clipboard is written, emptied and written
 * again after Destroy. Each step writes, then calls DeliverClipboardNotices, then compares the
 * count: notices arrive as events, so without the delivery the count would lag behind the write.
 */
#include "controls/clipboardviewer.h"

#include "platform/clipboardwatch.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>

namespace {

class CountingClipboardViewer : public wxClipboardViewer
{
public:
    void OnClipboardChange() override { ++changes; }
    int changes = 0;
};

bool PutTextOnClipboard(const wxString& text)
{
    // The locker opens the clipboard and closes it again on return; SetData takes ownership of the
    // new object.
    wxClipboardLocker locker;
    return !!locker && wxTheClipboard->SetData(new wxTextDataObject(text));
}

// Lets the display handle every request made so far, then dispatches the events that came of them;
// both bounded.
void DeliverClipboardNotices()
{
    // A loop made active for this call lets events be dispatched without the application's main
    // loop.
    wxGUIEventLoop loop;
    wxEventLoopActivator activator(&loop);
    // Handling an event can send new requests, so syncing once is not enough; at most 3 * 200
    // events are dispatched.
    for (int round = 0; round < 3; ++round)
    {
        qmSyncDisplay();
        for (int i = 0; i < 200 && loop.Pending(); ++i)
            loop.Dispatch();
    }
}

} // namespace

TEST(ClipboardViewer, HearsEachClipboardWriteOnceWhileCreated)
{
    CountingClipboardViewer viewer;
    EXPECT_FALSE(viewer.IsCreated());
    ASSERT_TRUE(viewer.Create());
    EXPECT_TRUE(viewer.IsCreated());
    // Notices left from creation or earlier writes are delivered first and then dropped from the
    // count.
    DeliverClipboardNotices();
    viewer.changes = 0;

    for (int write = 1; write <= 3; ++write)
    {
        ASSERT_TRUE(PutTextOnClipboard(wxString::Format("copy %d", write)));
        DeliverClipboardNotices();
        EXPECT_EQ(viewer.changes, write);
    }

    // Emptying the clipboard is no new content.
    {
        wxClipboardLocker locker;
        wxTheClipboard->Clear();
    }
    DeliverClipboardNotices();
    EXPECT_EQ(viewer.changes, 3);

    viewer.Destroy();
    EXPECT_FALSE(viewer.IsCreated());
    // Destroy has to bear being called twice.
    viewer.Destroy();
    ASSERT_TRUE(PutTextOnClipboard("after destroy"));
    DeliverClipboardNotices();
    EXPECT_EQ(viewer.changes, 3);

    // Created again, it hears changes again; Attach is the same call.
    ASSERT_TRUE(viewer.Attach());
    ASSERT_TRUE(PutTextOnClipboard("again"));
    DeliverClipboardNotices();
    EXPECT_EQ(viewer.changes, 4);
}

TEST(ClipboardViewer, ViewersAreIndependent)
{
    CountingClipboardViewer first, second;
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    DeliverClipboardNotices();
    first.changes = second.changes = 0;
    ASSERT_TRUE(PutTextOnClipboard("both"));
    DeliverClipboardNotices();
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 1);
    first.Destroy();
    ASSERT_TRUE(PutTextOnClipboard("second only"));
    DeliverClipboardNotices();
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 2);
}
