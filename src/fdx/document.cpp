/*
 * Reads a Final Draft XML script into typed members and writes those members back as a newly built
 * XML tree. Load clears the document, parses the stream into XmlTree, lets Read hand each root
 * child to the member that understands it, and drops the tree again; Save goes the other way
 * through Write. Paragraphs are the recursive core: content holds paragraphs, paragraphs hold runs
 * and scene properties, and script notes and scene summaries hold content again. Element settings
 * play no part in reading but are passed down through writing, where a typed paragraph leaves out
 * layout that its element already gives.
 */
#include "fdx/document.h"

#include "fdx/xmlinput.h"
#include "foundation/files/safeoutput.h"
#include "foundation/text/textclean.h"
#include "foundation/text/xmlhelpers.h"

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

namespace
{
// Elements that group further paragraphs. The readers descend into them and put the inner
// paragraphs into the surrounding flat list; the grouping itself is not kept, so writing produces
// plain Paragraph elements.
bool FDXDocumentIsWrapper(const wxString& name)
{
    return name == wxS("DualDialogue") || name == wxS("OmittedScene");
}

// The new element belongs to the tree it is added to; callers use the pointer to fill it and must
// not delete it.
wxXmlNode* FDXDocumentAddElement(wxXmlNode* parent, const wxString& name)
{
    return FDXAddChildElement(parent, wxXML_ELEMENT_NODE, name);
}

// A deep copy of an optional content, or none.
std::unique_ptr<FDXContent> FDXDocumentCopyContent(const std::unique_ptr<FDXContent>& content)
{
    return content ? std::make_unique<FDXContent>(*content) : nullptr;
}

// Compares by value, not by pointer. Two absent contents are equal, but an absent one differs from
// one that exists and is empty.
bool FDXDocumentSameContent(const std::unique_ptr<FDXContent>& a, const std::unique_ptr<FDXContent>& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// The attribute names of the paragraph spec with their bits, in the writer's order.
// Wide names, so that looking them up in every paragraph of a script converts nothing.
struct FDXDocumentSpecAttribute
{
    // The flags are combined with | and tested with &, so every entry needs a bit of its own.
    int bit;
    const wchar_t* name;
};
// This table serves only the recognition of attributes while reading.
// FDXParagraphSpecAttributesDiffering and FDXParagraphSpecWriteAttributes spell out the same eight
// by hand, so a new attribute has to be added in all three places.
const FDXDocumentSpecAttribute kFDXDocumentSpecAttributes[] = {
    {FDX_SPEC_ALIGNMENT, L"Alignment"},     {FDX_SPEC_FIRST_INDENT, L"FirstIndent"},
    {FDX_SPEC_LEADING, L"Leading"},         {FDX_SPEC_LEFT_INDENT, L"LeftIndent"},
    {FDX_SPEC_RIGHT_INDENT, L"RightIndent"}, {FDX_SPEC_SPACE_BEFORE, L"SpaceBefore"},
    {FDX_SPEC_SPACING, L"Spacing"},         {FDX_SPEC_STARTS_NEW_PAGE, L"StartsNewPage"},
};
} // namespace

// ---- paragraph-spec attribute sets

int FDXParagraphSpecAttributesPresent(const wxXmlNode* element)
{
    // One walk of the element's attributes instead of a search for each name.
    int present = 0;
    // Presence is what counts, not the value: an attribute that repeats the default or is empty
    // still sets its bit. Names outside the table, such as Type and Number, add nothing.
    for (const wxXmlAttribute* attribute = element->GetAttributes(); attribute; attribute = attribute->GetNext())
        for (const FDXDocumentSpecAttribute& a : kFDXDocumentSpecAttributes)
            if (attribute->GetName() == a.name)
                present |= a.bit;
    return present;
}

// Returns the bits of the attributes whose values differ, limited to those asked for in which. If
// alignment and left indent differ but which holds only the left indent bit, only that bit comes
// back.
int FDXParagraphSpecAttributesDiffering(const FDXParagraphStyle& a, const FDXParagraphStyle& b, int which)
{
    // Compared as written, so that values equal to two decimals count as equal.
    int differing = 0;
    if (a.Alignment != b.Alignment)
        differing |= FDX_SPEC_ALIGNMENT;
    // Lengths of 1.499 and 1.501 both come out as 1.50 and so do not differ; comparing the raw
    // numbers would write an attribute whose text is the same as the element's.
    if (FDXFormatInches(a.FirstIndent) != FDXFormatInches(b.FirstIndent))
        differing |= FDX_SPEC_FIRST_INDENT;
    if (a.Leading != b.Leading)
        differing |= FDX_SPEC_LEADING;
    if (FDXFormatInches(a.LeftIndent) != FDXFormatInches(b.LeftIndent))
        differing |= FDX_SPEC_LEFT_INDENT;
    if (FDXFormatInches(a.RightIndent) != FDXFormatInches(b.RightIndent))
        differing |= FDX_SPEC_RIGHT_INDENT;
    if (a.SpaceBefore != b.SpaceBefore)
        differing |= FDX_SPEC_SPACE_BEFORE;
    if (FDXFormatShortReal(a.Spacing) != FDXFormatShortReal(b.Spacing))
        differing |= FDX_SPEC_SPACING;
    if (a.StartsNewPage != b.StartsNewPage)
        differing |= FDX_SPEC_STARTS_NEW_PAGE;
    return differing & which;
}

// Writes exactly the attributes whose bits are set in which, so 0 writes none. The values are not
// examined here; the caller decides what is worth writing.
void FDXParagraphSpecWriteAttributes(const FDXParagraphStyle& spec, wxXmlNode* element, int which)
{
    if (which & FDX_SPEC_ALIGNMENT)
        FDXAddStringAttribute(element, "Alignment", spec.Alignment);
    if (which & FDX_SPEC_FIRST_INDENT)
        FDXAddRealAttribute(element, "FirstIndent", spec.FirstIndent);
    if (which & FDX_SPEC_LEADING)
        FDXAddStringAttribute(element, "Leading", spec.Leading);
    if (which & FDX_SPEC_LEFT_INDENT)
        FDXAddRealAttribute(element, "LeftIndent", spec.LeftIndent);
    if (which & FDX_SPEC_RIGHT_INDENT)
        FDXAddRealAttribute(element, "RightIndent", spec.RightIndent);
    if (which & FDX_SPEC_SPACE_BEFORE)
        FDXAddIntAttribute(element, "SpaceBefore", spec.SpaceBefore);
    if (which & FDX_SPEC_SPACING)
        FDXAddShortRealAttribute(element, "Spacing", spec.Spacing);
    if (which & FDX_SPEC_STARTS_NEW_PAGE)
        FDXAddBoolAttribute(element, "StartsNewPage", spec.StartsNewPage);
}

// ---- FDXText

FDXText::~FDXText() = default;

// The note content is held by a unique pointer, so it has to be cloned explicitly. For a script
// note this copies a whole tree of paragraphs and runs, which makes copying runs costly.
FDXText::FDXText(const FDXText& other)
    : wxObject(other), TextStyle(other.TextStyle), Text(other.Text), Kind(other.Kind),
      NoteContent(FDXDocumentCopyContent(other.NoteContent))
{
}

FDXText& FDXText::operator=(const FDXText& other)
{
    if (this == &other)
        return *this;
    TextStyle = other.TextStyle;
    Text = other.Text;
    Kind = other.Kind;
    if (other.NoteContent)
        NoteContent = FDXDocumentCopyContent(other.NoteContent);
    return *this;
}

// Note content is compared by value as well, so two runs read separately from the same XML are
// equal.
bool FDXText::operator==(const FDXText& other) const
{
    return TextStyle == other.TextStyle && Text == other.Text && Kind == other.Kind &&
           FDXDocumentSameContent(NoteContent, other.NoteContent);
}

// ---- FDXSceneProperties

FDXSceneProperties::~FDXSceneProperties() = default;

FDXSceneProperties::FDXSceneProperties(const FDXSceneProperties& other)
    : wxObject(other), Title(other.Title), Color(other.Color), Length(other.Length), Page(other.Page),
      Summary(FDXDocumentCopyContent(other.Summary))
{
}

FDXSceneProperties& FDXSceneProperties::operator=(const FDXSceneProperties& other)
{
    if (this == &other)
        return *this;
    Title = other.Title;
    Color = other.Color;
    Length = other.Length;
    Page = other.Page;
    if (other.Summary)
        Summary = FDXDocumentCopyContent(other.Summary);
    return *this;
}

// Asking for the summary creates it, and FDXWriteParagraph writes a SceneProperties element as
// soon as a summary exists, even an empty one. Code that only wants to look should test Summary
// instead.
FDXContent& FDXSceneProperties::GetOrCreateSummary()
{
    if (!Summary)
        Summary = std::make_unique<FDXContent>();
    return *Summary;
}

// Without a Summary child the pointer stays as it was, so "no summary" remains distinct from
// "empty summary". Several Summary children would run together into one content, because
// FDXContent::Read appends.
void FDXSceneProperties::Read(const wxXmlNode* element)
{
    FDXReadStringAttribute(element, "Color", Color);
    FDXReadStringAttribute(element, "Length", Length);
    FDXReadIntAttribute(element, "Page", Page);
    FDXReadStringAttribute(element, "Title", Title);
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
        if (child->GetName() == "Summary")
            GetOrCreateSummary().Read(child);
}

// Called by FDXWriteParagraph, which decides whether the element exists at all. The settings are
// needed because the paragraphs of the summary are written by the same rules as those of the
// script.
void FDXSceneProperties::Write(wxXmlNode* element, const FDXElementSettingsList& settings) const
{
    FDXAddStringAttribute(element, "Color", Color);
    FDXAddStringAttribute(element, "Length", Length);
    FDXAddIntAttribute(element, "Page", Page);
    FDXAddStringAttribute(element, "Title", Title);
    if (Summary)
        Summary->Write(FDXDocumentAddElement(element, "Summary"), settings);
}

bool FDXSceneProperties::operator==(const FDXSceneProperties& other) const
{
    return Title == other.Title && Color == other.Color && Length == other.Length && Page == other.Page &&
           FDXDocumentSameContent(Summary, other.Summary);
}

// ---- FDXParagraph

void FDXParagraph::AddText(const wxString& text, const wxString& font, const wxString& style, int size)
{
    // Only font, style and size are set; the remaining fields of the run keep the values its
    // constructor gives them.
    FDXText run;
    run.Text = text;
    run.TextStyle.Font = font;
    run.TextStyle.Style = style;
    run.TextStyle.Size = size;
    Texts.Add(run);
}

// The label type goes into Text, whose meaning depends on Kind: the characters of a plain run, the
// ID of a script note, or the type of a dynamic label.
void FDXParagraph::AddDynamicLabel(const wxString& labelType)
{
    FDXText label;
    label.Kind = FDX_TEXT_DYNAMIC_LABEL;
    label.Text = labelType;
    Texts.Add(label);
}

wxString FDXParagraph::GetPlainText() const
{
    wxString text;
    // Text of the other kinds holds IDs and label types, which must not leak into the wording. The
    // runs "INT. ", a script note and "HOUSE" give "INT. HOUSE".
    for (size_t i = 0; i < Texts.GetCount(); ++i)
        if (Texts.Item(i).Kind == FDX_TEXT_PLAIN)
            text += Texts.Item(i).Text;
    return text;
}

// Testing only this paragraph's Type for emptiness is enough: if the other's type is different,
// the comparison of the types already makes the result false.
bool FDXParagraph::operator==(const FDXParagraph& other) const
{
    // Which attributes an untyped paragraph sets itself plays no part: it writes all eight.
    const bool sameOwnAttributes = Type.empty() || SpecAttributes == other.SpecAttributes;
    return Type == other.Type && Number == other.Number && SceneProperties == other.SceneProperties &&
           ParagraphSpec == other.ParagraphSpec && Texts == other.Texts && sameOwnAttributes;
}

// ---- reading and writing paragraphs

void FDXContent::Read(const wxXmlNode* element)
{
    // Paragraphs are appended to those already held, with no clearing first. The recursion for
    // wrappers depends on this, and so a caller that wants only the new content must start from an
    // empty one.
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        if (child->GetName() == wxS("Paragraph"))
        {
            // Filled in place and taken over: a copy would copy every run again.
            auto paragraph = std::make_unique<FDXParagraph>();
            // The content itself is passed along because a paragraph may contain a wrapper, whose
            // paragraphs are added to it during this call, before the paragraph being read is
            // adopted.
            FDXReadParagraph(*paragraph, child, *this);
            Paragraphs.Adopt(std::move(paragraph));
        }
        else if (FDXDocumentIsWrapper(child->GetName()))
            Read(child);
    }
}

