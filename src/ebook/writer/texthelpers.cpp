/*
 * Supplies the text, clock, semantic-type and file helpers that the page writers call. The text
 * functions hand back new strings, except ebEscapeXml, which changes its argument and serves
 * ebEscapedXml through a copy. ebConvertSemanticType reads global tables, so
 * ebBuildSemanticTypeTables has to run first; on empty tables every type converts to an empty
 * string. File searches pass from ebFindFilesInFolder through ebFindFiles, which settles the
 * skipped folder, into a recursive walker that shares one set of visited folders and appends to
 * the caller's array.
 */
#include "ebook/writer/texthelpers.h"

#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <cmath>
#include <set>
#include <utility>

// An empty guide table doubles as the mark for "not built yet", so the other tables must be filled
// and cleared together with it.
wxArrayString ebGuideTypes;
wxArrayString ebEpubTypes;
// Both columns must keep equal lengths: an index found in one is used unchecked in the other.
ebSemanticTypeEquivalentColumns ebSemanticTypeEquivalents;

void ebEscapeXml(wxString& text)
{
    // The ampersand has to go first, because the later replacements bring in ampersands of their
    // own: done last, it would turn "<" into "&amp;lt;".
    text.Replace(wxS("&"), wxS("&amp;"));
    text.Replace(wxS("<"), wxS("&lt;"));
    text.Replace(wxS(">"), wxS("&gt;"));
    text.Replace(wxS("\""), wxS("&quot;"));
}

wxString ebEscapedXml(const wxString& text)
{
    wxString escaped = text;
    ebEscapeXml(escaped);
    return escaped;
}

wxString ebHeadingTag(int level)
{
    // The level is not checked; HTML knows only h1 to h6, so callers must stay within 1 to 6.
    return wxString::Format(wxS("h%d"), level);
}

int ebFindNoCase(const wxString& text, const wxString& part)
{
    // Without this test an empty part would be found at 0 in an empty text. In a text that is not
    // empty, an empty part does give 0.
    if (text.empty())
        return -1;
    const size_t at = text.Lower().find(part.Lower());
    return at == wxString::npos ? -1 : static_cast<int>(at);
}

wxString ebStripTags(const wxString& text)
{
    wxString plain;
    plain.reserve(text.length());
    // One flag carries the state from character to character. A ">" outside a tag is kept, so
    // "<b>A > B</b>" gives "A &gt; B", while a "<" that is never closed drops the rest of the
    // text.
    bool inTag = false;
    for (const wxUniChar c : text)
    {
        if (inTag)
            inTag = c != '>';
        else if (c == '<')
            inTag = true;
        else
            plain += c;
    }
    // Entities already in the text are escaped again: "&amp;" comes out as "&amp;amp;". Double
    // quotes stay as they are, so the result suits element content rather than an attribute value.
    plain.Replace(wxS("&"), wxS("&amp;"));
    plain.Replace(wxS("<"), wxS("&lt;"));
    plain.Replace(wxS(">"), wxS("&gt;"));
    return plain;
}

wxString ebRemoveWhitespace(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    // Other Unicode spaces, such as the no-break space, are kept.
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            result += c;
    return result;
}

wxString ebJoinWithoutWhitespace(const wxArrayString& items)
{
    wxString joined;
    for (size_t i = 0; i < items.size(); ++i)
    {
        // The blank depends on the position and not on the content, so an item that shrinks to
        // nothing still leaves its separator: "a", " ", "b" gives two blanks between a and b.
        if (i > 0)
            joined += wxS(" ");
        joined += ebRemoveWhitespace(items[i]);
    }
    return joined;
}

wxString ebIndent(const wxString& text, int count, int width)
{
    // This also protects the casts below, where a negative number would become a huge length.
    // Widening before the multiplication keeps the product out of int range limits.
    if (count <= 0 || width <= 0)
        return text;
    return wxString(' ', static_cast<size_t>(count) * static_cast<size_t>(width)) + text;
}

wxString ebFormatClockValue(double seconds)
{
    // Converting NaN or an infinity to int is undefined, so such values count as zero.
    if (!std::isfinite(seconds))
        seconds = 0.0;
    // For 3725.5 this gives 1 hour, a rest of 125.5, then 2 minutes and 5.5 seconds.
    const double hours = std::trunc(seconds / 3600.0);
    const double rest = seconds - hours * 3600.0;
    const double minutes = std::trunc(rest / 60.0);
    // The seconds as "%06.03f" would give them, but always with a point: clock values are read by
    // machines, whatever the user's locale.
    wxString secondsText = wxString::FromCDouble(rest - minutes * 60.0, 3);
    // Two digits, the point and three decimals make six characters: "5.500" is padded to "05.500".
    if (secondsText.length() < 6)
        secondsText.Prepend(wxString('0', 6 - secondsText.length()));
    return wxString::Format(wxS("%01d:%02d:"), static_cast<int>(hours), static_cast<int>(minutes)) + secondsText;
}

