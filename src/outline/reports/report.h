// A report template: a rich-text style sheet (the paragraph, character and list styles that reports use)
// and an ordered list of element styles that switch the parts of a report on or off and hold their
// options. Templates live in one program-wide list, loaded at start-up from the ".pvt" files of the
// templates folder, brought up to date with the program's defaults and written back when they change.
//
// Contract for callers:
// - The template owns its style sheet and its element styles. The program-wide list owns its templates
//   only in that DeleteTemplates deletes them; its keys are the names the templates had when added, so
//   FindTemplate keeps finding a template by its old key after a rename (FindTemplateIndex and
//   GetTemplateName use the current names).
// - LoadFromFile and LoadFromStream answer false when the file could not be opened, its header or version
//   could not be read, or a read broke off or found garbage before the template's end record. What was
//   read stays in the template, but such a template must not be saved over its file; LoadTemplates skips
//   it (logged).
// - SaveTemplate writes "<name>.pvt" in the templates folder through a temporary file that replaces the
//   old one only when everything was written. It refuses (false, logged) a name that is not a plain file
//   name and a custom templates folder that does not exist; the program's own templates folder is created
//   when missing. Nothing is written outside the templates folder.
// - The style cache is valid only during a report run (between BeginGeneration and EndGeneration).
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/object.h>
#include <wx/string.h>

#include <unordered_map>
#include <utility>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_CORE wxFont;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraph;
class WXDLLIMPEXP_FWD_BASE wxVariant;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmElementStyle;
class qmNotes;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveTrack;

// The header string and current version of a template file.
#define qmREPORT_TEMPLATE_HEADER wxS("plotweave-utf8 report style")
constexpr double qmREPORT_TEMPLATE_VERSION = 2.03;

// Report kinds.
enum
{
    qmREPORT_KIND_HTML = 1,
    qmREPORT_KIND_TEXT = 2,
    qmREPORT_KIND_ODT = 3 // the body of an OpenDocument "content.xml"
};

// Generation flags the output primitives test.
constexpr int qmREPORT_FLAG_SMALLER_FONT = 0x1;
constexpr int qmREPORT_FLAG_INDENT_LISTS = 0x8;
constexpr int qmREPORT_FLAG_LINKS = 0x10;
// Preview: pictures as files in a separate images folder, the template's own style sheet.
constexpr int qmREPORT_FLAG_PICTURE_FILES = 0x20;
// Card bodies without their content (the content has a table cell of its own).
constexpr int qmREPORT_FLAG_NO_CARD_CONTENT = 0x80;
// Card bodies without track name, tags, summary and notes; no collated notes.
constexpr int qmREPORT_FLAG_CONTENT_ONLY = 0x100;
constexpr int qmREPORT_FLAG_CURRENT_SHEET = 0x200;
constexpr int qmREPORT_FLAG_CURRENT_LEVEL = 0x400;
constexpr int qmREPORT_FLAG_NO_PAGE_BREAKS = 0x800;
constexpr int qmREPORT_FLAG_NO_HELP_NAVIGATION = 0x1000;
constexpr int qmREPORT_FLAG_NO_FRONT_MATTER = 0x2000;
// No players and locations tables and no collated notes.
constexpr int qmREPORT_FLAG_NO_TABLES = 0x4000;
constexpr int qmREPORT_FLAG_XHTML = 0x8000;

// Plain-text list and indentation levels kept; deeper levels indent no further.
constexpr int qmREPORT_MAX_LIST_LEVELS = 50;

// Name-to-definition map of a style sheet's paragraph styles, for the lookups of a report run.
class qmStyleCache : public wxObject
{
public:
    qmStyleCache() = default;

    // Maps the name of every paragraph style of the sheet (not owned) to its definition; becomes valid.
    void Build(wxRichTextStyleSheet* sheet);
    // The definition of that exact name, or null.
    wxRichTextParagraphStyleDefinition* Lookup(const wxString& name) const;
    // Empties the map and makes the cache invalid.
    void Clear();
    bool IsValid() const { return m_valid; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }

private:
    std::unordered_map<wxString, wxRichTextParagraphStyleDefinition*> m_styles;
    wxRichTextStyleSheet* m_styleSheet = nullptr;
    bool m_valid = false;

    wxDECLARE_CLASS(qmStyleCache);
};

