// The three forms of the project file: binary named-value blocks, XML, and the read-only legacy
// configuration form.
#include "projects/project.h"
#include "projects/unknowndocument.h"

#include "foundation/files/checkedxml.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safeoutput.h"
#include "projects/module.h"
#include "projects/namedvaluestream.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/xmlconfig.h"

#include <wx/datstrm.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
const char* const kProjectBinaryTag = "guide-utf8";
// Our own namespace name; readers do not look at it.
const char* const kProjectXmlNamespace = "urn:veltrane:quillmere:project";
// Deeper trees than this are taken for damage (and would exhaust the stack of the recursive walks).
const int kProjectMaxDepth = 2000;

// Values of a record list by name; null when absent.
const wxVariant* ProjectFindRecord(const std::vector<wxVariant>& records, const char* name)
{
    for (const wxVariant& record : records)
    {
        if (record.GetName() == name)
            return &record;
    }
    return nullptr;
}

long ProjectRecordLong(const std::vector<wxVariant>& records, const char* name)
{
    const wxVariant* record = ProjectFindRecord(records, name);
    return record && record->GetType() == "long" ? record->GetLong() : 0;
}

wxString ProjectRecordString(const std::vector<wxVariant>& records, const char* name)
{
    const wxVariant* record = ProjectFindRecord(records, name);
    return record && record->GetType() == "string" ? record->GetString() : wxString();
}

// The base attributes have fixed types; a record of another type (a damaged file) is dropped so the
// documents never read a long from a string.
bool ProjectRecordHasExpectedType(const wxVariant& record)
{
    static const char* const longNames[] = {"id", "parent", "locked", "is-transient", "owns-file", "title-mode"};
    static const char* const stringNames[] = {"title", "type", "filename", "icon-name", "created"};
    for (const char* name : longNames)
    {
        if (record.GetName() == name)
            return record.GetType() == "long";
    }
    for (const char* name : stringNames)
    {
        if (record.GetName() == name)
            return record.GetType() == "string";
    }
    return true;
}

// The folder kind that the older forms' text folders are read as: the text folder, or where the tool
// has none the folder kind it has (a scrapbook's folders and their place in the tree are kept).
wxString ProjectTextFolderType()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocumentTemplate* folderTemplate = manager ? manager->FindTextFolderTemplate() : nullptr;
    return folderTemplate ? folderTemplate->GetTypeName() : wxString("text-folder-document");
}

// The old folder type becomes the form's folder kind, also in the record the document reads.
void ProjectMapOldFolderType(std::vector<wxVariant>& records, const wxString& newType)
{
    for (wxVariant& record : records)
    {
        if (record.GetName() == "type" && record.GetType() == "string" && record.GetString() == "folder-document")
            record = wxVariant(newType, "type");
    }
}

bool ProjectIsStoredType(const wxVariant& value)
{
    const wxString type = value.GetType();
    return type == "string" || type == "long" || type == "bool" || type == "double";
}

// Writes the records of a list; values without a stored form are left out (logged).
bool ProjectWriteRecords(const wxList& values, wxDataOutputStream& data)
{
    for (wxObject* object : values)
    {
        const wxVariant& value = *static_cast<wxVariant*>(object);
        if (!ProjectIsStoredType(value))
        {
            wxLogWarning(_("The value %s of type %s cannot be stored in the project file."), value.GetName(),
                         value.GetType());
            continue;
        }
        if (!pmWriteVariant(value, data))
            return false;
    }
    return pmWriteVariantEnd(data);
}