wxString ebMakeFileAsName(const wxString& name)
{
    wxString trimmed = name;
    // Trimmed first, so that a blank at the end is not taken for the one before the last word.
    trimmed.Trim(true).Trim(false);
    // Only the last word becomes the family name. In "Jane Ann Doe" the last blank is at 8, which
    // leaves "Doe" after it and "Jane Ann" before it.
    const size_t blank = trimmed.find_last_of(' ');
    if (blank == wxString::npos)
        return wxString();
    return trimmed.Mid(blank + 1) + wxS(", ") + trimmed.Left(blank);
}

wxString ebMakeLinkFragmentId(const wxString& target)
{
    const size_t hash = target.find('#');
    if (hash == wxString::npos)
        return target;
    wxString fragment = target.Mid(hash + 1);
    // An XML identifier may not begin with a digit, hence the prefix. An empty fragment becomes
    // "a_", and one that starts with an underscore is prefixed as well.
    if (fragment.empty() || !wxIsalpha(fragment[0]))
        fragment = wxS("a_") + fragment;
    fragment.Replace(wxS(" "), wxS("_"));
    // The entity goes before the bare ampersand, so that it yields a single underscore; the other
    // way round "&amp;" would end as "_amp_".
    fragment.Replace(wxS("&amp;"), wxS("_"));
    fragment.Replace(wxS("&"), wxS("_"));
    fragment.Replace(wxS("\""), wxS("_"));
    fragment.Replace(wxS("'"), wxS("_"));
    wxString id;
    id.reserve(fragment.length());
    // Different fragments can meet in one identifier: "a.b" and "a:b" both become "a_b".
    for (const wxUniChar c : fragment)
        id += (wxIsalnum(c) || c == '-' || c == '_') ? c : wxUniChar('_');
    return target.Left(hash) + wxS("#") + id;
}

wxString ebCopyString(const wxString& text)
{
    // Built anew from the characters, so the copy shares no storage with the source even where
    // wxString counts references.
    return wxString(text.wc_str(), text.length());
}

// ---------------------------------------------------------------------------------------------------
// Semantic types

void ebBuildSemanticTypeTables()
{
    if (!ebGuideTypes.empty())
        return;
    for (const char* type :
         {"acknowledgements", "bibliography", "colophon", "copyright-page", "cover", "dedication", "epigraph",
          "epilogue", "foreword", "glossary", "index", "loi", "lot", "notes", "other.back-cover", "other.intro",
          "other.ms-firstpage", "other.reader-start-page", "preface", "start", "text", "title-page", "toc"})
        ebGuideTypes.push_back(type);
    for (const char* type :
         {"cover", "frontmatter", "bodymatter", "backmatter", "volume", "part", "chapter", "subchapter",
          "division", "epigraph", "conclusion", "afterword", "warning", "epilogue", "foreword", "introduction",
          "prologue", "preface", "preamble", "notice", "landmarks", "lot", "index", "colophon", "appendix", "loi",
          "toc", "imprint", "errata", "copyright-page", "acknowledgements", "other-credits", "titlepage",
          "imprimatur", "contributors", "halftitlepage", "dedication", "practice", "page-list", "glossary",
          "bibliography", "footnotes", "rearnotes"})
        ebEpubTypes.push_back(type);
    // Only names that differ need a row. Those spelled alike in both vocabularies, such as
    // "cover", are found by the direct lookup, and guide types such as "notes" have no counterpart
    // here.
    for (const auto& [guide, epub] : {std::pair<const char*, const char*>{"other.intro", "introduction"},
                                      {"text", "bodymatter"},
                                      {"title-page", "titlepage"}})
    {
        ebSemanticTypeEquivalents.guideTypes.push_back(guide);
        ebSemanticTypeEquivalents.epubTypes.push_back(epub);
    }
}

void ebClearSemanticTypeTables()
{
    // All the arrays are emptied together: the next build looks only at the first, and would
    // append to whatever the others still held.
    ebGuideTypes.clear();
    ebEpubTypes.clear();
    ebSemanticTypeEquivalents.guideTypes.clear();
    ebSemanticTypeEquivalents.epubTypes.clear();
}