void FDXContent::Write(wxXmlNode* element, const FDXElementSettingsList& settings) const
{
    // An XML node links only to its first child and each child to the next, so finding the end
    // means walking all siblings. Handing the last child to the append avoids that walk for every
    // paragraph of a long script.
    wxXmlNode* last = FDXLastChild(element);
    for (size_t i = 0; i < Paragraphs.GetCount(); ++i)
        FDXWriteParagraph(Paragraphs.Item(i), FDXAppendChildElement(element, last, "Paragraph"), settings);
}

// Fills the paragraph and adds to content whatever paragraphs are nested in it. A paragraph P that
// wraps A and B in a DualDialogue leaves the content in the order A, B, P, since FDXContent::Read
// adopts P only after this returns.
void FDXReadParagraph(FDXParagraph& paragraph, const wxXmlNode* element, FDXContent& content)
{
    paragraph.ParagraphSpec.ReadAttributes(element);
    // Once the values are read, one given in the file looks the same as a default. The set of
    // attributes present is therefore recorded separately; writing a typed paragraph depends on
    // it.
    paragraph.SpecAttributes = FDXParagraphSpecAttributesPresent(element);
    FDXReadIntAttribute(element, wxS("Number"), paragraph.Number);
    FDXReadStringAttribute(element, wxS("Type"), paragraph.Type);
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        const wxString& name = child->GetName();
        if (name == wxS("SceneProperties"))
            paragraph.SceneProperties.Read(child);
        else if (FDXDocumentIsWrapper(name))
            content.Read(child);
        else if (name == wxS("Text"))
        {
            auto run = std::make_unique<FDXText>();
            run->TextStyle.ReadAttributes(child);
            run->Text = wxGetXmlNodeText(child);
            paragraph.Texts.Adopt(std::move(run));
        }
        else if (name == wxS("ScriptNote"))
        {
            FDXText note;
            note.Kind = FDX_TEXT_SCRIPT_NOTE;
            // For a note, Text carries the ID rather than any wording; the wording is in
            // NoteContent.
            FDXReadStringAttribute(child, "ID", note.Text);
            // Created even if the note element is empty, because FDXDocumentWriteText leaves out a
            // note that has no content object.
            note.NoteContent = std::make_unique<FDXContent>();
            note.NoteContent->Read(child);
            paragraph.Texts.Add(note);
        }
        else if (name == wxS("DynamicLabel"))
        {
            FDXText label;
            label.Kind = FDX_TEXT_DYNAMIC_LABEL;
            FDXReadStringAttribute(child, "Type", label.Text);
            paragraph.Texts.Add(label);
        }
        else if (name == wxS("Tabstops"))
        {
            // Children other than Tabstop are skipped, and the stops become part of the paragraph
            // spec, though they have no bit in SpecAttributes.
            for (const wxXmlNode* stop = FDXFirstChildElement(child); stop; stop = FDXNextSiblingElement(stop))
            {
                if (stop->GetName() != "Tabstop")
                    continue;
                FDXTabStop tabStop;
                tabStop.Read(stop);
                paragraph.ParagraphSpec.AddTabStop(tabStop);
            }
        }
    }
}

