/*
 * Draws Windows metafiles as bitmaps, converts them to SVG with an external program, and runs
 * commands while collecting what they print. For drawing, ReadPlaceableMetafileHeader splits a
 * file into its header values and a plain copy, which qmRenderWindowsMetafile draws and
 * RenderMetafileToBitmap then deletes. For conversion, an argument list is built and run through
 * RunCommandAndCaptureOutput, and only the presence of the target file counts as success. Both
 * ways put their files into one private folder that is made on first use and removed by a module
 * when the program ends.
 */
#include "foundation/ui/metafile.h"

#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/workfolder.h"
#include "platform/wmfrender.h"

#include <wx/bitmap.h>
#include <wx/cmdline.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Metafile copies and converted pictures live in a folder of our own (mode 0700, made with
// mkdtemp) rather than under fixed names in the shared temporary folder, where another user could
// plant a file or a link under the expected name. The folder goes when the program ends.
wxString g_privateFolder;

wxString PrivateTempFolder()
{
    // The folder is made once and reused. If it has vanished in the meantime a new one is made, so
    // a long-running program can go on.
    if (!g_privateFolder.empty() && wxDirExists(g_privateFolder))
        return g_privateFolder;
    wxString base = wxGetTemporaryFolder();
    if (base.empty())
        base = wxT("/tmp");
    if (!base.EndsWith(wxT("/")))
        base += wxT("/");
    g_privateFolder = qmMakePrivateFolder(base, wxT("quillmere-pictures-"));
    // An empty result is the sign of failure that callers must test for. Since the variable stays
    // empty, the next call tries again.
    if (g_privateFolder.empty())
        wxLogSysError(_("Could not create a private temporary folder in %s"), base);
    return g_privateFolder;
}

// The toolkit finds this class through its dynamic class information, creates it at start and
// calls OnExit at shutdown. OnInit makes no folder, so a program that never needs one leaves none
// behind.
class PrivateTempFolderModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        if (!g_privateFolder.empty() && wxDirExists(g_privateFolder))
            wxFileName::Rmdir(g_privateFolder, wxPATH_RMDIR_RECURSIVE);
        g_privateFolder.clear();
    }

private:
    wxDECLARE_DYNAMIC_CLASS(PrivateTempFolderModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(PrivateTempFolderModule, wxModule);

// Switches logging off for a scope and puts the previous state back.
class LoggingOff
{
public:
    // EnableLogging returns the former state, so scopes can be nested: an inner one finds false
    // and puts false back.
    LoggingOff() : m_was(wxLog::EnableLogging(false)) {}
    ~LoggingOff() { wxLog::EnableLogging(m_was); }

private:
    bool m_was;
};

// Compared with the first four bytes of the file, low byte first, so a matching file begins with
// the bytes D7 CD C6 9A.
const unsigned long kPlaceableKey = 0x9AC6CDD7;

int Scaled(int value, int percent)
{
    if (percent == 100)
        return value;
    // Adding 0.5 before the cut rounds to the nearest pixel: 15 at 50 percent is 7.5 and becomes
    // 8.
    return static_cast<int>(value * percent / 100.0 + 0.5);
}

bool IsEnhancedMetafileFile(const wxString& file)
{
    return wxEnhMetaFile(file).IsOk();
}

bool IsLibwmfConverter(const wxArrayString& arguments)
{
    // Only the program's own name counts: "/usr/bin/wmf2svg" matches, while "java -jar
    // wmf2svg.jar" does not, as its first argument is java. ConvertMetafileToSvg chooses the order
    // of arguments by this.
    return !arguments.empty() && wxFileName(arguments[0]).GetFullName() == wxT("wmf2svg");
}

// A program name without a folder is looked up in PATH, as exec would.
bool ProgramExists(const wxString& program)
{
    if (program.empty())
        return false;
    if (program.Find(wxT('/')) != wxNOT_FOUND)
        return wxFileName::IsFileExecutable(program);
    wxString path;
    if (!wxGetEnv(wxT("PATH"), &path))
        return false;
    // The 0 switches off wxSplit's escape character, so a backslash in a folder name stays as it
    // is.
    for (const wxString& folder : wxSplit(path, wxT(':'), 0))
    {
        // An empty entry in PATH stands for the current folder. Folders can carry the execute
        // permission too, so the candidate must also be a file.
        const wxString candidate = (folder.empty() ? wxString(wxT(".")) : folder) + wxT("/") + program;
        if (wxFileExists(candidate) && wxFileName::IsFileExecutable(candidate))
            return true;
    }
    return false;
}

// The arguments written as one line for messages, quoting those that need it.
wxString DisplayCommand(const wxArrayString& arguments)
{
    wxString line;
    for (const wxString& argument : arguments)
    {
        if (!line.empty())
            line += wxT(" ");
        if (argument.empty() || argument.find_first_of(wxT(" \t\"'\\")) != wxString::npos)
        {
            wxString quoted(argument);
            // Backslashes are doubled first; in the other order those put before the quotes would
            // be doubled as well. The argument a"b is shown as "a\"b".
            quoted.Replace(wxT("\\"), wxT("\\\\"));
            quoted.Replace(wxT("\""), wxT("\\\""));
            line += wxT("\"") + quoted + wxT("\"");
        }
        else
            line += argument;
    }
    return line;
}

// A converter's messages are a few lines; the cap keeps a runaway one from filling the memory.
const size_t kMetafileMaxOutputBytes = 16 * 1024 * 1024;

void ReadLines(wxInputStream* stream, wxArrayString& lines)
{
    if (stream)
        qmReadStreamLines(*stream, kMetafileMaxOutputBytes, lines);
}

} // namespace

