/*
 * Turns the update server's index into a list of packages the program can offer. The index is read
 * for package names, which are filtered and sorted, and for each name left a description is
 * downloaded into a temporary folder, parsed into a wxDistribution and given its server address.
 * The configuration readers work through the config object's current path, so entering a group
 * must come before reading its keys. A failure to get the index ends the check, while a failing
 * description costs just that one package.
 */
#include "updates/distribution.h"

#include "foundation/files/configfile.h"
#include "foundation/files/fileops.h"
#include "foundation/files/workfolder.h"
#include "foundation/text/textclean.h"
#include "updates/downloaddialog.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// The name of a group of the root, or of an entry of the current group, as the file spells it:
// names are matched without regard to case.
bool DistributionFindName(wxConfigBase& config, const wxString& wanted, bool group, wxString& found)
{
    // The first match wins when names differ by case alone. The file's own spelling goes back to
    // the caller so that SetPath and Read are given the exact name; found stays as it was when
    // nothing matches.
    wxString name;
    long cookie = 0;
    for (bool more = group ? config.GetFirstGroup(name, cookie) : config.GetFirstEntry(name, cookie); more;
         more = group ? config.GetNextGroup(name, cookie) : config.GetNextEntry(name, cookie))
    {
        if (name.CmpNoCase(wanted) == 0)
        {
            found = name;
            return true;
        }
    }
    return false;
}

// Goes to the group (matched without regard to case); false when the file has none of that name.
bool DistributionEnterGroup(wxConfigBase& config, const wxString& group)
{
    // The search lists the children of the current path, so it has to start at the root. When the
    // group is missing the config is left at the root, and a caller that needs its old path must
    // restore it.
    config.SetPath(wxT("/"));
    wxString actual;
    if (!DistributionFindName(config, group, true, actual))
        return false;
    config.SetPath(wxT("/") + actual);
    return true;
}

// Looks in the current group, so DistributionEnterGroup must have succeeded first. A missing key
// leaves value untouched, which lets callers keep a default or an earlier value.
bool DistributionReadText(wxConfigBase& config, const wxString& key, wxString& value)
{
    wxString actual;
    return DistributionFindName(config, key, false, actual) && config.Read(actual, &value);
}

// Keeps value when the key is missing, but a key whose text is no whole number sets it to 0 and
// still counts as read. Without "Bits" the default 32 stays; "Bits=64x" gives 0, and
// GetDescription then prints no bit word.
bool DistributionReadLong(wxConfigBase& config, const wxString& key, long& value)
{
    wxString text;
    if (!DistributionReadText(config, key, text))
        return false;
    long parsed = 0;
    if (!text.Trim().Trim(false).ToLong(&parsed))
        parsed = 0;
    value = parsed;
    return true;
}
} // namespace

bool wxDistribution::Read(wxConfigBase& config, const wxString& group)
{
    // The path belongs to the caller, so both ways out put it back.
    const wxString oldPath = config.GetPath();
    const bool inGroup = DistributionEnterGroup(config, group);
    // Name goes into a local first: the members are written after both tests have passed, so a
    // refused group leaves the object as it was.
    wxString name;
    if (!inGroup || !DistributionReadText(config, wxT("Name"), name))
    {
        config.SetPath(oldPath);
        return false;
    }
    m_name = name;
    // The keys from here on are optional, and an absent text key keeps what the member already
    // held. Reading into a used object therefore mixes old and new values.
    DistributionReadText(config, wxT("Product"), m_product);
    DistributionReadText(config, wxT("Version"), m_version);
    DistributionReadText(config, wxT("Platform"), m_platform);
    DistributionReadText(config, wxT("Variant"), m_variant);
    // Starts from 0 rather than from the member, so a group without the key ends with m_unicode
    // false.
    long unicode = 0;
    DistributionReadLong(config, wxT("Unicode"), unicode);
    m_unicode = unicode != 0;
    DistributionReadText(config, wxT("BuildDate"), m_buildDate);
    DistributionReadText(config, wxT("Description"), m_description);
    DistributionReadLong(config, wxT("Bits"), m_bits);
    DistributionReadText(config, wxT("Location"), m_location);
    DistributionReadText(config, wxT("ReleaseNotesUrl"), m_releaseNotesUrl);
    config.SetPath(oldPath);
    return true;
}

