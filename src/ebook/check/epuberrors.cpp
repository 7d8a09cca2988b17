/*
 * Turns the captured output of EpubCheck and KindleGen into message records and finds advice for
 * them. AddOutput hands each line to one of two static parsers, which fills a fresh record or
 * returns false to have the line dropped; the source code is set after that. The list keeps its
 * table of explanations apart from the messages, so clearing the messages leaves the table in
 * place. FindHint walks that table in order, which makes the order of AddHint calls the order of
 * preference. The KindleGen size lines are read by a separate function that does not touch the
 * list.
 */
#include "ebook/check/epuberrors.h"

#include "foundation/text/textclean.h"

#include <wx/app.h>
#include <wx/intl.h>

#include <cstdlib>

wxIMPLEMENT_CLASS(ebEpubError, wxObject);
wxIMPLEMENT_CLASS(ebEpubHints, wxObject);
wxIMPLEMENT_CLASS(ebEpubErrors, wxObject);

// ---------------------------------------------------------------------------------------------
// ebEpubError

void ebEpubError::Init()
{
    m_severity = ebEPUB_ERROR;
    m_source = ebEPUB_SOURCE_EPUBCHECK;
    m_line = 0;
    m_spareNumber1 = 0;
    m_spareNumber2 = m_spareNumber3 = m_spareNumber4 = m_spareNumber5 = -1;
}

// Numbers outside 1 to 5 all lead to the sixth text, so no value of n is rejected.
const wxString& ebEpubError::GetSpareText(int n) const
{
    switch (n)
    {
    case 1: return m_spareText1;
    case 2: return m_spareText2;
    case 3: return m_spareText3;
    case 4: return m_spareText4;
    case 5: return m_spareText5;
    default: return m_spareText6;
    }
}

void ebEpubError::SetSpareText(int n, const wxString& text)
{
    // Casting const away is legal here, because the reference leads to a member of this object,
    // which is not const in this method. The mapping from number to field thus exists only once.
    const_cast<wxString&>(GetSpareText(n)) = text;
}

int ebEpubError::GetSpareNumber(int n) const
{
    switch (n)
    {
    case 1: return m_spareNumber1;
    case 2: return m_spareNumber2;
    case 3: return m_spareNumber3;
    case 4: return m_spareNumber4;
    default: return m_spareNumber5;
    }
}

void ebEpubError::SetSpareNumber(int n, int value)
{
    switch (n)
    {
    case 1: m_spareNumber1 = value; break;
    case 2: m_spareNumber2 = value; break;
    case 3: m_spareNumber3 = value; break;
    case 4: m_spareNumber4 = value; break;
    default: m_spareNumber5 = value; break;
    }
}

// Each call puts a prefix before the current text. The parsers already start their messages with
// such a label, so calling this on a parsed record gives two of them.
void ebEpubError::AddKindPrefix(const wxString& sourceName, const wxString& customKind)
{
    wxString kind;
    switch (m_severity)
    {
    case ebEPUB_ERROR: kind = wxT("ERROR"); break;
    case ebEPUB_WARNING: kind = wxT("WARNING"); break;
    case ebEPUB_TIP: kind = wxT("TIP"); break;
    case ebEPUB_CUSTOM: kind = customKind.empty() ? wxString(wxT("CUSTOM")) : customKind; break;
    default: break;
    }
    wxString source = sourceName;
    // A source code other than the two checkers takes the application's name. Without an
    // application object the name stays empty and the prefix reads "ERROR (): ".
    if (source.empty())
    {
        if (m_source == ebEPUB_SOURCE_EPUBCHECK)
            source = wxT("EpubCheck");
        else if (m_source == ebEPUB_SOURCE_KINDLEGEN)
            source = wxT("Kindlegen");
        else if (wxTheApp)
            source = wxTheApp->GetAppName();
    }
    const wxString translatedKind = kind.empty() ? kind : wxGetTranslation(kind);
    m_message = translatedKind + wxT(" (") + source + wxT("): ") + m_message;
    if (!m_detail.empty())
        m_detail = kind + wxT(" (") + source + wxT("): ") + m_detail;
}

// ---------------------------------------------------------------------------------------------
// ebEpubHints

void ebEpubHints::AddHint(const wxString& pattern, const wxString& explanation, int kind)
{
    // The three arrays run in parallel and must grow and shrink together, since FindHint uses one
    // index for all of them.
    m_patterns.Add(pattern);
    m_explanations.Add(explanation);
    m_kinds.Add(kind);
}

void ebEpubHints::Clear()
{
    m_patterns.Clear();
    m_explanations.Clear();
    m_kinds.Clear();
}

