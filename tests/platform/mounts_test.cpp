/*
 * Checks how a mount table in the kernel's text form is parsed and what is then concluded from it:
 * which mounts hold storage, which are removable, and which one a path lies on. The tables are
 * strings, so the results do not depend on the computer's own mounts. Only the label test touches
 * the disk, with a folder of links made for it.
 */
#include <wx/filefn.h>
#include "platform/mounts.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Ten lines, of which nine parse: the last has a single field and is skipped. \\040 is an octal
// escape for a space.
const char* kTable =
    "sysfs /sys sysfs rw,nosuid 0 0\n"
    "proc /proc proc rw 0 0\n"
    "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
    "tmpfs /run tmpfs rw 0 0\n"
    "/dev/sdb1 /media/anna/MY\\040CARD vfat rw 0 0\n"
    "/dev/sdc1 /run/media/anna/Backup ext4 rw 0 0\n"
    "/dev/nvme0n1p3 /home ext4 rw 0 0\n"
    "server:/export /mnt/share nfs4 rw 0 0\n"
    "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
    "broken-line-with-one-field\n";
}

TEST(MountTable, ParsesFieldsAndDecodesOctalEscapes)
{
    const auto mounts = qmParseMountTable(kTable);
    ASSERT_EQ(mounts.size(), 9u);
    EXPECT_EQ(mounts[4].device, "/dev/sdb1");
    EXPECT_EQ(mounts[4].mountPoint, "/media/anna/MY CARD");
    EXPECT_EQ(mounts[4].type, "vfat");
    // An escaped zero byte is not decoded into the path.
    const auto odd = qmParseMountTable("/dev/sdx1 /media/a\\000b ext4 rw 0 0\n");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].mountPoint, "/media/a\\000b");
}

TEST(MountTable, TellsStorageAndRemovableMounts)
{
    const auto mounts = qmParseMountTable(kTable);
    wxArrayString storage;
    for (const auto& m : mounts)
        if (qmIsStorageMount(m))
            storage.Add(m.mountPoint);
    // In table order. The sysfs, proc, tmpfs and squashfs entries are left out, while the network
    // share counts as storage.
    const wxString expected[] = {"/", "/media/anna/MY CARD", "/run/media/anna/Backup", "/home", "/mnt/share"};
    ASSERT_EQ(storage.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(storage[i], expected[i]);

    EXPECT_TRUE(qmIsRemovableMountPoint("/media/anna/MY CARD"));
    EXPECT_TRUE(qmIsRemovableMountPoint("/run/media/anna/Backup"));
    EXPECT_FALSE(qmIsRemovableMountPoint("/home"));
    // Shares its first letters with /media but is not inside it.
    EXPECT_FALSE(qmIsRemovableMountPoint("/mediafiles"));
}

TEST(MountTable, FindsTheLongestMountPointHoldingAPath)
{
    // /media/ab comes before /media/a so that neither table order nor a bare prefix gives the
    // answer. A match must end at a slash or at the path's end, so /media/abc/x falls back to the
    // root, and a relative path has no mount point.
    const auto mounts = qmParseMountTable("/dev/a / ext4 rw 0 0\n/dev/b /media/ab ext4 rw 0 0\n"
                                          "/dev/c /media/a ext4 rw 0 0\n");
    EXPECT_EQ(qmFindMountPoint("/media/a/x.txt", mounts), "/media/a");
    EXPECT_EQ(qmFindMountPoint("/media/ab/x.txt", mounts), "/media/ab");
    EXPECT_EQ(qmFindMountPoint("/media/a", mounts), "/media/a");
    EXPECT_EQ(qmFindMountPoint("/media/abc/x", mounts), "/");
    EXPECT_EQ(qmFindMountPoint("relative/x", mounts), "");
}

TEST(MountTable, ReadsLabelsFromTheLabelLinks)
{
    qmTempDir dir;
    const wxString device = dir.Write("dev/sdb1", "");
    dir.Write("dev/sdc1", "");
    const wxString labels = dir.File("by-label");
    ASSERT_TRUE(wxMkdir(labels));
    // The label is the link's name, with \\x20 standing for a space; the link's target tells which
    // device it belongs to.
    ASSERT_EQ(symlink(device.fn_str(), (labels + "/MY\\x20CARD").fn_str()), 0);

    EXPECT_EQ(qmGetMountLabel({device, "/media/x", "vfat"}, labels), "MY CARD");
    // No link leads to this device, so its label is empty.
    EXPECT_EQ(qmGetMountLabel({dir.File("dev/sdc1"), "/media/y", "vfat"}, labels), "");
    EXPECT_EQ(qmGetMountLabel({"server:/x", "/mnt", "nfs"}, labels), "");
}
