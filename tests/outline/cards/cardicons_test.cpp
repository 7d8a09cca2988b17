/*
 * Follows card icons from name to file: lookup by exact name, merging and copying lists, deleting
 * with or without the file, loading pictures, and filling a manager from folders or from a
 * configuration. Where the disk matters the tests use a temporary folder, and elsewhere made-up
 * paths. A file that just has to exist contains "x", while the bitmap test writes real PNG files
 * because there the picture is decoded. A list owns its icons until RemoveIcon hands one back.
 */
#include "outline/cards/cardicons.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/sstream.h>

#include <algorithm>
#include <vector>

namespace
{
// Without a file name the icon gets a made-up path, "/icons/Star.png" for "Star", which suits
// tests that do not open the file. The list that the icon is added to becomes its owner.
qmCardIcon* MakeIcon(const wxString& name, const wxString& fileName = wxEmptyString)
{
    return new qmCardIcon(name, fileName.empty() ? wxT("/icons/") + name + wxT(".png") : fileName);
}

void WritePng(const wxString& path, int size = 4)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), 200, 10, 10);
    // A failed ASSERT leaves this function but not the calling test, which goes on without the
    // file.
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

std::vector<wxString> IconNames(const qmIconManager& manager)
{
    std::vector<wxString> names;
    for (int i = 0; i < manager.GetCount(); ++i)
        names.push_back(manager.GetIcon(i)->GetName());
    return names;
}
} // namespace

TEST(CardIcons, ListsFindCopyMergeAndDeleteByExactName)
{
    qmCardIconList list;
    list.AddIcon(MakeIcon("Draft"));
    list.AddIcon(MakeIcon("Star"));

    EXPECT_EQ(list.GetIcon(0), list.FindIcon("Draft"));
    EXPECT_EQ(nullptr, list.FindIcon("draft")) << "letter case counts";
    EXPECT_EQ(1, list.IndexOf("Star"));
    EXPECT_EQ(-1, list.IndexOf("star"));
    EXPECT_EQ(nullptr, list.GetIcon(2));
    EXPECT_EQ(nullptr, list.GetIcon(-1));

    qmCardIconList other;
    // "draft" differs from "Draft" in case, so the merge adds it as a new name, while the second
    // "Draft" loses to the one already listed. Two icons plus "draft" and "Flag" make four.
    other.AddIcon(MakeIcon("draft"));
    other.AddIcon(MakeIcon("Draft", "/elsewhere/Draft.gif"));
    other.AddIcon(MakeIcon("Flag"));
    list.Merge(other);
    ASSERT_EQ(4, list.GetCount());
    EXPECT_EQ(wxT("/icons/Draft.png"), list.FindIcon("Draft")->GetFileName()) << "an existing name is kept";
    EXPECT_EQ(2, list.IndexOf("draft"));
    EXPECT_EQ(3, list.IndexOf("Flag"));

    qmCardIconList copy(list);
    ASSERT_EQ(4, copy.GetCount());
    // Different pointers with equal contents: the copy has icons of its own, so each list can
    // delete what it holds.
    EXPECT_NE(list.GetIcon(0), copy.GetIcon(0));
    EXPECT_EQ(list.GetIcon(3)->GetFileName(), copy.GetIcon(3)->GetFileName());
    copy = other;
    EXPECT_EQ(3, copy.GetCount()) << "a copy replaces what the list held";

    // With four icons, 4 is the first index past the end; it is refused, as is -1.
    EXPECT_FALSE(list.DeleteIcon(4, false));
    EXPECT_FALSE(list.DeleteIcon(-1, false));
    EXPECT_TRUE(list.DeleteIcon(0, false));
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ(nullptr, list.FindIcon("Draft"));

    qmCardIcon* star = list.FindIcon("Star");
    list.RemoveIcon(star);
    EXPECT_EQ(nullptr, list.FindIcon("Star"));
    delete star; // taken out, so the caller owns it
}

TEST(CardIcons, DeletingAnIconCanDeleteItsFile)
{
    qmTempDir dir;
    const wxString kept = dir.Write("kept.png", "x");
    const wxString gone = dir.Write("gone.png", "x");
    qmCardIconList list;
    list.AddIcon(MakeIcon("Kept", kept));
    list.AddIcon(MakeIcon("Gone", gone));
    list.AddIcon(MakeIcon("Missing", dir.File("missing.png")));

    // Each deletion moves the rest down, so index 0 means Kept, then Gone, then Missing.
    EXPECT_TRUE(list.DeleteIcon(0, false));
    EXPECT_TRUE(wxFileExists(kept));
    EXPECT_TRUE(list.DeleteIcon(0, true));
    EXPECT_FALSE(wxFileExists(gone));
    EXPECT_TRUE(list.DeleteIcon(0, true)) << "a file that cannot be deleted does not keep the icon";
    EXPECT_EQ(0, list.GetCount());
}

