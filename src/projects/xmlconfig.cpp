/*
 * Keeps settings in an XML node tree and serves typed reads and writes from it. An entry is a run
 * of siblings in its group: the opening value node, its text node and the closing node. A group's
 * content, by contrast, hangs below its opening path node. m_group points at the current group and
 * m_path spells the way to it, so GoToRoot and SetPath change both together. The supported typed
 * calls go through ReadValue or WriteValue, where wxConfigPathChanger moves to the key's group and
 * back.
 */
#include "projects/xmlconfig.h"

#include "foundation/files/streamcopy.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdlib>

namespace
{
// Bytes accepted from a stream: configuration files are small, and the bound keeps memory in check.
constexpr size_t XmlConfigMaxStreamBytes = 64 * 1024 * 1024;

// These spellings are part of the file format. WriteValue compares them exactly with the stored
// type, so a changed spelling would make existing entries refuse new values.
const char* XmlConfigTypeName(wxConfigBase::EntryType type)
{
    switch (type)
    {
    case wxConfigBase::Type_String: return "string";
    case wxConfigBase::Type_Boolean: return "bool";
    case wxConfigBase::Type_Integer: return "Integer";
    case wxConfigBase::Type_Float: return "Float";
    default: return "unknown";
    }
}

// The inverse of XmlConfigTypeName. The comparison heeds case: "integer" gives Type_Unknown, and
// every typed read then rejects the entry.
wxConfigBase::EntryType XmlConfigTypeFromName(const wxString& name)
{
    if (name == "string")
        return wxConfigBase::Type_String;
    if (name == "Integer")
        return wxConfigBase::Type_Integer;
    if (name == "bool")
        return wxConfigBase::Type_Boolean;
    if (name == "Float")
        return wxConfigBase::Type_Float;
    return wxConfigBase::Type_Unknown;
}

wxString XmlConfigAppName()
{
    // The console base: the application object need not be a GUI application.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    return app ? app->GetAppName() : wxString();
}
} // namespace

pmXMLConfig::pmXMLConfig(const wxString& appName, const wxString& vendorName, const wxString& localFilename,
                         const wxString& globalFilename)
    : wxConfigBase(appName, vendorName, localFilename, globalFilename, 0)
{
    // With no file name given, the running application's name is used, not the appName argument,
    // which only reaches the base class. If there is no application either, the name stays empty
    // and nothing is saved.
    m_fileName = localFilename.empty() ? XmlConfigAppName() : localFilename;
    if (!m_fileName.empty() && wxFileExists(m_fileName))
    {
        // An unreadable file, a stray closing tag, nesting too deep or an element left open at the
        // end of the text leave only part of the file in the tree.
        m_fileNotReadWhole = !m_parser.LoadFile(m_fileName) || m_parser.EndedInsideElement();
    }
    InitTree();
}

pmXMLConfig::pmXMLConfig(wxInputStream& stream) : wxConfigBase(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0)
{
    // A text beyond the cap is taken as far as the cap.
    std::string bytes;
    wxReadStreamToEnd(stream, XmlConfigMaxStreamBytes, bytes);
    // The whole text is converted at once, so a character split between blocks stays whole.
    wxString text(bytes.data(), *wxConvCurrent, bytes.size());
    // An empty result from non-empty bytes means the system encoding could not decode them. ISO
    // 8859-1 maps every byte to a character, so the settings are still readable.
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    wxString lines;
    lines.reserve(text.length());
    // Brings all line ends to CR LF before parsing. A CR followed by LF is taken as one end by the
    // extra ++i, so "a\r\nb\nc\rd" yields three line ends, not four.
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar ch = text[i];
        if (ch == '\r' || ch == '\n')
        {
            if (ch == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
            lines += "\r\n";
        }
        else
            lines += ch;
    }
    m_parser.ParseString(lines);
    // The name is set without looking at a file of that name on disk, so saving this store
    // replaces such a file with the tree built from the stream.
    m_fileName = XmlConfigAppName();
    InitTree();
}

pmXMLConfig::~pmXMLConfig()
{
    if (m_modified && MayWriteFile())
        m_parser.WriteFile(m_fileName);
}

// Both Flush and the destructor ask here before writing. A missing name refuses silently, while a
// partly read file also logs a warning, because the user would otherwise not learn why changes are
// lost.
bool pmXMLConfig::MayWriteFile() const
{
    if (m_fileName.empty())
        return false;
    if (m_fileNotReadWhole)
    {
        wxLogWarning(_("The settings file %s could not be read completely, so it is left unchanged."), m_fileName);
        return false;
    }
    return true;
}