namespace
{
// A typed paragraph writes the layout attributes it sets itself where they differ from its element's
// settings (all it sets when the document has no settings for its type).
int FDXDocumentTypedSpecAttributes(const FDXParagraph& paragraph, const FDXElementSettings* settings)
{
    // With no settings to compare against, nothing can be recognised as redundant, so every
    // attribute the paragraph carried is written again.
    if (!settings)
        return paragraph.SpecAttributes;
    // The mask matters as much as the comparison. If a paragraph carried only StartsNewPage, its
    // LeftIndent is not a choice of its own; it may well differ from the element's, but its bit is
    // missing from SpecAttributes and it is not written. Without the mask such values would
    // override the element's layout.
    return FDXParagraphSpecAttributesDiffering(paragraph.ParagraphSpec, settings->ParagraphSpec,
                                               paragraph.SpecAttributes);
}

// Writes one run as the child element that fits its kind. A script note leads back into
// FDXContent::Write and from there to FDXWriteParagraph, so notes are written with the same
// settings as the script around them.
void FDXDocumentWriteText(const FDXText& text, wxXmlNode* paragraphElement, const FDXTextStyle* base,
                          const FDXElementSettingsList& settings)
{
    switch (text.Kind)
    {
    case FDX_TEXT_SCRIPT_NOTE:
        // A note without a content object produces no element at all, not even one with its ID.
        if (text.NoteContent)
        {
            wxXmlNode* note = FDXDocumentAddElement(paragraphElement, "ScriptNote");
            FDXAddStringAttribute(note, "ID", text.Text);
            text.NoteContent->Write(note, settings);
        }
        break;
    case FDX_TEXT_DYNAMIC_LABEL:
        FDXAddStringAttribute(FDXDocumentAddElement(paragraphElement, "DynamicLabel"), "Type", text.Text);
        break;
    default:
        // The base is the font of the paragraph's element, or null when the paragraph has no type
        // or its type has no settings.
        text.TextStyle.WriteAttributes(FDXAddChildElement(paragraphElement, wxXML_ELEMENT_NODE, "Text", text.Text), base);
        break;
    }
}
} // namespace