// Bytes of a memory stream.
std::string ProjectCollectBytes(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

bool ProjectWriteFileSafely(const wxString& path, const std::string& bytes)
{
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    out.GetStream().Write(bytes.data(), bytes.size());
    return out.GetStream().LastWrite() == bytes.size() && out.Commit();
}

// Gives every document of a subtree a distinct id for the binary and legacy forms (from 1, so no id
// is 0, the top documents' parent).
long ProjectAssignFileIds(pmDocument* document, long next)
{
    if (!document)
        return next;
    document->SetFileId(next++);
    for (pmDocument* child : document->GetChildren())
        next = ProjectAssignFileIds(child, next);
    return next;
}

std::unique_ptr<wxMBConv> ProjectXmlConversion(const wxString& encoding, wxString& name)
{
    name = "UTF-8";
    if (encoding.empty() || encoding == "<System>" || encoding.IsSameAs("UTF-8", false))
        return nullptr;
    std::unique_ptr<wxMBConv> conversion(new wxCSConv(encoding));
    if (!static_cast<wxCSConv*>(conversion.get())->IsOk())
        return nullptr;
    name = encoding;
    return conversion;
}

bool ProjectWriteBytes(wxOutputStream& out, const wxScopedCharBuffer& bytes)
{
    out.Write(bytes.data(), bytes.length());
    return out.IsOk() && out.LastWrite() == bytes.length();
}

// Whether XML 1.0 can hold the character at all.
bool ProjectXmlCharAllowed(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// The text of an entry's text children, each without one trailing line feed and one pair of quotes.
wxString ProjectXmlEntryText(wxXmlNode* element)
{
    wxString text;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_TEXT_NODE && child->GetType() != wxXML_CDATA_SECTION_NODE)
            continue;
        wxString piece = child->GetContent();
        if (piece.EndsWith("\n"))
            piece.RemoveLast();
        if (piece.StartsWith("\""))
            piece.Remove(0, 1);
        if (piece.EndsWith("\""))
            piece.RemoveLast();
        text += piece;
    }
    return text;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Detection and header

int pmProject::DetectFileFormat(const wxString& path, int* subFormat)
{
    if (subFormat)
        *subFormat = 0;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!wxFileExists(path) || !file.IsOpened())
        return pmPROJECT_FILE_UNREADABLE;
    if (file.Length() <= 2)
        return pmPROJECT_FILE_UNKNOWN;
    char bytes[80];
    const size_t count = file.Read(bytes, sizeof bytes);
    if (count < 3)
        return pmPROJECT_FILE_UNKNOWN;
    if (bytes[1] == 0 && bytes[2] == 0)
        return pmPROJECT_FILE_BINARY;
    if (bytes[0] == '<' && bytes[1] == '?')
    {
        const std::string start(bytes, count);
        if (subFormat)
            *subFormat = start.find("<veltrane-project") != std::string::npos ? pmPROJECT_XML_PROJECT
                                                                                 : pmPROJECT_XML_LEGACY_CONFIG;
        return pmPROJECT_FILE_XML;
    }
    return pmPROJECT_FILE_UNKNOWN;
}

bool pmProject::GetHeaderProperties(wxList& properties)
{
    properties.Append(new wxVariant(m_nameCounter, "name_counter"));
    properties.Append(new wxVariant(m_htmlPath, "html_path"));
    properties.Append(new wxVariant(m_title, "title"));
    properties.Append(new wxVariant(m_author, "author"));
    properties.Append(new wxVariant(m_description, "description"));
    properties.Append(new wxVariant(static_cast<long>(CountDocuments()), "doc_count"));
    pmModule::NotifyModules([&](pmModule* module) { module->WriteProjectAttributes(this, properties); });
    return true;
}

