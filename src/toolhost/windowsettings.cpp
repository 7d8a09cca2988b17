/*
 * Keeps the table as three parallel arrays in which one index stands for the same entry's name,
 * shown flag and size. Entries come in only through AddEntry, which raises the count; later
 * changes by name go through FindEntry to SetEntryAt. Load takes that second path, so the defaults
 * must be added before it, or the stored values find nothing to update.
 */
#include "toolhost/windowsettings.h"

#include <wx/config.h>

wxIMPLEMENT_CLASS(qmWindowSettings, wxObject);

namespace
{
// A damaged or hostile count must not keep the start busy.
const int WindowSettingsStoredEntryCap = 1000;

// Field "Width" with index 3 gives "Windows/Settings/Width3". Load and Save both build their keys
// here, so they meet on the same ones.
wxString WindowSettingsKey(const char* field, int index)
{
    return wxString::Format(wxT("Windows/Settings/%s%d"), field, index);
}
} // namespace

qmWindowSettings::qmWindowSettings() : m_count(0)
{
    for (bool& shown : m_shown)
        shown = true;
}

void qmWindowSettings::AddDefaultEntries()
{
    AddEntry(wxT("Description"), true, wxSize(600, 100));
    AddEntry(wxT("Content"), true, wxSize(600, 400));
    AddEntry(wxT("Setting"), false, wxSize(600, 200));
    AddEntry(wxT("Annotation"), true, wxSize(600, 100));
    AddEntry(wxT("Image"), false, wxSize(600, 100));
    AddEntry(wxT("Players"), false, wxSize(600, 100));
    AddEntry(wxT("CardEditWindowSize"), true, wxSize(600, 600));
    AddEntry(wxT("CardEditWindowPos"), true, wxSize(50, 50));
    AddEntry(wxT("CardEditToolbar"), true, wxSize(-1, -1));
    AddEntry(wxT("CardIconPalette"), true, wxSize(-1, -1));
}

// Names are not checked for duplicates: a name added twice takes two places, and lookups by name
// reach only the first.
bool qmWindowSettings::AddEntry(const wxString& name, bool shown, const wxSize& size)
{
    if (m_count >= qmMAX_WINDOW_SETTINGS)
        return false;
    m_names[m_count] = name;
    m_shown[m_count] = shown;
    m_sizes[m_count] = size;
    ++m_count;
    return true;
}

int qmWindowSettings::SetEntryAt(int index, bool shown, const wxSize& size)
{
    if (index < 0 || index >= m_count)
        return -1;
    m_shown[index] = shown;
    m_sizes[index] = size;
    return index;
}

int qmWindowSettings::FindEntry(const wxString& name) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_names[i] == name)
            return i;
    return -1;
}

int qmWindowSettings::SetEntry(const wxString& name, bool shown, const wxSize& size)
{
    // An unknown name gives -1 from FindEntry, which the range check in SetEntryAt turns down.
    return SetEntryAt(FindEntry(name), shown, size);
}

bool qmWindowSettings::Load(wxConfigBase& config)
{
    long count = config.Read(wxT("Windows/Settings/Count"), 0L);
    if (count > WindowSettingsStoredEntryCap)
        count = WindowSettingsStoredEntryCap;
    // A count of zero or below skips the loop and leaves the table as it was.
    for (int i = 0; i < count; ++i)
    {
        const wxString name = config.Read(WindowSettingsKey("Name", i), wxEmptyString);
        const long width = config.Read(WindowSettingsKey("Width", i), 0L);
        const long height = config.Read(WindowSettingsKey("Height", i), 0L);
        const bool shown = config.ReadBool(WindowSettingsKey("Shown", i), true);
        // A missing Width or Height arrives here as 0 and replaces the size the entry had.
        SetEntry(name, shown, wxSize(width, height));
    }
    return true;
}

bool qmWindowSettings::Save(wxConfigBase& config) const
{
    // Numbered keys left by a longer table are not deleted; this count keeps Load from reading
    // them.
    config.Write(wxT("Windows/Settings/Count"), static_cast<long>(m_count));
    for (int i = 0; i < m_count; ++i)
    {
        config.Write(WindowSettingsKey("Name", i), m_names[i]);
        config.Write(WindowSettingsKey("Width", i), static_cast<long>(m_sizes[i].x));
        config.Write(WindowSettingsKey("Height", i), static_cast<long>(m_sizes[i].y));
        config.Write(WindowSettingsKey("Shown", i), m_shown[i]);
    }
    return true;
}