// Children are written in a fixed order: scene properties, the runs in their own order, then tab
// stops. An untyped paragraph writes its whole spec, while a typed one writes only what
// FDXDocumentTypedSpecAttributes picks.
void FDXWriteParagraph(const FDXParagraph& paragraph, wxXmlNode* element, const FDXElementSettingsList& settings)
{
    const FDXSceneProperties& scene = paragraph.SceneProperties;
    // A title or a summary is what makes scene properties worth an element. Colour, length or page
    // alone do not cause one to be written.
    if (!scene.Title.empty() || scene.Summary)
        scene.Write(FDXDocumentAddElement(element, "SceneProperties"), settings);
    // -1 stands for "no number"; 0 is a number and is written.
    if (paragraph.Number != -1)
        FDXAddIntAttribute(element, "Number", paragraph.Number);

    const FDXTextStyle* base = nullptr;
    if (!paragraph.Type.empty())
    {
        FDXAddStringAttribute(element, "Type", paragraph.Type);
        // The entry may be null for a type the settings do not list. Then base stays null too, and
        // the paragraph writes all the attributes it carried.
        const FDXElementSettings* entry = settings.FindByType(paragraph.Type);
        if (entry)
            base = &entry->FontSpec;
        FDXParagraphSpecWriteAttributes(paragraph.ParagraphSpec, element, FDXDocumentTypedSpecAttributes(paragraph, entry));
    }
    else
        paragraph.ParagraphSpec.WriteAttributes(element);

    for (size_t i = 0; i < paragraph.Texts.GetCount(); ++i)
        FDXDocumentWriteText(paragraph.Texts.Item(i), element, base, settings);

    // Tab stops are written whenever the paragraph has some, typed or not, without a comparison
    // with the element's settings. An empty list writes no Tabstops element.
    const FDXObjectArray<FDXTabStop>& tabs = paragraph.ParagraphSpec.TabStops;
    if (tabs.IsEmpty())
        return;
    wxXmlNode* tabStops = FDXDocumentAddElement(element, "Tabstops");
    for (size_t i = 0; i < tabs.GetCount(); ++i)
        tabs.Item(i).Write(FDXDocumentAddElement(tabStops, "Tabstop"));
}

