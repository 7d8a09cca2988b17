/*
 * Keeps the import presets in memory and moves them to and from a configuration file in the user
 * data folder, one group per preset. A single table ties each option's key to its member, and
 * reading, writing and copying a preset all loop over it. Loading builds a preset with the
 * constructor's defaults and overlays the keys found in its group; saving rebuilds the
 * configuration from the list. The list owns its presets until it deletes them or RemovePreset
 * hands one back. When the file cannot be read, standard presets stand in and its path is
 * remembered for Save.
 */
#include "outline/importexport/importpresets.h"

#include "foundation/files/configfile.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "outline/model/documentservices.h"
#include "foundation/ui/writermessage.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <climits>
#include <memory>

wxIMPLEMENT_CLASS(qmPlotweaveImportPreset, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveImportPresets, wxObject);

namespace
{
const char* const ImportPresetsFileName = "ImportPresets.txt";

// The options' keys in the order they stand in the file, with the member each names.
struct ImportPresetKey
{
    // Exactly one of the three member pointers below is set in each row, and which one it is tells
    // the value's type. The read, write and copy helpers test text first and treat a row with
    // neither text nor flag as a number, so a row with all three null would dereference a null
    // member pointer.
    const char* key;
    wxString qmPlotweaveImportPreset::*text;
    int qmPlotweaveImportPreset::*number;
    bool qmPlotweaveImportPreset::*flag;
};

using ImportPresetFields = qmPlotweaveImportPreset;
// A new option needs a row here, or it is neither loaded, saved nor copied, and a starting value
// in the constructor for files that lack its key. Renaming a key makes the value in existing files
// go unread. The preset's name has no row because it is the name of the group.
const ImportPresetKey ImportPresetKeys[] = {
    {"Description", &ImportPresetFields::m_description, nullptr, nullptr},
    {"ImportMethod", nullptr, &ImportPresetFields::m_importMethod, nullptr},
    {"SummaryContentInterpretation", nullptr, &ImportPresetFields::m_summaryContentInterpretation, nullptr},
    {"TemplateFilename", &ImportPresetFields::m_templateFilename, nullptr, nullptr},
    {"SummaryMatchText", &ImportPresetFields::m_summaryMatchText, nullptr, nullptr},
    {"CardDelimiter", &ImportPresetFields::m_cardDelimiter, nullptr, nullptr},
    {"BlankLineSeparatesParagraph", nullptr, nullptr, &ImportPresetFields::m_blankLineSeparatesParagraph},
    {"PresetMatchText", &ImportPresetFields::m_presetMatchText, nullptr, nullptr},
    {"Sheet", &ImportPresetFields::m_sheet, nullptr, nullptr},
    {"Level", nullptr, &ImportPresetFields::m_level, nullptr},
    {"Rozudivid", &ImportPresetFields::m_rozudivid, nullptr, nullptr},
    {"UsePresetAutomatically", nullptr, nullptr, &ImportPresetFields::m_usePresetAutomatically},
    {"InitialiseWithTemplate", nullptr, nullptr, &ImportPresetFields::m_initialiseWithTemplate},
    {"CreateNewSheet", nullptr, nullptr, &ImportPresetFields::m_createNewSheet},
    {"Encoding", &ImportPresetFields::m_encoding, nullptr, nullptr},
    {"ActorsUnderSceneHeadings", nullptr, nullptr, &ImportPresetFields::m_actorsUnderSceneHeadings},
    {"UseCardDelimiter", nullptr, nullptr, &ImportPresetFields::m_useCardDelimiter},
    {"SceneHeadingIndentation", nullptr, &ImportPresetFields::m_sceneHeadingIndentation, nullptr},
    {"UseSceneHeadingIndentation", nullptr, nullptr, &ImportPresetFields::m_useSceneHeadingIndentation},
    {"UseSceneHeadingMatch", nullptr, nullptr, &ImportPresetFields::m_useSceneHeadingMatch},
    {"SceneHeadingMatchText", &ImportPresetFields::m_sceneHeadingMatchText, nullptr, nullptr},
    {"LoadScriptNotes", nullptr, nullptr, &ImportPresetFields::m_loadScriptNotes},
    {"ScriptNotesFilename", &ImportPresetFields::m_scriptNotesFilename, nullptr, nullptr},
    {"StripSceneHeadingNumbers", nullptr, nullptr, &ImportPresetFields::m_stripSceneHeadingNumbers},
    {"ConvertCapitalsToTitleCase", nullptr, nullptr, &ImportPresetFields::m_convertCapitalsToTitleCase},
    {"StripLocationTime", nullptr, nullptr, &ImportPresetFields::m_stripLocationTime},
    {"AddCharactersFromCues", nullptr, nullptr, &ImportPresetFields::m_addCharactersFromCues},
};

// A key keeps its option unless its whole value reads: the configuration's own number reader would
// leave garbage half-read, and a number beyond an int would wrap.
void ImportPresetReadKey(wxConfigBase& config, const ImportPresetKey& key, qmPlotweaveImportPreset& preset)
{
    if (key.text)
    {
        // A missing key leaves the option alone, while a key that is present with an empty value
        // does empty it.
        wxString text;
        if (config.Read(key.key, &text))
            preset.*key.text = text;
        return;
    }
    long number = 0;
    if (!config.Read(key.key, &number))
        return;
    // Any nonzero number turns a flag on, so 2 reads as true and is written back as 1.
    if (key.flag)
        preset.*key.flag = number != 0;
    else if (number >= INT_MIN && number <= INT_MAX)
        preset.*key.number = int(number);
}

void ImportPresetWriteKey(wxConfigBase& config, const ImportPresetKey& key, const qmPlotweaveImportPreset& preset)
{
    if (key.text)
        config.Write(key.key, preset.*key.text);
    else if (key.flag)
        config.Write(key.key, long(preset.*key.flag));
    else
        config.Write(key.key, long(preset.*key.number));
}

void ImportPresetCopyKey(const ImportPresetKey& key, const qmPlotweaveImportPreset& from, qmPlotweaveImportPreset& to)
{
    if (key.text)
        to.*key.text = from.*key.text;
    else if (key.flag)
        to.*key.flag = from.*key.flag;
    else
        to.*key.number = from.*key.number;
}

// A configuration as a file would give it, with nothing in it, for writing a list anew.
std::unique_ptr<wxFileConfig> ImportPresetsEmptyConfig()
{
    // A configuration made from a stream has no file of its own, so destroying it writes nothing
    // to disk. The only output is what Save sends to its stream.
    wxMemoryInputStream empty("", 0);
    std::unique_ptr<wxFileConfig> config(new wxFileConfig(empty));
    config->SetExpandEnvVars(false);
    return config;
}

// The folder part of a path (before its last "/" or "\") without one trailing separator, and its
// name part.
void ImportPresetSplitPath(const wxString& path, wxString& folder, wxString& name)
{
    // Both separators count on every platform: "C:\work\act1.txt" gives the folder "C:\work" and
    // the name "act1.txt".
    const size_t separator = path.find_last_of(wxS("/\\"));
    if (separator == wxString::npos)
    {
        folder.clear();
        name = path;
        return;
    }
    // Left already drops the last separator, so this only matters when it was doubled:
    // "work//act1.txt" first gives "work/", then "work". A file in the root, "/act1.txt", gives an
    // empty folder.
    folder = path.Left(separator);
    if (!folder.empty() && (folder.Last() == '/' || folder.Last() == '\\'))
        folder.RemoveLast();
    name = path.Mid(separator + 1);
}

// Every top-level group becomes a preset, in the order the configuration lists its groups.
void ImportPresetsReadGroups(wxFileConfig& config, qmPlotweaveImportPresets& presets)
{
    config.SetExpandEnvVars(false);
    // The names are collected before any group is entered, because SetPath changes the current
    // group, which is the one GetFirstGroup and GetNextGroup enumerate.
    wxArrayString groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        groups.push_back(group);
    for (const wxString& name : groups)
    {
        // The unique_ptr holds the preset while it is being read; release then passes it to the
        // list, which owns it from there on.
        std::unique_ptr<qmPlotweaveImportPreset> preset(new qmPlotweaveImportPreset(name));
        config.SetPath(wxS("/") + name);
        preset->Read(config);
        config.SetPath(wxS("/"));
        presets.AddPreset(preset.release());
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// One preset

qmPlotweaveImportPreset::qmPlotweaveImportPreset(const wxString& name)
    : m_importMethod(qmIMPORT_METHOD_SCREENPLAY),
      m_summaryContentInterpretation(qmIMPORT_CONTENT_ONLY),
      m_blankLineSeparatesParagraph(true),
      m_level(1),
      m_usePresetAutomatically(false),
      m_initialiseWithTemplate(false),
      m_createNewSheet(false),
      m_encoding(wxS("UTF-8")),
      m_useCardDelimiter(false),
      m_actorsUnderSceneHeadings(false),
      m_useSceneHeadingIndentation(false),
      m_sceneHeadingIndentation(0),
      m_useSceneHeadingMatch(false),
      m_loadScriptNotes(false),
      m_scriptNotesFilename(wxS("$PATH$/$ROOTFILENAME$_notes.txt")),
      m_stripSceneHeadingNumbers(true),
      m_convertCapitalsToTitleCase(true),
      m_stripLocationTime(true),
      m_addCharactersFromCues(true),
      m_name(name)
{
}

// No option is initialised here: all of them arrive through Copy and so through the key table.
qmPlotweaveImportPreset::qmPlotweaveImportPreset(const qmPlotweaveImportPreset& preset) : wxObject()
{
    Copy(preset);
}

void qmPlotweaveImportPreset::Copy(const qmPlotweaveImportPreset& preset)
{
    // The name is copied by hand because it is not in the key table. A copy kept in the same list
    // needs another name before saving, or both would write to one group.
    m_name = preset.m_name;
    for (const ImportPresetKey& key : ImportPresetKeys)
        ImportPresetCopyKey(key, preset, *this);
}

// Reads from the configuration's current path, so the caller enters the preset's group first. Keys
// that are absent keep the values the preset already has; on a fresh preset those are the
// constructor's defaults. The result is true even when no key was found.
bool qmPlotweaveImportPreset::Read(wxConfigBase& config)
{
    // "$PATH$" and the other variables of the script notes name must survive whatever the environment
    // holds.
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    for (const ImportPresetKey& key : ImportPresetKeys)
        ImportPresetReadKey(config, key, *this);
    // The configuration belongs to the caller, so its own expansion setting is put back.
    config.SetExpandEnvVars(expanding);
    return true;
}

// Writes each option, defaults included, into the configuration's current group, which the caller
// has to select first.
bool qmPlotweaveImportPreset::Write(wxConfigBase& config) const
{
    for (const ImportPresetKey& key : ImportPresetKeys)
        ImportPresetWriteKey(config, key, *this);
    return true;
}

// Fills in the variables of the notes name from the path of the imported file. With the default
// "$PATH$/$ROOTFILENAME$_notes.txt" and "/work/act1.txt", the folder is "/work" and the root name
// "act1", which gives "/work/act1_notes.txt". An empty setting gives an empty name. Whether the
// file exists is not checked here.
wxString qmPlotweaveImportPreset::GetScriptNotesFilename(const wxString& importFilePath) const
{
    if (m_scriptNotesFilename.empty())
        return wxString();
    wxString folder, rootName;
    ImportPresetSplitPath(importFilePath, folder, rootName);
    RemoveFileExtension(rootName);

    // Literal and in this order: a file name holding "$PATH$" gets it replaced too.
    wxString result = m_scriptNotesFilename;
    // This does not touch "$ROOTFILENAME$", because the "$" there stands before "ROOT" and not
    // directly before "FILENAME".
    result.Replace(wxS("$FILENAME$"), importFilePath);
    result.Replace(wxS("$ROOTFILENAME$"), rootName);
    result.Replace(wxS("$PATH$"), folder);
    return result;
}

// ---------------------------------------------------------------------------------------------------
// The list

qmPlotweaveImportPresets::~qmPlotweaveImportPresets()
{
    Clear();
}

// Deletes the presets themselves, so pointers obtained earlier from GetPreset or the Find methods
// dangle afterwards.
void qmPlotweaveImportPresets::Clear()
{
    for (qmPlotweaveImportPreset* preset : m_presets)
        delete preset;
    m_presets.clear();
}

wxString qmPlotweaveImportPresets::GetFilePath()
{
    return AppendPathComponent(qmGetPlotweaveDocumentServices().GetUserDataDir(), ImportPresetsFileName);
}

// A missing file gives the standard presets, which are saved at once, and true. An unreadable file
// gives the standard presets in memory only, and false. Otherwise the groups of the file become
// the presets.
bool qmPlotweaveImportPresets::Load()
{
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
    {
        Clear();
        CreateDefaults();
        Save();
        return true;
    }
    wxString message;
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(path, &message);
    if (!config)
    {
        // The writer's own presets may still be in the file: it is not written over, and the writer,
        // who sees only the standard presets, is told.
        qmTellWriterWarning(message + wxT("\n\n") + _("The file is not written over: it is kept beside the new one with \".damaged\" added to its name."));
        Clear();
        CreateDefaults();
        // Save hands this path to qmKeepDamagedFileBeforeSave before it opens the output, which is
        // how the promise in the warning is kept.
        m_damagedPath = path;
        return false;
    }
    ImportPresetsReadGroups(*config, *this);
    return true;
}

// The list is emptied before the stream is read, so a failure leaves it empty: unlike the Load
// above, this one puts no standard presets in place and shows no warning itself.
bool qmPlotweaveImportPresets::Load(wxInputStream& stream, wxString* message)
{
    Clear();
    std::unique_ptr<wxFileConfig> config = qmReadConfigStream(stream, ImportPresetsFileName, message);
    if (!config)
        return false;
    ImportPresetsReadGroups(*config, *this);
    return true;
}

bool qmPlotweaveImportPresets::Save() const
{
    // The order matters: the damaged file is dealt with before the output is opened, and if that
    // fails nothing is written. Commit is reached only after the whole list has gone into the
    // stream.
    const wxString path = GetFilePath();
    if (!qmKeepDamagedFileBeforeSave(m_damagedPath, path))
        return false;
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    if (!Save(file.GetStream()))
    {
        wxLogError(_("Could not write the import presets to %s."), path);
        return false;
    }
    return file.Commit();
}

bool qmPlotweaveImportPresets::Save(wxOutputStream& stream) const
{
    // A fresh configuration, so that groups of presets no longer in the list do not survive and the
    // groups stand in list order.
    std::unique_ptr<wxFileConfig> config = ImportPresetsEmptyConfig();
    for (const qmPlotweaveImportPreset* preset : m_presets)
    {
        // A nameless preset would write its keys outside any group, where no load finds them.
        if (preset->GetName().empty())
            continue;
        // The name serves as a configuration path, so it must not contain "/", which would open a
        // nested group that the load does not see as a preset. Names must also differ, since a
        // second preset with the same name would overwrite the keys of the first.
        config->SetPath(wxS("/") + preset->GetName());
        preset->Write(*config);
        config->SetPath(wxS("/"));
    }
    return config->Save(stream, wxConvUTF8);
}

// Appends to the list without emptying it, so both callers call Clear first.
void qmPlotweaveImportPresets::CreateDefaults()
{
    struct BuiltIn
    {
        const char* name;
        int method;
        int interpretation;
        const char* description;
    };
    // wxTRANSLATE only marks the texts for the catalogue; the translation happens in the loop
    // below, when the presets are made. The names therefore depend on the language at that moment
    // and are saved that way, so a search for the English name can fail. The first two entries
    // differ only in name and description.
    static const BuiltIn builtIn[] = {
        {wxTRANSLATE("Custom"), qmIMPORT_METHOD_FREE_FORM, qmIMPORT_SUMMARY_ONLY,
         wxTRANSLATE("A preset for users to customize.")},
        {wxTRANSLATE("One paragraph per card"), qmIMPORT_METHOD_FREE_FORM, qmIMPORT_SUMMARY_ONLY,
         wxTRANSLATE("Imports from a text file, one card per paragraph.")},
        {wxTRANSLATE("Script"), qmIMPORT_METHOD_SCREENPLAY, qmIMPORT_CONTENT_ONLY,
         wxTRANSLATE("Imports a script formatted by a tool such as Final Draft.")},
    };
    for (const BuiltIn& entry : builtIn)
    {
        qmPlotweaveImportPreset* preset = new qmPlotweaveImportPreset(wxGetTranslation(entry.name));
        preset->SetImportMethod(entry.method);
        preset->SetSummaryContentInterpretation(entry.interpretation);
        preset->SetDescription(wxGetTranslation(entry.description));
        AddPreset(preset);
    }
}

// An index past the end gives null. So does -1, which becomes the largest size_t value when
// converted.
qmPlotweaveImportPreset* qmPlotweaveImportPresets::GetPreset(size_t index) const
{
    return index < m_presets.size() ? m_presets[index] : nullptr;
}

// The comparison is exact, letter case included, and the first match wins.
qmPlotweaveImportPreset* qmPlotweaveImportPresets::FindPreset(const wxString& name) const
{
    for (qmPlotweaveImportPreset* preset : m_presets)
        if (preset->GetName() == name)
            return preset;
    return nullptr;
}

// The first preset in list order that is marked for automatic use and whose pattern fits is taken,
// so the order decides between overlapping patterns. The pattern has to cover the whole path as
// given: "*.txt" fits "/work/act1.txt", but "act1*" does not, because the path begins with the
// folder.
qmPlotweaveImportPreset* qmPlotweaveImportPresets::FindPresetForFile(const wxString& path) const
{
    for (qmPlotweaveImportPreset* preset : m_presets)
    {
        if (!preset->GetUsePresetAutomatically())
            continue;
        // wxString::Matches takes an empty pattern to match only an empty text, as wanted.
        if (path.Matches(preset->GetPresetMatchText()))
            return preset;
    }
    return nullptr;
}

// The list takes ownership, so the preset must come from new and must not be added twice, or Clear
// would delete it twice. Null is ignored.
void qmPlotweaveImportPresets::AddPreset(qmPlotweaveImportPreset* preset)
{
    if (preset)
        m_presets.push_back(preset);
}

// Takes the preset out without deleting it: after true the caller owns it, and after false the
// list is unchanged.
bool qmPlotweaveImportPresets::RemovePreset(qmPlotweaveImportPreset* preset)
{
    const auto found = std::find(m_presets.begin(), m_presets.end(), preset);
    if (found == m_presets.end())
        return false;
    m_presets.erase(found);
    return true;
}