// The name a report gives the project (HTML titles, the help's title): its project name, else the name of
// its file without folder and extension (a project made in the program may have no project name yet),
// else "Untitled".
wxString qmReportProjectTitle(const qmPlotweaveDocument* document);

class qmPlotweaveReport : public wxObject
{
public:
    qmPlotweaveReport(const wxString& name = wxEmptyString, const wxString& description = wxEmptyString);
    ~qmPlotweaveReport() override;
    qmPlotweaveReport(const qmPlotweaveReport&) = delete;
    qmPlotweaveReport& operator=(const qmPlotweaveReport&) = delete;

    // ---- The program-wide template list.
    // Rebuilds the list from the templates folder (always true).
    static bool LoadTemplates();
    static void DeleteTemplates();
    static void ClearTemplates() { DeleteTemplates(); }
    // By the key given when the template was added; the first match.
    static qmPlotweaveReport* FindTemplate(const wxString& name);
    static void AddTemplate(qmPlotweaveReport* report);
    // Takes the template out of the list without deleting it (the caller then owns it).
    static void RemoveTemplate(qmPlotweaveReport* report);
    static size_t GetTemplateCount();
    // Null (empty) for an index outside the list.
    static qmPlotweaveReport* GetTemplate(int index);
    static wxString GetTemplateName(int index);
    // By current name; -1 when none.
    static int FindTemplateIndex(const wxString& name);
    // Merges the program's defaults into every listed template, saving those that changed (or all when
    // forceSave).
    static void UpgradeTemplates(bool forceSave);
    // A new element style (the caller owns it) of the class that belongs to the name, its options defined
    // but its name not set.
    static qmElementStyle* CreateElementStyleForName(const wxString& name);

    // ---- Script analysis of cards.
    // The card's players, then the characters named in its content's cues (full name, else last, else
    // first name found in the cue, ignoring case), each character once.
    static wxArrayString GetCardPlayers(const qmPlotweaveCard* card, const qmPlotweaveDocument* document);
    // The project's used location values found in the scene headings of the card's content, each once.
    static wxArrayString GetCardLocations(const qmPlotweaveCard* card, const qmPlotweaveDocument* document);

    // ---- The default template.
    // The 22 paragraph styles and 3 list styles of every new template (existing styles stay).
    void CreateDefaultParagraphStyles();
    // Appends the 29 element styles of every new template.
    void CreateDefaultElementStyles();
    // A template "Default" with both, appended to the list (not saved).
    static qmPlotweaveReport* CreateStandardTemplate();

    // ---- Files.
    bool SaveTemplate();
    bool SaveToFile(const wxString& path);
    // The file's bytes; false when a write failed.
    bool SaveToStream(wxOutputStream& stream);
    bool LoadFromFile(const wxString& path);
    // The entry point from bytes: reads a template file's content into this template, showing nothing.
    bool LoadFromStream(wxInputStream& stream);
    // The path SaveTemplate writes: "<name>.pvt" in the templates folder; empty when the name is not a
    // plain file name.
    wxString GetTemplateFilePath() const;
    // True when the name can be a file-name stem: not empty, ".", "..", no "/" or "\", no control character.
    static bool IsPlainFileName(const wxString& name);

