// Feeds bytes to the readers of the old form of project files (.qms in the XML-configuration form): the
// format detection, which looks at the start of the file, and the configuration store read from the bytes
// whose project tree the project walks. There are no document templates here (the project manager needs a
// display), so the walk reads every group and keeps only the two top documents.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "projects/project.h"
#include "projects/xmlconfig.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    static const std::string path = qmFuzzWorkFolder("legacy-config") + "/project.qms";
    if (qmFuzzWriteFile(path, data, size))
    {
        pmProject project;
        int subFormat = -1;
        const int format = project.DetectFileFormat(path, &subFormat);
        if (format != pmPROJECT_FILE_XML && subFormat != 0)
            abort();
    }
    wxMemoryInputStream in(data, size);
    pmXMLConfig config(in);
    pmProject project;
    project.LoadLegacyConfig(config);
    // The walk leaves the store at its root, whatever the file held.
    if (!config.GetPath().empty())
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    // The store's own writer: a project tree of three levels, as the old program saved it.
    const std::string path = qmFuzzWorkFolder("legacy-config-seeds") + "/Old.qms";
    {
        pmXMLConfig config(wxEmptyString, wxEmptyString, path);
        config.Write("/Header/AppName", wxString("Quillmere"));
        config.Write("/projtree/title", wxString("Old book"));
        config.Write("/projtree/name_counter", 7L);
        config.Write("/projtree/root/title", wxString("Top"));
        config.Write("/projtree/root/type", wxString("root-document"));
        config.Write("/projtree/root/id", 1L);
        config.Write("/projtree/root/parent", 0L);
        config.Write("/projtree/root/folder/title", wxString("Chapter"));
        config.Write("/projtree/root/folder/type", wxString("folder-document"));
        config.Write("/projtree/root/folder/id", 2L);
        config.Write("/projtree/root/folder/parent", 1L);
        config.Write("/projtree/root/folder/note/title", wxString("Scene"));
        config.Write("/projtree/root/folder/note/type", wxString("text-document"));
        config.Write("/projtree/root/folder/note/filename", wxString("doc-0003.txt"));
        config.Write("/projtree/root/folder/note/id", 3L);
        config.Write("/projtree/root/folder/note/parent", 2L);
        config.Write("/projtree/data/title", wxString("Data"));
        config.Write("/projtree/data/type", wxString("data-document"));
        config.Write("/projtree/data/weight", 1.5);
        config.Write("/projtree/data/flag", true);
        if (!config.Flush())
            abort();
    }
    seeds.emplace_back("three-levels", qmFuzzReadFile(path));
    seeds.emplace_back("binary-start", std::string("\x01\0\0\0veltrane", 12));
    seeds.emplace_back("xml-project", "<?xml version=\"1.0\"?>\n<veltrane-project version=\"2\"></veltrane-project>\n");
}
