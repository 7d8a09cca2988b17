/*
 * Keeps four keyword lists in memory and moves them to and from a configuration file. Load reads
 * an existing file through ReadConfig; without a file it fills the lists through SetDefaults and
 * writes them with Save. Save puts the lists into the configuration the file already holds, so
 * foreign entries survive. Lists, category names and defaults share one index, the qmKEYWORDS_*
 * value. A damaged file's path is carried in m_damagedPath from Load to a later Save.
 */
#include "outline/structure/keywords.h"

#include "foundation/files/appfunctions.h"
#include "foundation/files/configfile.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safeoutput.h"
#include "foundation/text/stringlists.h"
#include "outline/structure/structurehelp.h"
#include "foundation/ui/writermessage.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveKeywords, wxObject);

namespace
{
const char* const KeywordsFileName = "Keywords.txt";

// The defaults by category, untranslated; each goes through the catalogue when used.
const char* const* KeywordsDefaults(int index)
{
    // SetDefaults walks each of these lists up to the closing nullptr, so a new keyword goes
    // before it. wxTRANSLATE only marks the text for the catalogue and leaves the string
    // unchanged.
    static const char* const transitionsIn[] = {wxTRANSLATE("Fade in:"), nullptr};
    static const char* const transitionsOut[] = {wxTRANSLATE("Cut"), wxTRANSLATE("Cut to:"),
                                                 wxTRANSLATE("Dissolve to:"), wxTRANSLATE("Fade out:"), nullptr};
    static const char* const locations[] = {wxTRANSLATE("Unknown"), wxTRANSLATE("int."), wxTRANSLATE("ext."),
                                            nullptr};
    static const char* const times[] = {wxTRANSLATE("Unknown"), wxTRANSLATE("Day"),       wxTRANSLATE("Night"),
                                        wxTRANSLATE("Morning"), wxTRANSLATE("Afternoon"), wxTRANSLATE("Evening"),
                                        nullptr};
    // The order must match the qmKEYWORDS_* values. The index is not checked here; SetDefaults
    // passes 0 to 3.
    static const char* const* const all[] = {transitionsIn, transitionsOut, locations, times};
    return all[index];
}

int KeywordsCompareByCode(const wxString& first, const wxString& second)
{
    // Untranslated, the default locations sort to "Unknown", "ext.", "int.", because "U" has a
    // lower code than "e".
    return first.compare(second);
}

wxArrayString& KeywordsEmptyList()
{
    static wxArrayString empty;
    // Callers get a changeable reference, so anything added through an earlier one is removed
    // before the list is handed out again.
    empty.clear();
    return empty;
}

// An empty configuration in the same form as one read from a file, for a first save.
std::unique_ptr<wxFileConfig> KeywordsEmptyConfig()
{
    // A configuration built from a stream has no file of its own, so nothing reaches the disk
    // until Save writes it out.
    wxMemoryInputStream empty("", 0);
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(empty));
}
} // namespace

qmPlotweaveKeywords::qmPlotweaveKeywords()
{
    Init();
}

qmPlotweaveKeywords::qmPlotweaveKeywords(const qmPlotweaveKeywords& keywords) : wxObject()
{
    // Init is not needed, since Copy brings the category names too. m_damagedPath is not copied:
    // assigning an edited copy back leaves the target's own path in place for its next Save.
    Copy(keywords);
}

void qmPlotweaveKeywords::Init()
{
    m_categoryNames[qmKEYWORDS_TRANSITIONS_IN] = "Transitions In";
    m_categoryNames[qmKEYWORDS_TRANSITIONS_OUT] = "Transitions Out";
    m_categoryNames[qmKEYWORDS_LOCATIONS] = "Locations";
    m_categoryNames[qmKEYWORDS_TIMES] = "Times";
}

void qmPlotweaveKeywords::Copy(const qmPlotweaveKeywords& keywords)
{
    for (int i = 0; i < qmKEYWORDS_CATEGORY_COUNT; i++)
    {
        m_keywords[i] = keywords.m_keywords[i];
        m_categoryNames[i] = keywords.m_categoryNames[i];
    }
}

wxString qmPlotweaveKeywords::GetCategoryName(int index) const
{
    if (index < 0 || index >= qmKEYWORDS_CATEGORY_COUNT)
        return wxEmptyString;
    return m_categoryNames[index];
}

wxArrayString& qmPlotweaveKeywords::GetKeywords(int index)
{
    if (index < 0 || index >= qmKEYWORDS_CATEGORY_COUNT)
        return KeywordsEmptyList();
    return m_keywords[index];
}

