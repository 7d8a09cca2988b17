// A screenplay in Final Draft XML: its paragraphs, page header and footer, title page, the look of each
// screenplay element and the settings of the tools of the program that wrote it.
//
// Every outline document holds one; the outline import loads a file into it and turns its paragraphs
// into cards, the outline export fills it from cards and saves it. Loading always starts from a cleared
// document and never shows anything to the user: LoadFile and Load answer false for a file that cannot be
// opened, is not XML or is beyond the reader's bounds (the reason goes to the log), and the caller decides
// what the user is told. SaveFile replaces its target only when everything was written.
//
// Lists own their items and copy deeply (FDXObjectArray); every class copies deeply.
#pragma once

#include "fdx/scripttools.h"

#include <memory>

class wxInputStream;
class wxOutputStream;
class wxXmlDocument;
class FDXContent;

// Which of the eight paragraph-layout attributes a paragraph sets itself (FDXParagraph::SpecAttributes).
enum
{
    FDX_SPEC_ALIGNMENT = 0x01,
    FDX_SPEC_FIRST_INDENT = 0x02,
    FDX_SPEC_LEADING = 0x04,
    FDX_SPEC_LEFT_INDENT = 0x08,
    FDX_SPEC_RIGHT_INDENT = 0x10,
    FDX_SPEC_SPACE_BEFORE = 0x20,
    FDX_SPEC_SPACING = 0x40,
    FDX_SPEC_STARTS_NEW_PAGE = 0x80,
    FDX_SPEC_ALL = 0xFF
};

// The attributes of the set that the element carries.
int FDXParagraphSpecAttributesPresent(const wxXmlNode* element);
// Those of the set on which the two specs differ.
int FDXParagraphSpecAttributesDiffering(const FDXParagraphStyle& a, const FDXParagraphStyle& b, int which = FDX_SPEC_ALL);
// Adds the attributes of the set, in the order of FDXParagraphStyle::WriteAttributes.
void FDXParagraphSpecWriteAttributes(const FDXParagraphStyle& spec, wxXmlNode* element, int which);

enum
{
    FDX_TEXT_PLAIN = 0,
    FDX_TEXT_SCRIPT_NOTE = 1,
    FDX_TEXT_DYNAMIC_LABEL = 2
};

// A text run, a script note or a dynamic label of a paragraph.
class FDXText : public wxObject
{
public:
    FDXText() = default;
    ~FDXText() override;
    // The copy has the source's note content when the source has one.
    FDXText(const FDXText& other);
    // Takes a deep copy of the source's note content when it has one, else keeps its own.
    FDXText& operator=(const FDXText& other);

    bool operator==(const FDXText& other) const;

    FDXTextStyle TextStyle;
    // A plain run's text, a script note's ID or a dynamic label's type.
    wxString Text;
    int Kind = FDX_TEXT_PLAIN;
    // The paragraphs of a script note; absent unless the note has content.
    std::unique_ptr<FDXContent> NoteContent;
};

class FDXSceneProperties : public wxObject
{
public:
    FDXSceneProperties() = default;
    ~FDXSceneProperties() override;
    FDXSceneProperties(const FDXSceneProperties& other);
    FDXSceneProperties& operator=(const FDXSceneProperties& other);

    // Color, Length, Page and Title; the "Paragraph" children of every "Summary" child go to Summary,
    // made at the first one.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element, const FDXElementSettingsList& settings) const;
    // The summary, made when there is none yet.
    FDXContent& GetOrCreateSummary();

    bool operator==(const FDXSceneProperties& other) const;

    wxString Title;
    wxString Color;
    wxString Length;
    int Page = 0;
    std::unique_ptr<FDXContent> Summary;
};

class FDXParagraph : public wxObject
{
public:
    FDXParagraph() = default;
    ~FDXParagraph() override = default;
    FDXParagraph(const FDXParagraph&) = default;
    FDXParagraph& operator=(const FDXParagraph&) = default;

    // Appends a plain run with the text, whose font spec has the font, style and size and the defaults
    // otherwise.
    void AddText(const wxString& text, const wxString& font, const wxString& style, int size);
    void AddDynamicLabel(const wxString& labelType);
    void ClearTexts() { Texts.Clear(); }
    // The text of the plain runs, in order.
    wxString GetPlainText() const;

    bool operator==(const FDXParagraph& other) const;

    wxString Type;
    int Number = -1;
    FDXSceneProperties SceneProperties;
    FDXParagraphStyle ParagraphSpec;
    FDXObjectArray<FDXText> Texts;
    // The layout attributes the paragraph sets itself, read from its element or from its rich text. A typed
    // paragraph writes those that differ from its element's settings, so a scene heading that starts a new
    // page or a centred action line keeps its look.
    int SpecAttributes = 0;
};

// An ordered list of paragraphs.
class FDXContent : public wxObject
{
public:
    ~FDXContent() override = default;

