// Feeds bytes as a mount table (the /proc/self/mounts layout) to its parser, and what it gives to the
// functions that look at the entries: storage and removable mounts and the mount point of a path.
#include "fuzzsupport.h"
#include "platform/mounts.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<qmMountEntry> mounts = qmParseMountTable(text);
    // Every entry comes from at least one line of the text.
    if (mounts.size() > size)
        abort();
    size_t checked = 0;
    for (const qmMountEntry& entry : mounts)
    {
        // The mount point check walks every entry: a few dozen keep a long table from becoming slow.
        if (++checked > 64)
            break;
        qmIsStorageMount(entry);
        qmIsRemovableMountPoint(entry.mountPoint);
        // A mount point always lies on its own mount, or on a longer one of the same path.
        if (!entry.mountPoint.empty() && entry.mountPoint[0] == '/' && qmFindMountPoint(entry.mountPoint, mounts).empty())
            abort();
    }
    qmFindMountPoint("/media/anna/CARD/Book.qms", mounts);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("linux", "sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
                                "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
                                "/dev/nvme0n1p2 / ext4 rw,relatime,errors=remount-ro 0 0\n"
                                "tmpfs /run tmpfs rw,nosuid,nodev,size=1616416k,mode=755 0 0\n"
                                "/dev/sdb1 /media/anna/MY\\040CARD vfat rw,nosuid,nodev,uid=1000 0 0\n"
                                "server:/share /mnt/share nfs4 rw,relatime 0 0\n");
    seeds.emplace_back("run-media", "/dev/sdc1 /run/media/ben/Back\\011Up exfat rw 0 0\n"
                                    "overlay /var/lib/docker/overlay2/x/merged overlay rw 0 0\n");
    seeds.emplace_back("odd-escapes", "/dev/sdd1 /media/a\\134b\\0 ext4 rw 0 0\n/dev/x\n\n \t \n");
}
