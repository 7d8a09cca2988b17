/*
 * Reads HTML or simple XML into a tree of nodes and writes such a tree out again. Files, streams
 * and byte buffers are decoded to one string with LF line ends; ParseString then resets the state
 * and ParseContent walks the text recursively, with the reading functions advancing the shared
 * m_pos. A closing tag is a node of its own, and for a container it stands beside the open tag,
 * not inside it; the text of an element stands there too. The virtual IsContainerTag decides which
 * tags open a nested level. The parser owns the top node and each node its children, so node
 * pointers end with the next parse.
 */
#include "projects/htmlparser.h"

#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/textfiles.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/strconv.h>

#include <cstring>
#include <cwctype>

namespace
{
// Files larger than this are not configuration or note markup; refusing them bounds memory.
constexpr wxFileOffset HtmlParserMaxFileBytes = 64 * 1024 * 1024;

void HtmlParserPut(wxOutputStream& stream, const wxString& text)
{
    // Held in a local so that the bytes outlive both calls; the length counts UTF-8 bytes, not
    // characters.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    stream.Write(utf8.data(), utf8.length());
}

void HtmlParserPutTabs(wxOutputStream& stream, int count)
{
    for (int i = 0; i < count; ++i)
        stream.PutC('\t');
}
} // namespace

// ---------------------------------------------------------------------------------------------

void pmHtmlNodeAttribute::Write(wxOutputStream& stream) const
{
    HtmlParserPut(stream, pmSimpleHtmlParser::EscapeEntities(m_name));
    // An attribute without a value is written as its bare name, so one read as name="" also comes
    // back without the equals sign.
    if (m_value.empty())
        return;
    HtmlParserPut(stream, "=\"" + pmSimpleHtmlParser::EscapeEntities(m_value) + "\"");
}

// Deletes the subtree below this node, recursing once per level. Siblings are left alone, because
// they belong to the parent.
pmHtmlNode::~pmHtmlNode()
{
    // Siblings are deleted in a loop, so a long run of them costs no recursion.
    pmHtmlNode* child = m_firstChild;
    while (child)
    {
        // Must be read before the delete, as the link lives in the child.
        pmHtmlNode* next = child->m_next;
        child->m_next = nullptr;
        delete child;
        child = next;
    }
}

// Takes ownership. The node must not be in another list, since its links are overwritten without
// unlinking it there. Keeping m_lastChild makes appending independent of the number of children.
void pmHtmlNode::AppendChild(pmHtmlNode* node)
{
    if (!node)
        return;
    node->m_parent = this;
    node->m_next = nullptr;
    if (m_lastChild)
        m_lastChild->m_next = node;
    else
        m_firstChild = node;
    m_lastChild = node;
}

void pmHtmlNode::InsertAfter(pmHtmlNode* node)
{
    if (!node)
        return;
    node->m_parent = m_parent;
    node->m_next = m_next;
    m_next = node;
    // If this node was the last child, the tail pointer has to move on; otherwise the next
    // AppendChild would overwrite the link to the new node.
    if (m_parent && m_parent->m_lastChild == this)
        m_parent->m_lastChild = node;
}

// Unlinks and deletes one direct child, so the caller's pointer is dead afterwards. A node that is
// not among the children is left untouched.
void pmHtmlNode::RemoveChild(pmHtmlNode* node)
{
    pmHtmlNode* previous = nullptr;
    for (pmHtmlNode* child = m_firstChild; child; previous = child, child = child->m_next)
    {
        if (child != node)
            continue;
        if (previous)
            previous->m_next = child->m_next;
        else
            m_firstChild = child->m_next;
        // When the only child goes, previous is null and the list is empty at both ends.
        if (m_lastChild == child)
            m_lastChild = previous;
        child->m_next = nullptr;
        delete child;
        return;
    }
}

int pmHtmlNode::GetChildCount() const
{
    int count = 0;
    for (pmHtmlNode* child = m_firstChild; child; child = child->m_next)
        ++count;
    return count;
}

// An index that is negative or past the last child gives null.
pmHtmlNode* pmHtmlNode::GetChild(int index) const
{
    if (index < 0)
        return nullptr;
    pmHtmlNode* child = m_firstChild;
    for (; child && index > 0; --index)
        child = child->m_next;
    return child;
}

