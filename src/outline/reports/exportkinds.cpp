/*
 * Builds and searches the ordered list of file kinds a report can be exported to. CreateKinds puts
 * heap-allocated kinds into the list through AddKind, and they stay there until ClearKinds deletes
 * them. The getters that take an index go through GetKind, whose range check yields the null that
 * they turn into 0 or an empty text. The two searches run the other way, from an id or a path's
 * extension to an index, with -1 for no match. Index and id are separate numbers: Final Draft has
 * index 5 but id 7.
 */
#include "outline/reports/exportkinds.h"

#include "foundation/files/fileops.h"

#include <wx/intl.h>

wxIMPLEMENT_CLASS(qmPlotweaveReportExportKind, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveReportExport, wxObject);

void qmPlotweaveReportExport::CreateKinds()
{
    // The order of these calls is the order of the list, and so of the filters in GetWildcards.
    // Nothing is emptied first, so a second call without ClearKinds appends the kinds again.
    AddKind(new qmPlotweaveReportExportKind(
        1, wxS("htm"), wxS("HTML files (*.htm)|*.htm"),
        _("A report exported as a page of HTML (Hypertext Markup Language) can often be imported into screenwriting "
          "software and word processors."),
        _("A single page of HTML (.htm)")));
    AddKind(new qmPlotweaveReportExportKind(
        2, wxS("txt"), wxS("Text files (*.txt)|*.txt"),
        _("Plain text format is good for importing into screenwriting software, which can often recognise "
          "indentation and other formatting."),
        _("Plain text (.txt)")));
    AddKind(new qmPlotweaveReportExportKind(
        3, wxS("odt"), wxS("OpenDocument files (*.odt)|*.odt"),
        _("An OpenDocument Writer export keeps all the styles and formatting you see in the report window. An office "
          "suite can convert it further to RTF, Microsoft Word and other formats."),
        _("OpenDocument (.odt)")));
    AddKind(new qmPlotweaveReportExportKind(
        4, wxS("htb"), wxS("Veltrane Folioscope files (*.htb)|*.htb"),
        _("A help book presents your work with a contents control on the left and the text on the right. Quillmere "
          "opens it in its own help viewer; it needs no other program."),
        _("Veltrane Folioscope (.htb)")));
    AddKind(new qmPlotweaveReportExportKind(
        5, wxS("chm"), wxS("MS HTML Help files (*.chm)|*.chm"),
        _("Microsoft HTML Help is a popular format readable on any Windows PC and in help viewers elsewhere. To make "
          "these files, you will need the help compiler chmcmd, which comes with the package fp-utils, if you don't "
          "have it already. You will be prompted if Plotweave cannot find it."),
        _("MS HTML Help (.chm)")));
    AddKind(new qmPlotweaveReportExportKind(
        7, wxS("fdx"), wxS("Final Draft XML files (*.fdx)|*.fdx"),
        _("Final Draft XML (FDX) format can be read and written by a variety of screenwriting tools."),
        _("Final Draft XML (.fdx)")));
}

void qmPlotweaveReportExport::ClearKinds()
{
    // The vector holds raw pointers, so clear() alone would leak the kinds. Pointers handed out by
    // GetKind dangle after this.
    for (qmPlotweaveReportExportKind* kind : m_kinds)
        delete kind;
    m_kinds.clear();
}

void qmPlotweaveReportExport::AddKind(qmPlotweaveReportExportKind* kind)
{
    if (kind)
        m_kinds.push_back(kind);
}

qmPlotweaveReportExportKind* qmPlotweaveReportExport::GetKind(int index) const
{
    // Testing for a negative index first means that only 0 to count - 1 reaches the cast to
    // size_t.
    if (index < 0 || index >= GetKindCount())
        return nullptr;
    return m_kinds[static_cast<size_t>(index)];
}

int qmPlotweaveReportExport::GetKindId(int index) const
{
    const qmPlotweaveReportExportKind* kind = GetKind(index);
    // The ids in CreateKinds start at 1, so 0 cannot be mistaken for one of them.
    return kind ? kind->m_id : 0;
}

int qmPlotweaveReportExport::FindKindIndex(int id) const
{
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i]->m_id == id)
            return static_cast<int>(i);
    return -1;
}

wxString qmPlotweaveReportExport::GetKindExtension(int index) const
{
    const qmPlotweaveReportExportKind* kind = GetKind(index);
    return kind ? kind->m_extension : wxString();
}

wxString qmPlotweaveReportExport::GetKindWildcard(int index) const
{
    const qmPlotweaveReportExportKind* kind = GetKind(index);
    return kind ? kind->m_wildcard : wxString();
}

wxString qmPlotweaveReportExport::GetKindDescription(int index) const
{
    const qmPlotweaveReportExportKind* kind = GetKind(index);
    return kind ? kind->m_description : wxString();
}

wxString qmPlotweaveReportExport::GetKindName(int index) const
{
    const qmPlotweaveReportExportKind* kind = GetKind(index);
    return kind ? kind->m_name : wxString();
}

wxString qmPlotweaveReportExport::GetWildcards() const
{
    wxString wildcards;
    for (const qmPlotweaveReportExportKind* kind : m_kinds)
    {
        // The bar goes between entries only, since a leading one would shift the pairs of text and
        // pattern that a file dialog reads.
        if (!wildcards.empty())
            wildcards += wxS("|");
        wildcards += kind->m_wildcard;
    }
    return wildcards;
}

void qmPlotweaveReportExport::SetKindExtension(wxString& path, int index) const
{
    wxSetFileExtension(path, GetKindExtension(index));
}

int qmPlotweaveReportExport::FindKindOfPath(const wxString& path) const
{
    // Stored extensions are lower case, so lowering this side is enough: HTM matches "htm" at
    // index 0, while "html" matches nothing because the whole extension is compared.
    const wxString extension = wxGetFileExtension(path).Lower();
    if (extension.empty())
        return -1;
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i]->m_extension == extension)
            return static_cast<int>(i);
    return -1;
}