bool pmProject::SetHeaderProperty(wxVariant& value)
{
    const wxString& name = value.GetName();
    const bool isString = value.GetType() == "string";
    if (name == "name_counter" && value.GetType() == "long")
        m_nameCounter = value.GetLong();
    else if (name == "html_path" && isString)
        m_htmlPath = value.GetString();
    else if (name == "title" && isString)
        m_title = value.GetString();
    else if (name == "author" && isString)
        m_author = value.GetString();
    else if (name == "description" && isString)
        m_description = value.GetString();
    else if (name == "doc_count")
        return true;
    else
        return !pmModule::AllModulesAgree([&](pmModule* module) { return !module->ReadProjectAttribute(this, value); });
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Reading: documents of blocks, and linking them

pmDocument* pmProject::MakeReadDocument(std::vector<wxVariant>& records, bool& topDocument)
{
    const long parent = ProjectRecordLong(records, "parent");
    const wxString type = ProjectRecordString(records, "type");
    topDocument = parent == 0;
    if (topDocument)
    {
        pmDocument* top = type == "data-document" ? static_cast<pmDocument*>(m_dataDocument)
                                                  : static_cast<pmDocument*>(m_rootNode);
        const wxString title = ProjectRecordString(records, "title");
        if (top && title != top->GetTitle())
            top->SetTitle(title, true);
        return top;
    }
    return MakeTemplateDocument(type, records);
}

pmDocument* pmProject::MakeTemplateDocument(const wxString& type, std::vector<wxVariant>& records)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocumentTemplate* docTemplate = manager ? manager->FindTemplateByTypeName(type) : nullptr;
    pmDocument* document = docTemplate ? docTemplate->CreateDocument() : nullptr;
    if (!document)
    {
        // Kept whole, never dropped: the next save would write the project without it and leave its payload
        // behind. The writer hears of it once the project is open.
        document = new pmUnknownDocument(records);
        if (!type.empty() && m_unknownTypes.Index(type) == wxNOT_FOUND)
            m_unknownTypes.Add(type);
    }
    document->SetProject(this);
    document->SetLoaded(false);
    for (wxVariant& record : records)
    {
        if (ProjectRecordHasExpectedType(record))
            document->ReadAttributes(record);
    }
    CheckReadPayloadName(document);
    return document;
}

void pmProject::CheckReadPayloadName(pmDocument* document)
{
    const wxString name = document->GetFilename();
    if (name.empty() || !document->OwnsFile())
        return;
    wxString normalised = name;
    normalised.Replace("\\", "/");
    // Owned payloads are plain names inside the data folder; anything else is kept as a link, which the
    // project never writes or deletes.
    if (!wxFileName(normalised).IsAbsolute() && !GetDocumentPath(name).empty())
        return;
    document->SetOwnsFile(false);
    wxLogWarning(_("The document \"%s\" names the file %s outside the project's data folder; it is kept as a "
                   "link."),
                 document->GetTitle(), name);
}

void pmProject::LinkReadDocuments(const std::vector<pmDocument*>& documents, const pmProjectIdTable& ids)
{
    for (pmDocument* document : documents)
    {
        if (document == m_rootNode || document == m_dataDocument)
            continue;
        const auto found = ids.find(document->GetFileParentId());
        pmDocument* parent = found != ids.end() ? found->second : nullptr;
        if (parent && !parent->IsSameOrDescendantOf(document))
        {
            parent->AddChild(document);
            continue;
        }
        wxLogWarning(parent ? _("The document \"%s\" of the project %s was its own ancestor; it is placed at the top.")
                            : _("The parent of the document \"%s\" of the project %s is missing; it is placed at the top."),
                     document->GetTitle(), GetDisplayTitle());
        m_rootNode->AddChild(document);
    }
}

// Enters a read document under its id. A zero or repeated id cannot be told apart, so such a document
// is placed at the top (its parent id is cleared, which no document carries).
static void ProjectEnterReadDocument(pmProject& project, pmDocument* document, long id, pmProjectIdTable& ids,
                                     std::vector<pmDocument*>& documents, bool topDocument)
{
    if (id != 0 && !ids.count(id))
        ids[id] = document;
    else if (!topDocument)
    {
        wxLogWarning(_("The project %s holds a document with a missing or repeated number (\"%s\")."),
                     project.GetDisplayTitle(), document->GetTitle());
        document->SetFileParentId(0);
    }
    documents.push_back(document);
}

// ---------------------------------------------------------------------------------------------------
// Binary form

bool pmProject::WriteDocumentBinary(pmDocument* document, wxOutputStream& stream, wxDataOutputStream& data)
{
    wxList attributes;
    attributes.DeleteContents(true);
    document->WriteAttributes(attributes);
    attributes.Append(new wxVariant(document->GetFileId(), "id"));
    if (!ProjectWriteRecords(attributes, data))
        return false;
    for (pmDocument* child : document->GetChildren())
    {
        if (!WriteDocumentBinary(child, stream, data))
            return false;
    }
    return stream.IsOk();
}