// The results are set only after the whole copy has been written, so a false answer leaves them as
// they were. On true the caller has to delete plainFile.
bool ReadPlaceableMetafileHeader(const wxString& file, wxRect& box, int& unitsPerInch, wxString& plainFile)
{
    wxLogNull quiet;
    wxFFile in(file, "rb");
    if (!in.IsOpened())
        return false;
    unsigned char header[22];
    // This read also moves the file position past the header, so the copy loop below starts at the
    // plain metafile.
    if (in.Read(header, sizeof header) != sizeof header)
        return false;
    // Puts the bytes together low one first, whatever the byte order of the machine.
    const auto u16 = [&](int offset) { return static_cast<unsigned int>(header[offset] | (header[offset + 1] << 8)); };
    // The box may have negative coordinates: FF FF reads as 65535 and becomes -1 through int16_t.
    const auto s16 = [&](int offset) { return static_cast<int>(static_cast<int16_t>(u16(offset))); };
    const unsigned long key = u16(0) | (static_cast<unsigned long>(u16(2)) << 16);
    if (key != kPlaceableKey)
        return false;
    const int left = s16(6), top = s16(8), right = s16(10), bottom = s16(12);

    const wxString folder = PrivateTempFolder();
    if (folder.empty())
        return false;
    // The source's folder is not part of the name, so files of the same name share one target. A
    // copy must be used up before the next such file is read.
    const wxString target = folder + wxT("/") + wxFileName(file).GetFullName() + wxT(".mf");
    if (wxFileExists(target))
        wxRemoveFile(target);
    wxFFile out(target, "wb");
    if (!out.IsOpened())
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;)
    {
        const size_t count = in.Read(buffer, sizeof buffer);
        if (count > 0 && out.Write(buffer, count) != count)
        {
            ok = false;
            break;
        }
        // A short read means either the end or an error, and only Error tells them apart. If the
        // rest is an exact multiple of the buffer size, one more read gives 0 and ends the loop.
        if (count < sizeof buffer)
        {
            ok = !in.Error();
            break;
        }
    }
    // Close comes first in the test so that the file is closed in either case before it is
    // removed. It also writes out what is still buffered, so a full disk may show only here.
    if (!out.Close() || !ok)
    {
        wxRemoveFile(target);
        return false;
    }

    // Both edges count as part of the box: left 0 and right 99 make a width of 100.
    box = wxRect(left, top, right - left + 1, bottom - top + 1);
    unitsPerInch = static_cast<int>(u16(14));
    plainFile = target;
    return true;
}

// Hundredths of a millimetre to pixels at 96 per inch, with 2540 units to the inch. Fractions are
// cut off: 1000 gives 37.8 and becomes 37. The product is formed in long long because it could
// overflow an int.
void wxHimetricToPixels96(int& x, int& y)
{
    x = static_cast<int>(static_cast<long long>(x) * 96 / 2540);
    y = static_cast<int>(static_cast<long long>(y) * 96 / 2540);
}