// ---- FDXHeaderAndFooter and FDXTitlePage

void FDXHeaderAndFooter::Read(const wxXmlNode* element)
{
    // The flags and the starting page are attributes of the element, while the header and footer
    // are full contents whose paragraphs are appended to what the members already hold.
    FDXReadBoolAttribute(element, "HeaderFirstPage", HeaderFirstPage);
    FDXReadBoolAttribute(element, "HeaderVisible", HeaderVisible);
    FDXReadBoolAttribute(element, "FooterFirstPage", FooterFirstPage);
    FDXReadBoolAttribute(element, "FooterVisible", FooterVisible);
    FDXReadIntAttribute(element, "StartingPage", StartingPage);
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        if (child->GetName() == "Header")
            Header.Read(child);
        else if (child->GetName() == "Footer")
            Footer.Read(child);
    }
}

void FDXHeaderAndFooter::Write(wxXmlNode* element, const FDXElementSettingsList& settings) const
{
    FDXAddBoolAttribute(element, "HeaderFirstPage", HeaderFirstPage);
    FDXAddBoolAttribute(element, "HeaderVisible", HeaderVisible);
    FDXAddBoolAttribute(element, "FooterFirstPage", FooterFirstPage);
    FDXAddBoolAttribute(element, "FooterVisible", FooterVisible);
    FDXAddIntAttribute(element, "StartingPage", StartingPage);
    // Both children are written even when they hold no paragraphs.
    Header.Write(FDXDocumentAddElement(element, "Header"), settings);
    Footer.Write(FDXDocumentAddElement(element, "Footer"), settings);
}