// Runs after each load or clear. When parsing left no top-level node, a bare declaration is parsed
// so that there is a tree to append to.
void pmXMLConfig::InitTree()
{
    if (!m_parser.GetTopLevel())
    {
        m_parser.ParseString("<?xml version=\"1.0\" ?>\n");
        m_modified = true;
    }
    else
        m_modified = false;
    // This comes last because m_group must point into the tree that now exists; a pointer from
    // before a clear or parse would be stale.
    GoToRoot();
}

// The root is written as an empty m_path, not as "/", so GetPath returns an empty string there.
void pmXMLConfig::GoToRoot()
{
    m_path.clear();
    m_group = m_parser.GetTopLevel();
}

pmHtmlNode* pmXMLConfig::FindElement(pmHtmlNode* parent, const wxString& tag, const wxString& name) const
{
    if (!parent)
        return nullptr;
    for (pmHtmlNode* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
    {
        // Closing tags are sibling nodes with the same name as their opening tag, so the kind must
        // be checked first.
        if (child->GetKind() != pmHtmlNodeKind::OpenTag || child->GetName().CmpNoCase(tag) != 0)
            continue;
        wxString value;
        // Elements without a name attribute are passed over, and among duplicates the first one
        // wins.
        if (child->GetAttributeValue("name", value) && value.CmpNoCase(name) == 0)
            return child;
    }
    return nullptr;
}

// Moves to a group and creates each missing level on the way, so it always ends at the requested
// path. A leading slash starts from the root; other paths are joined to m_path. wxSplitPath drops
// empty parts and resolves "..": from "/a/b", the path "../c" becomes "/a/b/../c", then the names
// a and c, and m_path ends as "/a/c".
void pmXMLConfig::SetPath(const wxString& path)
{
    if (path.empty())
    {
        GoToRoot();
        return;
    }
    const wxString full = path[0] == '/' ? path : m_path + "/" + path;
    wxArrayString names;
    wxSplitPath(names, full);
    pmHtmlNode* node = m_parser.GetTopLevel();
    for (const wxString& name : names)
    {
        pmHtmlNode* found = FindElement(node, "path", name);
        if (!found)
        {
            found = new pmHtmlNode("path", pmHtmlNodeKind::OpenTag);
            found->AddAttribute("name", name);
            node->AppendChild(found);
            // The closing node goes beside the opening one, not below it, so that later groups and
            // entries appended to found lie between the two tags in the text.
            node->AppendChild(new pmHtmlNode("path", pmHtmlNodeKind::CloseTag));
        }
        node = found;
    }
    m_group = node;
    // The path is rebuilt from the requested names, so it keeps the caller's letter case even
    // where the stored group is spelled differently.
    m_path.clear();
    for (const wxString& name : names)
        m_path += "/" + name;
}

// The index counts matching children already delivered, and each call walks from the first child
// again. With entry A, group P and entry B, asking for "value" at index 1 skips P, returns B and
// sets index to 2; the next call returns false. Adding or deleting matching children during an
// enumeration therefore shifts the positions.
bool pmXMLConfig::NextChildNamed(const wxString& tag, wxString& name, long& index) const
{
    if (!m_group || index < 0)
        return false;
    long count = 0;
    for (pmHtmlNode* child = m_group->GetFirstChild(); child; child = child->GetNextSibling())
    {
        if (child->GetKind() != pmHtmlNodeKind::OpenTag || child->GetName() != tag)
            continue;
        if (count++ == index)
        {
            ++index;
            return child->GetAttributeValue("name", name);
        }
    }
    return false;
}

bool pmXMLConfig::GetFirstGroup(wxString& name, long& index) const
{
    index = 0;
    return GetNextGroup(name, index);
}

bool pmXMLConfig::GetNextGroup(wxString& name, long& index) const
{
    return NextChildNamed("path", name, index);
}

bool pmXMLConfig::GetFirstEntry(wxString& name, long& index) const
{
    index = 0;
    return GetNextEntry(name, index);
}

bool pmXMLConfig::GetNextEntry(wxString& name, long& index) const
{
    return NextChildNamed("value", name, index);
}

// Counts opening tags only, or each element would count twice with its closing sibling. A group
// with one entry and a subgroup holding two gives 1 entry, or 3 when recursive. A null group
// counts as empty.
size_t pmXMLConfig::CountChildren(const pmHtmlNode* group, const wxString& tag, bool recursive) const
{
    size_t count = 0;
    for (pmHtmlNode* child = group ? group->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
    {
        if (child->GetKind() != pmHtmlNodeKind::OpenTag)
            continue;
        if (child->GetName() == tag)
            ++count;
        if (recursive && child->GetName() == "path")
            count += CountChildren(child, tag, true);
    }
    return count;
}

size_t pmXMLConfig::GetNumberOfEntries(bool recursive) const
{
    return CountChildren(m_group, "value", recursive);
}

size_t pmXMLConfig::GetNumberOfGroups(bool recursive) const
{
    return CountChildren(m_group, "path", recursive);
}

// Searches only the direct children of the current group. The name is not split at slashes, so
// "a/b" does not look inside group a; the same holds for HasEntry.
bool pmXMLConfig::HasGroup(const wxString& name) const
{
    return FindElement(m_group, "path", name) != nullptr;
}

bool pmXMLConfig::HasEntry(const wxString& name) const
{
    return FindElement(m_group, "value", name) != nullptr;
}

wxConfigBase::EntryType pmXMLConfig::GetEntryType(const wxString& name) const
{
    wxString text;
    EntryType type = Type_Unknown;
    return ReadValue(name, text, type) ? type : Type_Unknown;
}

// Writes whether or not m_modified is set and leaves that flag as it is. The argument is ignored,
// since the tree is saved as a whole.
bool pmXMLConfig::Flush(bool)
{
    if (!MayWriteFile())
        return false;
    return m_parser.WriteFile(m_fileName);
}

bool pmXMLConfig::RenameChild(const wxString& tag, const wxString& oldName, const wxString& newName)
{
    pmHtmlNode* node = FindElement(m_group, tag, oldName);
    // A new name already in use is refused, since FindElement would reach only the first of two
    // equal names. The search ignores case, so renaming "Size" to "size" finds the node itself and
    // is refused too.
    if (!node || FindElement(m_group, tag, newName))
        return false;
    node->SetAttributeValue("name", newName);
    return true;
}

bool pmXMLConfig::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return RenameChild("value", oldName, newName);
}

bool pmXMLConfig::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return RenameChild("path", oldName, newName);
}