const wxArrayString& qmPlotweaveKeywords::GetKeywords(int index) const
{
    // Shares the range check of the other overload; the cast is harmless because that overload
    // changes none of this object's members.
    return const_cast<qmPlotweaveKeywords*>(this)->GetKeywords(index);
}

void qmPlotweaveKeywords::SetDefaults()
{
    for (int i = 0; i < qmKEYWORDS_CATEGORY_COUNT; i++)
    {
        // A list with even one keyword is left alone, so defaults never mix with the writer's own
        // words.
        if (!m_keywords[i].empty())
            continue;
        for (const char* const* keyword = KeywordsDefaults(i); *keyword; keyword++)
            m_keywords[i].Add(wxGetTranslation(*keyword));
    }
    SortLists();
}

void qmPlotweaveKeywords::SortLists()
{
    for (wxArrayString& list : m_keywords)
        list.Sort(KeywordsCompareByCode);
}

wxString qmPlotweaveKeywords::GetFilePath()
{
    return qmGetStructureDataFilePath(KeywordsFileName);
}

bool qmPlotweaveKeywords::Load()
{
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
    {
        // Writing the defaults at the start is no command of the writer's; the next start tries again.
        SetDefaults();
        // Has to live until Save returns, so it is declared ahead of the call.
        qmWriterMessagesQuiet defaultsOnly;
        return Save();
    }
    // An unreadable or damaged file behaves like one without entries, is named, and is kept aside
    // before the keywords are saved again.
    wxString message;
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(path, &message);
    if (!config)
    {
        // The lists stay as they were; no defaults are filled in on this path.
        m_damagedPath = path;
        qmTellWriterWarning((message.empty() ? wxString::Format(_("The script keywords file %s could not be read."), path)
                                             : message) +
                            wxT("\n\n") +
                            _("The file is not written over: it is kept beside the new one with \".damaged\" added "
                              "to its name."));
        return true;
    }
    return ReadConfig(*config);
}

bool qmPlotweaveKeywords::Save()
{
    const wxString path = GetFilePath();
    // Comes before the file is looked at or replaced; if the damaged file cannot be kept aside,
    // nothing is written.
    if (!qmKeepDamagedFileBeforeSave(m_damagedPath, path))
        return false;
    std::unique_ptr<wxFileConfig> config;
    if (wxFileName::FileExists(path))
        config = qmReadConfigFile(path);
    if (!config)
        config = KeywordsEmptyConfig();
    WriteConfig(*config);

    // The keywords dialog's OK has nothing else to say that its changes were not kept.
    qmSafeOutputFile file(path);
    // The tests run from left to right, so Commit is reached only after the whole configuration
    // was written to the stream.
    if (!file.IsOk() || !config->Save(file.GetStream(), wxConvUTF8) || !file.Commit())
    {
        qmTellWriterError(wxString::Format(_("Could not write the script keywords to %s."), path));
        return false;
    }
    return true;
}

bool qmPlotweaveKeywords::WriteConfig(wxConfigBase& config)
{
    for (int i = 0; i < qmKEYWORDS_CATEGORY_COUNT; i++)
    {
        if (config.HasEntry(m_categoryNames[i]))
            config.DeleteEntry(m_categoryNames[i], false);
        // Keys count from 1 while the index counts from 0: the untranslated defaults at index 2
        // become Name_3=Locations and Values_3=Unknown|ext.|int. after sorting.
        const int n = i + 1;
        config.Write(wxString::Format("Name_%d", n), m_categoryNames[i]);
        config.Write(wxString::Format("Values_%d", n), JoinStrings(m_keywords[i], "|"));
    }
    return true;
}

bool qmPlotweaveKeywords::ReadConfig(wxConfigBase& config)
{
    for (int i = 0; i < qmKEYWORDS_CATEGORY_COUNT; i++)
    {
        const int n = i + 1;
        const wxString nameKey = wxString::Format("Name_%d", n);
        const wxString valuesKey = wxString::Format("Values_%d", n);
        wxString value;
        if (config.HasEntry(m_categoryNames[i]))
            value = config.Read(m_categoryNames[i], wxEmptyString);
        else if (config.HasEntry(nameKey) && config.HasEntry(valuesKey))
            value = config.Read(valuesKey, wxEmptyString);
        else
            continue;
        // Replaces the whole list and keeps the order of the file; nothing is sorted here.
        m_keywords[i] = StringToArray(value, "|");
    }
    return true;
}