// Names are not checked for duplicates; lookups return the first match, so a later one of the same
// name stays hidden from them.
void pmHtmlNode::AddAttribute(const wxString& name, const wxString& value)
{
    m_attributes.push_back(std::make_unique<pmHtmlNodeAttribute>(name, value));
}

pmHtmlNodeAttribute* pmHtmlNode::GetAttribute(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        return nullptr;
    return m_attributes[static_cast<size_t>(index)].get();
}

pmHtmlNodeAttribute* pmHtmlNode::FindAttribute(const wxString& name) const
{
    for (const auto& attribute : m_attributes)
        if (attribute->GetName().CmpNoCase(name) == 0)
            return attribute.get();
    return nullptr;
}

bool pmHtmlNode::GetAttributeValue(const wxString& name, wxString& value) const
{
    const pmHtmlNodeAttribute* attribute = FindAttribute(name);
    if (!attribute)
        return false;
    value = attribute->GetValue();
    return true;
}

// Both name and value are compared without regard to case.
bool pmHtmlNode::HasAttribute(const wxString& name, const wxString& value) const
{
    const pmHtmlNodeAttribute* attribute = FindAttribute(name);
    return attribute && attribute->GetValue().CmpNoCase(value) == 0;
}

void pmHtmlNode::SetAttributeValue(const wxString& name, const wxString& value)
{
    if (pmHtmlNodeAttribute* attribute = FindAttribute(name))
        attribute->SetValue(value);
    else
        AddAttribute(name, value);
}

// Searches this node and the siblings after it, not just its own subtree, and finishes that level
// before going deeper. In a list of a, b holding c, and c, a search for "c" from a finds the
// sibling and not the one inside b. Only the name is compared, not the kind of node, so a closing
// tag can match as well.
pmHtmlNode* pmHtmlNode::FindTag(const wxString& tag, const wxString& attributeName, bool recursive)
{
    for (pmHtmlNode* node = this; node; node = node->m_next)
        if (node->m_name.CmpNoCase(tag) == 0 && (attributeName.empty() || node->HasAttribute(attributeName)))
            return node;
    if (!recursive)
        return nullptr;
    for (pmHtmlNode* node = this; node; node = node->m_next)
        if (node->m_firstChild)
            if (pmHtmlNode* found = node->m_firstChild->FindTag(tag, attributeName, true))
                return found;
    return nullptr;
}

// A node with children yields their texts joined; a leaf yields text only if it is a text node. In
// a parsed <b>y</b> the text stands beside the open tag, so this returns nothing for b;
// GetTextUntil is the way to reach it.
wxString pmHtmlNode::GetText() const
{
    if (m_firstChild)
    {
        wxString text;
        for (pmHtmlNode* child = m_firstChild; child; child = child->m_next)
            text += child->GetText();
        return text;
    }
    return m_kind == pmHtmlNodeKind::Text ? m_text : wxString();
}

// Walks the siblings from this node on and appends to out without clearing it. For <b>y</b>,
// starting at b with closeName "b", it passes the open tag, adds "y" and stops at the closing tag.
// Text inside nested elements is not visited, and without a matching closing tag the walk runs to
// the end of the list.
void pmHtmlNode::GetTextUntil(wxString& out, const wxString& closeName) const
{
    for (const pmHtmlNode* node = this; node; node = node->m_next)
    {
        if (node->m_kind == pmHtmlNodeKind::CloseTag && node->m_name.CmpNoCase(closeName) == 0)
            return;
        if (node->m_kind == pmHtmlNodeKind::Text)
            out += node->m_text;
    }
}

void pmHtmlNode::Write(wxOutputStream& stream) const
{
    pmHtmlWriteState state;
    Write(stream, state);
}

void pmHtmlNode::WriteAttributes(wxOutputStream& stream) const
{
    for (size_t i = 0; i < m_attributes.size(); ++i)
    {
        if (i > 0)
            stream.PutC(' ');
        m_attributes[i]->Write(stream);
    }
}

