/*
 * Keeps text replacement rules and quote settings, and saves and loads them as named, typed
 * records. The database owns its rules as heap objects; Write puts out a settings block that
 * includes the rule count, then one block per rule, and Read takes them back in that order.
 * LoadFile and SaveFile do this for a path and share m_damagedPath, which makes the first save
 * over a damaged file copy it aside. A new database registers itself as the global one if none is
 * registered, and its destructor withdraws it.
 */
#include "richtext/objects/autoreplace.h"

#include "foundation/files/safeoutput.h"
#include "values/typedstream.h"
#include "foundation/ui/writermessage.h"

#include <wx/datstrm.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>

// These macros give the classes wxWidgets run-time type information, but not creation by class
// name.
wxIMPLEMENT_CLASS(wxRichTextAutoReplaceItem, wxObject);
wxIMPLEMENT_CLASS(wxRichTextAutoReplaceProperties, wxObject);
wxIMPLEMENT_CLASS(wxRichTextAutoReplaceDatabase, wxObject);

// Does not own the database; the destructor of the registered one resets it.
wxRichTextAutoReplaceDatabase* wxRichTextAutoReplaceDatabase::sm_globalDatabase = nullptr;

namespace {

// The typographic quotation marks of Unicode, set by Init and used again as fallbacks when a
// stored string is empty.
const wxChar AutoReplaceDefaultSingleStart = 0x2018;
const wxChar AutoReplaceDefaultSingleEnd = 0x2019;
const wxChar AutoReplaceDefaultDoubleStart = 0x201C;
const wxChar AutoReplaceDefaultDoubleEnd = 0x201D;

// Only the first character of a stored string counts, and the empty test keeps stored[0] from
// being asked of an empty string.
wxChar AutoReplaceEffectiveQuote(const wxString& stored, wxChar fallback)
{
    return stored.empty() ? fallback : static_cast<wxChar>(stored[0]);
}

// File streams only know their end once a read has hit it, so look one byte ahead.
bool AutoReplaceStreamAtEnd(wxInputStream& stream)
{
    if (stream.Eof())
        return true;
    stream.Peek();
    return stream.GetLastError() != wxSTREAM_NO_ERROR;
}

// A record of any other type leaves flag as the caller set it, so a mistyped entry does not switch
// a setting off.
void AutoReplaceReadFlag(const wxVariant& record, bool& flag)
{
    bool value = false;
    if (record.GetType() == wxS("bool") && record.Convert(&value))
        flag = value;
}

// Reads one settings record into the properties (or the item count); other names are skipped.
void AutoReplaceReadSetting(const wxVariant& record, wxRichTextAutoReplaceProperties& props, long& count)
{
    const wxString& name = record.GetName();
    const bool isString = record.GetType() == wxS("string");
    if (name == wxS("item-count"))
    {
        long value = 0;
        if (record.GetType() == wxS("long") && record.Convert(&value))
            count = value;
    }
    else if (name == wxS("auto-replace-enabled"))
    {
        // Starts from the present value, so the set below changes nothing when the record is not a
        // bool.
        bool flag = props.GetAutoReplaceEnabled();
        AutoReplaceReadFlag(record, flag);
        props.SetAutoReplaceEnabled(flag);
    }
    else if (name == wxS("single-quote-replacement-enabled"))
    {
        bool flag = props.GetSingleQuoteReplacementEnabled();
        AutoReplaceReadFlag(record, flag);
        props.SetSingleQuoteReplacementEnabled(flag);
    }
    else if (name == wxS("double-quote-replacement-enabled"))
    {
        bool flag = props.GetDoubleQuoteReplacementEnabled();
        AutoReplaceReadFlag(record, flag);
        props.SetDoubleQuoteReplacementEnabled(flag);
    }
    else if (isString && name == wxS("single-quote-start"))
        props.SetSingleQuoteStartString(record.GetString());
    else if (isString && name == wxS("single-quote-end"))
        props.SetSingleQuoteEndString(record.GetString());
    else if (isString && name == wxS("double-quote-start"))
        props.SetDoubleQuoteStartString(record.GetString());
    else if (isString && name == wxS("double-quote-end"))
        props.SetDoubleQuoteEndString(record.GetString());
}

// Fields are matched by name, so their order within a rule does not matter, and a repeated field
// takes its last value.
void AutoReplaceReadItemField(const wxVariant& record, wxRichTextAutoReplaceItem& item)
{
    const wxString& name = record.GetName();
    const bool isString = record.GetType() == wxS("string");
    if (isString && name == wxS("text-target"))
        item.SetTarget(record.GetString());
    else if (isString && name == wxS("text-replacement"))
        item.SetReplacement(record.GetString());
    else if (name == wxS("enabled"))
    {
        bool flag = item.GetEnabled();
        AutoReplaceReadFlag(record, flag);
        item.SetEnabled(flag);
    }
}

} // namespace

