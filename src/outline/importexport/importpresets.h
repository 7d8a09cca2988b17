// Import presets: named sets of options that say how a plain-text file becomes cards of an outline
// (formatted screenplay or free prose, how paragraphs split into cards, where the cards go, which
// character set the file is in), and the application's one list of them, kept in "ImportPresets.txt"
// in the user data folder.
//
// The file is a settings-style file: one group per preset, named by the preset, with one entry per
// option. Values are read verbatim ("$PATH$" in a script notes name is a variable of
// GetScriptNotesFilename, not of the environment), flags as 1 or 0, integers in decimal. A key missing
// from a group leaves its option at the default.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_BASE wxConfigBase;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

// ImportMethod values; any other value reads as free form.
enum
{
    qmIMPORT_METHOD_SCREENPLAY = 1,
    qmIMPORT_METHOD_FREE_FORM = 2
};

// SummaryContentInterpretation values (free form only).
enum
{
    qmIMPORT_SUMMARY_ONLY = 0,
    qmIMPORT_CONTENT_ONLY = 1,
    qmIMPORT_SUMMARY_FROM_FIRST_LINE = 2,
    qmIMPORT_SUMMARY_THEN_CONTENT = 3,
    qmIMPORT_SUMMARY_BY_MATCH_TEXT = 4
};

class qmPlotweaveImportPreset : public wxObject
{
public:
    // Every option at its default.
    explicit qmPlotweaveImportPreset(const wxString& name = wxEmptyString);
    qmPlotweaveImportPreset(const qmPlotweaveImportPreset& preset);
    qmPlotweaveImportPreset& operator=(const qmPlotweaveImportPreset& preset)
    {
        Copy(preset);
        return *this;
    }

    // Every option and the name.
    void Copy(const qmPlotweaveImportPreset& preset);

    // The options from (or into) the configuration's current group. Reading takes texts verbatim
    // whatever the configuration's environment-variable setting; a key that is missing, and a number
    // that does not read as a 32-bit integer, keep the option's value. Both return true.
    bool Read(wxConfigBase& config);
    bool Write(wxConfigBase& config) const;

    // The script notes file for an import file: ScriptNotesFilename with "$FILENAME$" (the path as
    // given), then "$ROOTFILENAME$" (its name without folder and extension), then "$PATH$" (its folder)
    // replaced. Empty when ScriptNotesFilename is empty: the caller then asks for a file.
    wxString GetScriptNotesFilename(const wxString& importFilePath) const;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

    // The options, one per key of the file. The dialog binds its controls to these members.
    wxString m_description;
    int m_importMethod;
    int m_summaryContentInterpretation;
    wxString m_templateFilename;
    wxString m_summaryMatchText;
    wxString m_cardDelimiter;
    bool m_blankLineSeparatesParagraph;
    wxString m_presetMatchText;
    wxString m_sheet;
    // Stored and edited only: the import chooses its level by its own rules.
    int m_level;
    wxString m_rozudivid;
    bool m_usePresetAutomatically;
    bool m_initialiseWithTemplate;
    bool m_createNewSheet;
    wxString m_encoding;
    bool m_useCardDelimiter;
    bool m_actorsUnderSceneHeadings;
    bool m_useSceneHeadingIndentation;
    int m_sceneHeadingIndentation;
    bool m_useSceneHeadingMatch;
    wxString m_sceneHeadingMatchText;
    bool m_loadScriptNotes;
    wxString m_scriptNotesFilename;
    // Stored and edited only: the screenplay parse always separates scene numbers from headings.
    bool m_stripSceneHeadingNumbers;
    bool m_convertCapitalsToTitleCase;
    bool m_stripLocationTime;
    bool m_addCharactersFromCues;