// Writes this node, then its children, with one state passed through the whole tree, because an
// open tag and its closing tag are separate nodes that must agree on indentation.
void pmHtmlNode::Write(wxOutputStream& stream, pmHtmlWriteState& state) const
{
    const wxString name = pmSimpleHtmlParser::EscapeEntities(m_name);
    switch (m_kind)
    {
    case pmHtmlNodeKind::Text:
        HtmlParserPut(stream, pmSimpleHtmlParser::EscapeEntities(m_text));
        break;
    case pmHtmlNodeKind::TopLevel:
        break;
    case pmHtmlNodeKind::OpenTag:
        HtmlParserPutTabs(stream, state.level);
        HtmlParserPut(stream, "<" + name);
        if (!m_attributes.empty())
        {
            stream.PutC(' ');
            WriteAttributes(stream);
        }
        // With children the tag ends its line. Without them, text and closing tag stay on the same
        // line: <b>, y, </b> come out as <b>y</b>, as the cleared flag keeps tabs from being put
        // before </b>.
        if (m_firstChild)
            HtmlParserPut(stream, ">\n");
        else
        {
            stream.PutC('>');
            state.closingTagIndents = false;
        }
        ++state.level;
        break;
    case pmHtmlNodeKind::CloseTag:
        // A closing tag without an open one must not push the level below zero.
        if (state.level > 0)
            --state.level;
        if (state.closingTagIndents)
            HtmlParserPutTabs(stream, state.level);
        HtmlParserPut(stream, "</" + name + ">\n");
        state.closingTagIndents = true;
        break;
    case pmHtmlNodeKind::Directive:
    case pmHtmlNodeKind::XmlDeclaration:
        // No question mark is written before the final bracket, because the parser keeps it as an
        // attribute: <?xml version="1.0"?> is read with the attributes version and "?", and is
        // written as <?xml version="1.0" ?>.
        HtmlParserPut(stream, (m_kind == pmHtmlNodeKind::Directive ? "<!" : "<?") + name + " ");
        WriteAttributes(stream);
        HtmlParserPut(stream, m_kind == pmHtmlNodeKind::Directive ? ">\n" : ">\n\n");
        break;
    }
    for (pmHtmlNode* child = m_firstChild; child; child = child->m_next)
        child->Write(stream, state);
}

// ---------------------------------------------------------------------------------------------

pmSimpleHtmlParser::~pmSimpleHtmlParser()
{
    delete m_topLevel;
}

// Every tag but P nests. HTML allows P to be left unclosed, so its tags stay flat in the list of
// the surrounding element.
bool pmSimpleHtmlParser::IsContainerTag(pmHtmlNode* node)
{
    return node && node->GetName().CmpNoCase("P") != 0;
}

// Only these two elements nest; other tags, opening and closing, lie side by side in the current
// list.
bool pmXMLHelperParser::IsContainerTag(pmHtmlNode* node)
{
    return node && (node->GetName().CmpNoCase("path") == 0 || node->GetName().CmpNoCase("value") == 0);
}

void pmSimpleHtmlParser::Clear()
{
    delete m_topLevel;
    m_topLevel = nullptr;
    m_text.clear();
    m_pos = 0;
    m_length = 0;
    m_depth = 0;
    m_endedInsideElement = false;
}

// A false result leaves the part parsed so far in the tree until the next Clear.
bool pmSimpleHtmlParser::ParseString(const wxString& text)
{
    Clear();
    m_text = text;
    m_length = static_cast<int>(m_text.length());
    m_pos = 0;
    m_topLevel = new pmHtmlNode("TOPLEVEL", pmHtmlNodeKind::TopLevel);
    return ParseContent(m_topLevel);
}

bool pmSimpleHtmlParser::DecodeFileText(const char* bytes, size_t count, wxString& text)
{
    // A byte-order mark chooses the Unicode form, whose non-characters become U+FFFD; bytes that are not
    // UTF-8 where UTF-8 was chosen are still readable as Latin-1.
    wxString decoded;
    if (!wxDecodeMarkedTextBytes(bytes, count, decoded))
        decoded = wxString(bytes, wxConvISO8859_1, count);
    // Every line end becomes LF, and a final line end is dropped, as when the text is read by lines.
    text.clear();
    text.reserve(decoded.length());
    const size_t length = decoded.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar ch = decoded[i];
        // CR LF counts as one line end and a lone CR as another, so "a\r\nb\rc\n" becomes
        // "a\nb\nc". Only one final line end is dropped; "a\n\n" keeps its first.
        if (ch == '\r')
        {
            if (i + 1 < length && decoded[i + 1] == '\n')
                ++i;
            text += '\n';
        }
        else
            text += ch;
    }
    if (!text.empty() && text.Last() == '\n')
        text.RemoveLast();
    return true;
}

