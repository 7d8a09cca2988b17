// A double copy with "Group auto-pasted scraps by date" on, in the running program: the scrap lands in
// the scrapbook's "Auto-paste <date time>" folder, made once and found again for the next paste.
#include "inprocess/programsession.h"

#include "app/autopaste.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace
{
// The program's viewer with the clock the test sets: the time between the two copies, and the paste time.
class GroupedAutoPasteViewer : public qmClipboardViewer
{
public:
    GroupedAutoPasteViewer() { sm_armed = false; }
    long m_elapsed = 0;
    static wxDateTime PasteTime() { return wxDateTime(17, wxDateTime::Dec, 2026, 6, 30, 0); }

protected:
    long ElapsedSinceLastChange() override { return m_elapsed; }
    void RestartStopWatch() override {}
    wxDateTime Now() const override { return PasteTime(); }
};

// Two copies 150 ms apart of the text; whether something was pasted.
bool GroupedAutoPasteDoubleCopy(GroupedAutoPasteViewer& viewer, const wxString& text)
{
    if (!wxTheClipboard->Open())
        return false;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    viewer.m_elapsed = 0;
    viewer.OnClipboardChange();
    viewer.m_elapsed = 150;
    const bool pasted = viewer.PasteOnDoubleCopy();
    qmSettleWindows();
    return pasted;
}
} // namespace

TEST_F(WriterFirstHour, GroupedAutoPastesLandInTheFolderOfThePasteTime)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Grouped.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_NE(nullptr, manager);
    const bool useAutoPaste = manager->GetBoolSetting(wxT("General/UseAutoPaste"), false);
    const bool group = manager->GetBoolSetting(wxT("General/GroupAutoPaste"), false);
    manager->WriteBool(wxT("General/UseAutoPaste"), true);
    manager->WriteBool(wxT("General/GroupAutoPaste"), true);

    GroupedAutoPasteViewer viewer;
    EXPECT_TRUE(GroupedAutoPasteDoubleCopy(viewer, wxT("The captain sails at dawn.")));
    EXPECT_TRUE(GroupedAutoPasteDoubleCopy(viewer, wxT("The harbour wakes.")));

    manager->WriteBool(wxT("General/UseAutoPaste"), useAutoPaste);
    manager->WriteBool(wxT("General/GroupAutoPaste"), group);
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }

    const wxString title = wxT("Auto-paste ") + GroupedAutoPasteViewer::PasteTime().Format();
    pmDocument* root = project->GetRootNode();
    ASSERT_EQ(1u, root->GetChildren().size());
    pmDocument* folder = root->GetChildren().GetFirst()->GetData();
    EXPECT_EQ(title, folder->GetTitle());
    EXPECT_EQ(2u, folder->GetChildren().size());
}