bool wxDistribution::LoadFromFile(const wxString& path, const wxString& group)
{
    // The null test must stay ahead of Read, which takes the config by reference.
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(path);
    return config && Read(*config, group);
}

double wxDistribution::GetVersionNumber() const
{
    // Release numbers have more than one point ("2.43.2"); every digit after the first point is the next
    // decimal place, so a three-part release sorts just above its two-part parent and below the next one.
    // The general decimal reader keeps only the last fraction, which would read "2.43.2" as 2.2.
    const wxString text = wxDecimalCommaToPoint(m_version);
    // Without a point this is npos, substr then takes the whole text, and the integer part is the
    // result. Text that starts with no number counts as 0.
    const size_t firstPoint = text.find(wxT('.'));
    double number = static_cast<double>(wcstol(text.substr(0, firstPoint).wc_str(), nullptr, 10));
    if (firstPoint == wxString::npos)
        return number;
    // For "2.43.2" the sum runs 2 + 0.4 + 0.03 + 0.002 = 2.432. Later points and letters are
    // skipped without using up a decimal place. The result is a floating-point sum, so compare it
    // with that in mind.
    double place = 0.1;
    for (size_t i = firstPoint + 1; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c < wxT('0') || c > wxT('9'))
            continue;
        number += static_cast<double>(c.GetValue() - wxT('0')) * place;
        place /= 10.0;
    }
    return number;
}

wxString wxGetDistributionKindWord(const wxString& location)
{
    // Lower-casing makes "SETUP.EXE" and "setup.exe" equal. The words are not translated, unlike
    // the other words of GetDescription.
    const wxString extension = wxGetFileExtension(location).Lower();
    if (extension == wxT("exe"))
        return wxT("Setup");
    if (extension == wxT("zip"))
        return wxT("Zip");
    if (extension == wxT("gz"))
        return wxT("Tarball");
    if (extension == wxT("rpm"))
        return wxT("RPM Package");
    if (extension == wxT("deb"))
        return wxT("Debian Package");
    if (extension == wxT("dmg"))
        return wxT("Disk Image");
    return wxEmptyString;
}

wxString wxDistribution::GetDescription(int parts) const
{
    // The order of the parts is fixed by the tests below, not by the values of the bits. Empty
    // parts are dropped before the space is added, so a missing variant leaves no double space.
    wxString text;
    auto add = [&text](const wxString& part) {
        if (part.empty())
            return;
        if (!text.empty())
            text << wxT(" ");
        text << part;
    };
    if (parts & wxDISTRIBUTION_NAME)
        add(m_name);
    if (parts & wxDISTRIBUTION_PACKAGE_KIND)
        add(wxGetDistributionKindWord(m_location));
    if (parts & wxDISTRIBUTION_PLATFORM)
        add(_("for") + wxT(" ") + m_platform);
    // A width other than 32 or 64 gives an empty text, which add leaves out.
    if (parts & wxDISTRIBUTION_BITS)
        add(m_bits == 32 ? wxString(wxT("32-bit")) : m_bits == 64 ? wxString(wxT("64-bit")) : wxString());
    if (parts & wxDISTRIBUTION_CHARACTER_SET)
        add(m_unicode ? _("Unicode") : _("Ansi"));
    if (parts & wxDISTRIBUTION_VARIANT)
        add(m_variant);
    if ((parts & wxDISTRIBUTION_BUILD_DATE) && !m_buildDate.empty())
        add(_("built") + m_buildDate);
    return text;
}

