/*
 * Holds the parts of the generator that the other steps build on: its state, the log, the archive
 * lists, the path helpers and the first steps of a run. PrepareFolders has to come before the
 * steps that write, because it turns the book's locations into the absolute paths they join names
 * to and makes the folders they write into. A step that writes a file saves it first and then
 * lists its entry name and full path through AddArchiveEntry. The module at the end ties the
 * semantic-type tables to the life of the application.
 */
#include "ebook/writer/epubwriter.h"

#include "ebook/writer/texthelpers.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "values/stringtable.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

// Resets these four members only. Called on a writer already in use, it leaves the book, the log,
// the archive lists and the outcome as they are.
void ebEpubWriter::Init()
{
    m_verbosity = 2;
    m_stringTable = nullptr;
    m_progressReporter = nullptr;
    m_stepCounter = 0;
}

void ebEpubWriter::Copy(const ebEpubWriter& other)
{
    if (this == &other)
        return;
    m_fileLocations = other.m_fileLocations;
    m_basicInfo = other.m_basicInfo;
    m_options = other.m_options;
    m_tableOfContents = other.m_tableOfContents;
    m_navMaps = other.m_navMaps;
    m_pageMap = other.m_pageMap;
    m_log = other.m_log;
    m_verbosity = other.m_verbosity;
    // The names, the set and the paths travel together: HasArchiveEntry asks the set alone, so a
    // copy without it would deny entries that its own lists hold.
    m_archiveNames = other.m_archiveNames;
    m_archiveNameSet = other.m_archiveNameSet;
    m_archivePaths = other.m_archivePaths;
    m_kindleGenCommand = other.m_kindleGenCommand;
    m_calibreCommand = other.m_calibreCommand;
    // The fixed time goes along too, so a copy stamps its documents with the same time as its
    // source.
    m_fixedTime = other.m_fixedTime;
}

void ebEpubWriter::Log(const wxString& message, int level)
{
    // Low levels matter most: at verbosity 2 the levels 0, 1 and 2 are kept and 3 is dropped,
    // while a message of level 0 is lost only under a negative verbosity.
    if (m_verbosity >= level)
    {
        m_log += message;
        m_log += wxS("\n");
    }
}

void ebEpubWriter::AddConverterOutput(const wxString& line)
{
    m_converterOutput += line;
    m_converterOutput += wxS("\n");
}

wxString ebEpubWriter::Translate(const wxString& text) const
{
    if (!m_stringTable)
        return text;
    return m_stringTable->Lookup(text, true);
}

wxString ebEpubWriter::JoinPath(const wxString& folder, const wxString& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    return wxJoinPath(folder, name, wxS("/"));
}

wxString ebEpubWriter::GetContentFolder() const
{
    const wxString& sub = m_fileLocations.GetContentFolder();
    if (sub.empty())
        return m_fileLocations.GetWorkingFolder();
    return JoinPath(m_fileLocations.GetWorkingFolder(), sub);
}

wxString ebEpubWriter::GetDefaultCoverPageName() const
{
    return ebGeneratedContentInfo(m_options).GetCoverPageFileName();
}

void ebEpubWriter::ClearOutput()
{
    m_log.clear();
    m_converterOutput.clear();
    // The three archive containers are emptied together. A name left in the set would make
    // AddArchiveEntryOnce pass over that file on the next run.
    m_archiveNames.Clear();
    m_archivePaths.Clear();
    m_archiveNameSet.clear();
}

void ebEpubWriter::AddArchiveEntry(const wxString& name, const wxString& path)
{
    // One index links a name with its path, so both lists grow in step. Nothing here stops a
    // repeated name: it would stand twice in the lists and once in the set, so a step that may
    // meet a name again asks HasArchiveEntry first.
    m_archiveNames.Add(name);
    m_archivePaths.Add(path);
    m_archiveNameSet.insert(name);
}