bool pmProject::SaveBinary(wxOutputStream& stream, wxDataOutputStream& data)
{
    ProjectAssignFileIds(m_rootNode, ProjectAssignFileIds(m_dataDocument, 1));
    data.WriteString(kProjectBinaryTag);
    wxList header;
    header.DeleteContents(true);
    GetHeaderProperties(header);
    if (!ProjectWriteRecords(header, data))
        return false;
    return (!m_dataDocument || WriteDocumentBinary(m_dataDocument, stream, data)) &&
           (!m_rootNode || WriteDocumentBinary(m_rootNode, stream, data)) && stream.IsOk();
}

bool pmProject::WriteBinaryBytes(std::string& bytes)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    if (!SaveBinary(out, data))
        return false;
    bytes = ProjectCollectBytes(out);
    return true;
}

bool pmProject::LoadBinary(wxInputStream& stream, wxDataInputStream& data)
{
    wxString tag;
    if (!wxReadDataStreamStringChecked(data, true, tag) ||
        (tag != kProjectBinaryTag && tag != "guide" && tag != "projtree"))
        return false;
    const bool currentForm = tag == kProjectBinaryTag;

    // Everything is read first: a file that breaks off anywhere changes nothing.
    std::vector<wxVariant> header;
    if (wxReadVariantBinaryBlock(data, currentForm, header) != wxNAMEDVALUE_END)
        return false;
    const long count = ProjectRecordLong(header, "doc_count");
    std::vector<std::vector<wxVariant>> blocks;
    for (long i = 0; i < count; ++i)
    {
        std::vector<wxVariant> block;
        if (wxReadVariantBinaryBlock(data, currentForm, block) != wxNAMEDVALUE_END)
            return false;
        blocks.push_back(std::move(block));
    }

    for (wxVariant& value : header)
        SetHeaderProperty(value);
    pmProjectIdTable ids;
    std::vector<pmDocument*> documents;
    for (std::vector<wxVariant>& block : blocks)
    {
        ProjectMapOldFolderType(block, "html-folder-document");
        bool top = false;
        if (pmDocument* document = MakeReadDocument(block, top))
            ProjectEnterReadDocument(*this, document, ProjectRecordLong(block, "id"), ids, documents, top);
    }
    LinkReadDocuments(documents, ids);
    return true;
}

bool pmProject::ReadBinaryBytes(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return LoadBinary(in, data);
}

// ---------------------------------------------------------------------------------------------------
// XML form

bool pmXmlWriteText(const wxString& text, wxOutputStream& out, wxMBConv* conversion)
{
    wxString lines = text;
    lines.Replace("\n", "\r\n");
    return ProjectWriteBytes(out, conversion ? lines.mb_str(*conversion) : lines.utf8_str());
}

bool pmXmlWriteEscaped(const wxString& text, wxOutputStream& out, wxMBConv* conversion)
{
    wxString escaped;
    escaped.reserve(text.length());
    bool dropped = false;
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar ch = *it;
        switch (ch.GetValue())
        {
        case '"': escaped += "&quot;"; continue;
        case '&': escaped += "&amp;"; continue;
        case '<': escaped += "&lt;"; continue;
        case '>': escaped += "&gt;"; continue;
        case '\n': escaped += "\r\n"; continue;
        case '\r':
            // CR LF is one line end; a CR alone would be read as one, so it is written as a reference.
            if (it + 1 != text.end() && *(it + 1) == '\n')
            {
                escaped += "\r\n";
                ++it;
            }
            else
                escaped += "&#13;";
            continue;
        default: break;
        }
        if (!ProjectXmlCharAllowed(ch))
        {
            dropped = true;
            continue;
        }
        if (conversion && ch.GetValue() >= 0x80)
        {
            const wchar_t wide[2] = {static_cast<wchar_t>(ch.GetValue()), 0};
            if (conversion->FromWChar(nullptr, 0, wide, 1) == wxCONV_FAILED)
            {
                escaped += wxString::Format("&#%u;", static_cast<unsigned>(ch.GetValue()));
                continue;
            }
        }
        escaped += ch;
    }
    if (dropped)
        wxLogWarning(_("Characters that an XML file cannot hold were left out of \"%s\"."), text.Left(40));
    return ProjectWriteBytes(out, conversion ? escaped.mb_str(*conversion) : escaped.utf8_str());
}