bool pmSimpleHtmlParser::ParseBytes(const char* bytes, size_t count)
{
    wxString text;
    DecodeFileText(bytes, count, text);
    return ParseString(text);
}

bool pmSimpleHtmlParser::ParseStream(wxInputStream& stream)
{
    std::string bytes;
    // An oversized stream is refused before ParseString clears anything, so the tree of an earlier
    // parse survives.
    if (wxReadStreamToEnd(stream, static_cast<size_t>(HtmlParserMaxFileBytes), bytes) == qmStreamReadEnd::TooLarge)
        return false;
    return ParseBytes(bytes.data(), bytes.size());
}

bool pmSimpleHtmlParser::LoadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset size = file.Length();
    // A negative size means that the length could not be found. A file of exactly the limit is
    // still accepted.
    if (size < 0 || size > HtmlParserMaxFileBytes)
        return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    // An empty file skips the read and parses as empty text; a read that comes up short is a
    // failure.
    if (size > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size())
        return false;
    return ParseBytes(bytes.data(), bytes.size());
}

bool pmSimpleHtmlParser::WriteFile(const wxString& path)
{
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    Write(file.GetStream());
    // Individual writes are not checked above, so the outcome of Commit is the one the caller
    // gets.
    return file.Commit();
}

void pmSimpleHtmlParser::Write(wxOutputStream& stream)
{
    if (m_topLevel)
        m_topLevel->Write(stream);
}

wxString pmSimpleHtmlParser::EscapeEntities(const wxString& text)
{
    wxString out(text);
    // The ampersand has to go first: done later, it would also hit the entities just made and turn
    // "<" into "&amp;lt;".
    out.Replace("&", "&amp;");
    out.Replace(">", "&gt;");
    out.Replace("<", "&lt;");
    out.Replace("\"", "&quot;");
    out.Replace("'", "&apos;");
    return out;
}

wxString pmSimpleHtmlParser::UnescapeEntities(const wxString& text)
{
    if (text.find('&') == wxString::npos)
        return text;
    wxString out(text);
    out.Replace("&gt;", ">");
    out.Replace("&lt;", "<");
    out.Replace("&quot;", "\"");
    out.Replace("&apos;", "'");
    // The ampersand goes last here, so that "&amp;lt;" becomes the text "&lt;" and is not decoded
    // a second time into "<". Entities other than these five stay as they are.
    out.Replace("&amp;", "&");
    return out;
}

// ---------------------------------------------------------------------------------------------

bool pmSimpleHtmlParser::MatchesAt(const wxString& token, bool consume)
{
    // Compares at m_pos without regard to case. The position moves only on a full match with
    // consume set, so a failed test can be followed by another at the same place.
    const int length = static_cast<int>(token.length());
    if (m_pos + length > m_length)
        return false;
    for (int i = 0; i < length; ++i)
        if (towlower(static_cast<wint_t>(GetChar(m_pos + i))) != towlower(static_cast<wint_t>(token[i].GetValue())))
            return false;
    if (consume)
        m_pos += length;
    return true;
}

void pmSimpleHtmlParser::SkipWhitespace(int& pos) const
{
    while (pos < m_length && IsWhitespace(GetChar(pos)))
        ++pos;
}

int pmSimpleHtmlParser::GetChar(int index) const
{
    // The -1 serves as an end mark: the scanning loops stop on it, and the character tests reject
    // it before it reaches the wide-character functions.
    if (index < 0 || index >= m_length)
        return -1;
    return static_cast<int>(m_text[static_cast<size_t>(index)].GetValue());
}

bool pmSimpleHtmlParser::IsAlpha(int ch)
{
    return ch >= 0 && iswalpha(static_cast<wint_t>(ch));
}

bool pmSimpleHtmlParser::IsNumeric(int ch)
{
    return ch >= 0 && iswdigit(static_cast<wint_t>(ch));
}