bool ebEpubWriter::HasArchiveEntry(const wxString& name) const
{
    return m_archiveNameSet.count(name) != 0;
}

wxDateTime ebEpubWriter::GetCurrentTime() const
{
    return m_fixedTime.IsValid() ? m_fixedTime : wxDateTime::Now();
}

bool ebEpubWriter::HasCoverImage() const
{
    const wxString& cover = m_fileLocations.GetCoverImage();
    // The disk is asked last, and only when the option is on and a cover is named.
    return m_options.GetGenerateCoverPage() && !cover.empty() && wxFileExists(m_fileLocations.MakeAbsolute(cover));
}

int ebEpubWriter::CountTextFiles() const
{
    int count = 0;
    const ebHtmlFileArray& files = m_fileLocations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
        if (!files[i].GetFileName().empty() && files[i].IsText())
            ++count;
    return count;
}

bool ebEpubWriter::WritePackageFile(const wxString& fullPath, const wxString& text)
{
    // The run reports through its log; the saver's own messages would pop up in the host's window.
    wxLogNull quiet;
    if (!wxSaveTextFileSafely(fullPath, text, wxS("UTF-8"), 0, false))
    {
        Log(wxString::Format(_("Could not create %s."), fullPath), 0);
        return false;
    }
    return true;
}

namespace
{
// Makes the folder and its parents with 0777 less the umask; true when it exists afterwards.
bool EpubWriterEnsureFolder(const wxString& folder)
{
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The result of Mkdir is not used. Looking again afterwards also accepts a folder that
    // something else made in the meantime.
    return wxDirExists(folder);
}
} // namespace

// Checks the book's folders and rewrites the locations in place. What was changed before a failure
// stays changed, so a false return can leave the working folder made and its path already
// absolute.
bool ebEpubWriter::PrepareFolders()
{
    ebFileLocations& locations = m_fileLocations;
    // The normalised form serves the tests below only; the project folder kept in the locations is
    // not replaced by it.
    const wxString project = wxNormalisePath(locations.GetProjectFolder());
    if (project.empty() || !wxDirExists(project))
    {
        Log(_("Missing project folder."), 0);
        return false;
    }
    if (!wxIsAbsolutePathNormalised(project))
    {
        Log(_("Project folder must be an absolute path."), 0);
        return false;
    }
    if (locations.GetWorkingFolder().empty())
    {
        Log(_("Missing working folder."), 0);
        return false;
    }
    locations.SetWorkingFolder(locations.MakeAbsolute(locations.GetWorkingFolder()));
    if (!EpubWriterEnsureFolder(locations.GetWorkingFolder()))
    {
        Log(_("Could not create working folder."), 0);
        return false;
    }
    locations.SetOutputFile(locations.MakeAbsolute(locations.GetOutputFile()));
    if (!locations.GetStyleSheet().empty())
        locations.SetStyleSheet(locations.MakeAbsolute(locations.GetStyleSheet()));
    // GetContentFolder joins the subfolder to the working folder, so it gives the right place only
    // now that the working folder has been made absolute.
    if (!EpubWriterEnsureFolder(GetContentFolder()))
    {
        Log(_("Could not create content folder."), 0);
        return false;
    }
    if (m_options.GetGenerateCoverPage() && locations.GetCoverImage().empty())
        locations.SetCoverImage(GetDefaultCoverPageName());
    if (!locations.GetCoverImage().empty())
        locations.SetCoverImage(locations.MakeAbsolute(locations.GetCoverImage()));
    // Asked last, so a book without files is turned down with its folders already made.
    if (locations.GetFiles().GetCount() == 0)
    {
        Log(_("There are no content XHTML files."), 0);
        return false;
    }
    return true;
}

