/*
 * Holds an ordered, owning list of structure definitions and stores it in a file in the user's
 * data folder. At start-up LoadAtStartUp builds the built-in definitions first and replaces them
 * only when the file gives a complete, non-empty list. Read and Write handle the format, a 32-bit
 * count followed by that many definitions, while Load and Save deal with the file around it. The
 * application-wide set is reached through a pointer that can be exchanged, with an empty set
 * standing in while none is installed.
 */
#include "outline/structure/structuretemplates.h"

#include "foundation/files/safeoutput.h"
#include "outline/structure/structurehelp.h"
#include "foundation/files/fileops.h"
#include "foundation/ui/writermessage.h"

#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmStructureTemplates, wxObject);

namespace
{
const char* const StructureTemplatesFileName = "StandardLevelDefinitions.levels";

// No one keeps this many standard definitions; the cap only bounds what a damaged count may ask for.
const long StructureTemplatesMaxCount = 100000;

// Numbers the levels from 0 in the order given: Part/Chapter/Scene gets Part as 0, Chapter as 1
// and Scene as 2. The caller owns the result until it is added to a set.
qmStructureDefinition* MakeStructureTemplate(const wxString& name,
                                             std::initializer_list<std::pair<const char*, int>> levels)
{
    qmStructureDefinition* definition = new qmStructureDefinition(name, wxEmptyString);
    int number = 0;
    for (const auto& level : levels)
        definition->InsertLevel(new qmLevelDefinition(number++, level.first, level.second));
    return definition;
}
} // namespace

namespace
{
// The installed set is not owned here and has to outlive its use; passing null brings the empty
// set back.
qmStructureTemplates* g_standardStructureTemplates = nullptr;
}

qmStructureTemplates& qmGetStandardStructureTemplates()
{
    // Lets callers use the result without a null check. The same object is returned on each call
    // without an installed set.
    static qmStructureTemplates empty;
    return g_standardStructureTemplates ? *g_standardStructureTemplates : empty;
}

qmStructureTemplates* qmSetStandardStructureTemplates(qmStructureTemplates* templates)
{
    qmStructureTemplates* previous = g_standardStructureTemplates;
    g_standardStructureTemplates = templates;
    return previous;
}

qmStructureTemplates::qmStructureTemplates() = default;

qmStructureTemplates::qmStructureTemplates(const qmStructureTemplates& templates) : wxObject()
{
    // The list holds raw pointers that the destructor deletes, so a copy needs definitions of its
    // own; sharing them would delete each one twice.
    Assign(templates);
}

qmStructureTemplates::~qmStructureTemplates()
{
    Clear();
}

// Appends to whatever the list holds, so LoadAtStartUp clears it first; a second call alone would
// add the same names again.
void qmStructureTemplates::CreateStandardDefinitions()
{
    qmStructureDefinition* scene = MakeStructureTemplate("Scene", {{"Scene", qmLEVEL_FORMAT_ARABIC}});
    qmStructureDefinition* chapterScene = MakeStructureTemplate(
        "Chapter/Scene", {{"Chapter", qmLEVEL_FORMAT_ARABIC}, {"Scene", qmLEVEL_FORMAT_ARABIC}});
    AddDefinition(scene);
    AddDefinition(chapterScene);
    AddDefinition(MakeStructureTemplate("Part/Chapter/Scene", {{"Part", qmLEVEL_FORMAT_UPPER_ROMAN},
                                                                {"Chapter", qmLEVEL_FORMAT_ARABIC},
                                                                {"Scene", qmLEVEL_FORMAT_ARABIC}}));
    // Separate copies keep the two built-in definitions available through GetStandardDefinition
    // even after the user's file replaces the list or the user edits or deletes the listed ones.
    // The pointers are still valid here because the list stores the very objects it was given.
    m_standardScene.Copy(*scene);
    m_standardChapterScene.Copy(*chapterScene);
}