bool FDXHeaderAndFooter::operator==(const FDXHeaderAndFooter& other) const
{
    return Header == other.Header && Footer == other.Footer && HeaderFirstPage == other.HeaderFirstPage &&
           HeaderVisible == other.HeaderVisible && FooterFirstPage == other.FooterFirstPage &&
           FooterVisible == other.FooterVisible && StartingPage == other.StartingPage;
}

// A part whose element is missing keeps its present state, so a title page to be read should start
// out empty, as it does after FDXDocument::Clear.
void FDXTitlePage::Read(const wxXmlNode* element)
{
    if (const wxXmlNode* headerAndFooter = wxFindXmlChildElement(element, "HeaderAndFooter"))
        HeaderAndFooter.Read(headerAndFooter);
    if (const wxXmlNode* content = wxFindXmlChildElement(element, "Content"))
        Content.Read(content);
}

void FDXTitlePage::Write(wxXmlNode* element, const FDXElementSettingsList& settings) const
{
    HeaderAndFooter.Write(FDXDocumentAddElement(element, "HeaderAndFooter"), settings);
    Content.Write(FDXDocumentAddElement(element, "Content"), settings);
    // Written as an empty element; Read does not look at it.
    FDXDocumentAddElement(element, "TextState");
}

// ---- FDXDocument

FDXDocument::FDXDocument() : Version(1.0), Loaded(false) {}

FDXDocument::~FDXDocument() = default;

// Gives the plain values a defined start and leaves the rest to the assignment, so that the
// members to copy are listed in one place.
FDXDocument::FDXDocument(const FDXDocument& other) : Version(1.0), Loaded(false)
{
    *this = other;
}