wxString ebEpubHints::FindHint(const wxString& first, const wxString& second, int kind) const
{
    for (size_t i = 0; i < m_patterns.size(); ++i)
    {
        if (kind != 0 && kind != m_kinds[i])
            continue;
        // Matches compares the pattern with the whole text, so a pattern meant for a part of a
        // message needs "*" on both sides. Empty texts are left out, as a pattern of "*" alone
        // would match them too.
        if ((!first.empty() && first.Matches(m_patterns[i])) || (!second.empty() && second.Matches(m_patterns[i])))
            return m_explanations[i];
    }
    return wxString();
}

wxString ebEpubHints::FindHint(const ebEpubError& message, int kind) const
{
    // The parsers leave the detail empty, so for their records the message text decides.
    return FindHint(message.GetDetail(), message.GetMessage(), kind);
}

// ---------------------------------------------------------------------------------------------
// ebEpubErrors

ebEpubErrors& ebEpubErrors::operator=(const ebEpubErrors& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void ebEpubErrors::Copy(const ebEpubErrors& other)
{
    // Without this test a copy onto itself would clear the list before reading it.
    if (this == &other)
        return;
    m_bookFile = other.m_bookFile;
    // AppendErrors uses the array's Copy to add to what is there, so a replacing copy has to clear
    // first.
    m_errors.Clear();
    m_errors.Copy(other.m_errors);
    m_hints = other.m_hints;
}

size_t ebEpubErrors::AddOutput(const wxArrayString& lines, const wxString& bookFile, bool clearFirst,
                               LineParser parse, int source)
{
    if (clearFirst)
        Clear();
    // The book file is replaced even when the earlier messages are kept, so one list carries one
    // book name.
    m_bookFile = bookFile;
    size_t added = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // A new record for each line matters: a parser may set the severity and still reject the
        // line, and nothing of that must reach the next one.
        ebEpubError message;
        if (!parse(message, lines[i], i, lines))
            continue;
        message.SetSource(source);
        m_errors.Add(message);
        ++added;
    }
    return added;
}

size_t ebEpubErrors::AddEpubCheckOutput(const wxArrayString& lines, const wxString& bookFile, bool clearFirst)
{
    return AddOutput(lines, bookFile, clearFirst, &ebEpubErrors::ParseEpubCheckLine, ebEPUB_SOURCE_EPUBCHECK);
}

size_t ebEpubErrors::AddKindleGenOutput(const wxArrayString& lines, const wxString& bookFile, bool clearFirst)
{
    return AddOutput(lines, bookFile, clearFirst, &ebEpubErrors::ParseKindleGenLine, ebEPUB_SOURCE_KINDLEGEN);
}

namespace {
// Where the kind word stands in an EpubCheck line: followed by ":" or, with a message code, by "(".
int FindEpubCheckKindWord(const wxString& line, const wxString& word)
{
    int at = line.Find(word + wxT(":"));
    if (at == wxNOT_FOUND)
        at = line.Find(word + wxT("("));
    return at;
}
} // namespace

bool ebEpubErrors::ParseEpubCheckLine(ebEpubError& message, const wxString& line, size_t, const wxArrayString&)
{
    // The error word is tried first, so a line holding both words in a form that fits counts as an
    // error.
    wxString word = wxT("ERROR");
    int at = FindEpubCheckKindWord(line, word);
    int severity = ebEPUB_ERROR;
    if (at == wxNOT_FOUND)
    {
        word = wxT("WARNING");
        at = FindEpubCheckKindWord(line, word);
        severity = ebEPUB_WARNING;
        if (at == wxNOT_FOUND)
            return false;
    }
    message.SetSeverity(severity);
    wxString rest = line.Mid(static_cast<size_t>(at) + word.length());
    rest.Trim(true).Trim(false);
    const wxString label = word + wxT(" (EpubCheck):");

    const int book = rest.Find(wxT(".epub"));
    if (book == wxNOT_FOUND)
        return false;
    // 5 is the length of ".epub". What follows, up to the next colon, is the path inside the book
    // with its position.
    rest = rest.Mid(static_cast<size_t>(book) + 5);
    const int colon = rest.Find(wxT(':'));
    if (colon == wxNOT_FOUND)
        return false;
    wxString file = rest.Left(static_cast<size_t>(colon));
    if (file.StartsWith(wxT("/")))
        file.Remove(0, 1);
    rest = rest.Mid(static_cast<size_t>(colon) + 1);

    wxString position;
    const int open = file.Find(wxT('(')), close = file.Find(wxT(')'));
    if (!file.empty() && open != wxNOT_FOUND && close != wxNOT_FOUND)
    {
        // A ")" before the "(" gives no position text, as an empty Mid would.
        position = close > open ? file.Mid(static_cast<size_t>(open) + 1, static_cast<size_t>(close - open - 1))
                                : wxString();
        file = file.Left(static_cast<size_t>(open));
        // The number the position starts with, as C's atol reads it: "12,34" gives 12, "-1,-1" (the
        // checker's "no position") gives -1, anything else 0.
        long lineNumber = std::strtol(position.utf8_str().data(), nullptr, 10);
        // A long can be wider than an int, and a number that does not fit would change in the cast
        // below; it becomes 0 instead.
        if (lineNumber > 0x7FFFFFFFL || lineNumber < -0x7FFFFFFFL)
            lineNumber = 0;
        message.SetLine(static_cast<int>(lineNumber));
    }
    else
    {
        // Without a pair of parentheses the line is -1, the same value that a position of "-1,-1"
        // gives.
        message.SetLine(-1);
    }
    rest.Trim(true).Trim(false);

    const wxString couldNotParse = wxT("could not parse ");
    if (file.empty() && rest.Find(couldNotParse) != wxNOT_FOUND)
    {
        const wxString named = rest.Mid(couldNotParse.length());
        const int end = named.Find(wxT(':'));
        file = end == wxNOT_FOUND ? named : named.Left(static_cast<size_t>(end));
    }
    message.SetFile(file);
    message.SetDetail(wxString());
    // Empty parentheses also end in the second form: the position text is empty, so just the file
    // is shown.
    if (!position.empty())
        message.SetMessage(label + wxT(" ") + file + wxT("(") + position + wxT("): ") + rest);
    else if (!file.empty())
        message.SetMessage(label + wxT(" ") + file + wxT(": ") + rest);
    else
        message.SetMessage(label + wxT(" ") + rest);
    return true;
}