    // Appends one paragraph per "Paragraph" child. A "DualDialogue" or "OmittedScene" wrapper standing in
    // the list is read in place, in order; other children are ignored.
    void Read(const wxXmlNode* element);
    // One "Paragraph" child per paragraph.
    void Write(wxXmlNode* element, const FDXElementSettingsList& settings) const;
    void AddParagraph(const FDXParagraph& paragraph) { Paragraphs.Add(paragraph); }
    size_t GetCount() const { return Paragraphs.GetCount(); }
    FDXParagraph& Item(size_t index) const { return Paragraphs.Item(index); }
    void Clear() { Paragraphs.Clear(); }

    bool operator==(const FDXContent& other) const { return Paragraphs == other.Paragraphs; }

    FDXObjectArray<FDXParagraph> Paragraphs;
};

// Fills the paragraph from its element. A "DualDialogue" or "OmittedScene" wrapper inside it appends its
// paragraphs to the content being read at once, so they come before the paragraph, which the caller
// appends when it is complete.
void FDXReadParagraph(FDXParagraph& paragraph, const wxXmlNode* element, FDXContent& content);
// Writes the paragraph's attributes and children. A typed paragraph's runs are written against the font
// spec of the first settings entry of its type.
void FDXWriteParagraph(const FDXParagraph& paragraph, wxXmlNode* element, const FDXElementSettingsList& settings);

class FDXHeaderAndFooter : public wxObject
{
public:
    ~FDXHeaderAndFooter() override = default;

    // The flags and StartingPage when present; the paragraphs of every "Header" and "Footer" child are
    // appended.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element, const FDXElementSettingsList& settings) const;

    bool operator==(const FDXHeaderAndFooter& other) const;

    FDXContent Header;
    FDXContent Footer;
    bool HeaderFirstPage = false;
    bool HeaderVisible = true;
    bool FooterFirstPage = true;
    bool FooterVisible = true;
    int StartingPage = 1;
};

class FDXTitlePage : public wxObject
{
public:
    ~FDXTitlePage() override = default;

    // The first "HeaderAndFooter" and the paragraphs of the first "Content" child.
    void Read(const wxXmlNode* element);
    // "HeaderAndFooter", "Content" and an empty "TextState".
    void Write(wxXmlNode* element, const FDXElementSettingsList& settings) const;

    bool operator==(const FDXTitlePage& other) const
    {
        return HeaderAndFooter == other.HeaderAndFooter && Content == other.Content;
    }

    FDXHeaderAndFooter HeaderAndFooter;
    FDXContent Content;
};

// A free-standing copy of a script note, handed to the importer, which makes a card annotation of it.
class FDXScriptNote : public wxObject
{
public:
    ~FDXScriptNote() override = default;

    wxString ID;
    FDXContent Content;
};

class FDXDocument
{
public:
    FDXDocument();
    ~FDXDocument();
    FDXDocument(const FDXDocument& other);
    FDXDocument& operator=(const FDXDocument& other);

    // Every member but Version back to its value after construction.
    void Clear();
    // False, leaving the document untouched, when the file cannot be opened; else Load's result.
    bool LoadFile(const wxString& path);
    // Clears, parses within the reader's bounds and reads. False when the input is not well-formed XML or
    // is beyond the bounds (one line in the log); the document then stays cleared.
    bool Load(wxInputStream& stream);
    // Reads the parsed tree into the members; always true.
    bool Read();
    // Writes through a temporary file beside the target that replaces it only when every write and the
    // close succeeded; false otherwise, with the old file left whole.
    bool SaveFile(const wxString& path);
    // Writes the tree to the stream with a one-space indentation step; false when the stream failed.
    bool Save(wxOutputStream& stream);
    // Builds the tree from the members; always true.
    bool Write();

    double Version;
    FDXContent Content;
    FDXHeaderAndFooter HeaderAndFooter;
    FDXSpellCheckIgnoreLists SpellCheckIgnoreLists;
    FDXPageLayout PageLayout;
    FDXTitlePage TitlePage;
    FDXElementSettingsList ElementSettings;
    FDXScriptNoteDefinitions ScriptNoteDefinitions;
    FDXSmartType SmartType;
    FDXMoresAndContinueds MoresAndContinueds;
    FDXRevisions Revisions;
    FDXMacros Macros;
    FDXActors Actors;
    FDXCast Cast;
    FDXSceneNumberOptions SceneNumberOptions;
    FDXAppStateInfo AppStateInfo;
    FDXPageMargins PageMargins;
    bool Loaded;
    // The name of the root element last read ("FinalDraft" in a Final Draft file); empty before a read.
    wxString RootName;
    // Present only while Load or Save runs.
    std::unique_ptr<wxXmlDocument> XmlTree;

private:
    void ReadRootChild(const wxXmlNode* child);
};