// Copying and Clear both go through this list. A member added to the class must be added here too,
// or copies would lack it and Clear would leave its old value behind.
FDXDocument& FDXDocument::operator=(const FDXDocument& other)
{
    if (this == &other)
        return *this;
    Version = other.Version;
    Content = other.Content;
    HeaderAndFooter = other.HeaderAndFooter;
    SpellCheckIgnoreLists = other.SpellCheckIgnoreLists;
    PageLayout = other.PageLayout;
    TitlePage = other.TitlePage;
    ElementSettings.Assign(other.ElementSettings);
    ScriptNoteDefinitions = other.ScriptNoteDefinitions;
    SmartType = other.SmartType;
    MoresAndContinueds = other.MoresAndContinueds;
    Revisions = other.Revisions;
    Macros = other.Macros;
    Actors = other.Actors;
    Cast = other.Cast;
    SceneNumberOptions = other.SceneNumberOptions;
    AppStateInfo = other.AppStateInfo;
    PageMargins = other.PageMargins;
    Loaded = other.Loaded;
    RootName = other.RootName;
    // The tree is cloned, so each document owns its own and either one can drop it without
    // affecting the other.
    XmlTree.reset(other.XmlTree ? new wxXmlDocument(*other.XmlTree) : nullptr);
    return *this;
}

void FDXDocument::Clear()
{
    // Assigning a new document resets everything, Loaded included, but would also set Version to
    // 1.0. The version is carried across so that a cleared document is still saved with the one it
    // had.
    const double version = Version;
    *this = FDXDocument();
    Version = version;
}

bool FDXDocument::LoadFile(const wxString& path)
{
    std::unique_ptr<wxFileInputStream> stream;
    {
        // The caller tells the user; the stream's own message would only duplicate it.
        wxLogNull quiet;
        stream = std::make_unique<wxFileInputStream>(path);
    }
    // A file that cannot be opened leaves the document untouched, because Load has not been called
    // yet. Once Load runs, the earlier content is gone even if parsing then fails.
    if (!stream->IsOk())
        return false;
    return Load(*stream);
}

// After a failed parse the document is empty, Loaded is false and Version is the one from before
// the call.
bool FDXDocument::Load(wxInputStream& stream)
{
    Clear();
    XmlTree = std::make_unique<wxXmlDocument>();
    bool ok = FDXParseXml(stream, *XmlTree) && XmlTree->GetRoot();
    if (ok)
        ok = Read();
    // The tree is needed only while Read copies from it. Dropping it on success and failure alike
    // frees the memory, and Write later builds its own.
    XmlTree.reset();
    return ok;
}

// Expects the tree that Load has parsed. The name of the root is recorded but not checked, and
// without a tree or root the document still counts as loaded; it is Load that turns a missing root
// into a failure.
bool FDXDocument::Read()
{
    const wxXmlNode* root = XmlTree ? XmlTree->GetRoot() : nullptr;
    if (root)
    {
        RootName = root->GetName();
        wxString version;
        // A root without a Version attribute gives 0.0, not the 1.0 of a newly constructed
        // document.
        Version = root->GetAttribute("Version", &version) ? wxParseDecimalNumber(version) : 0.0;
        for (const wxXmlNode* child = FDXFirstChildElement(root); child; child = FDXNextSiblingElement(child))
            ReadRootChild(child);
    }
    Loaded = true;
    return true;
}

// Dispatches on the element name, so the order of the root's children does not matter: paragraphs
// are read without consulting the element settings, which may come after the content.
void FDXDocument::ReadRootChild(const wxXmlNode* child)
{
    const wxString& name = child->GetName();
    if (name == "Content")
        Content.Read(child);
    else if (name == "HeaderAndFooter")
        HeaderAndFooter.Read(child);
    else if (name == "SpellCheckIgnoreLists")
        SpellCheckIgnoreLists.Read(child);
    else if (name == "PageLayout")
        PageLayout.Read(child);
    else if (name == "ElementSettings")
    {
        // This element repeats, one per element type, so each occurrence adds an entry, in file
        // order, instead of filling a single member.
        FDXElementSettings entry;
        entry.Read(child);
        ElementSettings.Add(entry);
    }
    else if (name == "TitlePage")
        TitlePage.Read(child);
    else if (name == "ScriptNoteDefinitions")
        ScriptNoteDefinitions.Read(child);
    else if (name == "SmartType")
        SmartType.Read(child);
    else if (name == "MoresAndContinueds")
        MoresAndContinueds.Read(child);
    else if (name == "Revisions")
        Revisions.Read(child);
    else if (name == "Macros")
        Macros.Read(child);
    else if (name == "Actors")
        Actors.Read(child);
    else if (name == "Cast")
        Cast.Read(child);
    else if (name == "SceneNumberOptions")
        SceneNumberOptions.Read(child);
    else if (name == "WindowState")
        AppStateInfo.ReadWindowState(child);
    else if (name == "SplitState")
        AppStateInfo.ReadSplitState(child);
    else if (name == "TextState")
        AppStateInfo.ReadTextState(child);
    // Anything else (locked pages, deleted text, elements of newer versions) is left alone, silently.
}