// Example: "Error(prcgen):E1: bad link" becomes "ERROR (Kindlegen): E1: bad link", the text after
// the first colon behind a label of our own. Errors are tested before warnings.
bool ebEpubErrors::ParseKindleGenLine(ebEpubError& message, const wxString& line, size_t index,
                                      const wxArrayString& lines)
{
    wxString label;
    if (line.Matches(wxT("*Error(*):*")))
    {
        message.SetSeverity(ebEPUB_ERROR);
        label = wxT("ERROR (Kindlegen)");
    }
    else if (line.Matches(wxT("*Warning(*):*")))
    {
        message.SetSeverity(ebEPUB_WARNING);
        label = wxT("WARNING (Kindlegen)");
    }
    else
    {
        return false;
    }
    wxString text = line.AfterFirst(wxT(':'));
    text.Trim(true).Trim(false);
    // A text ending in "file :" has its path on the next line, which is why the parsers get all
    // lines and an index. A next line "C:\tmp\OPS\a.html" adds " OPS/a.html". The index test
    // covers a message on the last line, and the slash test keeps out a next line that is no path.
    if (text.Matches(wxT("*file :")) && index + 1 < lines.size() &&
        (lines[index + 1].Find(wxT('\\')) != wxNOT_FOUND || lines[index + 1].Find(wxT('/')) != wxNOT_FOUND))
    {
        wxString path = lines[index + 1];
        path.Replace(wxT("\\"), wxT("/"));
        const int ops = path.Find(wxT("OPS/"));
        if (ops != wxNOT_FOUND)
            path = path.Mid(static_cast<size_t>(ops));
        text += wxT(" ") + path;
    }
    // File and line are not set here, so in a fresh record they keep their defaults, an empty name
    // and 0.
    message.SetMessage(label + wxT(": ") + text);
    message.SetDetail(wxString());
    return true;
}

void ebEpubErrors::SortErrors()
{
    // Parsed messages begin with their label, so sorting by text also puts errors before warnings.
    m_errors.Sort([](const ebEpubError& a, const ebEpubError& b) {
        return a.GetMessage().CmpNoCase(b.GetMessage()) < 0;
    });
}

// ---------------------------------------------------------------------------------------------

bool ebParseMobiSizes(ebMobiSizeReport& report, const wxArrayString& lines)
{
    // Example: "Approximate KF8 Deliverable file size : 0000370KB" gives "370KB". Starting at
    // "file size" skips any colon earlier in the line. The search result is used unchecked,
    // because both patterns below contain those words.
    const auto sizeOf = [](const wxString& line) {
        const int from = line.Find(wxT("file size"));
        wxString size = line.Mid(static_cast<size_t>(from)).AfterFirst(wxT(':'));
        size.Trim(true).Trim(false);
        wxStripLeadingZeros(size);
        return size;
    };
    for (const wxString& line : lines)
    {
        if (line.Matches(wxT("*Approximate Standard Mobi Deliverable file size*")))
            report.standardSize = sizeOf(line);
        if (line.Matches(wxT("*Approximate KF8 Deliverable file size*")))
            report.kf8Size = sizeOf(line);
    }
    return true;
}
