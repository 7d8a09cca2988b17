/*
 * Turns date and time templates into filled text, split parts, tokens and OpenDocument number
 * styles, driven by one table of placeholders. Each table row ties a "$...$" key to a field, a
 * printf format and an XML element, so filling a template and exporting it recognise the same
 * keys. Filling replaces the keys directly in the text, while the export first cuts the template
 * into tokens and looks each one up. The tests for date and time fields and the split don't use
 * the table: they search for key beginnings listed in the functions themselves. Nothing here keeps
 * state between calls.
 */
#include "richtext/datetimetemplates.h"

#include "foundation/text/textescapes.h"

#include <wx/datetime.h>

namespace {

// The value a placeholder draws on, apart from its padding: the plain, zero-padded and
// space-padded hour rows all use Hour. A new value needs its own case in
// DateTimeTemplateFieldText.
enum class DateTimeTemplateField
{
    WeekdayName,
    WeekdayAbbrev,
    MonthName,
    MonthAbbrev,
    Month,
    Year,
    Day,
    Hour,
    Minute,
    Second,
    AmPm
};

struct DateTimeTemplatePlaceholder
{
    // The whole key with both "$" signs, since it is compared with whole tokens and replaced as a
    // whole.
    const char* placeholder;
    DateTimeTemplateField field;
    // The printf format of a numeric field; null for the named ones.
    const char* numberFormat;
    // Ready-made XML that goes into the style unescaped. The space-padded rows have the same
    // element as the plain ones, so that padding shows only in filled text.
    const char* odtElement;
};

// A new row is at once listed, filled and exported. The field tests and the split know it only if
// its key starts with one of the beginnings they search for. The closing "$" keeps "$month-name$"
// from matching inside "$month-name-abbrev$".
const DateTimeTemplatePlaceholder kDateTimeTemplatePlaceholders[] = {
    {"$weekday$", DateTimeTemplateField::WeekdayName, nullptr, "<number:day-of-week number:style=\"long\"/>"},
    {"$weekday-abbrev$", DateTimeTemplateField::WeekdayAbbrev, nullptr, "<number:day-of-week/>"},
    {"$month-name$", DateTimeTemplateField::MonthName, nullptr,
     "<number:month number:style=\"long\" number:textual=\"true\"/>"},
    {"$month-name-abbrev$", DateTimeTemplateField::MonthAbbrev, nullptr, "<number:month number:textual=\"true\"/>"},
    {"$month-number$", DateTimeTemplateField::Month, "%d", "<number:month/>"},
    {"$month-number-zero-padded$", DateTimeTemplateField::Month, "%02d", "<number:month number:style=\"long\"/>"},
    {"$month-number-space-padded$", DateTimeTemplateField::Month, "%2d", "<number:month/>"},
    {"$year$", DateTimeTemplateField::Year, "%d", "<number:year number:style=\"long\"/>"},
    {"$day$", DateTimeTemplateField::Day, "%d", "<number:day/>"},
    {"$day-zero-padded$", DateTimeTemplateField::Day, "%02d", "<number:day number:style=\"long\"/>"},
    {"$day-space-padded$", DateTimeTemplateField::Day, "%2d", "<number:day/>"},
    {"$hour$", DateTimeTemplateField::Hour, "%d", "<number:hours/>"},
    {"$hour-zero-padded$", DateTimeTemplateField::Hour, "%02d", "<number:hours number:style=\"long\"/>"},
    {"$hour-space-padded$", DateTimeTemplateField::Hour, "%2d", "<number:hours/>"},
    {"$minute$", DateTimeTemplateField::Minute, "%d", "<number:minutes/>"},
    {"$minute-zero-padded$", DateTimeTemplateField::Minute, "%02d", "<number:minutes number:style=\"long\"/>"},
    {"$minute-space-padded$", DateTimeTemplateField::Minute, "%2d", "<number:minutes/>"},
    {"$second$", DateTimeTemplateField::Second, "%d", "<number:seconds/>"},
    {"$second-zero-padded$", DateTimeTemplateField::Second, "%02d", "<number:seconds number:style=\"long\"/>"},
    {"$second-space-padded$", DateTimeTemplateField::Second, "%2d", "<number:seconds/>"},
    {"$am-pm$", DateTimeTemplateField::AmPm, nullptr, "<number:am-pm/>"},
};

// Compares the whole token, case included. Null tells the caller that the token is literal text,
// which also covers unknown keys such as "$foo$".
const DateTimeTemplatePlaceholder* FindDateTimeTemplatePlaceholder(const wxString& token)
{
    for (const auto& entry : kDateTimeTemplatePlaceholders)
        if (token == entry.placeholder)
            return &entry;
    return nullptr;
}

// The keys are passed without their closing "$", so "$month" finds "$month-name$" and
// "$month-number$" alike. The opening "$" matters: "$day" does not occur in "$weekday$".
bool ContainsAnyDateTimeKey(const wxString& format, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (format.Contains(key))
            return true;
    return false;
}

// The first position of any of the keys, or wxString::npos.
size_t FirstDateTimeKeyPosition(const wxString& format, std::initializer_list<const char*> keys)
{
    size_t first = wxString::npos;
    for (const char* key : keys)
    {
        const size_t pos = format.find(key);
        // Keys that don't occur are passed over, and a later hit counts only if it lies further
        // left: hits at 12 and 4 give 4, whatever the order of the keys.
        if (pos != wxString::npos && (first == wxString::npos || pos < first))
            first = pos;
    }
    return first;
}

// The hour as the template shows it: with an am-pm field the 12-hour clock reads 12 for midnight and
// noon, as the OpenDocument am-pm element does.
int DateTimeTemplateHour(int hour, bool twelveHourClock)
{
    if (!twelveHourClock)
        return hour;
    if (hour == 0)
        return 12;
    // Noon stays 12 and 15 becomes 3, so with midnight handled above the result runs from 1 to 12.
    return hour > 12 ? hour - 12 : hour;
}

// Named fields return their text straight from the switch; numeric ones set number and share the
// formatting at the end. The tm must hold the local time of the same moment as local, or names and
// numbers could show different days.
wxString DateTimeTemplateFieldText(const DateTimeTemplatePlaceholder& entry, const wxDateTime& local,
                                   const wxDateTime::Tm& tm, bool twelveHourClock)
{
    int number = 0;
    switch (entry.field)
    {
    case DateTimeTemplateField::WeekdayName:
        return local.Format(wxS("%A"));
    case DateTimeTemplateField::WeekdayAbbrev:
        return local.Format(wxS("%a"));
    case DateTimeTemplateField::MonthName:
        return local.Format(wxS("%B"));
    case DateTimeTemplateField::MonthAbbrev:
        return local.Format(wxS("%b"));
    case DateTimeTemplateField::AmPm:
        // Fixed English text, unlike the weekday and month names, which follow the locale. Hour 12
        // counts as PM.
        return tm.hour < 12 ? wxS("AM") : wxS("PM");
    case DateTimeTemplateField::Month:
        // wxDateTime counts months from 0, so February is 1 there and becomes 2 here.
        number = tm.mon + 1;
        break;
    case DateTimeTemplateField::Year:
        number = tm.year;
        break;
    case DateTimeTemplateField::Day:
        number = tm.mday;
        break;
    case DateTimeTemplateField::Hour:
        number = DateTimeTemplateHour(tm.hour, twelveHourClock);
        break;
    case DateTimeTemplateField::Minute:
        number = tm.min;
        break;
    case DateTimeTemplateField::Second:
        number = tm.sec;
        break;
    }
    // Only numeric fields get here, so their rows must have a format. For 7, "%d" gives "7",
    // "%02d" gives "07" and "%2d" gives " 7".
    return wxString::Format(entry.numberFormat, number);
}

} // namespace