bool pmXmlWriteIndent(int level, wxOutputStream& out)
{
    return pmXmlWriteText("\n" + wxString(' ', 2 * static_cast<size_t>(level)), out, nullptr);
}

bool pmProject::WriteXmlEntry(const wxVariant& value, int level, wxOutputStream& out, wxMBConv* conversion)
{
    const wxString type = value.GetType();
    wxString text;
    if (type == "long")
        text = wxString::Format("%ld", value.GetLong());
    else if (type == "bool")
        text = value.GetBool() ? "1" : "0";
    else if (type == "double")
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.14g", value.GetDouble());
        text = wxString(buffer);
        text.Replace(",", ".");
    }
    else if (type != "string")
    {
        wxLogWarning(_("The value %s of type %s cannot be stored in the project file."), value.GetName(), type);
        return true;
    }
    bool ok = pmXmlWriteIndent(level, out) && pmXmlWriteText("<" + type + " name=\"", out, conversion) &&
              pmXmlWriteEscaped(value.GetName(), out, conversion) && pmXmlWriteText("\">", out, conversion);
    if (type == "string")
        ok = ok && pmXmlWriteText("\"", out, conversion) && pmXmlWriteEscaped(value.GetString(), out, conversion) &&
             pmXmlWriteText("\"", out, conversion);
    else
        ok = ok && pmXmlWriteText(text, out, conversion);
    return ok && pmXmlWriteText("</" + type + ">", out, conversion);
}

bool pmProject::WriteXmlHeader(wxOutputStream& out, wxMBConv* conversion)
{
    wxList header;
    header.DeleteContents(true);
    GetHeaderProperties(header);
    std::vector<wxVariant*> sorted;
    for (wxObject* object : header)
        sorted.push_back(static_cast<wxVariant*>(object));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const wxVariant* a, const wxVariant* b) { return a->GetName().CmpNoCase(b->GetName()) < 0; });
    bool removedCount = false;
    bool ok = pmXmlWriteIndent(1, out) && pmXmlWriteText("<header>", out, conversion);
    for (const wxVariant* value : sorted)
    {
        if (!removedCount && value->GetName() == "doc_count")
        {
            removedCount = true;
            continue;
        }
        ok = ok && WriteXmlEntry(*value, 2, out, conversion);
    }
    return ok && pmXmlWriteIndent(1, out) && pmXmlWriteText("</header>", out, conversion);
}

bool pmProject::WriteXmlDocument(pmDocument* document, int level, wxOutputStream& out, wxMBConv* conversion)
{
    wxList attributes;
    attributes.DeleteContents(true);
    document->WriteAttributes(attributes);
    bool ok = pmXmlWriteIndent(level, out) && pmXmlWriteText("<document>", out, conversion);
    for (wxObject* object : attributes)
    {
        const wxVariant& value = *static_cast<wxVariant*>(object);
        if (value.GetName() != "parent")
            ok = ok && WriteXmlEntry(value, level + 1, out, conversion);
    }
    for (pmDocument* child : document->GetChildren())
        ok = ok && WriteXmlDocument(child, level + 1, out, conversion);
    return ok && pmXmlWriteIndent(level, out) && pmXmlWriteText("</document>", out, conversion);
}

