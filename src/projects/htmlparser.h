// A small parser for HTML and simple XML: it turns a text into a tree of nodes (tags, text,
// directives, declarations) and writes such a tree back as indented text. It knows the five XML
// character entities and nothing of DTDs, namespaces or character references. Which tags enclose
// what follows them is decided by IsContainerTag, so a subclass can parse one vocabulary into a
// proper hierarchy. Input is treated as hostile: nesting deeper than pmHTML_MAX_DEPTH is refused as
// a damaged text, and every reader is bounded by the text it was given.
#pragma once

#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// Opening elements nested deeper than this make a parse fail instead of exhausting the stack.
constexpr int pmHTML_MAX_DEPTH = 200;

enum class pmHtmlNodeKind
{
    Text = 0,
    TopLevel = 1,
    OpenTag = 2,
    CloseTag = 3,
    Directive = 4,
    XmlDeclaration = 5
};

class pmHtmlNodeAttribute
{
public:
    pmHtmlNodeAttribute(const wxString& name, const wxString& value) : m_name(name), m_value(value) {}

    const wxString& GetName() const { return m_name; }
    const wxString& GetValue() const { return m_value; }
    void SetName(const wxString& name) { m_name = name; }
    void SetValue(const wxString& value) { m_value = value; }

    // The escaped name alone when the value is empty, else name="value".
    void Write(wxOutputStream& stream) const;

private:
    wxString m_name;
    wxString m_value;
};

// What the tree writer carries from node to node; a fresh one for every write, so an unbalanced
// tree cannot disturb the indentation of a later file.
struct pmHtmlWriteState
{
    int level = 0;
    bool closingTagIndents = true;
};

// One node. A node owns its attributes and its children (first child, linked by next sibling);
// deleting it deletes the whole subtree.
class pmHtmlNode
{
public:
    pmHtmlNode(const wxString& name, pmHtmlNodeKind kind) : m_name(name), m_kind(kind) {}
    ~pmHtmlNode();
    pmHtmlNode(const pmHtmlNode&) = delete;
    pmHtmlNode& operator=(const pmHtmlNode&) = delete;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    pmHtmlNodeKind GetKind() const { return m_kind; }
    const wxString& GetTextValue() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }

    pmHtmlNode* GetParent() const { return m_parent; }
    pmHtmlNode* GetFirstChild() const { return m_firstChild; }
    pmHtmlNode* GetNextSibling() const { return m_next; }

    // Takes ownership; a null node is ignored.
    void AppendChild(pmHtmlNode* node);
    // Links node (taking ownership) as this node's next sibling, under this node's parent.
    void InsertAfter(pmHtmlNode* node);
    // Unlinks and deletes node with its subtree; nothing when it is not a child of this node.
    void RemoveChild(pmHtmlNode* node);
    int GetChildCount() const;
    pmHtmlNode* GetChild(int index) const;

    void AddAttribute(const wxString& name, const wxString& value);
    int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    pmHtmlNodeAttribute* GetAttribute(int index) const;
    // The first attribute of that name, compared without case.
    pmHtmlNodeAttribute* FindAttribute(const wxString& name) const;
    bool GetAttributeValue(const wxString& name, wxString& value) const;
    bool HasAttribute(const wxString& name) const { return FindAttribute(name) != nullptr; }
    // Whether the first attribute of that name has that value; both compared without case.
    bool HasAttribute(const wxString& name, const wxString& value) const;
    void SetAttributeValue(const wxString& name, const wxString& value);

    // Along this node and its following siblings, the first named tag (and having the attribute
    // when attributeName is not empty); with recursive set, then the children of each, depth first.
    pmHtmlNode* FindTag(const wxString& tag, const wxString& attributeName = wxEmptyString,
                        bool recursive = false);
    // A node with children: their joined text; a Text node: its text; others: empty.
    wxString GetText() const;
    // Appends the text of every Text node from this one along its siblings up to a closing closeName.
    void GetTextUntil(wxString& out, const wxString& closeName) const;

    // Writes the node and its children as UTF-8, starting a fresh indentation.
    void Write(wxOutputStream& stream) const;
    void Write(wxOutputStream& stream, pmHtmlWriteState& state) const;