void GetDateTimePlaceholders(wxArrayString& placeholders)
{
    for (const auto& entry : kDateTimeTemplatePlaceholders)
        placeholders.Add(entry.placeholder);
}

void GetStandardDateTimeFormats(wxArrayString& formats, wxArrayString& examples)
{
    // The examples are plain literals, not computed from the templates, so a changed template
    // needs its example changed by hand.
    static const char* const kStandardDateTimeFormats[][2] = {
        {"$year$-$month-number-zero-padded$-$day-zero-padded$", "2012-02-25"},
        {"$year$/$month-number-zero-padded$/$day-zero-padded$", "2012/02/25"},
        {"$year$", "2012"},
        {"$year$-$month-number-zero-padded$", "2012-02"},
        {"$day$ $month-name$ $year$", "23 March 2012"},
        {"$weekday$, $day$ $month-name$ $year$", "Wed, 23 March 2012"},
        {"$year$-$month-number-zero-padded$-$day-zero-padded$ $hour-zero-padded$:$minute-zero-padded$",
         "2012-02-25 22:10"},
        {"$year$-$month-number-zero-padded$-$day-zero-padded$ $hour-zero-padded$:$minute-zero-padded$ $am-pm$",
         "2012-02-25 10:10 PM"},
    };
    for (const auto& entry : kStandardDateTimeFormats)
    {
        // The two arrays match by index only if they had the same length before the call.
        formats.Add(entry[0]);
        examples.Add(entry[1]);
    }
}