bool pmProject::WriteXmlBytes(std::string& bytes)
{
    wxString encodingName;
    std::unique_ptr<wxMBConv> conversion = ProjectXmlConversion(m_encoding, encodingName);
    wxMemoryOutputStream out;
    bool ok = pmXmlWriteText(wxString::Format("<?xml version=\"%s\" encoding=\"%s\"?>%s", "1.0", encodingName, "\n"),
                             out, nullptr) &&
              pmXmlWriteText(wxString("<veltrane-project version=\"1.0.0.0\" xmlns=\"") + kProjectXmlNamespace + "\">",
                             out, nullptr) &&
              WriteXmlHeader(out, conversion.get()) && pmXmlWriteIndent(1, out) &&
              pmXmlWriteText("<data>", out, conversion.get());
    if (m_dataDocument)
        ok = ok && WriteXmlDocument(m_dataDocument, 2, out, conversion.get());
    ok = ok && pmXmlWriteIndent(1, out) && pmXmlWriteText("</data>\n", out, conversion.get()) &&
         pmXmlWriteIndent(1, out) && pmXmlWriteText("<documents>", out, conversion.get());
    if (m_rootNode)
        ok = ok && WriteXmlDocument(m_rootNode, 2, out, conversion.get());
    ok = ok && pmXmlWriteIndent(1, out) && pmXmlWriteText("</documents>", out, conversion.get()) &&
         pmXmlWriteText("\n\n</veltrane-project>\n", out, nullptr);
    if (!ok)
        return false;
    bytes = ProjectCollectBytes(out);
    return true;
}

bool pmProject::SaveXml(const wxString& path)
{
    std::string bytes;
    return WriteXmlBytes(bytes) && ProjectWriteFileSafely(path, bytes);
}

bool pmProject::ReadXmlEntry(wxXmlNode* element, wxVariant& value)
{
    const wxString type = element->GetName();
    const wxString name = element->GetAttribute("name", wxEmptyString);
    const wxString text = ProjectXmlEntryText(element);
    if (type == "string")
        value = wxVariant(text, name);
    else if (type == "bool")
    {
        long number = 0;
        value = wxVariant(text.ToLong(&number) && number != 0, name);
    }
    else if (type == "double")
    {
        double number = 0;
        text.ToCDouble(&number);
        value = wxVariant(number, name);
    }
    else if (type == "long")
    {
        long number = 0;
        text.ToLong(&number);
        value = wxVariant(number, name);
    }
    else
        return false;
    return true;
}

bool pmProject::ReadXmlHeader(wxXmlNode* header)
{
    for (wxXmlNode* child = header->GetChildren(); child; child = child->GetNext())
    {
        wxVariant value;
        if (child->GetType() == wxXML_ELEMENT_NODE && ReadXmlEntry(child, value))
            SetHeaderProperty(value);
    }
    return true;
}

bool pmProject::ReadXmlDocument(wxXmlNode* element, pmDocument* parent, bool dataSection)
{
    // The nesting depth of the parent chain bounds the recursion.
    int depth = 0;
    for (pmDocument* walk = parent; walk; walk = walk->GetParent())
        ++depth;
    if (depth > kProjectMaxDepth)
        return false;

    std::vector<wxVariant> records;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        wxVariant value;
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != "document" && ReadXmlEntry(child, value))
            records.push_back(value);
    }
    ProjectMapOldFolderType(records, ProjectTextFolderType());
    const wxString type = ProjectRecordString(records, "type");
    if (type.empty())
        return true;

    pmDocument* document = nullptr;
    if (parent)
    {
        // Nesting gives the tree here: numbers in the entries mean nothing.
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [](const wxVariant& record) {
                                         return record.GetName() == "parent" || record.GetName() == "id";
                                     }),
                      records.end());
        document = MakeTemplateDocument(type, records);
        if (!document)
            return true;
        parent->AddChild(document);
    }
    else
    {
        document = dataSection ? static_cast<pmDocument*>(m_dataDocument) : static_cast<pmDocument*>(m_rootNode);
        const wxString title = ProjectRecordString(records, "title");
        if (!document)
            return true;
        if (title != document->GetTitle())
            document->SetTitle(title, true);
    }
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "document" &&
            !ReadXmlDocument(child, document, dataSection))
            return false;
    }
    return true;
}

bool pmProject::ReadXmlBytes(const std::string& bytes)
{
    // Each level of the project's tree is one element below the sections: the reader's own bound on the
    // tree's depth is the bound on the nesting too.
    wxXmlDocument xml;
    if (!wxLoadXmlChecked(xml, bytes, wxXMLDOC_NONE, kProjectMaxDepth + 8) ||
        xml.GetRoot()->GetName() != "veltrane-project")
        return false;
    for (wxXmlNode* section = xml.GetRoot()->GetChildren(); section; section = section->GetNext())
    {
        if (section->GetType() != wxXML_ELEMENT_NODE)
            continue;
        wxXmlNode* first = section->GetChildren();
        while (first && first->GetType() != wxXML_ELEMENT_NODE)
            first = first->GetNext();
        if (section->GetName() == "header")
            ReadXmlHeader(section);
        else if (section->GetName() == "data" && first && !ReadXmlDocument(first, nullptr, true))
            return false;
        else if (section->GetName() == "documents" && first && !ReadXmlDocument(first, nullptr, false))
            return false;
    }
    return true;
}