// Members are copied one by one, so a new member needs a line here or copies will lack it.
void wxRichTextAutoReplaceItem::Copy(const wxRichTextAutoReplaceItem& item)
{
    m_target = item.m_target;
    m_replacement = item.m_replacement;
    m_enabled = item.m_enabled;
}

void wxRichTextAutoReplaceProperties::Init()
{
    m_autoReplaceEnabled = true;
    m_singleQuoteStart = wxString(AutoReplaceDefaultSingleStart);
    m_singleQuoteEnd = wxString(AutoReplaceDefaultSingleEnd);
    m_doubleQuoteStart = wxString(AutoReplaceDefaultDoubleStart);
    m_doubleQuoteEnd = wxString(AutoReplaceDefaultDoubleEnd);
    m_singleQuoteReplacementEnabled = true;
    m_doubleQuoteReplacementEnabled = true;
}

// A new setting needs a line here and in Init, and also in Write and AutoReplaceReadSetting if it
// is to outlast a save.
void wxRichTextAutoReplaceProperties::Copy(const wxRichTextAutoReplaceProperties& props)
{
    m_autoReplaceEnabled = props.m_autoReplaceEnabled;
    m_singleQuoteStart = props.m_singleQuoteStart;
    m_singleQuoteEnd = props.m_singleQuoteEnd;
    m_doubleQuoteStart = props.m_doubleQuoteStart;
    m_doubleQuoteEnd = props.m_doubleQuoteEnd;
    m_singleQuoteReplacementEnabled = props.m_singleQuoteReplacementEnabled;
    m_doubleQuoteReplacementEnabled = props.m_doubleQuoteReplacementEnabled;
}

// The default is applied on each call and not stored. Write saves what GetSingleQuoteStartString
// gives instead of this character.
wxChar wxRichTextAutoReplaceProperties::GetSingleQuoteStart() const
{
    return AutoReplaceEffectiveQuote(m_singleQuoteStart, AutoReplaceDefaultSingleStart);
}

wxChar wxRichTextAutoReplaceProperties::GetSingleQuoteEnd() const
{
    return AutoReplaceEffectiveQuote(m_singleQuoteEnd, AutoReplaceDefaultSingleEnd);
}

wxChar wxRichTextAutoReplaceProperties::GetDoubleQuoteStart() const
{
    return AutoReplaceEffectiveQuote(m_doubleQuoteStart, AutoReplaceDefaultDoubleStart);
}

wxChar wxRichTextAutoReplaceProperties::GetDoubleQuoteEnd() const
{
    return AutoReplaceEffectiveQuote(m_doubleQuoteEnd, AutoReplaceDefaultDoubleEnd);
}

wxRichTextAutoReplaceDatabase::wxRichTextAutoReplaceDatabase()
{
    SetGlobalDatabase(this);
}

wxRichTextAutoReplaceDatabase::~wxRichTextAutoReplaceDatabase()
{
    Clear();
    // Another database that still exists is not put in this one's place; the pointer stays null
    // until the next registration.
    if (sm_globalDatabase == this)
        sm_globalDatabase = nullptr;
}

// A registered database is not replaced, so neither a second database nor a null argument has any
// effect until its destructor has run.
void wxRichTextAutoReplaceDatabase::SetGlobalDatabase(wxRichTextAutoReplaceDatabase* database)
{
    if (!sm_globalDatabase)
        sm_globalDatabase = database;
}

