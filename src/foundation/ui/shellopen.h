#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>

// Opening documents, folders and web addresses the way the desktop would: through xdg-open.
// A document never starts a program, whatever its name; programs start only where the user
// configured them, from an argument list.

// Opens a file, folder or URL with the desktop's default action. True when the opener started.
bool wxShellOpen(const wxString& target);
inline bool ShellOpen(const wxString& target) { return wxShellOpen(target); }

// Opens a file with the program the desktop associates with its type. When no program is
// associated, says so (unless quiet) with the hint as the second line, and answers false.
// Files named as Windows programs (".exe", ".com", ".cmd", ".bat") or desktop launchers are not
// opened at all.
bool wxOpenFileWithAssociatedApp(const wxString& filename, const wxString& hint, bool quiet = false);
inline bool OpenFileWithAssociatedApp(const wxString& filename, const wxString& hint, bool quiet = false)
{
    return wxOpenFileWithAssociatedApp(filename, hint, quiet);
}
// Whether the file is named as a program or a desktop launcher, which the opening above refuses with a
// message of its own (a caller that reports its failure need not say it twice).
bool qmIsRefusedProgramFile(const wxString& filename);
bool wxOpenPdfFile(const wxString& filename);
inline bool OpenPdfFile(const wxString& filename) { return wxOpenPdfFile(filename); }
bool OpenSoundFile(const wxString& filename);
inline bool PlaySoundFile(const wxString& filename) { return OpenSoundFile(filename); }

// Whether any pattern of the filters (each "*.a;*.b"; the catch-alls "*.*" and "*" aside)
// matches a file with the extension, ignoring case.
bool wxFilterListAcceptsExtension(const wxArrayString& filters, const wxString& extension);

// A list of file-dialog filters, as the dialogs that ask for files keep it.
class wxFileFilterList
{
public:
    wxFileFilterList() = default;
    explicit wxFileFilterList(const wxArrayString& filters) : m_filters(filters) {}

    bool wxFilterListAcceptsExtension(const wxString& extension) const
    {
        return ::wxFilterListAcceptsExtension(m_filters, extension);
    }
    wxArrayString& GetFilters() { return m_filters; }
    const wxArrayString& GetFilters() const { return m_filters; }

private:
    wxArrayString m_filters;
};

// Special folders by their Windows CSIDL numbers, answered with the XDG folders: desktop (0x00,
// 0x10), documents (0x05), music (0x0d), videos (0x0e), application data (0x1a), local
// application data (0x1c), pictures (0x27), home (0x28), programs (0x26: the install prefix).
// Empty for any other number.
enum
{
    wxCSIDL_DESKTOP = 0x00,
    wxCSIDL_PERSONAL = 0x05,
    wxCSIDL_MYMUSIC = 0x0d,
    wxCSIDL_MYVIDEO = 0x0e,
    wxCSIDL_DESKTOPDIRECTORY = 0x10,
    wxCSIDL_APPDATA = 0x1a,
    wxCSIDL_LOCAL_APPDATA = 0x1c,
    wxCSIDL_PROGRAM_FILES = 0x26,
    wxCSIDL_MYPICTURES = 0x27,
    wxCSIDL_PROFILE = 0x28
};
wxString wxGetShellFolder(int csidl);
wxString wxGetProgramFilesFolder();
