/*
 * Hands files and addresses to the desktop launcher and answers related questions about file types
 * and standard folders. wxShellOpen sorts a target into file URL, other URL or path and passes it
 * straight on. wxOpenFileWithAssociatedApp stands in front of the launcher for documents: it
 * refuses program extensions, then checks that an application is associated, so that the user gets
 * a helpful message when none is. The PDF and sound functions only add their own hint to it.
 */
#include "foundation/ui/shellopen.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/paths.h"
#include "platform/launcher.h"
#include "foundation/ui/writermessage.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <memory>

namespace {
// "scheme:..." with a scheme of two or more letters (one letter is a Windows drive).
bool HasUrlScheme(const wxString& target)
{
    // No colon gives -1 and "C:\a.txt" gives 1, so both fail the test, while "mailto:x" gives 6
    // and goes on.
    const int colon = target.Find(':');
    if (colon < 2 || !(target[0] < 128 && wxIsalpha(target[0])))
        return false;
    for (int i = 1; i < colon; ++i)
    {
        const wxUniChar c = target[i];
        // The test for ASCII comes first because wxIsalnum can also accept letters outside it. "my
        // file:1" fails at the space and so counts as a path.
        if (!(c < 128 && (wxIsalnum(c) || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

bool IsProgramExtension(const wxString& ext)
{
    // Expects the extension in lower case without its dot; callers lower it first.
    return ext == "exe" || ext == "com" || ext == "cmd" || ext == "bat" || ext == "desktop";
}

void ShowRunCommandMessage(const wxString& text)
{
    wxMessageBox(text, _("Run command"), wxOK | wxICON_EXCLAMATION, nullptr);
}
} // namespace

bool wxShellOpen(const wxString& target)
{
    if (target.empty())
        return false;
    qmDesktopLauncher& launcher = qmGetDesktopLauncher();
    // Must come before the scheme test, which would also accept "file:" and send it to OpenUrl
    // instead of opening a local path.
    if (target.StartsWith("file:"))
    {
        const wxString path = wxFileURLToFilename(target);
        return !path.empty() && launcher.OpenDocument(path);
    }
    if (HasUrlScheme(target))
        return launcher.OpenUrl(target);
    return launcher.OpenDocument(target);
}

bool qmIsRefusedProgramFile(const wxString& filename)
{
    // The name alone decides and the file is not read: "Setup.EXE" is refused like "setup.exe".
    wxString folder, name, ext;
    wxSplitFilePath(filename, &folder, &name, &ext);
    return IsProgramExtension(ext.Lower());
}

bool wxOpenFileWithAssociatedApp(const wxString& filename, const wxString& hint, bool quiet)
{
    if (filename.empty())
        return false;
    wxString folder, name, ext;
    wxSplitFilePath(filename, &folder, &name, &ext);
    ext.MakeLower();

    // Web pages skip the association lookup, so neither hint nor quiet has an effect on them.
    if (ext == "html" || ext == "htm" || ext == "sgml")
        return wxShellOpen(filename);

    if (IsProgramExtension(ext))
    {
        const wxString refusal =
            wxString::Format(_("Did not open \"%s\": it is a program, and documents never start programs."), filename);
        // A quiet caller says what went wrong in its own words.
        if (quiet)
            wxLogWarning(wxT("%s"), refusal);
        else
            qmTellWriterWarning(refusal);
        return false;
    }
    // Without an extension there is no type to look up; the desktop tells the type by content.
    if (ext.empty())
        return qmGetDesktopLauncher().OpenDocument(filename);

    const wxString message = hint.empty() ? wxString(_("Please install a suitable application.")) : hint;
    // GetFileTypeFromExtension returns an object the caller must delete, or null for an unknown
    // type.
    std::unique_ptr<wxFileType> type;
    {
        // The inner block ends the silence right after the lookup, so later log messages are not
        // swallowed.
        wxLogNull quietLookup;
        type.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(ext));
    }
    if (!type)
    {
        if (!quiet)
            ShowRunCommandMessage(
                wxString::Format(_("Could not determine the application for extension %s.\n%s"), ext, message));
        return false;
    }
    wxString command;
    {
        wxLogNull quietLookup;
        // Clearing on failure lets the one test for an empty command cover both a failed lookup
        // and a blank answer.
        if (!type->GetOpenCommand(&command, wxFileType::MessageParameters(filename, wxEmptyString)))
            command.clear();
    }
    if (command.empty())
    {
        if (!quiet)
            ShowRunCommandMessage(
                wxString::Format(_("Could not determine the command for running %s.\n%s"), filename, message));
        return false;
    }
    // The desktop's opener starts the associated program with the file as one argument; the
    // command text found above is only the sign that a program is associated.
    return qmGetDesktopLauncher().OpenDocument(filename);
}

bool wxOpenPdfFile(const wxString& filename)
{
    // The file's own extension still decides what opens it; the hint appears only when no
    // application is found.
    return wxOpenFileWithAssociatedApp(
        filename, _("Please download and install a suitable PDF viewer, such as Adobe Acrobat Reader."), false);
}

bool OpenSoundFile(const wxString& filename)
{
    return wxOpenFileWithAssociatedApp(
        filename, _("Please download and install a suitable sound player."), false);
}

bool wxFilterListAcceptsExtension(const wxArrayString& filters, const wxString& extension)
{
    // The extension comes without a dot: "PNG" becomes "dummy.png", which matches the pattern
    // "*.png".
    const wxString probe = "dummy." + extension.Lower();
    for (const wxString& filter : filters)
    {
        // One filter may hold several patterns, as in "*.png; *.jpg"; the space is trimmed, and
        // the empty token from a doubled semicolon is skipped below.
        wxStringTokenizer tok(filter, ";", wxTOKEN_RET_EMPTY_ALL);
        while (tok.HasMoreTokens())
        {
            wxString pattern = tok.GetNextToken();
            pattern.Trim(true).Trim(false);
            pattern.MakeLower();
            // Catch-all patterns do not count, so a list holding just "*.*" gives false: the
            // extension must be covered by a more specific pattern.
            if (pattern.empty() || pattern == "*.*" || pattern == "*")
                continue;
            if (probe.Matches(pattern))
                return true;
        }
    }
    return false;
}

wxString wxGetShellFolder(int csidl)
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    switch (csidl)
    {
    case wxCSIDL_DESKTOP:
    case wxCSIDL_DESKTOPDIRECTORY:
        return paths.GetUserDir(wxStandardPaths::Dir_Desktop);
    case wxCSIDL_PERSONAL:
        return paths.GetUserDir(wxStandardPaths::Dir_Documents);
    case wxCSIDL_MYMUSIC:
        return paths.GetUserDir(wxStandardPaths::Dir_Music);
    case wxCSIDL_MYVIDEO:
        return paths.GetUserDir(wxStandardPaths::Dir_Videos);
    case wxCSIDL_MYPICTURES:
        return paths.GetUserDir(wxStandardPaths::Dir_Pictures);
    case wxCSIDL_APPDATA:
    {
        wxString configHome;
        // The XDG base directory rules call for ignoring a relative path, so a value such as
        // "conf" leads to .config in the home folder.
        if (qmGetEnvPath("XDG_CONFIG_HOME", &configHome) && wxFileName(configHome).IsAbsolute())
            return configHome;
        return wxGetHomeDir() + "/.config";
    }
    case wxCSIDL_LOCAL_APPDATA:
    {
        wxString dataHome;
        // The same rule applies here, with .local/share as the fallback.
        if (qmGetEnvPath("XDG_DATA_HOME", &dataHome) && wxFileName(dataHome).IsAbsolute())
            return dataHome;
        return wxGetHomeDir() + "/.local/share";
    }
    case wxCSIDL_PROFILE:
        return wxGetHomeDir();
    case wxCSIDL_PROGRAM_FILES:
        // This is the prefix the running program was installed under, not a folder shared by all
        // programs.
        return paths.GetInstallPrefix();
    default:
        return wxString();
    }
}

wxString wxGetProgramFilesFolder()
{
    return wxGetShellFolder(wxCSIDL_PROGRAM_FILES);
}
