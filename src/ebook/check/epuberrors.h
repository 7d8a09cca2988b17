// Check messages: what EpubCheck and KindleGen report about a built book, one record per problem, with
// its severity, source, file and line, collected in a list that also holds the table of explanations
// (wildcard patterns with advice for the author) looked up when a message is shown.
//
// The parsers read the checkers' output lines, which the caller captured; nothing here runs a checker
// or shows a window. A line that does not fit a parser's grammar is rejected, never half read.
#pragma once

#include "ebook/model/owningarray.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/object.h>
#include <wx/string.h>

// Severity codes.
enum { ebEPUB_ERROR = 1, ebEPUB_WARNING = 2, ebEPUB_TIP = 3, ebEPUB_CUSTOM = 4 };
// Source codes, also the kinds of explanation rows; other values name a source the caller gives.
enum { ebEPUB_SOURCE_EPUBCHECK = 1, ebEPUB_SOURCE_KINDLEGEN = 2 };

class ebEpubError : public wxObject
{
public:
    ebEpubError() = default;
    ebEpubError(const ebEpubError& other) = default;
    ebEpubError& operator=(const ebEpubError& other) = default;
    ~ebEpubError() override = default;

    // Restores the numbers to their defaults; the texts stay.
    void Init();
    void Copy(const ebEpubError& other) { *this = other; }

    // Prefixes the message with the translated severity word and the source, "ERROR (EpubCheck): ",
    // and the detail, when there is one, with the untranslated word, so that the explanation table's
    // English patterns still match it. An empty source name means the source code's own name.
    void AddKindPrefix(const wxString& sourceName = wxEmptyString, const wxString& customKind = wxEmptyString);

    const wxString& GetMessage() const { return m_message; }
    void SetMessage(const wxString& text) { m_message = text; }
    const wxString& GetDetail() const { return m_detail; }
    void SetDetail(const wxString& text) { m_detail = text; }
    const wxString& GetFile() const { return m_file; }
    void SetFile(const wxString& file) { m_file = file; }
    int GetLine() const { return m_line; }
    void SetLine(int line) { m_line = line; }
    int GetSeverity() const { return m_severity; }
    void SetSeverity(int severity) { m_severity = severity; }
    int GetSource() const { return m_source; }
    void SetSource(int source) { m_source = source; }

    // Spare fields: initialised and copied, read nowhere.
    const wxString& GetSpareText(int n) const;
    void SetSpareText(int n, const wxString& text);
    const wxArrayString& GetSpareList() const { return m_spareList; }
    wxArrayString& GetSpareList() { return m_spareList; }
    int GetSpareNumber(int n) const;
    void SetSpareNumber(int n, int value);

private:
    wxString m_message;
    wxString m_detail;
    wxString m_spareText1;
    wxArrayString m_spareList;
    wxString m_file;
    wxString m_spareText2, m_spareText3, m_spareText4, m_spareText5;
    int m_spareNumber1 = 0;
    int m_line = 0;
    int m_spareNumber2 = -1, m_spareNumber3 = -1;
    wxString m_spareText6;
    int m_severity = ebEPUB_ERROR;
    int m_source = ebEPUB_SOURCE_EPUBCHECK;
    int m_spareNumber4 = -1, m_spareNumber5 = -1;

    wxDECLARE_CLASS(ebEpubError);
};

class ebEpubErrorArray : public ebOwningArray<ebEpubError>
{
};

// The explanation table: row i is (pattern i, explanation i, kind i).
class ebEpubHints : public wxObject
{
public:
    ebEpubHints() = default;
    ebEpubHints(const ebEpubHints& other) = default;
    ebEpubHints& operator=(const ebEpubHints& other) = default;
    void Copy(const ebEpubHints& other) { *this = other; }

    void AddHint(const wxString& pattern, const wxString& explanation, int kind);
    void Clear();
    // Empties the table and fills it with the built-in rows, explanations translated now.
    void InitHints();

