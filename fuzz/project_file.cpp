// Feeds bytes to the project file readers: the binary blocks and the XML form. The project manager needs
// a display (its docking manager asks the theme for colours), so there are no templates here: the
// readers parse every block and link the two top documents, and skip the other documents.
#include "fuzzsupport.h"
#include "projects/folderdocument.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/textfolder.h"
#include "projects/textnote.h"

#include <wx/log.h>

#include <memory>

namespace
{
std::unique_ptr<pmProject> ProjectFileFuzzSample()
{
    auto project = std::make_unique<pmProject>();
    project->SetTitle("Sample");
    project->SetFilename("/nonexistent/Sample.qms");
    auto* folder = new pmTextFolderDocument("Folder");
    folder->SetProject(project.get());
    folder->SetFilename("doc-0001.fol");
    project->GetRootNode()->AddChild(folder);
    auto* note = new pmTextNoteDocument("Note");
    note->SetProject(project.get());
    note->SetFilename("doc-0002.txt");
    folder->AddChild(note);
    return project;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        pmProject project;
        project.ReadBinaryBytes(bytes);
    }
    {
        pmProject project;
        project.ReadXmlBytes(bytes);
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    auto project = ProjectFileFuzzSample();
    std::string binary, xml;
    project->WriteBinaryBytes(binary);
    project->SetFileFormat(2);
    project->WriteXmlBytes(xml);
    seeds.emplace_back("binary", binary);
    seeds.emplace_back("xml", xml);
}