// Removes an element together with the siblings up to its closing tag, since a value's text and
// closing node are not its children. If the deletion takes away the group the caller was in, the
// path changer recreates it empty on return: deleting "/a" while at "/a/b" leaves new groups a and
// b.
bool pmXMLConfig::DeleteChild(const wxString& key, const wxString& tag)
{
    wxConfigPathChanger path(this, key);
    if (!m_group)
        return false;
    pmHtmlNode* node = FindElement(m_group, tag, path.Name());
    if (!node)
        return false;
    pmHtmlNode* parent = node->GetParent();
    // The node itself is kept until last as the anchor for finding what follows. The next sibling
    // is fetched from it afresh each round, because the previous one has just been removed.
    for (pmHtmlNode* next = node->GetNextSibling(); next; next = node->GetNextSibling())
    {
        // Tested before RemoveChild, as next should not be touched once it is out of the tree.
        const bool closing = next->GetKind() == pmHtmlNodeKind::CloseTag && next->GetName() == tag;
        parent->RemoveChild(next);
        if (closing)
            break;
    }
    parent->RemoveChild(node);
    return true;
}

bool pmXMLConfig::DeleteEntry(const wxString& key, bool)
{
    // An emptied group stays: removing it here would only be undone when the path changer
    // restores the caller's path.
    return DeleteChild(key, "value");
}

bool pmXMLConfig::DeleteGroup(const wxString& key)
{
    return DeleteChild(key, "path");
}

bool pmXMLConfig::DeleteAll()
{
    m_parser.Clear();
    if (!m_fileName.empty() && wxFileExists(m_fileName) && !wxRemoveFile(m_fileName))
        wxLogSysError(_("can't delete user configuration file '%s'"), m_fileName);
    // Without a name MayWriteFile refuses, so the destructor cannot bring the deleted file back
    // although InitTree marks the fresh tree as modified.
    m_fileName.clear();
    m_fileNotReadWhole = false;
    InitTree();
    return true;
}

// Fails when the entry or its type attribute is missing; an entry without text succeeds with an
// empty string. The path changer works through SetPath, so even reading "a/b" adds group a when it
// is absent.
bool pmXMLConfig::ReadValue(const wxString& key, wxString& text, EntryType& type) const
{
    wxConfigPathChanger path(this, key);
    const pmHtmlNode* node = FindElement(m_group, "value", path.Name());
    wxString typeName;
    if (!node || !node->GetAttributeValue("type", typeName))
        return false;
    text.clear();
    // The text is a later sibling, so the walk must stop at the closing tag or it would pick up
    // the next entry's text.
    for (const pmHtmlNode* next = node->GetNextSibling(); next && next->GetKind() != pmHtmlNodeKind::CloseTag;
         next = next->GetNextSibling())
    {
        if (next->GetKind() == pmHtmlNodeKind::Text)
        {
            text = next->GetTextValue();
            break;
        }
    }
    type = XmlConfigTypeFromName(typeName);
    return true;
}