wxString ebConvertSemanticType(const wxString& type, int epubVersion)
{
    if (type.empty())
        return wxString();
    // Any number other than 2 selects the EPUB 3 vocabulary.
    const bool epub2 = epubVersion == 2;
    const wxArrayString& vocabulary = epub2 ? ebGuideTypes : ebEpubTypes;
    if (vocabulary.Index(type, true) != wxNOT_FOUND)
        return type;
    // The search runs in the other version's column. For version 2, "titlepage" is no guide type,
    // is found in row 2 of the EPUB 3 column and gives "title-page"; "chapter" is in neither and
    // gives an empty string.
    const wxArrayString& from = epub2 ? ebSemanticTypeEquivalents.epubTypes : ebSemanticTypeEquivalents.guideTypes;
    const wxArrayString& to = epub2 ? ebSemanticTypeEquivalents.guideTypes : ebSemanticTypeEquivalents.epubTypes;
    const int row = from.Index(type, true);
    return row == wxNOT_FOUND ? wxString() : to[static_cast<size_t>(row)];
}

// ---------------------------------------------------------------------------------------------------
// Paths and files

wxString ebMakeRelativePath(const wxString& path, const wxString& folder)
{
    const wxString normalised = wxNormalisePath(path);
    // A relative path returns here without the folder being looked at.
    if (!wxIsAbsolutePathNormalised(normalised))
        return normalised;
    const wxString relative = wxMakeRelativePath(normalised, folder);
    // Outside the folder only the name is kept: a ".." would lead out of the package.
    if (wxIsAbsolutePathNormalised(relative))
        return relative.AfterLast('/');
    return relative;
}

namespace
{
bool TextHelpersSameFile(const wxString& a, const wxString& b)
{
    // stat follows symbolic links, so a link and its target count as the same file. If either
    // cannot be examined, for instance a target that does not exist yet, the answer is false and
    // copying goes ahead.
    struct stat first, second;
    if (stat(a.fn_str(), &first) != 0 || stat(b.fn_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

using TextHelpersVisited = std::set<std::pair<dev_t, ino_t>>;

void TextHelpersFindFiles(wxArrayString& files, const wxString& folder, const wxString& skipped,
                          const wxString& extensions, bool recurse, TextHelpersVisited& visited)
{
    struct stat info;
    // The insertion is also the test for a repeat. A link back to a parent folder has its target's
    // device and inode, so it stops here instead of recursing without end.
    if (stat(folder.fn_str(), &info) != 0 || !visited.insert({info.st_dev, info.st_ino}).second)
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;

    // Sorted because the order a directory is read in depends on the file system. Hidden files are
    // left out, as wxDIR_HIDDEN is not asked for.
    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        names.push_back(name);
    names.Sort();
    for (const wxString& file : names)
    {
        // The semicolons force whole matches: in ";jpg;png;" the file "A.PNG" is found as ";png;",
        // but "b.pn" is not. The list itself must be in lower case and have a semicolon at both
        // ends.
        const wxString extension = wxGetFileExtension(file).Lower();
        if (!extension.empty() && extensions.Contains(wxS(";") + extension + wxS(";")))
            files.push_back(wxJoinPath(folder, file, wxS("/")));
    }
    if (!recurse)
        return;

    wxArrayString folders;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        folders.push_back(name);
    folders.Sort();
    for (const wxString& sub : folders)
    {
        // The comparison is by spelling, so the skipped folder must arrive absolute and
        // normalised. Only subfolders are tested: the folder a search starts from is searched even
        // if it is the skipped one.
        const wxString path = wxJoinPath(folder, sub, wxS("/"));
        if (path != skipped)
            TextHelpersFindFiles(files, path, skipped, extensions, recurse, visited);
    }
}
} // namespace

bool ebCopyFileIfDifferent(const wxString& source, const wxString& target)
{
    const wxString from = wxNormalisePath(source);
    const wxString to = wxNormalisePath(target);
    // Contents are not compared: two separate files are copied even when their bytes are equal.
    // Opening one file as both source and target could empty it.
    if (from == to || TextHelpersSameFile(from, to))
        return true;
    const wxString folder = wxFileName(to).GetPath();
    if (!folder.empty() && !wxDirExists(folder))
        wxMakeFolderPath(folder);
    return wxCopyFileLogged(from, to, true);
}

bool ebFindFiles(wxArrayString& files, const wxString& baseFolder, const wxString& folder,
                 const wxString& skippedFolder, const wxString& extensions, bool recurse)
{
    wxString skipped = wxNormalisePath(skippedFolder);
    if (!skipped.empty() && !wxIsAbsolutePathNormalised(skipped))
        skipped = wxJoinPath(wxNormalisePath(baseFolder), skipped, wxS("/"));
    TextHelpersVisited visited;
    TextHelpersFindFiles(files, wxNormalisePath(folder), skipped, extensions, recurse, visited);
    // A folder that is missing or cannot be opened gives true as well and simply adds no files.
    return true;
}

bool ebFindFilesInFolder(wxArrayString& files, const wxString& folder, const wxString& skippedFolder,
                         const wxString& extensions, bool recurse)
{
    // The searched folder serves as the base too, so a relative skipped folder is taken to lie
    // below it.
    return ebFindFiles(files, folder, folder, skippedFolder, extensions, recurse);
}
