/*
 * Exercises pmProjectManager from its initial values through settings and window placement to
 * names, images and temporary files. Each test builds its own manager on the stack, and
 * constructing it also makes it the one GetProjectManager() returns. Tests of stored settings hand
 * the manager a wxFileConfig kept in a temporary directory; without a store, reads fall back to
 * the caller's default and writes report failure. Values go in through the manager or straight
 * into the store and may be read back from the other side. A test's directory is declared before
 * its manager, so it is destroyed after it.
 */
#include "projects/projectmanager.h"

#include "controls/uitheme.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>

#include <memory>

namespace
{
// The store is backed by a file inside dir, so dir has to outlive it: wxFileConfig writes unsaved
// changes back when it is destroyed.
std::unique_ptr<wxFileConfig> PmTestStore(const qmTempDir& dir)
{
    return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}
}

TEST(PmProjectManager, InitialValuesAndTheOneManager)
{
    pmProjectManager manager;
    EXPECT_EQ(&manager, pmProjectManager::GetProjectManager());
    EXPECT_EQ(wxColour(140, 172, 179), manager.GetHeaderColour());
    EXPECT_EQ(9u, manager.GetFileHistory().GetMaxFiles());
    EXPECT_EQ(5051, manager.GetFileHistory().GetBaseId());
    EXPECT_EQ(457u, manager.GetAuiManager().GetFlags());
    int width = 0, height = 0;
    manager.GetImageList().GetSize(0, width, height);
    EXPECT_EQ(16, width);
    EXPECT_EQ(200, manager.GetWorkspaceSplitterSize());
    EXPECT_EQ(300, manager.GetTopLevelSplitterSize());
    EXPECT_EQ(27, manager.GetHeaderStyle());
    EXPECT_TRUE(manager.GetMultiDocumentMode());
    EXPECT_EQ(128, manager.GetThumbnailWidth());
    // Each call moves on to the next number, so asking for a name uses it up even though no
    // project is created.
    EXPECT_EQ("project1", manager.GetNewProjectName());
    EXPECT_EQ("project2", manager.GetNewProjectName());
    EXPECT_TRUE(manager.GetWorkingFolder().empty());
    manager.AddExportedFile("/x/a.htm");
    EXPECT_EQ(1u, manager.GetExportedFiles().size());
    manager.ClearExportedFiles();
    EXPECT_TRUE(manager.GetExportedFiles().empty());

    {
        pmProjectManager inner;
        EXPECT_EQ(&inner, pmProjectManager::GetProjectManager());
    }
    // Destroying the inner manager leaves no current one. The outer manager is still alive here
    // but does not become current again.
    EXPECT_EQ(nullptr, pmProjectManager::GetProjectManager());
}

TEST(PmProjectManager, SettingsWithoutAStore)
{
    pmProjectManager manager;
    EXPECT_TRUE(manager.GetBoolSetting("Search/SearchIgnoreCase", true));
    // The starting values differ from false and from empty text, so the checks show that a failed
    // read leaves its output argument untouched.
    bool flag = true;
    EXPECT_FALSE(manager.ReadBool("Search/SearchIgnoreCase", flag));
    EXPECT_TRUE(flag);
    wxString text = "kept";
    EXPECT_FALSE(manager.ReadString("Misc/Name", text));
    EXPECT_EQ("kept", text);
    EXPECT_EQ(7, manager.GetIntSetting("Misc/Count", 7));
    EXPECT_EQ(8L, manager.GetLongSetting("Misc/Count", 8));
    EXPECT_FALSE(manager.WriteBool("Search/SearchIgnoreCase", false));
    EXPECT_FALSE(manager.WriteString("a/b", "c"));
    EXPECT_FALSE(manager.WriteLong("a/b", 1));
    EXPECT_FALSE(manager.WriteInt("a/b", 1));
    EXPECT_FALSE(manager.LoadSettings());
    EXPECT_FALSE(manager.SaveSettings());
}

