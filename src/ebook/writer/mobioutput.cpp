/*
 * Turns the finished package into a MOBI file by running an external converter, either Calibre's
 * ebook-convert or kindlegen, and leaves the result beside the configured output file. This is the
 * last step of DoGenerate, because it works from the package document and the EPUB archive path
 * that the earlier steps leave behind. An earlier MOBI is moved aside first, and success is judged
 * by which files exist afterwards.
 */
#include "ebook/writer/epubwriter.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/fileops.h"
#include "foundation/files/shell.h"
#include "foundation/ui/metafile.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>


bool ebEpubWriter::GenerateMobi()
{
    const ebEpubOptions& options = GetOptions();
    // Returns true when the option is off, because DoGenerate passes this result on as that of the
    // whole run.
    if (!options.GetGenerateMobipocket())
        return true;
    const bool calibre = options.GetUseCalibreConvert();
    const wxString& command = calibre ? GetCalibreCommand() : GetKindleGenCommand();
    if (command.empty())
    {
        Log(calibre ? _("The Calibre ebook-convert command was empty. MobiPocket file not generated.")
                    : _("The kindlegen command was empty. MobiPocket file not generated."),
            0);
        return false;
    }

    const ebFileLocations& locations = GetFileLocations();
    const wxString& sub = locations.GetContentFolder();
    const wxString packagePath =
        JoinPath(locations.GetWorkingFolder(),
                 sub.empty() ? locations.GetPackageFile() : sub + wxS("/") + locations.GetPackageFile());
    // kindlegen gets no output path here. Its result is looked for next to the package document,
    // so content.opf gives content.mobi in the same folder, to be copied from there.
    wxString kindleOutput = packagePath;
    wxSetFileExtension(kindleOutput, wxS("mobi"));
    wxString mobiPath = locations.GetOutputFile();
    wxSetFileExtension(mobiPath, wxS("mobi"));
    const wxString epubPath = GetEpubArchivePath();
    const wxString backupPath = mobiPath + wxS(".bak");

    // The library's log output stays off from here to the result, on every way out.
    wxLogNull logOff;
    // With the old file out of the way, a file found at mobiPath after the run is new output. The
    // flag is set only if the rename worked, so the later steps restore or delete only a backup
    // made here.
    bool backedUp = false;
    if (wxFileExists(mobiPath))
        backedUp = wxRenameFile(mobiPath, backupPath, true);

    // Words of the configured command, then each path as one argument: nothing goes through a shell.
    wxArrayString arguments = wxSplitCommandLine(command);
    // For the log only; the process is started from the arguments array.
    wxString commandText = command;
    if (calibre)
    {
        const wxString input = epubPath.empty() ? packagePath : epubPath;
        arguments.Add(input);
        arguments.Add(mobiPath);
        commandText << wxS(" \"") << input << wxS("\" \"") << mobiPath << wxS("\"");
    }
    else
    {
        if (!options.GetKindleGenLocale().empty())
        {
            arguments.Add(wxS("-locale"));
            arguments.Add(options.GetKindleGenLocale());
            commandText << wxS(" -locale ") << options.GetKindleGenLocale();
        }
        arguments.Add(packagePath);
        commandText << wxS(" \"") << packagePath << wxS("\"");
    }
    Log(_("Running ") + commandText, 2);

    wxArrayString outputLines, errorLines;
    if (!RunCommandCapturingLines(arguments, outputLines, errorLines))
    {
        if (backedUp)
            wxRenameFile(backupPath, mobiPath, true);
        Log(wxString::Format(_("Could not run %s. Please check your Kindlegen settings."), command), 0);
        return false;
    }
    for (const wxArrayString* lines : {&outputLines, &errorLines})
        for (const wxString& raw : *lines)
        {
            if (raw.empty())
                continue;
            const wxString line = wxRedecodeAsUtf8(raw);
            // The first match decides, so a line holding both markers is logged at level 1.
            if (line.Contains(wxS("Warning(")))
                Log(line, 1);
            else if (line.Contains(wxS("Error(")))
                Log(line, 0);
            else
                Log(line, 2);
            AddConverterOutput(line);
        }

    bool made;
    if (calibre)
        made = wxFileExists(mobiPath);
    else
    {
        made = wxFileExists(kindleOutput) && wxCopyFile(kindleOutput, mobiPath, true);
        // The converter's copy is removed whether or not the copying worked, so none stays behind
        // in the working folder.
        if (wxFileExists(kindleOutput))
            wxRemoveFile(kindleOutput);
        if (!made)
            Log(_("There may be a problem with your destination file name") + wxS(" ") + mobiPath, 0);
    }
    if (backedUp)
    {
        if (!made && !wxFileExists(mobiPath))
            wxRenameFile(backupPath, mobiPath, true);
        else
            wxRemoveFile(backupPath);
    }
    if (made)
    {
        Log(wxString::Format(_("MobiPocket compilation successful at %s."), wxDateTime::Now().Format()), 0);
        Log(wxString::Format(_("Created %s."), mobiPath), 0);
        return true;
    }
    SetOutcome(2);
    Log(_("Sorry, could not create MobiPocket file."), 0);
    if (!wxFileExists(command))
        Log(wxString::Format(_("In particular, the command %s does not exist."), command), 0);
    return false;
}