wxSize wxGetEnhMetaFileSize96(const wxEnhMetaFile& metafile)
{
    wxEnhMetaFileHeader header;
    if (!metafile.IsOk() || !metafile.GetHeader(header))
        return wxDefaultSize;
    int width = header.frameRight, height = header.frameBottom;
    wxHimetricToPixels96(width, height);
    return wxSize(width, height);
}

bool RenderMetafileToBitmap(const wxString& file, wxBitmap& bitmap, int percent)
{
    if (!wxFileExists(file))
        return false;

    wxString problem;
    bool drawn = false;
    {
        // Silences the loading and drawing attempts. The warning below stands outside this block
        // because it would be swallowed inside it.
        LoggingOff quiet;
        wxEnhMetaFile enhanced(file);
        if (enhanced.IsOk())
        {
            const wxSize natural = wxGetEnhMetaFileSize96(enhanced);
            // The conversion cuts fractions off, so an edge of 26 units or fewer comes out as 0
            // pixels.
            if (natural == wxDefaultSize || natural.x <= 0 || natural.y <= 0)
                return false;
            // Nothing on Linux plays enhanced metafiles; say so rather than show a blank picture.
            problem = _("enhanced metafiles (EMF) cannot be drawn on this system, only Windows metafiles (WMF)");
        }
        else
        {
            wxRect box;
            int unitsPerInch = 0;
            wxString plain;
            if (!ReadPlaceableMetafileHeader(file, box, unitsPerInch, plain))
                return false;
            // A header may give 0 here, by which toPixels would divide.
            if (unitsPerInch == 0)
                unitsPerInch = 1440;
            // 72 pixels per inch of the box, through an intermediate unit of 1/254.1 inch that is
            // truncated, as the pictures have always been sized.
            const auto toPixels = [&](int d) {
                // At 1440 units per inch, d = 1440 gives 254.1, cut to 254; the next line makes
                // that 71.97, which rounds to 72 pixels.
                const int t = static_cast<int>(d * 1440.0 / unitsPerInch * 0.17645833333333333);
                return static_cast<int>(t * 0.2833530106257379 + 0.5);
            };
            const int width = Scaled(toPixels(box.width), percent);
            const int height = Scaled(toPixels(box.height), percent);

            wxImage image;
            if (qmRenderWindowsMetafile(plain, width, height, image, &problem, box.GetSize()))
            {
                bitmap = wxBitmap(image);
                drawn = bitmap.IsOk();
            }
            // The plain copy goes whether or not it could be drawn.
            wxRemoveFile(plain);
        }
    }
    // Files that fail before a reason is known, such as one without the placeable header, give
    // false with no warning.
    if (!drawn && !problem.empty())
        wxLogWarning(_("Sorry, the picture %s could not be shown: %s."), file, problem);
    return drawn;
}

bool GetClipboardMetafileAsBitmap(wxBitmap& WXUNUSED(bitmap), int WXUNUSED(percent))
{
    return false;
}

wxString wxGetDefaultMetafileConverter()
{
    return ProgramExists(wxT("wmf2svg")) ? wxString(wxT("wmf2svg")) : wxString();
}