TEST(PmProjectManager, SettingsThroughAStore)
{
    qmTempDir dir;
    pmProjectManager manager;
    // The unique_ptr lets go of the store as the manager receives it, so the test must not delete
    // it afterwards.
    manager.SetConfig(PmTestStore(dir).release(), true);
    EXPECT_TRUE(manager.WriteString("Misc/Name", "Anna"));
    EXPECT_TRUE(manager.WriteInt("Misc/Count", 3));
    EXPECT_TRUE(manager.WriteBool("Misc/On", true));
    EXPECT_EQ("Anna", manager.GetStringSetting("Misc/Name", "x"));
    EXPECT_EQ(3, manager.GetIntSetting("Misc/Count", 0));
    EXPECT_TRUE(manager.GetBoolSetting("Misc/On", false));
    EXPECT_EQ(9, manager.GetIntSetting("Misc/Missing", 9));

    // A stored number beyond the range of int counts as missing, where the store's own int read asserts.
    EXPECT_TRUE(manager.WriteString("Misc/Huge", "2147483648"));
    // Both numbers lie one step outside a 32-bit int, which runs from -2147483648 to 2147483647.
    // They are written as text because an int argument could not carry them.
    EXPECT_TRUE(manager.WriteString("Misc/Low", "-2147483649"));
    EXPECT_EQ(9, manager.GetIntSetting("Misc/Huge", 9));
    EXPECT_EQ(9, manager.GetIntSetting("Misc/Low", 9));
    // The upper limit itself is in range, so it comes back as stored and not as the default 9.
    EXPECT_TRUE(manager.WriteString("Misc/Edge", "2147483647"));
    EXPECT_EQ(2147483647, manager.GetIntSetting("Misc/Edge", 9));
}

TEST(PmProjectManager, LoadSettingsWritesTheWrapKeysOnceAndClampsThePosition)
{
    qmTempDir dir;
    auto store = PmTestStore(dir);
    // Loading lifts a negative position to the origin: x goes from -20 to 0 and y from -5 to 0,
    // while the width of 500 is kept.
    store->Write("Windows/MainWindowX", -20L);
    store->Write("Windows/MainWindowY", -5L);
    store->Write("Windows/MainWindowWidth", 500L);
    store->Write("Windows/MainWindowHeight", 400L);
    store->Write("FindReplace/FindText", "needle");
    pmProjectManager manager;
    manager.SetConfig(store.release(), true);
    // The store has no entry for this mode, so loading must keep what the manager already holds.
    // False is used because the initial value is true, and a reset would show.
    manager.SetMultiDocumentMode(false);
    ASSERT_TRUE(manager.LoadSettings());
    EXPECT_EQ(0, manager.GetMainWindowRect().x);
    EXPECT_EQ(0, manager.GetMainWindowRect().y);
    EXPECT_EQ(500, manager.GetMainWindowRect().width);
    EXPECT_FALSE(manager.GetMultiDocumentMode());
    EXPECT_EQ("needle", manager.GetFindReplaceData().GetFindString());
    EXPECT_EQ(1, manager.GetFindReplaceData().GetFlags());

    wxConfigBase* config = manager.GetConfig();
    // The default of -1 tells a key that LoadSettings wrote as 0 from one that is missing.
    EXPECT_EQ(1L, config->ReadLong("FindReplace/WrapFind", -1));
    EXPECT_EQ(0L, config->ReadLong("FindReplace/DocWrapFind", -1));
    EXPECT_EQ(0L, config->ReadLong("FindReplace/DocWrapReplace", -1));
    // A user's choice must survive the next load: the wrap keys are filled in only when absent, so
    // this 1 is not put back to 0.
    config->Write("FindReplace/DocWrapFind", 1L);
    ASSERT_TRUE(manager.LoadSettings());
    EXPECT_EQ(1L, config->ReadLong("FindReplace/DocWrapFind", -1));

    ASSERT_TRUE(manager.SaveSettings());
    // The defaults given to these reads differ from the expected values, so a key that
    // SaveSettings failed to write cannot pass.
    EXPECT_EQ(200L, config->ReadLong("Windows/WorkspaceSplitterSize", 0));
    EXPECT_EQ(300L, config->ReadLong("Windows/TopLevelSplitterSize", 0));
    EXPECT_FALSE(config->ReadBool("View/MultiDocumentMode", true));
}

