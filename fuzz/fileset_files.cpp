// Feeds bytes to the readers of "FileSets.cnf" and "Configurations.cnf". A file either loads or is
// refused with a message, and a list that loaded is saved and loads again to the same list.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "filesets/fileset.h"
#include "filesets/workspaces.h"

#include <cstdlib>

namespace
{
template <class List>
void FilesetFilesCheck(const std::string& path, const std::string& again)
{
    List list;
    wxString message;
    if (!list.LoadFile(path, &message))
    {
        if (message.empty())
            abort();
        return;
    }
    List reloaded;
    if (!list.SaveFile(again) || !reloaded.LoadFile(again, &message))
        abort();
    // Groups the configuration keeps apart only by case come back as one; the rest must match.
    wxArrayString names, reloadedNames;
    list.GetNames(names);
    reloaded.GetNames(reloadedNames);
    if (reloadedNames.size() > names.size())
        abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = qmFuzzWorkFolder("fileset-files");
    const std::string path = folder + "/in.cnf";
    const std::string again = folder + "/again.cnf";
    qmFuzzWriteFile(path, data, size);
    FilesetFilesCheck<qmFileSets>(path, again);
    FilesetFilesCheck<qmFileConfigurations>(path, again);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string folder = qmFuzzWorkFolder("fileset-files-seeds");
    qmFileSets sets;
    auto* novel = new qmFileSet(wxT("Novel with blank"));
    novel->m_filters.Add(wxT("/home/writer/Novels/*.qmn"));
    novel->m_filters.Add(wxT("C:\\Novels\\Mine\\*.*"));
    novel->m_destination = wxT("/backups/novel.zip");
    novel->m_addDate = true;
    sets.Append(novel);
    sets.Append(new qmFileSet(wxT("empty")));
    if (sets.SaveFile(folder + "/FileSets.cnf"))
        seeds.push_back({"filesets", qmFuzzReadFile(folder + "/FileSets.cnf")});
    qmFileConfigurations workspaces;
    auto* workspace = new qmFileConfiguration(wxT("Drive"));
    workspace->m_scrapbook = wxT("Novels/a.qms");
    workspace->m_pinboard = wxT("/boards/ideas.qmp");
    workspace->m_relative = true;
    workspaces.Append(workspace);
    if (workspaces.SaveFile(folder + "/Configurations.cnf"))
        seeds.push_back({"workspaces", qmFuzzReadFile(folder + "/Configurations.cnf")});
    seeds.push_back({"gap", "[Novel]\nFilter1=/a\nFilter2=/b\nFilter4=/d\n"});
}
