// A writer's files that hold what no writer stored: a collage whose picture claims a height of 1.5e20
// is reported damaged where the writer opens it and left on disk as it was; a file-type list whose
// first record is named by a lone byte-order mark still gives back every file type after it.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "dialogs/editorcommandmanager.h"
#include "dialogs/editorcommands.h"
#include "images/imageblock.h"
#include "scrapbook/scrapbookmodule.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "shapes/diagram.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "toolhost/userfolders.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace
{
std::string OutOfRangeLittleEndian32(wxUint32 value)
{
    return std::string{char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                       char((value >> 24) & 0xFF)};
}

// A collage's stored number entry: its name, the type code of a double, the 80-bit number.
std::string OutOfRangeDoubleEntry(const std::string& name, double value)
{
    unsigned char number[10];
    wxDoubleToExtendedBytes(value, number);
    return OutOfRangeLittleEndian32(static_cast<wxUint32>(name.size())) + name + OutOfRangeLittleEndian32(2) +
           std::string(reinterpret_cast<const char*>(number), sizeof number);
}
} // namespace

TEST_F(WriterFirstHour, ACollagePictureOfAnImpossibleHeightIsReportedDamagedAndLeftAsItWas)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(qmProgramCommand(3502));
    const wxString path = qmProgramHomeDir().File(wxT("Pictured.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    ASSERT_NE(nullptr, tree);
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    ASSERT_TRUE(qmProgramCommand(1229));
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, collage);

    // A picture of 40 by 30 on the collage, saved with the scrapbook.
    auto* picture = new qmBitmapShape;
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 30, 30);
    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(image, wxBITMAP_TYPE_PNG));
    picture->SetImageBlock(block);
    picture->AssignNewIds();
    qmAttachShapeHandler(picture, wxT("Picture"));
    picture->SetSize(40, 30);
    picture->Move(100, 100, false);
    collage->GetDiagram()->AddShape(picture);
    picture->Show(true);
    collage->Modify(true);
    ASSERT_TRUE(collage->Save());
    const wxString payload = collage->GetFullPath();
    ASSERT_TRUE(project->Save());
    ASSERT_TRUE(manager->CloseAllProjects());

    // The picture's stored height becomes 1.5e20, as a damaged or crafted file may hold.
    std::string bytes = qmReadFileBytes(payload);
    const std::string stored = OutOfRangeDoubleEntry("height", 30.0);
    const size_t at = bytes.find(stored);
    ASSERT_NE(std::string::npos, at);
    bytes.replace(at, stored.size(), OutOfRangeDoubleEntry("height", 1.5e20));
    ASSERT_TRUE(qmWriteFileBytes(payload, bytes));

    pmProject* reopened = manager->OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    ASSERT_EQ(1u, reopened->GetRootNode()->GetChildren().GetCount());
    auto* again = wxDynamicCast(reopened->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, again);
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        qmLogCapture log;
        // The writer opens the collage from the scrapbook's tree.
        manager->GetTreeCtrl()->SelectItem(again->GetTreeItem());
        qmProgramSettleUntil([again] { return again->IsPayloadDamaged(); });
        if (!again->IsPayloadDamaged())
            again->Load();
        EXPECT_TRUE(log.Contains(wxT("Sorry, the collage file"))) << log.All();
    }
    EXPECT_TRUE(again->IsPayloadDamaged());
    EXPECT_FALSE(again->IsLoaded());
    EXPECT_EQ(0, again->GetDiagram()->GetCount());
    ASSERT_TRUE(reopened->Save());
    ASSERT_TRUE(manager->CloseAllProjects());
    EXPECT_EQ(bytes, qmReadFileBytes(payload)) << "the damaged collage is left as it was";
    qmProgramCommand(3501);
}

TEST_F(WriterFirstHour, FileTypesAfterARecordNamedByALoneByteOrderMarkAreAllRead)
{
    qmQuillmereApp& app = qmProgramApp();
    wxEditorCommandManager* commands = app.GetEditorCommandManager();
    ASSERT_NE(nullptr, commands);
    commands->AddFileType(wxEditorCommands(wxT("Rozudivid notes"), wxT("Notes of a track"), wxT("rzn")));
    ASSERT_TRUE(app.SaveEditorCommands());
    const wxString path = wxFileName(GetUserDataDir(), wxT("commands.dat")).GetFullPath();
    const std::string saved = qmReadFileBytes(path);
    ASSERT_FALSE(saved.empty());

    // A first record named by the four bytes of a UTF-32 byte-order mark and nothing else; every name
    // after it was read as if it began with that mark, four bytes in, or past its end when shorter.
    const std::string lone = OutOfRangeLittleEndian32(4) + std::string("\xFF\xFE\0\0", 4) +
                             OutOfRangeLittleEndian32(wxBINARY_VARIANT_LONG) + OutOfRangeLittleEndian32(1);
    ASSERT_TRUE(qmWriteFileBytes(path, lone + saved));
    commands->GetFileTypes().Clear();
    app.LoadEditorCommands();
    wxEditorCommands* own = commands->FindFileType(wxT("Rozudivid notes"));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(wxT("rzn"), own->GetExtensions());

    commands->GetFileTypes().Clear();
    ASSERT_TRUE(qmWriteFileBytes(path, saved));
    app.LoadEditorCommands();
}