bool pmProject::LoadXml(const wxString& path)
{
    std::string bytes;
    return qmReadWholeFile(path, bytes) && ReadXmlBytes(bytes);
}

// ---------------------------------------------------------------------------------------------------
// Legacy configuration form

namespace
{
// Enters the group of that name below the current path, and only when doing so goes exactly one level
// deeper: a damaged file can name a group "", "." or "..", or put separators in a name, which the
// configuration takes as a way to the root, upwards or several levels at once, and a walk of the tree
// would then go round in circles. False, with the path unchanged, for such a name.
bool ProjectEnterLegacyConfigGroup(wxConfigBase& config, const wxString& name)
{
    if (name.empty() || name == "." || name == ".." || name.Contains("/") || name.Contains("\\"))
        return false;
    const wxString before = config.GetPath();
    config.SetPath(name);
    if (config.GetPath() == before + "/" + name)
        return true;
    config.SetPath(before.empty() ? wxString("/") : before);
    return false;
}

// Back to the path of the group that was entered from; absolute, so a group with an odd name cannot make
// the way back different from the way in.
void ProjectLeaveLegacyConfigGroup(wxConfigBase& config, const wxString& parentPath)
{
    config.SetPath(parentPath.empty() ? wxString("/") : parentPath);
}
} // namespace

bool pmProject::ReadLegacyConfigDocuments(std::vector<pmDocument*>& documents, pmProjectIdTable& ids,
                                          wxConfigBase& config)
{
    // Every level below was entered through ProjectEnterLegacyConfigGroup, so the depth of the path is
    // the number of levels this walk has really descended.
    if (static_cast<int>(documents.size()) > 1000000 ||
        config.GetPath().Freq('/') > kProjectMaxDepth)
        return false;
    wxList entries;
    entries.DeleteContents(true);
    if (!pmReadVariantsFromConfig(entries, config))
        return false;
    std::vector<wxVariant> records;
    for (wxObject* object : entries)
        records.push_back(*static_cast<wxVariant*>(object));
    ProjectMapOldFolderType(records, ProjectTextFolderType());
    bool top = false;
    if (pmDocument* document = MakeReadDocument(records, top))
        ProjectEnterReadDocument(*this, document, ProjectRecordLong(records, "id"), ids, documents, top);

    wxArrayString groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        groups.Add(group);
    const wxString here = config.GetPath();
    for (const wxString& name : groups)
    {
        if (!ProjectEnterLegacyConfigGroup(config, name))
            return false;
        const bool read = ReadLegacyConfigDocuments(documents, ids, config);
        ProjectLeaveLegacyConfigGroup(config, here);
        if (!read)
            return false;
    }
    return true;
}

bool pmProject::LoadLegacyConfig(wxConfigBase& config)
{
    config.SetPath("/projtree");
    wxList entries;
    entries.DeleteContents(true);
    pmReadVariantsFromConfig(entries, config);
    for (wxObject* object : entries)
        SetHeaderProperty(*static_cast<wxVariant*>(object));

    pmProjectIdTable ids;
    std::vector<pmDocument*> documents;
    wxArrayString groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        groups.Add(group);
    bool read = true;
    const wxString here = config.GetPath();
    for (const wxString& name : groups)
    {
        read = ProjectEnterLegacyConfigGroup(config, name);
        if (!read)
            break;
        read = ReadLegacyConfigDocuments(documents, ids, config);
        ProjectLeaveLegacyConfigGroup(config, here);
        if (!read)
            break;
    }
    LinkReadDocuments(documents, ids);
    config.SetPath("/");
    return read;
}