    // The first row in order whose kind is `kind` (any row for 0) and whose pattern matches `first`
    // (when not empty), else `second` (when not empty); empty when none does.
    wxString FindHint(const wxString& first, const wxString& second, int kind) const;
    // The same with the message's detail first and its text second.
    wxString FindHint(const ebEpubError& message, int kind) const;

    size_t GetCount() const { return m_patterns.size(); }
    const wxArrayString& GetPatterns() const { return m_patterns; }
    const wxArrayString& GetExplanations() const { return m_explanations; }
    const wxArrayInt& GetKinds() const { return m_kinds; }

private:
    wxArrayString m_patterns;
    wxArrayString m_explanations;
    wxArrayInt m_kinds;

    wxDECLARE_CLASS(ebEpubHints);
};

class ebEpubErrors : public wxObject
{
public:
    ebEpubErrors() = default;
    ebEpubErrors(const ebEpubErrors& other) : wxObject() { Copy(other); }
    ebEpubErrors& operator=(const ebEpubErrors& other);
    // The book file, a deep copy of the messages (those held before are deleted) and the hints.
    void Copy(const ebEpubErrors& other);

    void Clear() { m_errors.Clear(); }
    void AddError(const ebEpubError& message, size_t count = 1) { m_errors.Add(message, count); }
    void AppendErrors(const ebEpubErrors& other) { m_errors.Copy(other.m_errors); }

    // Parses the lines (clearing first when asked), sets the book file and answers how many messages
    // were added; the source becomes EpubCheck or KindleGen.
    size_t AddEpubCheckOutput(const wxArrayString& lines, const wxString& bookFile, bool clearFirst);
    size_t AddKindleGenOutput(const wxArrayString& lines, const wxString& bookFile, bool clearFirst);
    // Fill `message` from the line at `index` of `lines`, or reject it (false).
    static bool ParseEpubCheckLine(ebEpubError& message, const wxString& line, size_t index,
                                   const wxArrayString& lines);
    static bool ParseKindleGenLine(ebEpubError& message, const wxString& line, size_t index,
                                   const wxArrayString& lines);

    // By message text, ignoring letter case.
    void SortErrors();

    void AddHint(const wxString& pattern, const wxString& explanation, int kind)
    {
        m_hints.AddHint(pattern, explanation, kind);
    }
    void InitHints() { m_hints.InitHints(); }
    wxString FindHint(const ebEpubError& message, int kind) const { return m_hints.FindHint(message, kind); }

    const wxString& GetBookFile() const { return m_bookFile; }
    void SetBookFile(const wxString& file) { m_bookFile = file; }
    ebEpubErrorArray& GetErrors() { return m_errors; }
    const ebEpubErrorArray& GetErrors() const { return m_errors; }
    size_t GetCount() const { return m_errors.GetCount(); }
    ebEpubError& Item(size_t index) { return m_errors[index]; }
    ebEpubHints& GetHints() { return m_hints; }
    const ebEpubHints& GetHints() const { return m_hints; }

private:
    using LineParser = bool (*)(ebEpubError&, const wxString&, size_t, const wxArrayString&);
    size_t AddOutput(const wxArrayString& lines, const wxString& bookFile, bool clearFirst, LineParser parse,
                     int source);

    wxString m_bookFile;
    ebEpubErrorArray m_errors;
    ebEpubHints m_hints;

    wxDECLARE_CLASS(ebEpubErrors);
};

// The two approximate output sizes KindleGen prints, as printed without leading zeros ("370KB").
struct ebMobiSizeReport
{
    wxString standardSize;
    wxString kf8Size;
};

// Fills the sizes from KindleGen's output lines; a later line replaces an earlier one, a size without a
// line keeps its value. Always true.
bool ebParseMobiSizes(ebMobiSizeReport& report, const wxArrayString& lines);
