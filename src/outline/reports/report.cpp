/*
 * Keeps the program's list of report templates and moves each template between memory and its
 * file. LoadTemplates fills the list from the templates folder: each object starts with the
 * default element styles, takes its values from the file, and is then merged with a fresh set of
 * defaults and saved if that changed it. A template owns its element styles and its rich-text
 * style sheet, while the style cache only points into the sheet and has to be cleared before the
 * definitions go. Reading follows the exact order in which SaveToStream writes, so the two must
 * change together.
 */
#include "outline/reports/report.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "outline/model/defaultschemas.h"
#include "outline/reports/elementstyles.h"
#include "toolhost/paragraphstyle.h"
#include "values/recordvalues.h"
#include "outline/reports/reportservices.h"
#include "richtext/stylerecords.h"
#include "values/binarystream.h"
#include "values/typedstream.h"
#include "foundation/ui/writermessage.h"

#include <wx/stream.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>

wxIMPLEMENT_CLASS(qmStyleCache, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveReport, wxObject);

namespace
{
// The program-wide list: each template with the key it was added under, in load order.
std::vector<std::pair<wxString, qmPlotweaveReport*>>& ReportTemplateList()
{
    // Built on the first call, so the list exists whenever it is first asked for.
    static std::vector<std::pair<wxString, qmPlotweaveReport*>> templates;
    return templates;
}

// Entries of the folder matching "*.pvt" (files, folders and hidden entries alike), as full paths. Folder
// listings come in no useful order on Linux; sorting by name makes the load order, and so which of two
// templates of one name FindTemplate answers, the same on every start.
wxArrayString ReportListTemplateEntries(const wxString& folder)
{
    wxArrayString paths;
    // Silences the log until the function returns; a folder that is missing or cannot be opened
    // simply gives an empty list.
    wxLogNull noLog;
    if (folder.empty() || !wxDirExists(folder))
        return paths;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return paths;
    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxS("*.pvt"), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    for (const wxString& entry : names)
        paths.Add(wxJoinPath(folder, entry));
    return paths;
}

// Names that earlier versions gave two elements.
wxString ReportCurrentElementName(const wxString& name)
{
    if (name == wxS("Show Card Description"))
        return wxS("Show Card Summary");
    if (name == wxS("Show Card Annotation"))
        return wxS("Show Card Annotations");
    return name;
}

// Neither lists nor saves the new template; both are left to the caller, who owns it.
qmPlotweaveReport* ReportMakeDefaultTemplate()
{
    auto* report = new qmPlotweaveReport(wxS("Default"), wxEmptyString);
    report->CreateDefaultParagraphStyles();
    report->CreateDefaultElementStyles();
    return report;
}

wxArrayString& ReportPropertyNameList()
{
    static wxArrayString names;
    return names;
}

wxArrayString& ReportPropertyKeyList()
{
    static wxArrayString keys;
    return keys;
}

// Keeps the list sorted and free of duplicates, comparing with case. Adding "Status" to "Colour",
// "Title" steps past "Colour", stops at "Title" and inserts at position 1.
void ReportAddSortedOnce(wxArrayString& list, const wxString& text)
{
    if (list.Index(text, true) != wxNOT_FOUND)
        return;
    size_t at = 0;
    while (at < list.GetCount() && list[at].Cmp(text) < 0)
        ++at;
    list.Insert(text, at);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// qmStyleCache

void qmStyleCache::Build(wxRichTextStyleSheet* sheet)
{
    // The map is a snapshot of the sheet: definitions added later are found only after another
    // Build. A null sheet gives a valid but empty cache, in which no name is found.
    m_styles.clear();
    m_styleSheet = sheet;
    if (sheet)
        for (size_t i = 0; i < sheet->GetParagraphStyleCount(); ++i)
        {
            wxRichTextParagraphStyleDefinition* def = sheet->GetParagraphStyle(i);
            // The first of two styles of one name wins, as in the sheet's own search.
            m_styles.emplace(def->GetName(), def);
        }
    m_valid = true;
}

wxRichTextParagraphStyleDefinition* qmStyleCache::Lookup(const wxString& name) const
{
    const auto found = m_styles.find(name);
    return found == m_styles.end() ? nullptr : found->second;
}

void qmStyleCache::Clear()
{
    m_styles.clear();
    m_styleSheet = nullptr;
    m_valid = false;
}

// ---------------------------------------------------------------------------------------------------------
// Template object

qmPlotweaveReport::qmPlotweaveReport(const wxString& name, const wxString& description)
    : m_name(name), m_description(description), m_styleSheet(new wxRichTextStyleSheet)
{
}

// The cache goes first because it points to definitions the sheet deletes. The program-wide list
// is not touched, so a listed template must leave it through RemoveTemplate before it is deleted
// on its own.
qmPlotweaveReport::~qmPlotweaveReport()
{
    m_styleCache.Clear();
    DeleteElementStyles();
    delete m_styleSheet;
}

// The template takes ownership and deletes the style later. Null is ignored, and names are not
// checked for duplicates; FindElementStyle answers the first match.
void qmPlotweaveReport::AddElementStyle(qmElementStyle* style)
{
    if (style)
        m_elementStyles.push_back(style);
}

void qmPlotweaveReport::DeleteElementStyles()
{
    for (qmElementStyle* style : m_elementStyles)
        delete style;
    m_elementStyles.clear();
}

qmElementStyle* qmPlotweaveReport::FindElementStyle(const wxString& name) const
{
    for (qmElementStyle* style : m_elementStyles)
        if (style->m_name == name)
            return style;
    return nullptr;
}

// The element's own switch comes first: an unknown or disabled element gives false whatever its
// options say. An empty option name asks about the element alone.
bool qmPlotweaveReport::IsElementEnabled(const wxString& elementName, const wxString& optionName) const
{
    const qmElementStyle* style = FindElementStyle(elementName);
    if (!style || !style->m_enabled)
        return false;
    return optionName.empty() || style->m_options.GetPropertyBool(optionName);
}

// The sheet takes ownership of the definition, so the caller must not delete it.
void qmPlotweaveReport::AddParagraphStyle(wxRichTextParagraphStyleDefinition* def)
{
    if (def)
        m_styleSheet->AddParagraphStyle(def);
}

void qmPlotweaveReport::ClearStyleSheet()
{
    // The cache and the last style point into the sheet's definitions.
    m_styleCache.Clear();
    m_lastParagraphStyle = nullptr;
    m_normalStyle = nullptr;
    m_styleSheet->DeleteStyles();
}

// A valid cache answers alone, and a name it lacks is not looked for in the sheet. Without the
// cache the sheet is searched, along with any sheets linked to it.
wxRichTextParagraphStyleDefinition* qmPlotweaveReport::FindParagraphStyle(const wxString& name) const
{
    if (m_styleCache.IsValid())
        return m_styleCache.Lookup(name);
    return m_styleSheet->FindParagraphStyle(name, true);
}

// The source must be another template, since this one's styles are deleted before anything is
// copied. Elements are cloned so that each template deletes its own, and the name and description
// stay as they were.
void qmPlotweaveReport::CopyStyles(const qmPlotweaveReport& source)
{
    ClearStyleSheet();
    DeleteElementStyles();
    m_styleSheet->Copy(*source.m_styleSheet);
    for (const qmElementStyle* style : source.m_elementStyles)
        AddElementStyle(style->Clone());
}

// Brings a template in line with the defaults without touching styles that both have. With
// elements A and X here and A and B in the defaults, X is deleted, B is cloned in, and A keeps its
// settings. The result tells whether something changed, not whether the save succeeded.
bool qmPlotweaveReport::MergeDefaults(const qmPlotweaveReport& defaults, bool forceSave)
{
    bool changed = false;
    for (auto it = m_elementStyles.begin(); it != m_elementStyles.end();)
    {
        if (defaults.FindElementStyle((*it)->m_name))
        {
            ++it;
            continue;
        }
        // Erasing hands back the position of the next element, so the iterator is advanced by hand
        // only when an element is kept.
        delete *it;
        it = m_elementStyles.erase(it);
        changed = true;
    }
    wxRichTextStyleSheet* defaultSheet = defaults.m_styleSheet;
    for (size_t i = 0; i < defaultSheet->GetParagraphStyleCount(); ++i)
    {
        const wxRichTextParagraphStyleDefinition* def = defaultSheet->GetParagraphStyle(i);
        if (FindParagraphStyle(def->GetName()))
            continue;
        // The sheet needs a copy of its own, because the defaults delete their definitions when
        // they go.
        AddParagraphStyle(new wxRichTextParagraphStyleDefinition(*def));
        changed = true;
    }
    for (size_t i = 0; i < defaultSheet->GetListStyleCount(); ++i)
    {
        const wxRichTextListStyleDefinition* def = defaultSheet->GetListStyle(i);
        if (m_styleSheet->FindListStyle(def->GetName(), true))
            continue;
        m_styleSheet->AddListStyle(new wxRichTextListStyleDefinition(*def));
        changed = true;
    }
    for (const qmElementStyle* style : defaults.m_elementStyles)
    {
        if (FindElementStyle(style->m_name))
            continue;
        AddElementStyle(style->Clone());
        changed = true;
    }
    // Loading starts from the default elements, so a file that lacks one of them, or holds one the program
    // no longer has, only shows here.
    changed = changed || m_fileElementsDiffer;
    // Reset so that a later merge of the same object does not save again because of the same file.
    m_fileElementsDiffer = false;
    if (changed || forceSave)
        SaveTemplate();
    return changed;
}

// Drops only the working data of one report run; the style sheet and the element styles stay, so
// the template can be used again.
void qmPlotweaveReport::EndGeneration()
{
    m_styleCache.Clear();
    m_styleLooks.clear();
    m_document = nullptr;
    m_normalStyle = nullptr;
}

wxString qmPlotweaveReport::GetImagesFolder(int flags) const
{
    // For a report "/docs/Plan.html" the picture flag gives "/docs/Plan_Images", and without it
    // the pictures go to "/docs" beside the report. Only the path is worked out here; no folder is
    // made.
    const wxFileName report(m_reportFile);
    if (flags & qmREPORT_FLAG_PICTURE_FILES)
        return wxJoinPath(report.GetPath(), report.GetName() + wxS("_Images"));
    return report.GetPath();
}

void qmPlotweaveReport::AddImageFiles(const wxArrayString& files)
{
    for (const wxString& file : files)
        m_imageFiles.Add(file);
}

// ---------------------------------------------------------------------------------------------------------
// The template list

void qmPlotweaveReport::DeleteTemplates()
{
    // Pointers obtained from FindTemplate or GetTemplate are dangling after this, and
    // LoadTemplates begins with it, so none may be kept across a reload.
    auto& templates = ReportTemplateList();
    for (auto& entry : templates)
        delete entry.second;
    templates.clear();
}

// Matches the key stored when the template was added, and the first entry wins if two share a
// name.
qmPlotweaveReport* qmPlotweaveReport::FindTemplate(const wxString& name)
{
    for (const auto& entry : ReportTemplateList())
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

// From here on DeleteTemplates deletes the template. The key is a copy of the name at this moment,
// so a renamed template has to be removed and added again to be found under its new name.
void qmPlotweaveReport::AddTemplate(qmPlotweaveReport* report)
{
    if (report)
        ReportTemplateList().emplace_back(report->m_name, report);
}

// Matches by pointer, not by name, and does not delete the template, which then belongs to the
// caller.
void qmPlotweaveReport::RemoveTemplate(qmPlotweaveReport* report)
{
    auto& templates = ReportTemplateList();
    templates.erase(std::remove_if(templates.begin(), templates.end(),
                                   [report](const std::pair<wxString, qmPlotweaveReport*>& entry) {
                                       return entry.second == report;
                                   }),
                    templates.end());
}

size_t qmPlotweaveReport::GetTemplateCount()
{
    return ReportTemplateList().size();
}

// An index outside the list gives null, so the -1 that FindTemplateIndex or an empty selection
// yields can be passed in directly.
qmPlotweaveReport* qmPlotweaveReport::GetTemplate(int index)
{
    const auto& templates = ReportTemplateList();
    if (index < 0 || static_cast<size_t>(index) >= templates.size())
        return nullptr;
    return templates[static_cast<size_t>(index)].second;
}

wxString qmPlotweaveReport::GetTemplateName(int index)
{
    const qmPlotweaveReport* report = GetTemplate(index);
    return report ? report->m_name : wxString();
}

// Compares the template's present name, where FindTemplate compares the key it was added under.
int qmPlotweaveReport::FindTemplateIndex(const wxString& name)
{
    const auto& templates = ReportTemplateList();
    for (size_t i = 0; i < templates.size(); ++i)
        if (templates[i].second->m_name == name)
            return static_cast<int>(i);
    return -1;
}

void qmPlotweaveReport::UpgradeTemplates(bool forceSave)
{
    // A stand-alone set of defaults to compare with. It is neither listed nor saved and is gone
    // when the function returns, which is why merging clones what it takes.
    qmPlotweaveReport defaults(wxS("Dummy"), wxEmptyString);
    defaults.CreateDefaultParagraphStyles();
    defaults.CreateDefaultElementStyles();
    for (const auto& entry : ReportTemplateList())
        entry.second->MergeDefaults(defaults, forceSave);
}

bool qmPlotweaveReport::LoadTemplates()
{
    DeleteTemplates();
    // Each of the writer's templates left out of the list is named, in one box once the list is read.
    qmWriterMessageBatch leftOut;
    qmReportServices& services = qmGetReportServices();
    const wxArrayString entries = ReportListTemplateEntries(services.GetReportTemplateDir());
    for (const wxString& path : entries)
    {
        // A folder named like a template is skipped here but still counts in entries, so the
        // fallback below then keeps the default template in memory only.
        if (!wxFileName::FileExists(path))
            continue;
        std::unique_ptr<qmPlotweaveReport> report(new qmPlotweaveReport);
        // ReadElementBlocks fills elements it finds by name, so these must exist before the file
        // is read. An element the file lacks keeps its default values.
        report->CreateDefaultElementStyles();
        if (!report->LoadFromFile(path))
        {
            // Merging would save the partial template over the user's file.
            qmTellWriterWarning(wxString::Format(_("The report template file %s is damaged and was not loaded."), path));
            continue;
        }
        // Listed only after loading, because the list takes its key from the name that the file
        // sets.
        AddTemplate(report.release());
    }
    // Runs before the fallback template is added, so only templates read from files are merged,
    // and only changed ones are written.
    UpgradeTemplates(false);
    if (entries.empty() || ReportTemplateList().empty())
    {
        qmPlotweaveReport* standard = ReportMakeDefaultTemplate();
        // Only an empty folder gets the file: a damaged "Default.pvt" must not be written over.
        if (entries.empty())
            standard->SaveTemplate();
        AddTemplate(standard);
    }
    // The remembered template may no longer be in the list; the first one then takes its place.
    if (!FindTemplate(services.GetCurrentReportTemplateName()) && !ReportTemplateList().empty())
        services.SetCurrentReportTemplateName(ReportTemplateList().front().second->m_name);
    return true;
}

// Chooses the class that can hold the element's particular settings. The result is never null: an
// unknown name gets a plain qmElementStyle, which lets ReadElementBlocks read past a block it
// cannot place. The caller owns the object.
qmElementStyle* qmPlotweaveReport::CreateElementStyleForName(const wxString& name)
{
    qmElementStyle* style;
    if (name == wxS("Specify Card Layout"))
        style = new qmCardOrderingElementStyle;
    else if (name == wxS("Show Card Content"))
        style = new qmDisplayContentElementStyle;
    else if (name == wxS("Use Page Margins"))
        style = new qmPageMarginsElementStyle;
    else if (name == wxS("Use Header") || name == wxS("Use Footer"))
        style = new qmHeaderFooterElementStyle;
    else if (name == wxS("Section Heading Style"))
        style = new qmSectionElementStyle;
    else if (name == wxS("Scene Heading Style"))
        style = new qmCardHeadingElementStyle;
    else if (name == wxS("Show Project Notes") || name == wxS("Show Card Annotations"))
        style = new qmAnnotationsElementStyle;
    else if (name == wxS("Show in Tabular Format"))
        style = new qmTabularFormatElementStyle;
    else if (name == wxS("Show Card Tags"))
        style = new qmTagsElementStyle;
    else if (name == wxS("Show Rozudivid Name"))
        style = new qmRozudividNameElementStyle;
    else if (name == wxS("Formatting Options"))
        style = new qmFormatSpecificElementStyle;
    else
        style = new qmElementStyle;
    style->DefineOptions();
    return style;
}

// ---------------------------------------------------------------------------------------------------------
// Files

bool qmPlotweaveReport::IsPlainFileName(const wxString& name)
{
    // A name that passes names an entry directly inside the folder it is joined to: "Act 1"
    // passes, while "..", "a/b" and "a\b" do not. Both separators are refused on every platform.
    if (name.empty() || name == wxS(".") || name == wxS(".."))
        return false;
    for (wxUniChar ch : name)
        if (ch == '/' || ch == '\\' || ch < 0x20 || ch == 0x7F)
            return false;
    return true;
}

// Builds the same path that SaveTemplate writes to, or an empty string when the name cannot be a
// file name.
wxString qmPlotweaveReport::GetTemplateFilePath() const
{
    if (!IsPlainFileName(m_name))
        return wxString();
    return wxJoinPath(qmGetReportServices().GetReportTemplateDir(), m_name + wxS(".pvt"));
}

bool qmPlotweaveReport::SaveTemplate()
{
    if (!IsPlainFileName(m_name))
    {
        wxLogWarning(_("The report template \"%s\" was not saved: its name cannot be a file name."), m_name);
        return false;
    }
    qmReportServices& services = qmGetReportServices();
    const wxString folder = services.GetReportTemplateDir();
    if (!wxDirExists(folder))
    {
        // A fresh installation has no templates folder yet; a custom folder that went missing is the
        // user's to restore, so the caller reports it.
        if (folder != services.GetDefaultReportTemplateDir() || !wxMakeFolderPath(folder))
        {
            wxLogWarning(_("The report template \"%s\" was not saved: the folder %s does not exist."), m_name, folder);
            return false;
        }
    }
    return SaveToFile(wxJoinPath(folder, m_name + wxS(".pvt")));
}

bool qmPlotweaveReport::SaveToFile(const wxString& path)
{
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    // Commit is reached only after the whole template has been written; a failed write returns
    // without it.
    if (!SaveToStream(file.GetStream()))
    {
        wxLogWarning(_("The report template file %s could not be written."), path);
        return false;
    }
    return file.Commit();
}

bool qmPlotweaveReport::SaveToStream(wxOutputStream& target)
{
    // Each write stands to the left of "&& ok", so it runs even after an earlier one failed, and
    // one failure is enough to make the result false.
    bool ok;
    {
        wxBufferedOutputStream stream(target);
        wxDataOutputStream data(stream, wxConvUTF8);
        // The header and the version come first and in this order, because LoadFromStream reads
        // them before it can choose a record format.
        data.WriteString(qmREPORT_TEMPLATE_HEADER);
        wxWriteExtendedReal(data, qmREPORT_TEMPLATE_VERSION);
        ok = WriteVariantRecord(m_name, wxS("name"), stream, data);
        ok = WriteVariantRecord(m_description, wxS("description"), stream, data) && ok;
        // The empty record is only a marker: the sheet follows it directly, and the reader turns
        // to ReadStyleSheet when it meets this name.
        ok = WriteVariantRecord(wxString(), wxS("style-sheet"), stream, data) && ok;
        ok = WriteStyleSheet(m_styleSheet, stream, data) && ok;
        // The count must come right before the element blocks, each a name record followed by the
        // element's values, since ReadElementBlocks starts reading at once.
        ok = WriteVariantRecord(static_cast<long>(m_elementStyles.size()), wxS("element-style-count"), stream, data) &&
             ok;
        for (qmElementStyle* style : m_elementStyles)
        {
            ok = WriteVariantRecord(style->m_name, wxS("element-style-name"), stream, data) && ok;
            ok = style->Write(stream, data) && ok;
        }
        // ReadTemplateRecords reports success only when it reaches this end record, so a file cut
        // short counts as damaged.
        ok = WriteVariantEndRecord(stream, data) && ok;
        // Pushes the buffered bytes to the target, so that a failed write shows in the check
        // below.
        stream.Sync();
        ok = stream.IsOk() && ok;
    }
    return ok && target.IsOk();
}

bool qmPlotweaveReport::LoadFromFile(const wxString& path)
{
    wxLogNull noLog;
    wxFileInputStream file(path);
    if (!file.IsOk())
    {
        // A file that cannot be opened leaves the style sheet empty, just as LoadFromStream
        // empties it before reading.
        ClearStyleSheet();
        return false;
    }
    wxBufferedInputStream stream(file);
    return LoadFromStream(stream);
}

bool qmPlotweaveReport::LoadFromStream(wxInputStream& stream)
{
    ClearStyleSheet();
    m_fileElementsDiffer = false;
    wxDataInputStream data(stream, wxConvUTF8);
    wxString header;
    double version = 0.0;
    if (!wxReadDataStreamStringChecked(data, true, header) || !wxReadExtendedReal(data, version) ||
        !std::isfinite(version))
        return false;
    // Another header does not reject the file: it only says that binary records hold 8-bit text.
    const bool utf8 = header == qmREPORT_TEMPLATE_HEADER;
    // The small tolerance allows for rounding in the stored number: 1.9999999999 still counts as
    // version 2, while 1.9 goes to the older layout.
    if (version >= 2.0 - 1e-9)
        return ReadTemplateRecords(stream, data, utf8, version);
    return ReadLegacyTemplate(stream, data, utf8);
}

bool qmPlotweaveReport::ReadTemplateRecords(wxInputStream& stream, wxDataInputStream& data, bool utf8, double version)
{
    // Records are told apart by name and may come in any order; a name not listed here is passed
    // over. Only the end record gives true, and damage gives false.
    for (;;)
    {
        wxVariant record;
        const wxNamedValueRead status = qmReadReportTemplateRecord(record, stream, data, utf8, version);
        if (status != wxNAMEDVALUE_RECORD)
            return status == wxNAMEDVALUE_END;
        const wxString& name = record.GetName();
        if (name == wxS("name"))
            m_name = qmRecordAsString(record);
        else if (name == wxS("description"))
            m_description = qmRecordAsString(record);
        else if (name == wxS("style-sheet"))
        {
            // Reading the sheet may replace the definition this points to.
            m_lastParagraphStyle = nullptr;
            if (!ReadStyleSheet(m_styleSheet, stream, data, utf8))
                return false;
        }
        else if (name == wxS("element-style-count"))
        {
            // The blocks lie directly behind the count record and must be consumed here, before
            // the loop reads its next record.
            if (!ReadElementBlocks(stream, data, utf8, version, qmRecordAsLong(record)))
                return false;
        }
    }
}

// In the older layout the counts come first, and the styles follow after the end record: paragraph
// styles, then element blocks. The counts are therefore collected in the loop and used after it; a
// missing count stays 0 and reads nothing.
bool qmPlotweaveReport::ReadLegacyTemplate(wxInputStream& stream, wxDataInputStream& data, bool utf8)
{
    long paragraphCount = 0;
    long elementCount = 0;
    for (;;)
    {
        wxVariant record;
        wxNamedValueRead status = wxNAMEDVALUE_RECORD;
        wxReadVariantBinary(record, data, utf8, &status);
        if (status == wxNAMEDVALUE_DAMAGED)
            return false;
        if (status == wxNAMEDVALUE_END)
            break;
        const wxString& name = record.GetName();
        if (name == wxS("name"))
            m_name = qmRecordAsString(record);
        else if (name == wxS("description"))
            m_description = qmRecordAsString(record);
        else if (name == wxS("paragraph-style-count"))
            paragraphCount = qmRecordAsLong(record);
        else if (name == wxS("element-style-count"))
            elementCount = qmRecordAsLong(record);
    }
    // Each style is at least its end record, so a count beyond the input stops at the first failed read.
    for (long i = 0; i < paragraphCount; ++i)
    {
        qmParagraphStyle style;
        if (!style.Read(data, utf8))
            return false;
        // The old style is turned into a rich-text definition, which the sheet then owns.
        AddParagraphStyle(style.ToStyleDefinition());
    }
    return ReadElementBlocks(stream, data, utf8, 0.0, elementCount);
}

bool qmPlotweaveReport::ReadElementBlocks(wxInputStream& stream, wxDataInputStream& data, bool utf8, double version,
                                          long count)
{
    // Holds each known element once, however many blocks name it. With 20 elements and 20 blocks
    // of which two name the same one, the set ends at 19 and the file is marked as different.
    std::unordered_set<qmElementStyle*> read;
    for (long i = 0; i < count; ++i)
    {
        // The block's first record holds the element's name; its own record name is not checked.
        wxVariant record;
        if (qmReadReportTemplateRecord(record, stream, data, utf8, version) != wxNAMEDVALUE_RECORD)
            return false;
        const wxString name = ReportCurrentElementName(qmRecordAsString(record));
        qmElementStyle* style = FindElementStyle(name);
        // A block for an element the program does not know is read into a stand-alone one and dropped.
        std::unique_ptr<qmElementStyle> standAlone;
        if (!style)
        {
            standAlone.reset(CreateElementStyleForName(name));
            style = standAlone.get();
            m_fileElementsDiffer = true;
        }
        else
            read.insert(style);
        // The values are read for unknown elements too, because the next block starts right behind
        // them.
        if (!style->ReadValues(stream, data, utf8, version))
            return false;
    }
    if (read.size() != m_elementStyles.size())
        m_fileElementsDiffer = true;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Standard property names

void RegisterReportPropertyNames()
{
    wxArrayString keys;
    wxArrayString names;
    GetStoryPropertyColumns(keys, names);
    // Each list is sorted and cleared of duplicates on its own, so a name and a key at the same
    // position need not belong together. Names are translated before sorting and so follow the
    // order of the user's language.
    for (size_t i = 0; i < keys.GetCount(); ++i)
    {
        ReportAddSortedOnce(ReportPropertyNameList(), wxGetTranslation(names[i]));
        ReportAddSortedOnce(ReportPropertyKeyList(), keys[i]);
    }
}

void FreeReportPropertyNames()
{
    // The list objects themselves remain, so references handed out earlier stay valid and now show
    // empty lists.
    ReportPropertyNameList().Clear();
    ReportPropertyKeyList().Clear();
}

// Empty until RegisterReportPropertyNames has run. The reference is to the shared list, so later
// registering or freeing shows through it.
const wxArrayString& GetReportPropertyNames()
{
    return ReportPropertyNameList();
}

const wxArrayString& GetReportPropertyKeys()
{
    return ReportPropertyKeyList();
}
