#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

// Drives and volumes on Linux come from the mount table: every mounted file system is a
// volume, its mount point is the volume's root, and removable media are the mounts that the
// desktop makes under /media or /run/media.

struct qmMountEntry
{
    wxString device;     // such as /dev/sdb1, or server:/share
    wxString mountPoint; // such as /media/anna/CARD
    wxString type;       // file system type, such as ext4 or vfat
};

// Parses the text of a mount table (the /proc/self/mounts layout: device, mount point, type,
// options, ...; blanks inside a field written as octal escapes such as \040).
std::vector<qmMountEntry> qmParseMountTable(const std::string& text);
// Reads and parses a mount table file; empty when it cannot be read.
std::vector<qmMountEntry> qmReadMountTable(const wxString& path);
// Reads the system's mount table (/proc/self/mounts unless tests named another file).
std::vector<qmMountEntry> qmReadMountTable();
// Tests point the system's mount table and label folder at fixtures; empty texts restore them.
void qmSetMountTableFile(const wxString& path);
void qmSetDiskLabelFolder(const wxString& folder);
wxString qmGetDiskLabelFolder();

// True for mounts that hold the user's files: block devices and network shares, not the
// kernel's pseudo file systems (proc, sysfs, tmpfs, cgroup, overlay and the like).
bool qmIsStorageMount(const qmMountEntry& entry);
// True for a mount point under /media/ or /run/media/.
bool qmIsRemovableMountPoint(const wxString& mountPoint);

// The mount point whose volume holds the path: the longest mount point that is the path or one
// of its parent folders. Empty when the path is not absolute or no mount matches.
wxString qmFindMountPoint(const wxString& path, const std::vector<qmMountEntry>& mounts);

// The label of a mounted volume as the system's label links name it (a link in byLabelFolder,
// named after the label, that points to the mount's device); empty when it has none.
// byLabelFolder empty means the system's folder (/dev/disk/by-label).
wxString qmGetMountLabel(const qmMountEntry& entry, const wxString& byLabelFolder = wxString());
