#include "ebook/writer/epubwriter.h"
#include "foundation/files/fileops.h"

#include <wx/filename.h>
#include <wx/intl.h>

bool ebEpubWriter::Generate()
{
    // A run lists the files it makes itself (the page map) among the book's files for the package
    // document; the host's list is given back as it was, so that the next run neither lists them twice
    // nor takes them for chapters.
    ebHtmlFileArray& files = GetFileLocations().GetFiles();
    const size_t hostFiles = files.GetCount();
    const bool made = DoGenerate();
    if (files.GetCount() > hostFiles)
        files.RemoveAt(hostFiles, files.GetCount() - hostFiles);
    return made;
}

bool ebEpubWriter::ReportProgress(const wxString& message)
{
    ebProgressReporter* reporter = GetProgressReporter();
    if (!reporter)
        return true;
    if (!reporter->Update(m_stepCounter, message))
        return false;
    ++m_stepCounter;
    return true;
}

bool ebEpubWriter::DoGenerate()
{
    const wxString outputName = wxFileName(GetFileLocations().GetOutputFile()).GetFullName();
    wxString mobiName = outputName;
    wxRemoveFileExtension(mobiName);
    mobiName += wxS(".mobi");

    SetOutcome(1);
    if (!ReportProgress(_("Creating content for") + wxS(" ") + outputName + wxS("...")))
        return false;
    ClearOutput();
    if (!PrepareFolders() || !WriteMimetype() || !WriteContainer())
        return false;
    const ebEpubOptions& options = GetOptions();
    if (options.GetGenerateNcx() && !WriteNcx())
        return false;
    const int version = options.GetEpubVersion();
    if (version > 2 && !WriteNavigationDocument())
        return false;
    if (options.GetGenerateAdobePageMap() && version < 3 && GetPageMap().GetCount() > 0 && !WritePageMap())
        return false;
    if (!WriteDisplayOptions() || !WriteCoverPage() || !WriteTitlePage() || !WriteContentsPage() ||
        !WriteStyleSheet() || !CopyContentFiles(false) || !WritePackageDocument() || !WriteEncryption())
        return false;
    if ((options.GetGenerateEpub() || options.GetGenerateEpubForMobipocket()) &&
        !ReportProgress(_("Creating ") + outputName + wxS("...")))
        return false;
    if (!CreateEpubArchive())
        return false;
    if (options.GetGenerateMobipocket() && !ReportProgress(_("Creating ") + mobiName + wxS("...")))
        return false;
    return GenerateMobi();
}
