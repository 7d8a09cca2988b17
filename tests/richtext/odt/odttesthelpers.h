// Shared pieces of the OpenDocument writer tests: writing a step into a text, XML checks, golden files and
// a small style sheet.
#pragma once

#include "../stylehelpers.h"

#include "richtext/odt/odtwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <functional>
#include <string>

// What a step writes to a text stream, as text.
inline wxString qmOdtWriteToString(const std::function<void(wxTextOutputStream&)>& step)
{
    wxString result;
    {
        wxStringOutputStream out(&result, wxConvUTF8);
        wxTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        step(text);
        text.Flush();
    }
    return result;
}

inline bool qmOdtIsWellFormed(const std::string& bytes)
{
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument doc;
    return doc.Load(in, wxS("UTF-8")) && doc.GetRoot();
}

inline bool qmOdtIsWellFormed(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return qmOdtIsWellFormed(std::string(utf8.data(), utf8.length()));
}

// Compares line by line, so that a failure names the first line that differs. With QM_WRITE_GOLDEN set
// the expected file is written instead.
inline void qmOdtExpectGolden(const std::string& actual, const wxString& goldenName)
{
    const wxString path = qmTestDataDir() + wxS("/odt/") + goldenName;
    if (wxGetEnv(wxS("QM_WRITE_GOLDEN"), nullptr))
    {
        qmWriteFileBytes(path, actual);
        return;
    }
    const std::string expected = qmReadFileBytes(path);
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path;
    size_t a = 0, e = 0;
    int line = 1;
    while (a < actual.size() || e < expected.size())
    {
        const size_t aEnd = std::min(actual.find('\n', a), actual.size());
        const size_t eEnd = std::min(expected.find('\n', e), expected.size());
        ASSERT_EQ(expected.substr(e, eEnd - e), actual.substr(a, aEnd - a)) << goldenName << " line " << line;
        a = aEnd + 1;
        e = eEnd + 1;
        ++line;
    }
}

// Switches LC_NUMERIC to a locale whose decimal separator is a comma for one test, when one is installed.
class qmOdtCommaLocale
{
public:
    qmOdtCommaLocale()
    {
        const char* old = setlocale(LC_NUMERIC, nullptr);
        m_old = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
            if (setlocale(LC_NUMERIC, name))
            {
                m_active = true;
                break;
            }
    }
    ~qmOdtCommaLocale() { setlocale(LC_NUMERIC, m_old.c_str()); }
    bool IsActive() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

// Normal, Heading 1 (based on Normal), Body Text, a character style, a bulleted and a numbered list style.
inline void qmOdtFillSmallSheet(wxRichTextStyleSheet& sheet)
{
    wxRichTextAttr normal;
    normal.SetFontFaceName(wxS("Liberation Serif"));
    normal.SetFontSize(12);
    normal.SetParagraphSpacingAfter(20);
    normal.SetLineSpacing(10);
    qmAddParagraphStyle(sheet, wxS("Normal"), wxEmptyString, normal);

    wxRichTextAttr heading;
    heading.SetFontFaceName(wxS("Liberation Sans"));
    heading.SetFontSize(16);
    heading.SetFontWeight(wxFONTWEIGHT_BOLD);
    heading.SetParagraphSpacingBefore(40);
    heading.SetOutlineLevel(0);
    qmAddParagraphStyle(sheet, wxS("Heading 1"), wxS("Normal"), heading)->SetNextStyle(wxS("Normal"));

    wxRichTextAttr body;
    body.SetLeftIndent(100, -50);
    body.SetRightIndent(30);
    body.SetLineSpacing(15);
    body.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
    wxArrayInt tabs;
    tabs.Add(200);
    tabs.Add(455);
    body.SetTabs(tabs);
    qmAddParagraphStyle(sheet, wxS("Body Text"), wxS("Normal"), body);

    auto* emphasis = new wxRichTextCharacterStyleDefinition(wxS("Emphasis"));
    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    italic.SetTextColour(wxColour(0xC0, 0x10, 0x2A));
    italic.SetTextEffects(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS);
    italic.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS);
    emphasis->SetStyle(italic);
    sheet.AddCharacterStyle(emphasis);

    auto* bullets = new wxRichTextListStyleDefinition(wxS("Bullet List"));
    for (int level = 0; level < 10; ++level)
        bullets->SetAttributes(level, 63 * (level + 1), 63, wxTEXT_ATTR_BULLET_STYLE_STANDARD, wxS("standard/square"));
    sheet.AddListStyle(bullets);

    auto* numbers = new wxRichTextListStyleDefinition(wxS("Numbered List"));
    for (int level = 0; level < 10; ++level)
        numbers->SetAttributes(level, 127 * (level + 1), 60,
                               level == 1 ? wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES
                                          : wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    sheet.AddListStyle(numbers);
}