bool HasDateField(const wxString& format)
{
    return ContainsAnyDateTimeKey(format, {"$year", "$month", "$day", "$weekday"});
}

bool HasTimeField(const wxString& format)
{
    return ContainsAnyDateTimeKey(format, {"$hour", "$minute", "$second"});
}

// Makes a single cut, so in a template that mixes the kinds, a date field after the first time
// field stays in the time part.
void SplitDateTimeFormat(const wxString& format, wxString& datePart, wxString& timePart, wxString& separator)
{
    separator.clear();
    const size_t firstDate = FirstDateTimeKeyPosition(format, {"$year", "$day", "$month", "$weekday"});
    // "$am-pm" counts as time here, though HasTimeField leaves it out, so "$day$ $am-pm$ $hour$"
    // is cut before "$am-pm$".
    const size_t firstTime = FirstDateTimeKeyPosition(format, {"$hour", "$minute", "$second", "$am-pm"});
    if (firstTime == wxString::npos)
    {
        // A template with neither kind of field also ends here and becomes the date part.
        datePart = format;
        timePart.clear();
        return;
    }
    if (firstDate == wxString::npos)
    {
        timePart = format;
        datePart.clear();
        return;
    }
    if (firstDate < firstTime)
    {
        // "$day$ $hour$" has its first time key at 6, which gives "$day$ " with its trailing space
        // and "$hour$".
        datePart = format.substr(0, firstTime);
        timePart = format.substr(firstTime);
    }
    else
    {
        timePart = format.substr(0, firstDate);
        datePart = format.substr(firstDate);
    }
}

// Each "$" either opens or closes a placeholder, in turn. "On $day$!" gives "On ", "$day$" and
// "!"; the tokens joined together give the template again. They are appended, so the caller passes
// an empty array.
bool TokeniseDateTimeFormat(const wxString& format, wxArrayString& tokens)
{
    wxString token;
    bool insidePlaceholder = false;
    for (wxUniChar ch : format)
    {
        if (ch != '$')
        {
            token += ch;
            continue;
        }
        if (insidePlaceholder)
        {
            token += ch;
            tokens.Add(token);
            token.clear();
            insidePlaceholder = false;
        }
        else
        {
            // Without this test, two adjacent placeholders, or one at the very start, would yield
            // an empty token.
            if (!token.empty())
                tokens.Add(token);
            token = wxS("$");
            insidePlaceholder = true;
        }
    }
    if (!token.empty())
        tokens.Add(token);
    return true;
}

wxString ExpandDateTimeFormat(const wxDateTime& dateTime, const wxString& format)
{
    // An invalid date has no parts to read, so the template comes back unfilled.
    if (!dateTime.IsValid())
        return format;
    const wxDateTime::Tm tm = dateTime.GetTm(wxDateTime::Local);
    // Read from the template before the loop and passed to each field, so the hour follows the
    // 12-hour clock wherever "$am-pm$" stands.
    const bool twelveHourClock = format.Contains(wxS("$am-pm$"));
    wxString text = format;
    for (const auto& entry : kDateTimeTemplatePlaceholders)
        if (text.Contains(entry.placeholder))
            text.Replace(entry.placeholder, DateTimeTemplateFieldText(entry, dateTime, tm, twelveHourClock));
    return text;
}

wxString MakeODTNumberStyle(const wxString& format, const wxString& elementKind, const wxString& styleName)
{
    wxString name = styleName;
    wxEscapeXmlText(name);
    // The name stands in a double-quoted attribute. Quotes are replaced after the escaping, so
    // that the "&" of "&quot;" is not escaped a second time.
    name.Replace(wxS("\""), wxS("&quot;"));

    // elementKind goes into the opening and closing tags as it stands, so it must be a plain
    // element name.
    wxString xml = wxS("<number:") + elementKind + wxS(" style:name=\"") + name + wxS("\">");
    wxArrayString tokens;
    TokeniseDateTimeFormat(format, tokens);
    for (const wxString& token : tokens)
    {
        if (const DateTimeTemplatePlaceholder* entry = FindDateTimeTemplatePlaceholder(token))
            xml += entry->odtElement;
        else
            xml += wxS("<number:text>") + EscapedXmlText(token) + wxS("</number:text>");
    }
    xml += wxS("</number:") + elementKind + wxS(">");
    return xml;
}