bool ebEpubWriter::WriteMimetype()
{
    const wxString path = JoinPath(m_fileLocations.GetWorkingFolder(), wxS("mimetype"));
    // No line feed follows the text: the EPUB container format wants this file to hold the media
    // type and nothing else.
    if (!WritePackageFile(path, wxS("application/epub+zip")))
        return false;
    AddArchiveEntry(wxS("mimetype"), path);
    return true;
}

bool ebEpubWriter::WriteContainer()
{
    const wxString metaInf = JoinPath(m_fileLocations.GetWorkingFolder(), wxS("META-INF"));
    // A missing folder is only logged here; the write of container.xml below decides whether the
    // step fails.
    if (!EpubWriterEnsureFolder(metaInf))
        Log(_("Could not create META-INF folder."), 0);

    // The rootfile must name the package where it really lies, whatever the content subfolder is.
    const wxString& sub = m_fileLocations.GetContentFolder();
    // With the subfolder "OEBPS" and the package file "content.opf" the path becomes
    // "OEBPS/content.opf"; without a subfolder it stays "content.opf".
    wxString rootPath = m_fileLocations.GetPackageFile();
    if (!sub.empty())
        rootPath = sub + wxS("/") + rootPath;

    wxString text;
    text << wxS("<?xml version=\"1.0\" ?>\n");
    text << wxS("<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n");
    text << wxS("   <rootfiles>\n");
    text << wxS("      <rootfile full-path=\"") << ebEscapedXml(rootPath)
         << wxS("\" media-type=\"application/oebps-package+xml\"/>\n");
    text << wxS("   </rootfiles>\n");
    text << wxS("</container>\n");

    const wxString entry = wxS("META-INF/container.xml");
    const wxString path = JoinPath(metaInf, wxS("container.xml"));
    if (!WritePackageFile(path, text))
        return false;
    if (!HasArchiveEntry(entry))
        AddArchiveEntry(entry, path);
    return true;
}

bool ebEpubWriter::WriteDisplayOptions()
{
    if (!m_options.GetGenerateDisplayOptions())
        return true;
    const wxString name = wxS("com.apple.ibooks.display-options.xml");
    // This step makes no folder of its own: META-INF comes from WriteContainer.
    const wxString path = JoinPath(JoinPath(m_fileLocations.GetWorkingFolder(), wxS("META-INF")), name);

    wxString text;
    text << wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    text << wxS("<display_options>\n");
    text << wxS("    <platform name=\"*\">\n");
    text << wxS("      <option name=\"specified-fonts\">") << (m_options.GetIBooksSpecifiedFonts() ? wxS("true") : wxS("false"))
         << wxS("</option>\n");
    if (m_options.GetFixedLayout())
        text << wxS("      <option name=\"fixed-layout\">true</option>\n");
    // Lower-cased for the comparison and the output: "Portrait" gives "portrait-only". Another
    // value, the empty one included, writes no lock at all.
    const wxString orientation = m_options.GetOrientationLock().Lower();
    if (orientation == wxS("portrait") || orientation == wxS("landscape"))
        text << wxS("      <option name=\"orientation-lock\">") << orientation << wxS("-only</option>\n");
    if (m_options.GetOpenToSpread())
        text << wxS("      <option name=\"open-to-spread\">true</option>\n");
    text << wxS("    </platform>\n");
    text << wxS("</display_options>\n");

    wxLogNull quiet;
    if (!wxSaveTextFileSafely(path, text, wxS("UTF-8"), 0, false))
        return false;
    AddArchiveEntry(wxS("META-INF/") + name, path);
    return true;
}

// Gives the module its run-time class information, by which wxWidgets finds it, makes an instance
// and calls OnInit and OnExit. Without it neither would run.
wxIMPLEMENT_DYNAMIC_CLASS(ebEpubModule, wxModule);

bool ebEpubModule::OnInit()
{
    ebBuildSemanticTypeTables();
    // A false result would make the start of the application fail.
    return true;
}

void ebEpubModule::OnExit()
{
    ebClearSemanticTypeTables();
}