    // ---- Styles and elements.
    // Replaces this template's styles and element styles with copies of the source's; name and
    // description stay.
    void CopyStyles(const qmPlotweaveReport& source);
    // Brings the template up to the defaults: drops elements the defaults lack, adds missing paragraph and
    // list styles and missing elements. Saves when it changed, when the file it was last read from did not
    // hold exactly its elements, or when forceSave. True when it changed.
    bool MergeDefaults(const qmPlotweaveReport& defaults, bool forceSave);
    qmElementStyle* FindElementStyle(const wxString& name) const;
    // False when the element is missing or disabled; else the boolean option when one is named, else true.
    bool IsElementEnabled(const wxString& elementName, const wxString& optionName = wxEmptyString) const;
    // The template takes ownership.
    void AddElementStyle(qmElementStyle* style);
    void DeleteElementStyles();
    const std::vector<qmElementStyle*>& GetElementStyles() const { return m_elementStyles; }
    void AddParagraphStyle(wxRichTextParagraphStyleDefinition* def);
    void ClearStyleSheet();
    wxRichTextParagraphStyleDefinition* FindParagraphStyle(const wxString& name) const;
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }

    // ---- Report runs.
    // Starts a run: resets the primitives' run state and fills the style cache from the template's own sheet
    // (useTemplateSheet, or no document) or the document's effective sheet.
    void BeginGeneration(qmPlotweaveDocument* document, bool useTemplateSheet);
    // Ends a run: the style cache is emptied and invalid, the run's document forgotten.
    void EndGeneration();

    // ---- Generating reports.
    // The whole project, one sheet (flag 0x200) or one level (0x400) of the document as one text of the
    // kind (1 HTML, 2 plain text, 3 OpenDocument content): the document header, then the body. The report
    // file names where pictures go (empty: a file of the program's own in the per-user cache folder). The
    // level names the current sheet and level; the template name is not used. While a run lasts the
    // program-wide report busy count is held; a run asked for while this template is already generating
    // gives an empty text.
    virtual wxString Generate(const wxString& reportFile, qmPlotweaveDocument* document, qmPlotweaveLevel* level,
                              const wxString& templateName, int kind, int flags);
    // Generate of the listed template of that name; empty when there is none.
    static wxString GenerateWithTemplate(const wxString& templateName, const wxString& reportFile,
                                         qmPlotweaveDocument* document, qmPlotweaveLevel* level, int kind,
                                         int flags);
    // The same with the current template ("Misc/ReportStyle").
    static wxString GenerateWithCurrentTemplate(const wxString& reportFile, qmPlotweaveDocument* document,
                                                qmPlotweaveLevel* level, int kind, int flags);
    // The HTML head and body start, or the OpenDocument content header; nothing for plain text.
    void WriteDocumentHeader(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    // Chronological order: the columns of the range with their cards, each followed by the deeper
    // columns inside it.
    void WriteLevelColumns(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                           wxString& out, int kind, int flags, const std::pair<int, int>& columnRange);
    // By-track order: each counting track's cards through the level and the deeper levels.
    void WriteLevelByTrack(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                           wxString& out, int kind, int flags);
    void WriteTrackColumns(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                           wxString& out, int kind, int flags, const std::pair<int, int>& columnRange,
                           int trackIndex);
    // One table per level: tracks across, the level's columns down.
    void WriteTabular(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                      wxString& out, int kind, int flags);

    // ---- Front matter: title page, description, project notes, tables and track list.
    void WriteFrontMatter(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteTitlePage(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteProjectDescription(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteTrackDescriptions(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteStoryDetails(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteCharacterProfiles(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteLocationProfiles(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteCustomTables(wxString& out, int kind, int flags, qmPlotweaveDocument* document);
    void WriteCustomTable(wxString& out, int kind, int flags, qmPlotweaveDocument* document,
                          const wxString& tableName);

    // ---- Card body.
    void WriteCard(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, wxString& out,
                   int kind, int flags, int column, qmPlotweaveCard* card, qmPlotweaveTrack* track);
    void WriteCardContent(wxString& out, int kind, int flags, qmPlotweaveCard* card, qmPlotweaveDocument* document,
                          qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveTrack* track);
    // Plain-text content: one paragraph, or one per script element.
    void WriteScriptText(wxString& out, const wxString& content, int kind, int flags, qmPlotweaveCard* card,
                         qmPlotweaveDocument* document);

    // ---- Content blocks.
    void StartSceneNumbering(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level);
    int GetSceneCounter() const { return m_sceneCounter; }
    // Card content or note text (plain text or rich-text XML) converted for the kind; nothing when XML
    // content cannot be read.
    void ConvertCardContent(wxString& out, const wxString& content, int kind, int flags, qmPlotweaveSheet* sheet,
                            qmPlotweaveLevel* level, qmPlotweaveTrack* track, qmPlotweaveCard* card,
                            bool adjustScript, const wxColour& backgroundColour);
    // Numbers, completes and filters the script paragraphs of the buffer before conversion.
    void AdjustScriptContent(wxRichTextBuffer& buffer, int kind, int flags, qmPlotweaveSheet* sheet,
                             qmPlotweaveLevel* level, qmPlotweaveTrack* track, qmPlotweaveCard* card);
    void WritePicture(wxString& out, const wxString& source, const wxSize& size, int kind, int flags);
    // characterCount is increased by the lengths written.
    void WriteAnnotations(const wxString& titleStyle, qmNotes& notes, qmPlotweaveCard* card, wxString& out, int kind,
                          int flags, int& characterCount, bool showText, bool showPictures,
                          const wxString& titlePrefix, const wxColour& textBackground);
    void WriteCollatedAnnotations(const wxString& titleStyle, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                  qmPlotweaveLevel* level, wxString& out, int kind, int flags);
    bool WriteColumnHeading(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                            int column, wxString& out, int kind, int flags, wxString* heading = nullptr,
                            bool force = false);
    bool WriteParentColumnHeading(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                  int column, wxString& out, int kind, int flags, wxString* heading = nullptr,
                                  bool force = false);
    void WriteCardHeading(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                          wxString& out, int kind, int flags, int column, qmPlotweaveCard* card,
                          qmPlotweaveTrack* track);
    void WriteProperty(wxString& out, int kind, int flags, const wxString& tableName, const wxString& label,
                       const wxVariant& value, int columnType, const wxString& valueStyle);
    // The players table (players true) or the locations table of the level.
    void WritePresenceTable(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                            wxString& out, int kind, int flags, bool players);

    // ---- Output primitives. Each appends to out what the report kind needs (1 HTML, 2 plain text, 3
    // OpenDocument content); the flags are the run's generation flags.
    void WriteText(wxString& out, int kind, int flags, const wxString& text);
    void WriteMarkupText(wxString& out, int kind, int flags, const wxString& text, bool allowMarkup);
    void BeginParagraph(wxString& out, int kind, int flags);
    void EndParagraph(wxString& out, int kind, int flags);
    // An empty paragraph: BeginParagraph then EndParagraph.
    void WriteBlankParagraph(wxString& out, int kind, int flags);
    void BeginStyle(wxString& out, int kind, int flags, const wxString& styleName, bool compareWithNormal = false);
    void EndStyle(wxString& out, int kind, int flags, const wxString& styleName, bool compareWithNormal = false);
    void BeginDocumentFont(wxString& out, int kind, int flags);
    // what: 0x4 writes the face, 0x2 the size.
    void WriteFontTag(wxString& out, int kind, int flags, int what, int size, const wxString& face);
    void EndFontTag(wxString& out, int kind, int flags);
    void EndDocument(wxString& out, int kind, int flags);
    void PageBreak(wxString& out, int kind, int flags);
    // The name and address are escaped for the attribute.
    void BeginLink(wxString& out, int kind, int flags, const wxString& href, const wxString& anchorName = wxEmptyString);
    void EndLink(wxString& out, int kind, int flags);
    void BeginHeading(wxString& out, int kind, int flags, int level);
    void EndHeading(wxString& out, int kind, int flags, int level);
    void BeginBold(wxString& out, int kind, int flags);
    void EndBold(wxString& out, int kind, int flags);
    void BeginItalic(wxString& out, int kind, int flags);
    void EndItalic(wxString& out, int kind, int flags);
    void BeginCentre(wxString& out, int kind, int flags);
    void EndCentre(wxString& out, int kind, int flags);
    void BeginIndentedBlock(wxString& out, int kind, int flags);
    void EndIndentedBlock(wxString& out, int kind, int flags);
    void BeginDefinitionList(wxString& out, int kind, int flags);
    void EndDefinitionList(wxString& out, int kind, int flags);
    void BeginTerm(wxString& out, int kind, int flags);
    void EndTerm(wxString& out, int kind, int flags);
    void BeginDescription(wxString& out, int kind, int flags);
    void EndDescription(wxString& out, int kind, int flags);
    void BeginNumberedList(wxString& out, int kind, int flags);
    void EndNumberedList(wxString& out, int kind, int flags);
    void BeginNumberedItem(wxString& out, int kind, int flags);
    void EndNumberedItem(wxString& out, int kind, int flags);
    void BeginBulletList(wxString& out, int kind, int flags);
    void EndBulletList(wxString& out, int kind, int flags);
    void BeginBulletItem(wxString& out, int kind, int flags);
    void EndBulletItem(wxString& out, int kind, int flags);
    void WriteNewLine(wxString& out, int kind, int flags);
    // Plain text: the current list level's indentation, on a line of its own.
    void WriteListIndent(wxString& out, int kind, int flags);

    // Lays one plain-text paragraph out: margins and indents (tenths of a millimetre) as characters of that
    // width, centred or right-aligned per the attributes, wrapped at the line width, a blank line after it
    // when forced or when the attributes have space after.
    static void LayoutPlainTextParagraph(wxString& out, const wxString& text, const wxRichTextAttr& attr, bool wrap,
                                         int charactersPerLine, double characterWidth, int leftMarginTenths,
                                         int rightMarginTenths, bool forceBlankLines, bool omitFormatting);

    // Writes the styles part of an OpenDocument package: the document's sheet (the template's own without a
    // document), paper, margins (only with an enabled "Use Page Margins"), header and footer with $AUTHOR$
    // (copyright, else author), $PROJECT$ and $DATE$ filled in from the document. False when the writer
    // failed.
    bool WriteOdtStyles(wxOutputStream& stream, qmPlotweaveDocument* document);
    // The style sheet (the template's own when null) as OpenDocument style elements: paragraph, character
    // and list styles, automatic styles left out when asked. False when a
    // write failed.
    bool WriteStyleSheetAsOdt(wxOutputStream& stream, wxRichTextStyleSheet* sheet = nullptr,
                              bool omitAutomaticStyles = true);

    // ---- Help output: the project as linked pages with a contents file and a project file, zipped into a
    // help book or compiled by the help compiler (see helpoutput.h for the contract).
    bool GenerateHtmlHelp(const wxString& outputPath, qmPlotweaveDocument* document, wxWindow* parent, bool compile,
                          int flags);
    // The index page, the numbered pages and the contents file; the number of numbered pages.
    int WriteHelpPages(const wxString& basePath, qmPlotweaveDocument* document, wxWindow* parent, bool compile,
                       int flags);
    // The section and card pages of the level's columns in the range, descending into the deeper levels,
    // with their contents entries.
    void WriteHelpLevelPages(const wxString& basePath, const wxString& indexPage, qmPlotweaveDocument* document,
                             qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, const std::pair<int, int>& columnRange,
                             int kind, int flags, bool compile, int& pageCounter, wxString& contents,
                             wxWindow* parent, const wxString& encoding);
    // Appends the Previous, Next and Top links; an empty next page leaves the Next link out.
    void WriteHelpNavigation(wxString& page, qmPlotweaveDocument* document, const wxString& previousPage,
                             const wxString& nextPage, const wxString& topPage);
    // The help project file; false when the user gave up writing it.
    bool WriteHelpProject(const wxString& projectPath, qmPlotweaveDocument* document, int pageCount,
                          wxWindow* parent, bool compile);

    const wxString& GetCurrentStyleName() const { return m_currentStyleName; }
    int GetListLevel() const { return m_listLevel; }
    qmStyleCache& GetStyleCache() { return m_styleCache; }
    // The template's HTML preview file name: the name + ".htm".
    wxString GetHtmlFileName() const { return m_name + wxS(".htm"); }
    // Where an HTML report's pictures go: "<folder>/<stem>_Images" of the report file with the picture-files
    // flag, else the report file's folder.
    wxString GetImagesFolder(int flags) const;
    void AddImageFiles(const wxArrayString& files);
    const wxArrayString& GetImageFiles() const { return m_imageFiles; }

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetReportFile() const { return m_reportFile; }
    void SetReportFile(const wxString& path) { m_reportFile = path; }

private:
    bool ReadTemplateRecords(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8, double version);
    bool ReadLegacyTemplate(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8);
    bool ReadElementBlocks(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8, double version,
                           long count);

    qmStyleCache m_styleCache;
    wxString m_name;
    wxString m_description;
    wxString m_reportFile;
    // The attributes of a paragraph style that the primitives use.
    struct StyleLook
    {
        bool found = false;
        wxRichTextAttr attributes; // merged with the base styles
        int indent = 0;            // whole millimetres of left indent
        wxString face;
        int size = 12;
        bool bold = false, italic = false, underline = false, centred = false, right = false, justified = false;
        bool capitals = false;
    };
    // Within a run looked up once per name (the run's sheet does not change its styles' looks).
    StyleLook LookUpStyle(const wxString& name) const;
    StyleLook ComputeStyleLook(const wxString& name) const;
    mutable std::unordered_map<wxString, StyleLook> m_styleLooks;
    // Whether the size tag of BeginStyle and EndStyle is written for the style.
    bool WritesSizeTag(const wxString& styleName, const StyleLook& look, bool compareWithNormal) const;
    // The encoded name of the current style ("PW Normal" when none) for OpenDocument content.
    wxString CurrentOdtStyleName() const;
    wxString PageBreakParagraphStyle();
    // A list's HTML tag, or in plain text a list level opened or closed.
    void WriteListBoundary(wxString& out, int kind, int flags, const wxChar* htmlTag, bool open);
    void OpenListLevel(int indentWidth);
    void CloseListLevel();
    int ListIndentWidth() const;
    void LayoutPlainParagraph(wxString& out);
    // The plain-text layout the "Formatting Options" and "Use Page Margins" elements ask for.
    struct PlainTextLayout
    {
        bool wrap = true;
        int charactersPerLine = 80;
        double characterWidth = 2.6;
        bool forceBlankLines = false;
        bool omitFormatting = false;
        bool finalDraft = false;
        int leftMargin = 0;  // tenths of a millimetre
        int rightMargin = 0; // tenths of a millimetre
    };
    PlainTextLayout GetPlainTextLayout() const;

    // Run state of the generator.
    bool CardCounts(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int column,
                    qmPlotweaveCard* card) const;
    bool TrackCounts(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveTrack* track) const;
    // A table or the project notes: the element while everything is selected, else the component.
    bool ComponentCounts(qmPlotweaveDocument* document, const wxString& elementName, const wxString& tableName,
                         bool projectNotes) const;
    // The paragraph element's style names, with the defaults for missing elements and empty options.
    wxString ElementHeadingStyle(const wxString& elementName) const;
    wxString ElementSubheadingStyle(const wxString& elementName) const;
    wxString ElementBodyStyle(const wxString& elementName) const;
    // BeginStyle, BeginParagraph, WriteText, EndParagraph, EndStyle.
    void WriteStyledParagraph(wxString& out, int kind, int flags, const wxString& styleName, const wxString& text,
                              bool compareWithNormal = false);
    void WriteBoldLabel(wxString& out, int kind, int flags, const wxString& label);
    // The body of Generate once the run has begun.
    void WriteReportBody(wxString& out, qmPlotweaveDocument* document, qmPlotweaveLevel* level, int kind, int flags);
    void WriteSheetBody(wxString& out, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, int kind, int flags,
                        bool tabular, bool byTrack);
    void WriteLevelTables(wxString& out, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                          qmPlotweaveLevel* level, int kind, int flags);
    void WriteCollatedNotesSection(wxString& out, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                   qmPlotweaveLevel* onlyLevel, int kind, int flags);
    void SavePicturesForRun(qmPlotweaveDocument* document, int kind, int flags);
    // Writes the picture notes of every card whose file is missing or holds other bytes.
    void SaveChangedCardPictures(qmPlotweaveDocument* document, const wxString& folder);
    // The column heading, card heading or anchor, and the body of one card of a walk.
    void WriteWalkCard(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                       wxString& out, int kind, int flags, int column, qmPlotweaveCard* card, bool anchorWithoutHeading);
    // The walks' dispatch to the tabular, by-track or chronological form of one level.
    void WriteLevelInOrder(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                           wxString& out, int kind, int flags, bool tabular, bool byTrack);
    // A paragraph in the style holding a link and anchor (both the anchor text) around the label.
    void WriteLinkedHeading(wxString& out, int kind, int flags, const wxString& style, const wxString& anchor,
                            const wxString& label, bool compareWithNormal);
    // "column:<sheet name, ':' as '|'>:<level>:<column>".
    static wxString ColumnAnchor(const qmPlotweaveSheet* sheet, int level, int column);
    void WritePageBreakAfterSection(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int column, wxString& out,
                                    int kind, int flags);
    // The folder pictures of OpenDocument content are written to: beside the report file.
    wxString GetOdtPicturesFolder() const;
    // The script texts of a card's content, analysed once per run.
    struct CardScript
    {
        wxArrayString cues;
        wxArrayString sceneHeadings;
        // The same in lower case, for the presence tables.
        wxArrayString lowerCues;
        wxArrayString lowerSceneHeadings;
    };
    const CardScript& GetRunCardScript(const qmPlotweaveCard* card);
    // The document's character names, gathered once per run (gathering visits every card).
    struct CharacterNames
    {
        bool valid = false;
        wxArrayString first, last, full;
    };
    const CharacterNames& GetRunCharacterNames(const qmPlotweaveDocument* document);
    CharacterNames m_runCharacterNames;

    int m_sceneCounter = 1;
    bool m_generating = false;
    std::unordered_map<const qmPlotweaveCard*, CardScript> m_runCardScripts;

    // Run state.
    qmPlotweaveDocument* m_document = nullptr;
    wxArrayString m_imageFiles;
    wxString m_currentStyleName;
    wxString m_plainParagraph;
    int m_listLevel = -1;
    int m_itemCounters[qmREPORT_MAX_LIST_LEVELS] = {};
    int m_indentWidths[qmREPORT_MAX_LIST_LEVELS] = {};
    bool m_somethingWritten = false;
    size_t m_lastPageBreak = 0;
    bool m_pageBreakPending = false;
    // The run's "PW Normal" (a definition of the run's sheet).
    wxRichTextParagraphStyleDefinition* m_normalStyle = nullptr;
    wxRichTextStyleSheet* m_styleSheet;
    wxRichTextParagraphStyleDefinition* m_lastParagraphStyle = nullptr;
    std::vector<qmElementStyle*> m_elementStyles;
    // The last file read held a block for an element this template lacks, or none for one it has; the
    // next merge then writes the file again.
    bool m_fileElementsDiffer = false;

    // The help page written last: it is held back until the next page is known, so that the last page of
    // all gets no Next link to a page that does not exist.
    struct HelpPendingPage
    {
        wxString path;
        wxString text;
        wxString navigation;
        wxString lastNavigation;
        wxString encoding;
    };
    HelpPendingPage m_helpPendingPage;
    void SaveHelpPage(const wxString& path, const wxString& text, wxWindow* parent, const wxString& encoding,
                      const wxString& navigation, const wxString& lastNavigation);
    void FlushHelpPage(wxWindow* parent, bool last);

    wxDECLARE_CLASS(qmPlotweaveReport);
};

// The program-wide count of report runs in progress. Idle work that would generate a report (the report
// pane's refresh) skips while it is above 0: a run may be waiting inside a question it asked.
int qmGetReportBusyCount();
bool qmIsReportBusy();
// Holds the count for its lifetime.
class qmReportBusyHolder
{
public:
    qmReportBusyHolder();
    ~qmReportBusyHolder();
    qmReportBusyHolder(const qmReportBusyHolder&) = delete;
    qmReportBusyHolder& operator=(const qmReportBusyHolder&) = delete;
};

// The next OpenDocument picture frame number ("Graphic%d"); counted for the whole program run.
int qmReportNextFrameNumber();
// An HTML picture element with the picture's bytes as a data URI (scaled to 500 pixels wide when wider);
// empty when the block holds no picture.
class wxImageBlock;
wxString qmReportEmbeddedPicture(const wxImageBlock& block, const wxSize& size);

// Adds a plain-text object at the end (or the start) of a rich-text paragraph, in the style of the
// neighbouring text.
void AppendPlainTextToParagraph(wxRichTextParagraph* paragraph, const wxString& text, bool atEnd);

// The translated names of the Story table's standard properties and their keys ("Format" /
// "property-format" ...), in two program-wide sorted lists, each entry once. Registered at start-up,
// freed at exit.
void RegisterReportPropertyNames();
void FreeReportPropertyNames();
const wxArrayString& GetReportPropertyNames();
const wxArrayString& GetReportPropertyKeys();

// Characters of that width (millimetres) in a length of tenths of a millimetre, truncated; 0 for a width
// of 0.
int LengthToCharacters(double characterWidth, int tenths);
// The font's face ("Arial" when empty; "Arial" completed to "Arial, Lucida Sans, Helvetica") and its HTML
// relative size (points minus 11). Always true.
bool GetHtmlFontFace(const wxFont& font, wxString& face, int& size);
// Text for an HTML attribute value: "&", "<", ">" and the double quote as entities.
wxString qmEscapeHtmlAttribute(const wxString& text);