TEST(CardIcons, BitmapLoadsOnceAndIsNeverCopied)
{
    qmTempDir dir;
    const wxString file = dir.File("Dot.png");
    WritePng(file, 6);
    qmCardIcon icon("Dot", file);
    ASSERT_TRUE(icon.LoadBitmap());
    EXPECT_EQ(6, icon.GetBitmap().GetWidth());

    // The kept picture answers without going back to the file.
    ASSERT_TRUE(wxRemoveFile(file));
    EXPECT_TRUE(icon.LoadBitmap(false));
    EXPECT_FALSE(icon.LoadBitmap(true)) << "forcing reloads, and the file is gone";

    WritePng(file, 6);
    // Loaded again so that the original holds a picture when it is copied; otherwise the copy's
    // empty bitmap would prove nothing.
    icon.LoadBitmap(true);
    qmCardIcon copy(icon);
    EXPECT_EQ(icon.GetFileName(), copy.GetFileName());
    EXPECT_FALSE(copy.GetBitmap().IsOk());

    wxImage image;
    // LoadImage fills the caller's image from the file, so it works for a copy that holds no
    // bitmap yet.
    EXPECT_TRUE(copy.LoadImage(image));
    EXPECT_EQ(6, image.GetHeight());

    const wxString broken = dir.Write("Broken.png", "not a picture");
    qmCardIcon bad("Broken", broken);
    EXPECT_FALSE(bad.LoadBitmap());
    EXPECT_FALSE(qmCardIcon("None", wxEmptyString).LoadBitmap());

    qmIconManager manager;
    manager.AddIcon(new qmCardIcon(icon));
    // The manager's icon is a fresh copy without a bitmap, so GetIconBitmap has to load it. An
    // unknown name gives an invalid bitmap.
    EXPECT_TRUE(manager.GetIconBitmap("Dot").IsOk());
    EXPECT_FALSE(manager.GetIconBitmap("dot").IsOk());
}

TEST(CardIcons, NamesComeFromTheFileName)
{
    // The name is the file name without folder and extension, with its first letter raised. A dot
    // in a folder does not count, so "/a.b/plain" gives "Plain", and a backslash separates folders
    // too. ".png" leaves an empty name but still counts as a picture, and the case of the
    // extension does not matter.
    const struct
    {
        const char* file;
        const char* name;
        bool picture;
    } cases[] = {
        {"/a/Red flag.PNG", "Red flag", true},  {"/a/star.ico", "Star", true},
        {"/a/red star.png", "Red star", true}, {"/a/.png", "", true},
        {"/a/notes.txt", "Notes", false},      {"/a/photo.JPeG", "Photo", true},
        {"/a/scan.tiff", "Scan", true},        {"/a/README", "README", false},
        {"/a.b/plain", "Plain", false},        {"C:\\icons\\old.bmp", "Old", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(wxString::FromUTF8(c.name), qmMakeCardIconName(c.file)) << c.file;
        EXPECT_EQ(c.picture, qmIsCardIconFileName(c.file)) << c.file;
    }
}

TEST(CardIcons, LoadingFromFoldersListsEveryPictureFile)
{
    qmTempDir dir;
    dir.Write("one/Red flag.PNG", "x");
    dir.Write("one/notes.txt", "x");
    dir.Write("one/star.ico", "x");
    dir.Write("one/.png", "x");
    dir.Write("two/pin.gif", "x");

    qmIconManager manager;
    manager.AddIcon(MakeIcon("Stale"));
    // The first argument holds two folders joined by a semicolon. The absent one adds nothing and
    // does not stop the others from being read.
    manager.LoadFromFolders(dir.File("two") + wxT(";") + dir.File("absent"), dir.File("one"));
    std::vector<wxString> names = IconNames(manager);
    // Sorted because the order in which a folder lists its files is up to the file system.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<wxString>{wxT(""), wxT("Pin"), wxT("Red flag"), wxT("Star")}), names);
    EXPECT_EQ(dir.File("one") + wxT("/Red flag.PNG"), manager.FindIcon("Red flag")->GetFileName());
    EXPECT_EQ(dir.File("two") + wxT("/pin.gif"), manager.FindIcon("Pin")->GetFileName());

    manager.LoadFromFolders(wxEmptyString, dir.File("two"));
    EXPECT_EQ(std::vector<wxString>{wxT("Pin")}, IconNames(manager)) << "the list is rebuilt, not added to";
    manager.LoadFromFolders(wxEmptyString, dir.File("absent"));
    EXPECT_EQ(0, manager.GetCount());
}

TEST(CardIcons, ConfigurationKeysRoundTripOnlyExistingFiles)
{
    qmTempDir dir;
    const wxString flag = dir.Write("flag.png", "x");
    qmIconManager manager;
    manager.AddIcon(MakeIcon("Flag", flag));
    manager.AddIcon(MakeIcon("Lost", dir.File("lost.png")));

    // Built on a string stream, the configuration stays in memory and no settings file is touched.
    wxStringInputStream empty(wxString{});
    wxFileConfig config(empty);
    manager.SaveToConfig(config);
    // Both icons are written, the one without a file included; whether a file exists is checked on
    // loading.
    EXPECT_EQ(2, config.ReadLong("Icons/Count", -1));
    EXPECT_EQ(wxT("Flag"), config.Read("Icons/Name0"));
    EXPECT_EQ(flag, config.Read("Icons/Filename0"));
    EXPECT_EQ(wxT("Lost"), config.Read("Icons/Name1"));

    qmIconManager loaded;
    loaded.AddIcon(MakeIcon("Already"));
    loaded.LoadFromConfig(config);
    EXPECT_EQ((std::vector<wxString>{wxT("Already"), wxT("Flag")}), IconNames(loaded))
        << "appended, and only for files that exist";

    config.Write("Icons/Count", 2000000000L);
    qmIconManager capped;
    capped.LoadFromConfig(config); // an absurd count ends at the stored entries' end, quickly
    // Name0 has its file, Name1 does not, and nothing is stored after them, so one icon remains.
    EXPECT_EQ(1, capped.GetCount());
}