const qmStructureDefinition& qmStructureTemplates::GetStandardDefinition(int which) const
{
    // 1 selects Chapter/Scene; every other value falls back to Scene. Both are filled in by
    // CreateStandardDefinitions, which must have run before.
    return which == 1 ? m_standardChapterScene : m_standardScene;
}

wxString qmStructureTemplates::GetFilePath()
{
    return qmGetStructureDataFilePath(StructureTemplatesFileName);
}

// False means a missing, unopenable or damaged file alike. The first two leave the list untouched,
// while a damaged one has already replaced it with whatever could be read.
bool qmStructureTemplates::Load()
{
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
        return false;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return false;
    wxDataInputStream dataStream(file, wxConvUTF8);
    return Read(file, dataStream);
}

bool qmStructureTemplates::Save() const
{
    // Comes before the output file is opened: if a damaged file noted at start-up cannot be put
    // aside, saving stops here rather than going on to replace it.
    if (!qmKeepDamagedFileBeforeSave(m_damagedPath, GetFilePath()))
        return false;
    qmSafeOutputFile file(GetFilePath());
    if (!file.IsOk())
        return false;
    wxDataOutputStream dataStream(file.GetStream(), wxConvUTF8);
    if (!Write(file.GetStream(), dataStream))
    {
        wxLogError(_("Could not write the standard structure definitions to %s."), GetFilePath());
        return false;
    }
    // Reached only after the whole list was written without error, so a failed write is never
    // committed.
    return file.Commit();
}

// Returns true only when the user's stored list is in use. In the other cases, no file, a damaged
// file or an empty list, the three built-in definitions remain and the result is false.
bool qmStructureTemplates::LoadAtStartUp()
{
    Clear();
    CreateStandardDefinitions();
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
    {
        Save();
        return false;
    }
    // Read into a separate set, because a failing Read leaves a partial list behind. If a file
    // promises three definitions and breaks off in the second, the fragments stay in this object
    // and the built-in list is unharmed.
    qmStructureTemplates stored;
    if (!stored.Load())
    {
        // The user's file is kept for repair; the built-in list serves, and saving it keeps the file aside.
        m_damagedPath = path;
        qmTellWriterWarning(
            wxString::Format(_("The standard structure definitions in %s are damaged; the built-in definitions are used."),
                             path) +
            wxT("\n\n") + _("The file is not written over: it is kept beside the new one with \".damaged\" added to its name."));
        return false;
    }
    // An intact file with no definitions counts as nothing stored, so a user who deleted them all
    // gets the built-in ones back at the next start.
    if (stored.GetCount() == 0)
    {
        Save();
        return false;
    }
    Assign(stored);
    return true;
}

bool qmStructureTemplates::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    Clear();
    const wxUint32 stored = dataStream.Read32();
    // End of file is let through here because reading exactly the last bytes may also report it;
    // the byte count below tells whether the number was complete.
    if (!stream.IsOk() && stream.GetLastError() != wxSTREAM_EOF)
        return false;
    if (stream.LastRead() != 4)
        return false;
    // A count above 2^31 is negative as the file's writers saw it: nothing is read, and the file is
    // damaged.
    if (stored > 0x7FFFFFFFu)
        return false;
    const long count = static_cast<long>(stored);
    // The count comes from the file and is limited before it drives the loop, so a damaged value
    // cannot ask for an enormous number of definitions.
    const long bounded = qmStructureDefinitionCountCap(stream, count, StructureTemplatesMaxCount);
    for (long i = 0; i < bounded; i++)
    {
        qmStructureDefinition* definition = new qmStructureDefinition;
        const bool intact = definition->Read(stream, dataStream);
        // Added before the result is checked, so a half-read definition is owned by the list and
        // freed with it instead of leaking on the early return.
        AddDefinition(definition);
        if (!intact)
            return false;
    }
    // If the count was reduced, the file did not deliver what it promised and is reported as
    // damaged, even though each definition read was intact.
    return bounded == count;
}

