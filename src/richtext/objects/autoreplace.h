// The auto-replace rules (a typed target and the text that takes its place) and the quote settings,
// kept in the file "autoreplace.db", and the replacement done while the user types in a rich-text
// control. The whole program has one database, registered class-wide by its first construction;
// everything here runs on the user-interface thread.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraph;

// One rule: typing the target followed by whitespace puts the replacement in its place.
class wxRichTextAutoReplaceItem : public wxObject
{
public:
    wxRichTextAutoReplaceItem() = default;
    wxRichTextAutoReplaceItem(const wxString& target, const wxString& replacement)
        : m_target(target), m_replacement(replacement) {}
    wxRichTextAutoReplaceItem(const wxRichTextAutoReplaceItem& item) : wxObject() { Copy(item); }
    wxRichTextAutoReplaceItem& operator=(const wxRichTextAutoReplaceItem& item)
    {
        Copy(item);
        return *this;
    }

    void Copy(const wxRichTextAutoReplaceItem& item);

    const wxString& GetTarget() const { return m_target; }
    void SetTarget(const wxString& target) { m_target = target; }
    const wxString& GetReplacement() const { return m_replacement; }
    void SetReplacement(const wxString& replacement) { m_replacement = replacement; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    wxString m_target;
    wxString m_replacement;
    bool m_enabled = true;

    wxDECLARE_CLASS(wxRichTextAutoReplaceItem);
};

// The settings: whether rules and quote replacement apply, and the quote characters. The stored
// quote strings may be empty; the Get...Quote... getters give the character typing uses.
class wxRichTextAutoReplaceProperties : public wxObject
{
public:
    wxRichTextAutoReplaceProperties() { Init(); }
    wxRichTextAutoReplaceProperties(const wxRichTextAutoReplaceProperties& props) : wxObject() { Copy(props); }
    wxRichTextAutoReplaceProperties& operator=(const wxRichTextAutoReplaceProperties& props)
    {
        Copy(props);
        return *this;
    }

    void Init();
    void Copy(const wxRichTextAutoReplaceProperties& props);

    bool GetAutoReplaceEnabled() const { return m_autoReplaceEnabled; }
    void SetAutoReplaceEnabled(bool enabled) { m_autoReplaceEnabled = enabled; }
    bool GetSingleQuoteReplacementEnabled() const { return m_singleQuoteReplacementEnabled; }
    void SetSingleQuoteReplacementEnabled(bool enabled) { m_singleQuoteReplacementEnabled = enabled; }
    bool GetDoubleQuoteReplacementEnabled() const { return m_doubleQuoteReplacementEnabled; }
    void SetDoubleQuoteReplacementEnabled(bool enabled) { m_doubleQuoteReplacementEnabled = enabled; }

    // The strings as the user set them (possibly empty).
    const wxString& GetSingleQuoteStartString() const { return m_singleQuoteStart; }
    void SetSingleQuoteStartString(const wxString& value) { m_singleQuoteStart = value; }
    const wxString& GetSingleQuoteEndString() const { return m_singleQuoteEnd; }
    void SetSingleQuoteEndString(const wxString& value) { m_singleQuoteEnd = value; }
    const wxString& GetDoubleQuoteStartString() const { return m_doubleQuoteStart; }
    void SetDoubleQuoteStartString(const wxString& value) { m_doubleQuoteStart = value; }
    const wxString& GetDoubleQuoteEndString() const { return m_doubleQuoteEnd; }
    void SetDoubleQuoteEndString(const wxString& value) { m_doubleQuoteEnd = value; }

    // The characters typing uses: the string's first character, or the default quote when it is empty.
    wxChar GetSingleQuoteStart() const;
    wxChar GetSingleQuoteEnd() const;
    wxChar GetDoubleQuoteStart() const;
    wxChar GetDoubleQuoteEnd() const;

private:
    bool m_autoReplaceEnabled;
    wxString m_singleQuoteStart;
    wxString m_singleQuoteEnd;
    wxString m_doubleQuoteStart;
    wxString m_doubleQuoteEnd;
    bool m_singleQuoteReplacementEnabled;
    bool m_doubleQuoteReplacementEnabled;

