/*
 * Turns a text file into an array of entries and back again. Load and Save both resolve the name
 * they are given and keep the result as the document's path. Load then decodes the whole file and
 * splits it at line feeds, while Save joins the entries into one text. The modified flag is
 * cleared only at the end of a successful read or write.
 */
#include "pinboard/tool/wordlist.h"

#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/files/textfiles.h"
#include "toolhost/userfolders.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <string>

wxString qmWordListDocument::ResolveWordListPath(const wxString& name)
{
    wxString normalised = name;
    normalised.Replace(wxT("\\"), wxT("/"));
    // Slashes are unified before this test, so "sub\a.txt" becomes "sub/a.txt" inside the
    // "WordLists" folder.
    if (wxFileName(normalised).IsAbsolute())
        return normalised;
    return AppendPathComponent(AppendPathComponent(GetUserDataDir(), wxT("WordLists")), normalised);
}

bool qmWordListDocument::Load(const wxString& name)
{
    m_filePath = ResolveWordListPath(name);
    std::string bytes;
    wxString text;
    if (!qmReadWholeFile(m_filePath, bytes) || !wxDecodeMarkedTextBytes(bytes.data(), bytes.size(), text))
        return false;
    wxArrayString words;
    size_t start = 0;
    // "a\r\n\r\nb\r\n" gives "a", "" and "b": the final line break adds no fourth entry, because
    // start then equals the text length.
    while (start < text.length())
    {
        size_t end = text.find(wxT('\n'), start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.substr(start, end - start);
        if (line.EndsWith(wxT("\r")))
            line.RemoveLast();
        words.Add(line);
        start = end + 1;
    }
    // The old words are replaced only here, once reading and decoding have both succeeded.
    m_words = words;
    m_modified = false;
    return true;
}

bool qmWordListDocument::Save(const wxString& name)
{
    m_filePath = ResolveWordListPath(name);
    wxString text;
    // Lines end in CR LF, as other programs that share these lists write them.
    for (const wxString& word : m_words)
        text << word << wxT("\r\n");
    const wxString folder = wxPathOnly(m_filePath);
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxSaveTextFileSafely(m_filePath, text))
        return false;
    m_modified = false;
    return true;
}

void qmWordListDocument::RemoveWord(const wxString& word)
{
    const int index = m_words.Index(word, true);
    if (index != wxNOT_FOUND)
    {
        m_words.RemoveAt(static_cast<size_t>(index));
        m_modified = true;
    }
}