// On failure svgFile is empty, and output usually says why. The program's messages are added to
// what output already holds, so callers should pass it in empty.
bool ConvertMetafileToSvg(const wxString& metafile, wxString& svgFile, const wxString& converterCommand,
                          wxString& output)
{
    svgFile.clear();
    if (converterCommand.empty())
        return false;

    // Splits by the quoting rules of a Unix shell: java -jar "my tools/x.jar" gives three
    // arguments.
    wxArrayString arguments = wxCmdLineParser::ConvertStringToArgs(converterCommand, wxCMD_LINE_SPLIT_UNIX);
    if (arguments.empty())
        return false;

    // Only wmf2svg is kept from enhanced metafiles; any other converter is given the file and may
    // try.
    if (IsLibwmfConverter(arguments) && IsEnhancedMetafileFile(metafile))
    {
        output = wxString::Format(_("Sorry, %s is an enhanced metafile (EMF), which cannot be converted on this "
                                    "system; only Windows metafiles (WMF) can."),
                                  metafile);
        return false;
    }

    const wxString folder = PrivateTempFolder();
    if (folder.empty())
    {
        output = _("Could not create a private temporary folder.");
        return false;
    }
    // For plan.wmf the target is _tmp_plan.svg in the private folder.
    wxString target = folder + wxT("/_tmp_") + wxFileName(metafile).GetFullName();
    wxRemoveFileExtension(target);
    target += wxT(".svg");
    // A file left from an earlier run would pass for a result below, where only its existence is
    // tested.
    if (wxFileExists(target))
        wxRemoveFile(target);

    if (IsLibwmfConverter(arguments))
    {
        arguments.Add(wxT("-o"));
        arguments.Add(target);
        arguments.Add(metafile);
    }
    else
    {
        arguments.Add(metafile);
        arguments.Add(target);
    }

    // False means only that the program could not be started. Its exit status is not looked at, so
    // the check for the target file has to catch a failed conversion.
    if (!RunCommandAndCaptureOutput(arguments, wxString(), output, nullptr))
    {
        output = wxString(_("There was a problem executing")) + wxT(" ") + DisplayCommand(arguments) + wxT(". ") +
                 _("Please check your WMF2SVG and Java settings.");
        return false;
    }
    if (!output.empty())
    {
        // Thins out blank lines in two passes: four line feeds in a row become two here and one in
        // the next step.
        output.Replace(wxT("\n\n\n"), wxT("\n"));
        output.Replace(wxT("\n\n"), wxT("\n"));
    }
    if (wxFileExists(target))
    {
        svgFile = target;
        return true;
    }
    return false;
}

bool RunCommandAndCaptureOutput(const wxString& command, const wxString& failureNote, wxString& output,
                                wxArrayString* lines)
{
    // No shell is involved, so pipes, wildcards and redirections in the command reach the program
    // as plain arguments.
    return RunCommandAndCaptureOutput(wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX),
                                      failureNote, output, lines);
}

// True means the program was started, not that it succeeded; exitStatus carries that. On false
// neither array has been added to.
bool RunCommandCapturingLines(const wxArrayString& arguments, wxArrayString& outputLines, wxArrayString& errorLines,
                              long* exitStatus)
{
    LoggingOff quiet;
    wxBusyCursor busy;

    // exec failing in the child still looks like a started program to wxExecute, so a program that
    // is not there is caught first.
    if (arguments.empty() || !ProgramExists(arguments[0]))
        return false;
    // argv holds only pointers into these buffers, so they must live until wxExecute has returned.
    std::vector<wxCharBuffer> buffers;
    std::vector<const char*> argv;
    for (const wxString& argument : arguments)
        buffers.push_back(argument.mb_str(*wxConvFileName));
    for (const wxCharBuffer& buffer : buffers)
        argv.push_back(buffer.data());
    // wxExecute finds the end of the arguments by this null.
    argv.push_back(nullptr);

    wxProcess process;
    process.Redirect();
    // The call waits for the program to end, so a process object on the stack is enough. With
    // wxEXEC_NOEVENTS no events are handled meanwhile, so the user cannot start anything else
    // during the wait.
    const long status = wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS, &process);
    if (status == -1)
        return false;
    if (exitStatus)
        *exitStatus = status;
    ReadLines(process.GetErrorStream(), errorLines);
    ReadLines(process.GetInputStream(), outputLines);
    return true;
}

bool RunCommandAndCaptureOutput(const wxArrayString& arguments, const wxString& failureNote, wxString& output,
                                wxArrayString* lines)
{
    wxArrayString outputLines, errorLines;
    const bool started = RunCommandCapturingLines(arguments, outputLines, errorLines);
    // Error lines go before the normal output, whatever order the program wrote them in. When it
    // did not start, both arrays are empty.
    for (const wxString& line : errorLines)
    {
        output += line + wxT("\n");
        if (lines)
            lines->Add(line);
    }
    for (const wxString& line : outputLines)
    {
        output += line + wxT("\n");
        if (lines)
            lines->Add(line);
    }
    if (!started)
    {
        // The note goes only into output, not into lines.
        if (!failureNote.empty())
            output += failureNote + wxT("\n");
        return false;
    }
    return true;
}