wxRichTextAutoReplaceDatabase* wxRichTextAutoReplaceDatabase::GetGlobalDatabase()
{
    return sm_globalDatabase;
}

// The list holds pointers, so the returned rule stays at its address while others are added. It is
// valid until DeleteItem removes it or Clear runs, which Read and CopyItems also call. Equal
// targets are not merged.
wxRichTextAutoReplaceItem* wxRichTextAutoReplaceDatabase::AddItem(const wxRichTextAutoReplaceItem& item)
{
    m_items.push_back(new wxRichTextAutoReplaceItem(item));
    return m_items.back();
}

// Later rules move down by one index, so a loop that deletes while counting upward would pass over
// a rule. An index past the end deletes nothing and also gives true.
bool wxRichTextAutoReplaceDatabase::DeleteItem(size_t index)
{
    if (index < m_items.size())
    {
        delete m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

// Compares whole targets, case included, in list order, so the first of two equal targets wins.
// Disabled rules are returned as well; GetEnabled tells them apart.
wxRichTextAutoReplaceItem* wxRichTextAutoReplaceDatabase::FindItem(const wxString& target) const
{
    for (wxRichTextAutoReplaceItem* item : m_items)
    {
        if (item->GetTarget() == target)
            return item;
    }
    return nullptr;
}

void wxRichTextAutoReplaceDatabase::Clear()
{
    for (wxRichTextAutoReplaceItem* item : m_items)
        delete item;
    m_items.clear();
}

// Disabled rules count too, and an empty list gives 0. With just the rules from AddDefaults the
// result is 6, from "(euro)".
size_t wxRichTextAutoReplaceDatabase::GetLongestTargetLength() const
{
    size_t longest = 0;
    for (const wxRichTextAutoReplaceItem* item : m_items)
        longest = std::max(longest, item->GetTarget().length());
    return longest;
}

// Adds to the rules already present, so a second call would double them. "--" is also the start of
// "---"; FindItem keeps the two apart because it compares whole targets.
void wxRichTextAutoReplaceDatabase::AddDefaults()
{
    AddItem(wxRichTextAutoReplaceItem(wxS("--"), wxString(wxChar(0x2013))));
    AddItem(wxRichTextAutoReplaceItem(wxS("---"), wxString(wxChar(0x2014))));
    AddItem(wxRichTextAutoReplaceItem(wxS("(c)"), wxString(wxChar(0x00A9))));
    AddItem(wxRichTextAutoReplaceItem(wxS("(r)"), wxString(wxChar(0x00AE))));
    AddItem(wxRichTextAutoReplaceItem(wxS("(euro)"), wxString(wxChar(0x20AC))));
    AddItem(wxRichTextAutoReplaceItem(wxS("(tm)"), wxString(wxChar(0x2122))));
}

// Copies the rules only; the quote settings stay as they are.
void wxRichTextAutoReplaceDatabase::CopyItems(const wxRichTextAutoReplaceDatabase& database)
{
    // Without this, Clear would destroy the very rules about to be copied.
    if (&database == this)
        return;
    Clear();
    for (const wxRichTextAutoReplaceItem* item : database.m_items)
        AddItem(*item);
}

bool wxRichTextAutoReplaceDatabase::Write(wxOutputStream& stream) const
{
    wxDataOutputStream data(stream, wxConvUTF8);
    wxNamedVariantStream out(&stream, &data);
    const wxRichTextAutoReplaceProperties& props = m_properties;
    // The count belongs to the settings block because Read needs it before the first rule block.
    bool ok = out.WriteLong(static_cast<long>(m_items.size()), wxS("item-count"));
    // The call stands to the left of && ok, so later records are still written after a failure,
    // while ok stays false once it has become false.
    ok = out.WriteBool(props.GetAutoReplaceEnabled(), wxS("auto-replace-enabled")) && ok;
    ok = out.WriteString(props.GetSingleQuoteStartString(), wxS("single-quote-start")) && ok;
    ok = out.WriteString(props.GetSingleQuoteEndString(), wxS("single-quote-end")) && ok;
    ok = out.WriteString(props.GetDoubleQuoteStartString(), wxS("double-quote-start")) && ok;
    ok = out.WriteString(props.GetDoubleQuoteEndString(), wxS("double-quote-end")) && ok;
    ok = out.WriteBool(props.GetSingleQuoteReplacementEnabled(), wxS("single-quote-replacement-enabled")) && ok;
    ok = out.WriteBool(props.GetDoubleQuoteReplacementEnabled(), wxS("double-quote-replacement-enabled")) && ok;
    ok = out.WriteEnd() && ok;
    for (const wxRichTextAutoReplaceItem* item : m_items)
    {
        ok = out.WriteString(item->GetTarget(), wxS("text-target")) && ok;
        ok = out.WriteString(item->GetReplacement(), wxS("text-replacement")) && ok;
        ok = out.WriteBool(item->GetEnabled(), wxS("enabled")) && ok;
        ok = out.WriteEnd() && ok;
    }
    return ok && stream.IsOk();
}

// Replaces the rules, while a setting without a usable record keeps its present value, since Clear
// touches only the rules. False means damage, not an empty result: with a count of 5 but only 3
// whole rule blocks, the 3 rules are kept and false is returned.
bool wxRichTextAutoReplaceDatabase::Read(wxInputStream& stream)
{
    Clear();
    // The text conversion must match the one in Write, or non-ASCII targets and replacements would
    // come back changed.
    wxDataInputStream data(stream, wxConvUTF8);
    wxNamedVariantStream in(&stream, &data);
    long count = 0;
    wxVariant record;
    while (in.Read(record))
        AutoReplaceReadSetting(record, m_properties, count);
    // Asked before the rule loop, because the same reader goes on to the rule blocks and its
    // answer then concerns the latest of them.
    bool intact = in.ReachedEnd();
    // Each block read consumes bytes and the loop stops at the end of the stream, so an inflated
    // count costs no more than the bytes present.
    for (long i = 0; intact && i < count; ++i)
    {
        // A stream that ends neatly between two blocks is still damaged if the count promises more
        // rules.
        if (AutoReplaceStreamAtEnd(stream))
        {
            intact = false;
            break;
        }
        // Made anew for each block, so a field missing from one rule cannot carry over from the
        // rule before.
        wxRichTextAutoReplaceItem item;
        while (in.Read(record))
            AutoReplaceReadItemField(record, item);
        // A rule whose block broke off is dropped, even if some of its fields were read.
        if (!in.ReachedEnd())
        {
            intact = false;
            break;
        }
        AddItem(item);
    }
    // Applies to an intact stream with a count of 0 as well, so a list saved empty comes back as
    // the defaults.
    if (m_items.empty())
        AddDefaults();
    return intact;
}

bool wxRichTextAutoReplaceDatabase::SaveFile(const wxString& path)
{
    // Only the path LoadFile found damaged is copied aside, replacing any earlier copy of that
    // name. If the copy fails, the save stops before the file is touched.
    if (!m_damagedPath.empty() && m_damagedPath == path && wxFileExists(path))
    {
        // Keep the damaged file so no rule it may still hold is lost without a trace.
        if (!wxCopyFile(path, path + wxS(".damaged"), true))
            return false;
    }
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    // Without Commit the temporary file is removed and the old file stays as it was.
    if (!Write(file.GetStream()) || !file.Commit())
        return false;
    // The file is whole again, so later saves must not overwrite the ".damaged" copy with good
    // content.
    if (m_damagedPath == path)
        m_damagedPath.clear();
    return true;
}

// False covers two outcomes: a missing or unopenable file leaves the rules as they were, while a
// damaged one has already replaced them with what could be read, or with the defaults if no rule
// could.
bool wxRichTextAutoReplaceDatabase::LoadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return false;
    if (Read(stream))
        return true;
    m_damagedPath = path;
    qmTellWriterWarning(wxString::Format(
        _("The auto-replace file \"%s\" is damaged; the rules read before the damage were kept."), path));
    return false;
}