private:
    void WriteAttributes(wxOutputStream& stream) const;

    wxString m_name;
    pmHtmlNodeKind m_kind;
    wxString m_text;
    std::vector<std::unique_ptr<pmHtmlNodeAttribute>> m_attributes;
    pmHtmlNode* m_firstChild = nullptr;
    pmHtmlNode* m_lastChild = nullptr;
    pmHtmlNode* m_next = nullptr;
    pmHtmlNode* m_parent = nullptr;
};

class pmSimpleHtmlParser : public wxObject
{
public:
    pmSimpleHtmlParser() = default;
    ~pmSimpleHtmlParser() override;
    pmSimpleHtmlParser(const pmSimpleHtmlParser&) = delete;
    pmSimpleHtmlParser& operator=(const pmSimpleHtmlParser&) = delete;

    // True unless the node's name is "P" (without case).
    virtual bool IsContainerTag(pmHtmlNode* node);

    // Parses a whole text into a new tree; the root exists afterwards even when the parse fails.
    // False on a stray closing container tag at the top level or nesting beyond pmHTML_MAX_DEPTH.
    bool ParseString(const wxString& text);
    // Decodes bytes as a file's text (byte-order mark for UTF-8/16/32, else UTF-8, else
    // ISO-8859-1), turns every line end into LF, drops a final line end and parses the result.
    bool ParseBytes(const char* bytes, size_t count);
    bool ParseStream(wxInputStream& stream);
    // False, tree untouched, when the file cannot be read or exceeds the size bound; otherwise the
    // result of the parse.
    bool LoadFile(const wxString& path);
    // Replaces the file safely (temporary file, sync, rename); false when it cannot be written.
    bool WriteFile(const wxString& path);
    void Write(wxOutputStream& stream);
    void Clear();

    pmHtmlNode* GetTopLevel() const { return m_topLevel; }
    // Whether the last parse reached the end of the text with a container element still open.
    bool EndedInsideElement() const { return m_endedInsideElement; }

    static wxString EscapeEntities(const wxString& text);
    static wxString UnescapeEntities(const wxString& text);
    // The file's text as LoadFile decodes it.
    static bool DecodeFileText(const char* bytes, size_t count, wxString& text);

protected:
    bool ParseContent(pmHtmlNode* node);

    bool MatchesAt(const wxString& token, bool consume = false);
    bool AtComment() { return MatchesAt("<!--"); }
    bool AtDirective() { return MatchesAt("<!"); }
    bool AtXmlDeclaration() { return MatchesAt("<?xml"); }
    bool AtClosingTag() { return MatchesAt("</"); }
    void SkipWhitespace() { SkipWhitespace(m_pos); }
    void SkipWhitespace(int& pos) const;
    int GetChar(int index) const;
    bool IsEnd() const { return m_pos >= m_length; }
    static bool IsTagStartChar(int ch) { return ch == '<'; }
    static bool IsTagEndChar(int ch) { return ch == '>'; }
    static bool IsWhitespace(int ch) { return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' '; }
    static bool IsAlpha(int ch);
    static bool IsNumeric(int ch);
    bool IsString() const { return GetChar(m_pos) == '"'; }
    bool IsWord() const { return IsAlpha(GetChar(m_pos)); }

    bool ReadName(wxString& out, bool consume = true);
    bool ReadNumber(wxString& out, bool consume = true);
    bool ReadQuoted(wxString& out, bool consume = true);
    bool ReadWord(wxString& out, bool consume = true);
    bool ReadText(wxString& out);

    pmHtmlNode* ParseTag();
    pmHtmlNode* ParseDirective();
    pmHtmlNode* ParseXmlDeclaration();
    pmHtmlNode* ParseCloseTag();
    void ParseAttributes(pmHtmlNode* node);
    void SkipComment();

private:
    pmHtmlNode* ParseTagBody(pmHtmlNodeKind kind);
    void AppendRange(wxString& out, int from, int to) const;

    pmHtmlNode* m_topLevel = nullptr;
    int m_pos = 0;
    int m_length = 0;
    wxString m_text;
    int m_depth = 0;
    bool m_endedInsideElement = false;
};

// The parser of the XML configuration file: only "path" and "value" (without case) enclose content.
class pmXMLHelperParser : public pmSimpleHtmlParser
{
public:
    bool IsContainerTag(pmHtmlNode* node) override;
};
