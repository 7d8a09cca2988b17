#include "outline/importexport/importpresets.h"

#include "foundation/files/configfile.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "outline/model/documentservices.h"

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

// Reading through the configuration's own number reader would accept values that do not fit an int
// and leave the option half-changed on garbage; a key keeps its option unless the whole value reads.
void ImportPresetReadInt(wxConfigBase& config, const wxString& key, int& value)
{
    long number = 0;
    if (config.Read(key, &number) && number >= INT_MIN && number <= INT_MAX)
        value = int(number);
}

void ImportPresetReadFlag(wxConfigBase& config, const wxString& key, bool& value)
{
    long number = 0;
    if (config.Read(key, &number))
        value = number != 0;
}

void ImportPresetReadText(wxConfigBase& config, const wxString& key, wxString& value)
{
    wxString text;
    if (config.Read(key, &text))
        value = text;
}

// A configuration as a file would give it, with nothing in it, for writing a list anew.
std::unique_ptr<wxFileConfig> ImportPresetsEmptyConfig()
{
    wxMemoryInputStream empty("", 0);
    std::unique_ptr<wxFileConfig> config(new wxFileConfig(empty));
    config->SetExpandEnvVars(false);
    return config;
}

// The folder part of a path (before its last "/" or "\") without one trailing separator, and its
// name part.
void ImportPresetSplitPath(const wxString& path, wxString& folder, wxString& name)
{
    const size_t separator = path.find_last_of(wxS("/\\"));
    if (separator == wxString::npos)
    {
        folder.clear();
        name = path;
        return;
    }
    folder = path.Left(separator);
    if (!folder.empty() && (folder.Last() == '/' || folder.Last() == '\\'))
        folder.RemoveLast();
    name = path.Mid(separator + 1);
}