bool FDXDocument::SaveFile(const wxString& path)
{
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    // Commit is reached only when the whole document was written without error, so a partial
    // result is never committed.
    if (!Save(file.GetStream()))
        return false;
    return file.Commit();
}

bool FDXDocument::Save(wxOutputStream& stream)
{
    Write();
    // The XML writer makes many small writes; handing them on in large blocks keeps a growing memory
    // stream from copying its whole content again and again.
    wxBufferedOutputStream buffered(stream, 65536);
    bool written = XmlTree->Save(buffered, 1);
    // The typed members remain the document's content; the tree was only a step on the way to the
    // stream.
    XmlTree.reset();
    // Up to 65536 bytes may still sit in the buffer here. They have to be pushed out before the
    // states are checked, or a failure of the last block, such as a full disk, would go unnoticed.
    buffered.Sync();
    // The XML writer, the buffer and the target stream can each fail, so all three must agree.
    return written && buffered.IsOk() && stream.IsOk();
}

// Builds the whole tree from the typed members and leaves it in XmlTree for Save to write and
// release.
bool FDXDocument::Write()
{
    if (!XmlTree)
        XmlTree = std::make_unique<wxXmlDocument>();
    XmlTree->SetFileEncoding("utf-8");
    // The root is named the same whatever RootName was read. Once set as root it belongs to the
    // document tree, which frees it along with everything added below.
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "FinalDraft");
    XmlTree->SetRoot(root);
    FDXAddStringAttribute(root, "DocumentType", "Script");
    FDXAddStringAttribute(root, "Template", "No");
    FDXAddShortRealAttribute(root, "Version", Version);

    // Content, header and footer, and title page receive the element settings because they contain
    // paragraphs; the other parts are written without them.
    Content.Write(FDXDocumentAddElement(root, "Content"), ElementSettings);
    HeaderAndFooter.Write(FDXDocumentAddElement(root, "HeaderAndFooter"), ElementSettings);
    SpellCheckIgnoreLists.Write(FDXDocumentAddElement(root, "SpellCheckIgnoreLists"));
    PageLayout.Write(FDXDocumentAddElement(root, "PageLayout"));
    TitlePage.Write(FDXDocumentAddElement(root, "TitlePage"), ElementSettings);
    // One sibling element per entry, in list order, mirroring how ReadRootChild collects them; an
    // empty list writes none.
    for (size_t i = 0; i < ElementSettings.GetCount(); ++i)
        ElementSettings.Item(i).Write(FDXDocumentAddElement(root, "ElementSettings"));
    ScriptNoteDefinitions.Write(FDXDocumentAddElement(root, "ScriptNoteDefinitions"));
    SmartType.Write(FDXDocumentAddElement(root, "SmartType"));
    MoresAndContinueds.Write(FDXDocumentAddElement(root, "MoresAndContinueds"));
    Revisions.Write(FDXDocumentAddElement(root, "Revisions"));
    Macros.Write(FDXDocumentAddElement(root, "Macros"));
    Actors.Write(FDXDocumentAddElement(root, "Actors"));
    Cast.Write(FDXDocumentAddElement(root, "Cast"));
    SceneNumberOptions.Write(FDXDocumentAddElement(root, "SceneNumberOptions"));
    // The three state elements share one member, AppStateInfo, just as they do on reading.
    AppStateInfo.WriteTextState(FDXDocumentAddElement(root, "TextState"));
    AppStateInfo.WriteWindowState(FDXDocumentAddElement(root, "WindowState"));
    AppStateInfo.WriteSplitState(FDXDocumentAddElement(root, "SplitState"));
    return true;
}