bool qmStructureTemplates::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    // The count goes first because Read relies on it to know how many definitions follow.
    dataStream.Write32(static_cast<wxUint32>(GetCount()));
    bool ok = stream.IsOk();
    for (int i = 0; i < GetCount() && ok; i++)
        ok = GetDefinition(i)->Write(stream, dataStream);
    return ok && stream.IsOk();
}

// Gives null for any index out of range. The dialog depends on this when it passes -1 for "no
// current definition" or the list box's wxNOT_FOUND.
qmStructureDefinition* qmStructureTemplates::GetDefinition(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<qmStructureDefinition*>(m_definitions.Item(index)->GetData());
}

// Compares exactly, including case, so "Scene" and "scene" are two names. With duplicates the
// first in list order is found.
qmStructureDefinition* qmStructureTemplates::FindDefinitionByName(const wxString& name) const
{
    for (wxList::compatibility_iterator node = m_definitions.GetFirst(); node; node = node->GetNext())
    {
        qmStructureDefinition* definition = static_cast<qmStructureDefinition*>(node->GetData());
        if (definition->GetName() == name)
            return definition;
    }
    return nullptr;
}

// Takes ownership and does not check for a name already in use; callers who want distinct names
// test with FindDefinitionByName first.
void qmStructureTemplates::AddDefinition(qmStructureDefinition* definition)
{
    m_definitions.Append(definition);
}

bool qmStructureTemplates::RemoveDefinition(qmStructureDefinition* definition, bool deleteDefinition)
{
    // Takes the pointer out of the list. With deleteDefinition false the object lives on and
    // belongs to the caller; with true the caller's pointer is no longer valid afterwards.
    m_definitions.DeleteObject(definition);
    if (deleteDefinition)
        delete definition;
    return true;
}

bool qmStructureTemplates::DeleteDefinitionByName(const wxString& name)
{
    qmStructureDefinition* definition = FindDefinitionByName(name);
    if (!definition)
        return false;
    return RemoveDefinition(definition, true);
}

// Appends without clearing, so callers can put entries of their own in front, as the structure
// page does with "<None>".
void qmStructureTemplates::GetNames(wxArrayString& names) const
{
    for (wxList::compatibility_iterator node = m_definitions.GetFirst(); node; node = node->GetNext())
        names.Add(static_cast<qmStructureDefinition*>(node->GetData())->GetName());
}

void qmStructureTemplates::Assign(const qmStructureTemplates& templates)
{
    // Without this test, assigning a set to itself would clear the very definitions it is about to
    // copy.
    if (&templates == this)
        return;
    Clear();
    for (int i = 0; i < templates.GetCount(); i++)
        AddDefinition(new qmStructureDefinition(*templates.GetDefinition(i)));
}

void qmStructureTemplates::Merge(const qmStructureTemplates& templates)
{
    if (&templates == this)
        return;
    for (int i = 0; i < templates.GetCount(); i++)
    {
        const qmStructureDefinition* definition = templates.GetDefinition(i);
        // Definitions already here win over incoming ones of the same name. The test sees those
        // just added too: merging A, B, B into Scene, A gives Scene, A, B.
        if (!FindDefinitionByName(definition->GetName()))
            AddDefinition(new qmStructureDefinition(*definition));
    }
}

void qmStructureTemplates::Clear()
{
    // The definitions are deleted first, while the nodes still lead to them; the list is then
    // emptied so that no dangling pointers remain. The two separate standard copies are not
    // touched.
    for (wxList::compatibility_iterator node = m_definitions.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmStructureDefinition*>(node->GetData());
    m_definitions.Clear();
}

bool qmStructureTemplates::IsEqual(const qmStructureTemplates& templates) const
{
    // Equal counts make every index below valid in both sets. Order matters: the same definitions
    // in another sequence do not compare equal.
    if (GetCount() != templates.GetCount())
        return false;
    for (int i = 0; i < GetCount(); i++)
        if (!GetDefinition(i)->IsEqual(*templates.GetDefinition(i)))
            return false;
    return true;
}