    // Accessors named after the keys.
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    int GetImportMethod() const { return m_importMethod; }
    void SetImportMethod(int method) { m_importMethod = method; }
    bool IsScreenplay() const { return m_importMethod == qmIMPORT_METHOD_SCREENPLAY; }
    int GetSummaryContentInterpretation() const { return m_summaryContentInterpretation; }
    void SetSummaryContentInterpretation(int value) { m_summaryContentInterpretation = value; }
    const wxString& GetTemplateFilename() const { return m_templateFilename; }
    void SetTemplateFilename(const wxString& path) { m_templateFilename = path; }
    const wxString& GetSummaryMatchText() const { return m_summaryMatchText; }
    void SetSummaryMatchText(const wxString& text) { m_summaryMatchText = text; }
    const wxString& GetCardDelimiter() const { return m_cardDelimiter; }
    void SetCardDelimiter(const wxString& text) { m_cardDelimiter = text; }
    bool GetBlankLineSeparatesParagraph() const { return m_blankLineSeparatesParagraph; }
    void SetBlankLineSeparatesParagraph(bool on) { m_blankLineSeparatesParagraph = on; }
    const wxString& GetPresetMatchText() const { return m_presetMatchText; }
    void SetPresetMatchText(const wxString& pattern) { m_presetMatchText = pattern; }
    const wxString& GetSheet() const { return m_sheet; }
    void SetSheet(const wxString& name) { m_sheet = name; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    const wxString& GetRozudivid() const { return m_rozudivid; }
    void SetRozudivid(const wxString& name) { m_rozudivid = name; }
    bool GetUsePresetAutomatically() const { return m_usePresetAutomatically; }
    void SetUsePresetAutomatically(bool on) { m_usePresetAutomatically = on; }
    bool GetInitialiseWithTemplate() const { return m_initialiseWithTemplate; }
    void SetInitialiseWithTemplate(bool on) { m_initialiseWithTemplate = on; }
    bool GetCreateNewSheet() const { return m_createNewSheet; }
    void SetCreateNewSheet(bool on) { m_createNewSheet = on; }
    const wxString& GetEncoding() const { return m_encoding; }
    void SetEncoding(const wxString& name) { m_encoding = name; }
    bool GetUseCardDelimiter() const { return m_useCardDelimiter; }
    void SetUseCardDelimiter(bool on) { m_useCardDelimiter = on; }
    bool GetActorsUnderSceneHeadings() const { return m_actorsUnderSceneHeadings; }
    void SetActorsUnderSceneHeadings(bool on) { m_actorsUnderSceneHeadings = on; }
    bool GetUseSceneHeadingIndentation() const { return m_useSceneHeadingIndentation; }
    void SetUseSceneHeadingIndentation(bool on) { m_useSceneHeadingIndentation = on; }
    int GetSceneHeadingIndentation() const { return m_sceneHeadingIndentation; }
    void SetSceneHeadingIndentation(int blanks) { m_sceneHeadingIndentation = blanks; }
    bool GetUseSceneHeadingMatch() const { return m_useSceneHeadingMatch; }
    void SetUseSceneHeadingMatch(bool on) { m_useSceneHeadingMatch = on; }
    const wxString& GetSceneHeadingMatchText() const { return m_sceneHeadingMatchText; }
    void SetSceneHeadingMatchText(const wxString& pattern) { m_sceneHeadingMatchText = pattern; }
    bool GetLoadScriptNotes() const { return m_loadScriptNotes; }
    void SetLoadScriptNotes(bool on) { m_loadScriptNotes = on; }
    const wxString& GetScriptNotesFilenameTemplate() const { return m_scriptNotesFilename; }
    void SetScriptNotesFilename(const wxString& name) { m_scriptNotesFilename = name; }
    bool GetStripSceneHeadingNumbers() const { return m_stripSceneHeadingNumbers; }
    void SetStripSceneHeadingNumbers(bool on) { m_stripSceneHeadingNumbers = on; }
    bool GetConvertCapitalsToTitleCase() const { return m_convertCapitalsToTitleCase; }
    void SetConvertCapitalsToTitleCase(bool on) { m_convertCapitalsToTitleCase = on; }
    bool GetStripLocationTime() const { return m_stripLocationTime; }
    void SetStripLocationTime(bool on) { m_stripLocationTime = on; }
    bool GetAddCharactersFromCues() const { return m_addCharactersFromCues; }
    void SetAddCharactersFromCues(bool on) { m_addCharactersFromCues = on; }

private:
    wxString m_name;

    wxDECLARE_CLASS(qmPlotweaveImportPreset);
};

// The ordered list of presets; the order is that of the import dialog's list and of the automatic
// choice. The list owns its presets: Clear and the destructor delete them, RemovePreset hands one back.
class qmPlotweaveImportPresets : public wxObject
{
public:
    qmPlotweaveImportPresets() = default;
    ~qmPlotweaveImportPresets() override;
    qmPlotweaveImportPresets(const qmPlotweaveImportPresets&) = delete;
    qmPlotweaveImportPresets& operator=(const qmPlotweaveImportPresets&) = delete;

    // Fills the list from the file; without a file creates the built-in presets and writes them. A file
    // that cannot be read or is damaged is logged and left as it stands, and the list holds the
    // built-in presets; the answer is then false.
    bool Load();
    // The presets of a settings-style stream, in the order of their group names ignoring case (the
    // order the settings reader lists groups in); subgroups are not read. A stream that is not a whole
    // settings file leaves the list empty and answers false, with the reason in message when given.
    bool Load(wxInputStream& stream, wxString* message = nullptr);
    // Writes the file anew, holding exactly the presets of the list in list order, through a temporary
    // file so that a failed save leaves the old file whole; false (logged) when it could not be written.
    bool Save() const;
    bool Save(wxOutputStream& stream) const;

    // Appends "Custom", "One paragraph per card" and "Script".
    void CreateDefaults();
    void Clear();

    // "ImportPresets.txt" in the user data folder of the outline document services.
    static wxString GetFilePath();

    size_t GetCount() const { return m_presets.size(); }
    // Null when the index is not below the count.
    qmPlotweaveImportPreset* GetPreset(size_t index) const;
    // The first preset named exactly so (case-sensitive), or null.
    qmPlotweaveImportPreset* FindPreset(const wxString& name) const;
    // The first preset used automatically whose pattern matches the whole path (wildcards "*" and "?",
    // case-sensitive), or null.
    qmPlotweaveImportPreset* FindPresetForFile(const wxString& path) const;
    // Appends; the list takes ownership.
    void AddPreset(qmPlotweaveImportPreset* preset);
    // Takes the preset out without deleting it; false when it was not in the list.
    bool RemovePreset(qmPlotweaveImportPreset* preset);

private:
    std::vector<qmPlotweaveImportPreset*> m_presets;
    // The file that Load found damaged; the next save keeps it aside first.
    mutable wxString m_damagedPath;

    wxDECLARE_CLASS(qmPlotweaveImportPresets);
};
