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
#include <wx/richtext/richtextbuffer.h>
#include <wx/object.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_CORE wxFont;
class qmElementStyle;
class qmPlotweaveCard;
class qmPlotweaveDocument;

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
constexpr int qmREPORT_FLAG_NO_PAGE_BREAKS = 0x800;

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

    // ---- Output primitives. Each appends to out what the report kind needs (1 HTML, 2 plain text, 3
    // OpenDocument content); the flags are the run's generation flags.
    void WriteText(wxString& out, int kind, int flags, const wxString& text);
    void WriteMarkupText(wxString& out, int kind, int flags, const wxString& text, bool allowMarkup);
    void BeginParagraph(wxString& out, int kind, int flags);
    void EndParagraph(wxString& out, int kind, int flags);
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
    StyleLook LookUpStyle(const wxString& name) const;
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

    wxDECLARE_CLASS(qmPlotweaveReport);
};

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