void pmSimpleHtmlParser::AppendRange(wxString& out, int from, int to) const
{
    out += m_text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // Decodes the whole of out, not just the part added, so callers should pass an empty string;
    // text already decoded would be decoded again.
    out = UnescapeEntities(out);
}

// A name starts with a letter and may go on with digits, hyphens, underscores and dots, so "h1>"
// gives "h1". With any other first character it fails and moves nothing.
bool pmSimpleHtmlParser::ReadName(wxString& out, bool consume)
{
    if (!IsAlpha(GetChar(m_pos)))
        return false;
    int end = m_pos + 1;
    for (int ch = GetChar(end); IsAlpha(ch) || IsNumeric(ch) || ch == '-' || ch == '_' || ch == '.'; ch = GetChar(end))
        ++end;
    AppendRange(out, m_pos, end);
    if (consume)
        m_pos = end;
    return true;
}

// Takes a run of digits, dots and hyphens as text without checking that it forms a number; "1.2-3"
// is read whole.
bool pmSimpleHtmlParser::ReadNumber(wxString& out, bool consume)
{
    const int first = GetChar(m_pos);
    if (!IsNumeric(first) && first != '-' && first != '.')
        return false;
    int end = m_pos;
    for (int ch = GetChar(end); IsNumeric(ch) || ch == '-' || ch == '.'; ch = GetChar(end))
        ++end;
    AppendRange(out, m_pos, end);
    if (consume)
        m_pos = end;
    return true;
}

bool pmSimpleHtmlParser::ReadQuoted(wxString& out, bool consume)
{
    if (!IsString())
        return false;
    int end = m_pos + 1;
    while (end < m_length && GetChar(end) != '"')
        ++end;
    AppendRange(out, m_pos + 1, end);
    // Steps over the closing quote if there is one. An unclosed string takes the rest of the text
    // and stops at its end.
    if (consume)
        m_pos = end < m_length ? end + 1 : end;
    return true;
}

// Succeeds even with nothing read, when m_pos is at white space, an equals sign, a closing bracket
// or the end; callers have to test for an empty result.
bool pmSimpleHtmlParser::ReadWord(wxString& out, bool consume)
{
    int end = m_pos;
    for (int ch = GetChar(end); ch >= 0 && !IsWhitespace(ch) && ch != '>' && ch != '='; ch = GetChar(end))
        ++end;
    AppendRange(out, m_pos, end);
    if (consume)
        m_pos = end;
    return true;
}

// Runs up to the next "<". ParseContent has skipped leading white space by then, but trailing
// white space is kept: "a <b>" gives "a ".
bool pmSimpleHtmlParser::ReadText(wxString& out)
{
    int end = m_pos;
    while (end < m_length && GetChar(end) != '<')
        ++end;
    AppendRange(out, m_pos, end);
    m_pos = end;
    return true;
}

void pmSimpleHtmlParser::SkipComment()
{
    MatchesAt("<!--", true);
    // A comment that is never closed swallows the rest of the text.
    while (!IsEnd())
    {
        if (MatchesAt("-->", true))
            return;
        ++m_pos;
    }
}

// Shared by the three kinds of opening tag, whose callers have already passed the opening
// characters. For <a href="x"> it returns a node "a" with one attribute and leaves m_pos after the
// bracket; the caller owns the node.
pmHtmlNode* pmSimpleHtmlParser::ParseTagBody(pmHtmlNodeKind kind)
{
    SkipWhitespace();
    wxString name;
    ReadName(name);
    SkipWhitespace();
    pmHtmlNode* node = new pmHtmlNode(name, kind);
    ParseAttributes(node);
    SkipWhitespace();
    MatchesAt(">", true);
    return node;
}

pmHtmlNode* pmSimpleHtmlParser::ParseTag()
{
    if (!MatchesAt("<", true))
        return nullptr;
    return ParseTagBody(pmHtmlNodeKind::OpenTag);
}

pmHtmlNode* pmSimpleHtmlParser::ParseDirective()
{
    MatchesAt("<!", true);
    return ParseTagBody(pmHtmlNodeKind::Directive);
}

pmHtmlNode* pmSimpleHtmlParser::ParseXmlDeclaration()
{
    MatchesAt("<?", true);
    return ParseTagBody(pmHtmlNodeKind::XmlDeclaration);
}