// Every top-level group becomes a preset, in the order the configuration lists its groups.
void ImportPresetsReadGroups(wxFileConfig& config, qmPlotweaveImportPresets& presets)
{
    config.SetExpandEnvVars(false);
    wxArrayString groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        groups.push_back(group);
    for (const wxString& name : groups)
    {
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

qmPlotweaveImportPreset::qmPlotweaveImportPreset(const qmPlotweaveImportPreset& preset) : wxObject()
{
    Copy(preset);
}

void qmPlotweaveImportPreset::Copy(const qmPlotweaveImportPreset& preset)
{
    m_name = preset.m_name;
    m_description = preset.m_description;
    m_importMethod = preset.m_importMethod;
    m_summaryContentInterpretation = preset.m_summaryContentInterpretation;
    m_templateFilename = preset.m_templateFilename;
    m_summaryMatchText = preset.m_summaryMatchText;
    m_cardDelimiter = preset.m_cardDelimiter;
    m_blankLineSeparatesParagraph = preset.m_blankLineSeparatesParagraph;
    m_presetMatchText = preset.m_presetMatchText;
    m_sheet = preset.m_sheet;
    m_level = preset.m_level;
    m_rozudivid = preset.m_rozudivid;
    m_usePresetAutomatically = preset.m_usePresetAutomatically;
    m_initialiseWithTemplate = preset.m_initialiseWithTemplate;
    m_createNewSheet = preset.m_createNewSheet;
    m_encoding = preset.m_encoding;
    m_useCardDelimiter = preset.m_useCardDelimiter;
    m_actorsUnderSceneHeadings = preset.m_actorsUnderSceneHeadings;
    m_useSceneHeadingIndentation = preset.m_useSceneHeadingIndentation;
    m_sceneHeadingIndentation = preset.m_sceneHeadingIndentation;
    m_useSceneHeadingMatch = preset.m_useSceneHeadingMatch;
    m_sceneHeadingMatchText = preset.m_sceneHeadingMatchText;
    m_loadScriptNotes = preset.m_loadScriptNotes;
    m_scriptNotesFilename = preset.m_scriptNotesFilename;
    m_stripSceneHeadingNumbers = preset.m_stripSceneHeadingNumbers;
    m_convertCapitalsToTitleCase = preset.m_convertCapitalsToTitleCase;
    m_stripLocationTime = preset.m_stripLocationTime;
    m_addCharactersFromCues = preset.m_addCharactersFromCues;
}

bool qmPlotweaveImportPreset::Read(wxConfigBase& config)
{
    // "$PATH$" and the other variables of the script notes name must survive whatever the environment
    // holds.
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);

    ImportPresetReadText(config, wxS("Description"), m_description);
    ImportPresetReadInt(config, wxS("ImportMethod"), m_importMethod);
    ImportPresetReadInt(config, wxS("SummaryContentInterpretation"), m_summaryContentInterpretation);
    ImportPresetReadText(config, wxS("TemplateFilename"), m_templateFilename);
    ImportPresetReadText(config, wxS("SummaryMatchText"), m_summaryMatchText);
    ImportPresetReadText(config, wxS("CardDelimiter"), m_cardDelimiter);
    ImportPresetReadFlag(config, wxS("BlankLineSeparatesParagraph"), m_blankLineSeparatesParagraph);
    ImportPresetReadText(config, wxS("PresetMatchText"), m_presetMatchText);
    ImportPresetReadText(config, wxS("Sheet"), m_sheet);
    ImportPresetReadInt(config, wxS("Level"), m_level);
    ImportPresetReadText(config, wxS("Rozudivid"), m_rozudivid);
    ImportPresetReadFlag(config, wxS("UsePresetAutomatically"), m_usePresetAutomatically);
    ImportPresetReadFlag(config, wxS("InitialiseWithTemplate"), m_initialiseWithTemplate);
    ImportPresetReadFlag(config, wxS("CreateNewSheet"), m_createNewSheet);
    ImportPresetReadText(config, wxS("Encoding"), m_encoding);
    ImportPresetReadFlag(config, wxS("ActorsUnderSceneHeadings"), m_actorsUnderSceneHeadings);
    ImportPresetReadFlag(config, wxS("UseCardDelimiter"), m_useCardDelimiter);
    ImportPresetReadInt(config, wxS("SceneHeadingIndentation"), m_sceneHeadingIndentation);
    ImportPresetReadFlag(config, wxS("UseSceneHeadingIndentation"), m_useSceneHeadingIndentation);
    ImportPresetReadFlag(config, wxS("UseSceneHeadingMatch"), m_useSceneHeadingMatch);
    ImportPresetReadText(config, wxS("SceneHeadingMatchText"), m_sceneHeadingMatchText);
    ImportPresetReadFlag(config, wxS("LoadScriptNotes"), m_loadScriptNotes);
    ImportPresetReadText(config, wxS("ScriptNotesFilename"), m_scriptNotesFilename);
    ImportPresetReadFlag(config, wxS("StripSceneHeadingNumbers"), m_stripSceneHeadingNumbers);
    ImportPresetReadFlag(config, wxS("ConvertCapitalsToTitleCase"), m_convertCapitalsToTitleCase);
    ImportPresetReadFlag(config, wxS("StripLocationTime"), m_stripLocationTime);
    ImportPresetReadFlag(config, wxS("AddCharactersFromCues"), m_addCharactersFromCues);

    config.SetExpandEnvVars(expanding);
    return true;
}

bool qmPlotweaveImportPreset::Write(wxConfigBase& config) const
{
    // The order of the keys in the file.
    config.Write(wxS("Description"), m_description);
    config.Write(wxS("ImportMethod"), long(m_importMethod));
    config.Write(wxS("SummaryContentInterpretation"), long(m_summaryContentInterpretation));
    config.Write(wxS("TemplateFilename"), m_templateFilename);
    config.Write(wxS("SummaryMatchText"), m_summaryMatchText);
    config.Write(wxS("CardDelimiter"), m_cardDelimiter);
    config.Write(wxS("BlankLineSeparatesParagraph"), long(m_blankLineSeparatesParagraph));
    config.Write(wxS("PresetMatchText"), m_presetMatchText);
    config.Write(wxS("Sheet"), m_sheet);
    config.Write(wxS("Level"), long(m_level));
    config.Write(wxS("Rozudivid"), m_rozudivid);
    config.Write(wxS("UsePresetAutomatically"), long(m_usePresetAutomatically));
    config.Write(wxS("InitialiseWithTemplate"), long(m_initialiseWithTemplate));
    config.Write(wxS("CreateNewSheet"), long(m_createNewSheet));
    config.Write(wxS("Encoding"), m_encoding);
    config.Write(wxS("ActorsUnderSceneHeadings"), long(m_actorsUnderSceneHeadings));
    config.Write(wxS("UseCardDelimiter"), long(m_useCardDelimiter));
    config.Write(wxS("SceneHeadingIndentation"), long(m_sceneHeadingIndentation));
    config.Write(wxS("UseSceneHeadingIndentation"), long(m_useSceneHeadingIndentation));
    config.Write(wxS("UseSceneHeadingMatch"), long(m_useSceneHeadingMatch));
    config.Write(wxS("SceneHeadingMatchText"), m_sceneHeadingMatchText);
    config.Write(wxS("LoadScriptNotes"), long(m_loadScriptNotes));
    config.Write(wxS("ScriptNotesFilename"), m_scriptNotesFilename);
    config.Write(wxS("StripSceneHeadingNumbers"), long(m_stripSceneHeadingNumbers));
    config.Write(wxS("ConvertCapitalsToTitleCase"), long(m_convertCapitalsToTitleCase));
    config.Write(wxS("StripLocationTime"), long(m_stripLocationTime));
    config.Write(wxS("AddCharactersFromCues"), long(m_addCharactersFromCues));
    return true;
}

wxString qmPlotweaveImportPreset::GetScriptNotesFilename(const wxString& importFilePath) const
{
    if (m_scriptNotesFilename.empty())
        return wxString();
    wxString folder, rootName;
    ImportPresetSplitPath(importFilePath, folder, rootName);
    RemoveFileExtension(rootName);

    // Literal and in this order: a file name holding "$PATH$" gets it replaced too.
    wxString result = m_scriptNotesFilename;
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
        // The writer's own presets may still be in the file: it is not written over.
        wxLogWarning(wxS("%s"), message);
        Clear();
        CreateDefaults();
        return false;
    }
    ImportPresetsReadGroups(*config, *this);
    return true;
}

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
    const wxString path = GetFilePath();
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
        config->SetPath(wxS("/") + preset->GetName());
        preset->Write(*config);
        config->SetPath(wxS("/"));
    }
    return config->Save(stream, wxConvUTF8);
}

void qmPlotweaveImportPresets::CreateDefaults()
{
    struct BuiltIn
    {
        const char* name;
        int method;
        int interpretation;
        const char* description;
    };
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

qmPlotweaveImportPreset* qmPlotweaveImportPresets::GetPreset(size_t index) const
{
    return index < m_presets.size() ? m_presets[index] : nullptr;
}

qmPlotweaveImportPreset* qmPlotweaveImportPresets::FindPreset(const wxString& name) const
{
    for (qmPlotweaveImportPreset* preset : m_presets)
        if (preset->GetName() == name)
            return preset;
    return nullptr;
}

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

void qmPlotweaveImportPresets::AddPreset(qmPlotweaveImportPreset* preset)
{
    if (preset)
        m_presets.push_back(preset);
}

bool qmPlotweaveImportPresets::RemovePreset(qmPlotweaveImportPreset* preset)
{
    const auto found = std::find(m_presets.begin(), m_presets.end(), preset);
    if (found == m_presets.end())
        return false;
    m_presets.erase(found);
    return true;
}