// Replaces the text of an existing entry or appends a new one. An entry keeps its type for life:
// writing an integer over a stored string returns false and changes nothing, so the entry must be
// deleted first.
bool pmXMLConfig::WriteValue(const wxString& key, const wxString& text, EntryType type)
{
    wxConfigPathChanger path(this, key);
    if (!m_group)
        return false;
    const wxString typeName = XmlConfigTypeName(type);
    pmHtmlNode* node = FindElement(m_group, "value", path.Name());
    if (node)
    {
        wxString stored;
        if (!node->GetAttributeValue("type", stored) || stored != typeName)
            return false;
        pmHtmlNode* textNode = nullptr;
        // Looks for the entry's text node, with inHand on the last node passed. Reaching the
        // closing tag first means the entry is empty, so a new text node is put right after
        // inHand, which is just before that tag.
        for (pmHtmlNode* inHand = node; !textNode; )
        {
            pmHtmlNode* next = inHand->GetNextSibling();
            if (!next)
                return false;
            if (next->GetKind() == pmHtmlNodeKind::Text)
                textNode = next;
            else if (next->GetKind() == pmHtmlNodeKind::CloseTag)
            {
                textNode = new pmHtmlNode("TEXT", pmHtmlNodeKind::Text);
                inHand->InsertAfter(textNode);
            }
            else
                inHand = next;
        }
        textNode->SetText(text);
    }
    else
    {
        node = new pmHtmlNode("value", pmHtmlNodeKind::OpenTag);
        node->AddAttribute("name", path.Name());
        node->AddAttribute("type", typeName);
        m_group->AppendChild(node);
        pmHtmlNode* textNode = new pmHtmlNode("TEXT", pmHtmlNodeKind::Text);
        textNode->SetText(text);
        m_group->AppendChild(textNode);
        m_group->AppendChild(new pmHtmlNode("value", pmHtmlNodeKind::CloseTag));
    }
    m_modified = true;
    return true;
}

bool pmXMLConfig::DoReadString(const wxString& key, wxString* out) const
{
    wxString text;
    EntryType type = Type_Unknown;
    if (!out || !ReadValue(key, text, type) || type != Type_String)
        return false;
    *out = text;
    return true;
}

// A different stored type is a failure, not converted. The number is read up to the first
// character that does not fit: "12abc" gives 12 and an empty text gives 0, both with success.
bool pmXMLConfig::DoReadLong(const wxString& key, long* out) const
{
    wxString text;
    EntryType type = Type_Unknown;
    if (!out || !ReadValue(key, text, type) || type != Type_Integer)
        return false;
    *out = std::wcstol(text.wc_str(), nullptr, 10);
    return true;
}

bool pmXMLConfig::DoReadInt(const wxString& key, int* out) const
{
    long value = 0;
    if (!out || !DoReadLong(key, &value))
        return false;
    *out = static_cast<int>(value);
    return true;
}

bool pmXMLConfig::DoReadDouble(const wxString& key, double* out) const
{
    wxString text;
    EntryType type = Type_Unknown;
    if (!out || !ReadValue(key, text, type) || type != Type_Float)
        return false;
    *out = std::wcstod(text.wc_str(), nullptr);
    return true;
}

// Only the exact text "FALSE" is false; "false" or an empty text reads as true.
bool pmXMLConfig::DoReadBool(const wxString& key, bool* out) const
{
    wxString text;
    EntryType type = Type_Unknown;
    if (!out || !ReadValue(key, text, type) || type != Type_Boolean)
        return false;
    *out = text != "FALSE";
    return true;
}

bool pmXMLConfig::DoReadBinary(const wxString&, wxMemoryBuffer*) const
{
    // The file has no binary type.
    return false;
}

bool pmXMLConfig::DoWriteString(const wxString& key, const wxString& value)
{
    return WriteValue(key, value, Type_String);
}

bool pmXMLConfig::DoWriteLong(const wxString& key, long value)
{
    return WriteValue(key, wxString::Format("%ld", value), Type_Integer);
}

bool pmXMLConfig::DoWriteInt(const wxString& key, int value)
{
    return WriteValue(key, wxString::Format("%d", value), Type_Integer);
}

bool pmXMLConfig::DoWriteDouble(const wxString& key, double value)
{
    // %f keeps six decimals, so 0.1234567 is stored as "0.123457".
    return WriteValue(key, wxString::Format("%f", value), Type_Float);
}

bool pmXMLConfig::DoWriteBool(const wxString& key, bool value)
{
    return WriteValue(key, value ? "TRUE" : "FALSE", Type_Boolean);
}

bool pmXMLConfig::DoWriteBinary(const wxString&, const wxMemoryBuffer&)
{
    return false;
}