pmHtmlNode* pmSimpleHtmlParser::ParseCloseTag()
{
    MatchesAt("</", true);
    SkipWhitespace();
    wxString name;
    ReadName(name);
    SkipWhitespace();
    // Steps over the closing bracket, but not past the end of a text that breaks off here.
    if (!IsEnd())
        ++m_pos;
    return new pmHtmlNode(name, pmHtmlNodeKind::CloseTag);
}

// Stops in front of the closing bracket, which ParseTagBody consumes. Quoted strings and numbers
// standing alone become attributes without a value, so <!DOCTYPE html PUBLIC "x"> yields html,
// PUBLIC and x.
void pmSimpleHtmlParser::ParseAttributes(pmHtmlNode* node)
{
    while (!IsEnd() && GetChar(m_pos) != '>')
    {
        SkipWhitespace();
        if (IsEnd())
            return;
        const int ch = GetChar(m_pos);
        wxString name;
        if (IsString())
        {
            ReadQuoted(name);
            node->AddAttribute(name, wxEmptyString);
            continue;
        }
        if (IsNumeric(ch) || ch == '-' || ch == '.')
        {
            ReadNumber(name);
            node->AddAttribute(name, wxEmptyString);
            continue;
        }
        ReadWord(name);
        SkipWhitespace();
        wxString value;
        // Also keeps the loop moving: at a stray equals sign ReadWord reads nothing, and only this
        // match gets past it. The empty name is then dropped below.
        if (MatchesAt("=", true))
        {
            SkipWhitespace();
            if (IsString())
                ReadQuoted(value);
            else if (!IsEnd() && GetChar(m_pos) != '>')
                ReadWord(value);
        }
        if (!name.empty())
            node->AddAttribute(name, value);
    }
}

// Fills node until its closing tag or the end of the text. It fails on a container's closing tag
// at the top level and on nesting beyond the limit; a failure at any depth ends the whole parse.
bool pmSimpleHtmlParser::ParseContent(pmHtmlNode* node)
{
    if (!node)
        return false;
    while (!IsEnd())
    {
        SkipWhitespace();
        // The tests go from special to general, because "<!--" also begins like a directive and
        // all of these begin with "<".
        if (AtComment())
            SkipComment();
        else if (AtDirective())
            node->AppendChild(ParseDirective());
        else if (AtXmlDeclaration())
            node->AppendChild(ParseXmlDeclaration());
        else if (AtClosingTag())
        {
            pmHtmlNode* close = ParseCloseTag();
            // Any container's closing tag ends the current element; its name is not compared with
            // that of the open tag.
            if (IsContainerTag(close))
            {
                if (!node->GetParent())
                {
                    // The node has not been attached to the tree, so it must be deleted here.
                    delete close;
                    return false;
                }
                node->GetParent()->AppendChild(close);
                return true;
            }
            node->AppendChild(close);
        }
        else if (MatchesAt("<"))
        {
            pmHtmlNode* open = ParseTag();
            // Attached before the recursion, which needs the parent link to place text and closing
            // tag, and so that the tree owns the node if parsing fails.
            node->AppendChild(open);
            if (IsContainerTag(open))
            {
                // Bounds the recursion here and, for the resulting tree, in the destructor and in
                // Write.
                if (m_depth >= pmHTML_MAX_DEPTH)
                    return false;
                ++m_depth;
                const bool parsed = ParseContent(open);
                --m_depth;
                if (!parsed)
                    return false;
            }
        }
        else
        {
            // Text joins the list of the element's parent, next to the open tag. <a>x<b>y</b></a>
            // gives a, "x", /a at the top, with b, "y", /b as children of a. GetTextUntil depends
            // on this layout.
            pmHtmlNode* text = new pmHtmlNode("TEXT", pmHtmlNodeKind::Text);
            wxString value;
            ReadText(value);
            text->SetText(value);
            (node->GetParent() ? node->GetParent() : node)->AppendChild(text);
        }
    }
    // Reached only when the text runs out. An element still open then is not an error, but the
    // flag lets a caller tell that the input broke off.
    if (node->GetParent())
        m_endedInsideElement = true;
    return true;
}