    wxDECLARE_CLASS(wxRichTextAutoReplaceProperties);
};

// The rules in their order and the settings. Lookups take the first item with the target, enabled
// or not. The first database constructed becomes the class-wide current one.
class wxRichTextAutoReplaceDatabase : public wxObject
{
public:
    wxRichTextAutoReplaceDatabase();
    wxRichTextAutoReplaceDatabase(const wxRichTextAutoReplaceDatabase&) = delete;
    wxRichTextAutoReplaceDatabase& operator=(const wxRichTextAutoReplaceDatabase&) = delete;
    ~wxRichTextAutoReplaceDatabase() override;

    // Stores the database only when none is registered yet.
    static void SetGlobalDatabase(wxRichTextAutoReplaceDatabase* database);
    static wxRichTextAutoReplaceDatabase* GetGlobalDatabase();

    // Appends a copy; returns the stored copy.
    wxRichTextAutoReplaceItem* AddItem(const wxRichTextAutoReplaceItem& item);
    // An index at or past the count changes nothing; true in both cases.
    bool DeleteItem(size_t index);
    // The first item whose target equals the text exactly (case-sensitive), or null.
    wxRichTextAutoReplaceItem* FindItem(const wxString& target) const;
    size_t GetCount() const { return m_items.size(); }
    wxRichTextAutoReplaceItem* GetItem(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    void Clear();

    wxRichTextAutoReplaceProperties& GetProperties() { return m_properties; }
    const wxRichTextAutoReplaceProperties& GetProperties() const { return m_properties; }

    // Appends "--", "---", "(c)", "(r)", "(euro)" and "(tm)" after the existing items.
    void AddDefaults();
    void CreateDefaults() { AddDefaults(); }

    // Replaces this database's items by copies of the other's; the settings stay.
    void CopyItems(const wxRichTextAutoReplaceDatabase& database);

    // Writes the file through a temporary file beside it, put in place only when every write
    // succeeded; false (logged) otherwise, with the old file untouched. A file that loaded damaged
    // is first kept as "<path>.damaged".
    bool SaveFile(const wxString& path);
    // False when the file cannot be opened (database unchanged) or broke off (logged; the items
    // read stay, defaults added when there are none).
    bool LoadFile(const wxString& path);
    bool Write(wxOutputStream& stream) const;
    // Replaces the items and updates the settings found; false when the stream broke off or held
    // garbage (what was read stays). The entry point for untrusted bytes: shows nothing.
    bool Read(wxInputStream& stream);

    // Called by a rich-text control right after it inserted a typed character (a line end as
    // U+000A) at position: turns straight quotes into typographic ones and replaces a rule target
    // ended by whitespace, each as one undo step. Always true.
    bool ProcessTypedCharacter(wxRichTextCtrl* control, long position, wxChar ch);
    // Converts every straight quote of the paragraph in place, without undo; the count converted.
    int ConvertQuotesInParagraph(wxRichTextParagraph* paragraph);

    // The longest target of all items, which bounds how far a word is grown leftwards.
    size_t GetLongestTargetLength() const;

private:
    void ReplaceTypedQuote(wxRichTextCtrl* control, long position, wxChar chosen);
    wxChar ChooseSingleQuote(const wxString& textBefore) const;
    wxChar ChooseDoubleQuote(const wxString& textBefore) const;
    void ApplyAutoReplace(wxRichTextCtrl* control, wxRichTextParagraph* paragraph, long position);

    std::vector<wxRichTextAutoReplaceItem*> m_items;
    wxRichTextAutoReplaceProperties m_properties;
    // Set when LoadFile found this file damaged: kept aside before it is first saved over.
    wxString m_damagedPath;

    static wxRichTextAutoReplaceDatabase* sm_globalDatabase;

    wxDECLARE_CLASS(wxRichTextAutoReplaceDatabase);
};