TEST(PmProjectManager, DefaultWindowFromTheWorkArea)
{
    // Here the window takes four fifths of each side, centred: 1024 of 1280 leaves 128 on the
    // left, and 819 of 1024 leaves 102 above. The 1024 by 600 area below is filled completely
    // instead.
    EXPECT_EQ(wxRect(128, 102, 1024, 819), pmDefaultMainWindowRect(wxRect(0, 0, 1280, 1024)));
    EXPECT_EQ(wxRect(0, 0, 1024, 600), pmDefaultMainWindowRect(wxRect(0, 0, 1024, 600)));
    // A rectangle far off every display comes back onto display 0.
    const wxRect moved = pmBringRectOntoDisplay(wxRect(90000, 90000, 300, 200));
    // The exact position depends on the display the test runs on, so only the move and the
    // unchanged width are checked.
    EXPECT_LT(moved.x, 90000);
    EXPECT_EQ(300, moved.width);

    qmTempDir dir;
    pmProjectManager manager;
    manager.SetConfig(PmTestStore(dir).release(), true);
    // With no window keys in the new store, loading falls back to this rectangle.
    manager.SetDefaultWindowRect(wxRect(10, 20, 640, 480));
    ASSERT_TRUE(manager.LoadSettings());
    EXPECT_EQ(wxRect(10, 20, 640, 480), manager.GetMainWindowRect());
}

TEST(PmProjectManager, TermsArtImagesAndColours)
{
    pmProjectManager manager;
    EXPECT_EQ("Project", manager.GetTerm(6, true));
    EXPECT_EQ("documents", manager.GetTerm(7));
    EXPECT_EQ("", manager.GetTerm(9, true));
    EXPECT_EQ("folder.gif", manager.GetArtFileName("ArtFolder"));
    EXPECT_EQ("shortcut.gif", manager.GetArtFileName("ArtShortcut"));
    // Names are matched with case, so this one misses ArtFolder and gets the fallback picture.
    EXPECT_EQ("none.gif", manager.GetArtFileName("artfolder"));

    wxBitmap red(16, 16), blue(16, 16);
    EXPECT_TRUE(manager.AddImage("folder", red));
    // A name can be added once; the refused bitmap takes no slot, which is why "text" gets index 1
    // and the count stays at 2.
    EXPECT_FALSE(manager.AddImage("folder", blue));
    EXPECT_TRUE(manager.AddImage("text", blue));
    EXPECT_EQ(2, manager.GetImageList().GetImageCount());
    EXPECT_EQ(1, manager.GetImageIndex("text"));
    // An unknown name gives 0, the index of the first image added, and not a negative number.
    EXPECT_EQ(0, manager.GetImageIndex("unknown"));

    EXPECT_EQ(wxColour(140, 172, 179), manager.GetColour(3));
    EXPECT_TRUE(manager.GetColour(4).IsOk());
    EXPECT_FALSE(manager.GetColour(5).IsOk());

    EXPECT_FALSE(manager.ApplyTheme());
    wxUITheme theme;
    theme.SetEnabled(true);
    manager.SetTheme(&theme);
    EXPECT_TRUE(manager.ApplyTheme());
}

TEST(PmProjectManager, TemporaryFilesAndTiling)
{
    qmTempDir dir;
    pmProjectManager manager;
    const wxString printed = dir.Write("print.htm", "x");
    manager.AddTemporaryFile(printed);
    // A file that no longer exists must neither stop the deletion nor stay on the list.
    manager.AddTemporaryFile(dir.File("already-gone.htm"));
    manager.DeleteTemporaryFiles();
    EXPECT_FALSE(wxFileExists(printed));
    EXPECT_TRUE(manager.GetTemporaryFiles().empty());
    const wxString kept = dir.Write("kept.htm", "x");
    manager.AddTemporaryFile(kept);
    // Forgetting empties the list without touching the disk, unlike DeleteTemporaryFiles.
    manager.ForgetTemporaryFiles();
    EXPECT_TRUE(wxFileExists(kept));

    wxBitmap target(10, 7);
    wxBitmap tile(4, 4);
    {
        // The inner scope ends this DC before the tile is drawn, since a bitmap may be selected
        // into only one memory DC at a time.
        wxMemoryDC fill(tile);
        fill.SetBackground(*wxRED_BRUSH);
        fill.Clear();
    }
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Neither side is a multiple of 4, so the last tiles are cut off. Pixel (9, 6) lies in the
    // tile starting at (8, 4) and stays white if partial tiles are skipped.
    EXPECT_TRUE(manager.TileBitmap(wxRect(0, 0, 10, 7), dc, tile));
    wxColour corner;
    dc.GetPixel(9, 6, &corner);
    EXPECT_EQ(wxColour(255, 0, 0).GetRGB(), corner.GetRGB());
}