bool wxIsPlainPackageName(const wxString& name)
{
    // These names would point at the folder itself or its parent once joined to a path.
    if (name.empty() || name == wxT(".") || name == wxT(".."))
        return false;
    // Both separators are refused on every platform, since the name serves in a local path and in
    // a web address. Dots inside a name are fine: "app-2.5.zip" passes.
    for (wxUniChar c : name)
        if (c == wxT('/') || c == wxT('\\') || c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    return true;
}

bool wxReadDistributionIndex(const wxString& indexPath, const wxString& acceptedKinds, wxArrayString& names)
{
    // An index that can be read but has no usable package still gives true with no names added.
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(indexPath);
    if (!config)
        return false;
    wxReadDistributionIndex(*config, acceptedKinds, names);
    return true;
}

void wxReadDistributionIndex(wxConfigBase& index, const wxString& acceptedKinds, wxArrayString& names)
{
    wxConfigBase* config = &index;
    if (!DistributionEnterGroup(*config, wxT("Distributions")))
        return;
    // The keys are collected before sorting because the file's order does not count. The sort is
    // stable, so keys that differ by case alone keep their order in the file.
    wxArrayString keys;
    wxString key;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(key, cookie); more; more = config->GetNextEntry(key, cookie))
        keys.Add(key);
    // Key order without regard to case: D10 before D2.
    std::stable_sort(keys.begin(), keys.end(), [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    for (const wxString& k : keys)
    {
        wxString value;
        if (!config->Read(k, &value))
            continue;
        // The plain substring test keeps "gz" for "tar.gz" and a name without an extension for any text.
        if (acceptedKinds.Find(wxGetFileExtension(value)) == wxNOT_FOUND)
            continue;
        // Names join a folder path and the server's address: anything but a plain file name is dropped.
        if (!wxIsPlainPackageName(value))
        {
            wxLogWarning(_("The update index names an unusable package \"%s\"; it is skipped."), value);
            continue;
        }
        // Names are appended without clearing the array or looking for duplicates, so a package
        // listed under two keys appears twice.
        names.Add(value);
    }
    config->SetPath(wxT("/"));
}

bool wxGetAvailableDistributions(const wxString& baseAddress, const wxString& indexName,
                                 const wxString& acceptedKinds, wxDistributionArray& distributions,
                                 wxWindow* parent)
{
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    // Both objects work by their lifetime: windows are enabled again and the message goes away on
    // every return.
    wxWindowDisabler disabler;
    wxBusyInfo busy(_("Checking web site for updates..."), parent);

    // The index and the descriptions live in a folder of this check's own, removed at its end.
    qmReportWorkFolder work(wxT("quillmere-updates"));
    // The index name is checked before it becomes part of a path or an address.
    if (!work.IsOk() || !wxIsPlainPackageName(indexName))
        return false;
    const wxString indexPath = work.File(indexName);
    if (!wxDownloadQuietlyToFile(baseAddress + wxT("/") + indexName, indexPath, parent, _("Downloading File")) ||
        !wxFileExists(indexPath))
        return false;
    // The result is not tested: a damaged index leaves names empty and the check ends as a success
    // without packages.
    wxArrayString names;
    wxReadDistributionIndex(indexPath, acceptedKinds, names);
    for (const wxString& name : names)
    {
        const wxString infoPath = work.File(name + wxT(".inf"));
        if (wxDownloadQuietlyToFile(baseAddress + wxT("/") + name + wxT(".inf"), infoPath, parent,
                                    _("Downloading File")) &&
            wxFileExists(infoPath))
        {
            // A fresh object for each package keeps values from the previous description out of
            // keys this one lacks.
            wxDistribution distribution;
            if (distribution.LoadFromFile(infoPath, wxT("Info")))
            {
                // Replaces any Location the description gave, so the package is fetched from the
                // server that was asked.
                distribution.m_location = baseAddress + wxT("/") + name;
                distributions.Add(distribution);
            }
        }
        // Also removes what a failed download left, because the file is created before the
        // transfer starts.
        wxRemoveFile(infoPath);
    }
    wxRemoveFile(indexPath);
    return true;
}
