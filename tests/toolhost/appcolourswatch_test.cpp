/*
 * Drives the colour swatch's background image picker through its modal browser dialog. The fixture
 * lends the program its own settings and a configuration read from a string stream, and a
 * qmDialogAnswerer meets the dialog that ChooseBackgroundImage opens, inspects it and ends it with
 * a return code. The opening state is recorded inside the answerer's callback; what the browser
 * left behind is read back afterwards through the Load functions.
 */
#include "toolhost/appcolourswatch.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sstream.h>

namespace
{
// The application's settings and a configuration store of the test's own.
class SwatchTestHost : public qmSettingsHost
{
public:
    // Installs this object as the current settings host and keeps the one it replaced for the
    // destructor to put back, so nested hosts have to be destroyed in the reverse order of their
    // creation.
    SwatchTestHost() { m_previous = qmSetSettingsHost(this); }
    ~SwatchTestHost() override { qmSetSettingsHost(m_previous); }
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }
    qmSettings m_settings;

private:
    qmSettingsHost* m_previous;
};

class AppColourSwatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxStringInputStream input(wxString{});
        manager.SetConfig(new wxFileConfig(input), true);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("swatch"));
        swatch = new qmColourSwatch(frame, wxID_ANY, *wxRED);
        frame->Show();
    }
    void TearDown() override
    {
        // Destroy merely schedules a top-level window for deletion; processing the pending events
        // then deletes it together with the swatch, its child.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Declared before the manager, so the host is in place when the manager is built and stays
    // until the manager is gone.
    SwatchTestHost host;
    pmProjectManager manager;
    qmTempDir pictures;
    wxFrame* frame = nullptr;
    qmColourSwatch* swatch = nullptr;
};

// What the browser showed when the answerer met it.
struct SwatchBrowserSeen
{
    wxString caption;
    wxString folder;
    wxString selected;
    long style = 0;
    wxRect rect;
};
} // namespace

TEST_F(AppColourSwatch, BrowserStartsInTheLastFolderAndSavesItsStateOnCancel)
{
    EXPECT_EQ(swatch->GetColour(), *wxRED);
    SetImageBrowserFolder(pictures.Path());
    SaveImageBrowserGeometry(wxRect(40, 50, 420, 330));
    SwatchBrowserSeen seen;
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* dialog) {
        auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
        if (!browser)
            return int(wxID_CANCEL);
        seen.caption = browser->GetTitle();
        seen.folder = browser->GetFolder();
        seen.style = browser->GetWindowStyleFlag();
        seen.rect = browser->GetRect();
        // Changed after the opening state was recorded: a sash of 222 and a size of 500 by 380 can
        // turn up in the settings below only if closing with Cancel stored them.
        browser->SetSashPosition(222);
        browser->SetSize(500, 380);
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(swatch->ChooseBackgroundImage(frame), wxString());
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(seen.caption, wxS("Select Image"));
    // Both sides go through DirName so that a trailing separator on one of them does not make
    // equal folders differ.
    EXPECT_EQ(wxFileName::DirName(seen.folder).GetFullPath(), wxFileName::DirName(pictures.Path()).GetFullPath());
    EXPECT_TRUE((seen.style & wxRESIZE_BORDER) && (seen.style & wxCAPTION) && (seen.style & wxCLOSE_BOX));
    EXPECT_EQ(seen.rect.GetSize(), wxSize(420, 330));
    EXPECT_EQ(LoadImageBrowserSashSize(), 222) << "cancelling still stores the splitter";
    EXPECT_EQ(LoadImageBrowserGeometry().GetSize(), wxSize(500, 380)) << "and the new size";
}

TEST_F(AppColourSwatch, OkGivesTheSelectedFileAndTheCurrentPictureIsSelectedFirst)
{
    const wxString picture = pictures.Path() + wxS("/tile.png");
    wxImage(8, 8).SaveFile(picture, wxBITMAP_TYPE_PNG);
    swatch->SetBitmap(picture, wxBitmap(8, 8));
    wxString selected;
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* dialog) {
        auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
        // An unexpected dialog leaves the name empty, which the file name check below reports.
        selected = browser ? browser->GetSelectedFilename() : wxString();
        return int(wxID_OK);
    });
    const wxString chosen = swatch->ChooseBackgroundImage(frame);
    EXPECT_EQ(wxFileName(selected).GetFullName(), wxS("tile.png"));
    EXPECT_EQ(chosen, selected);
}
